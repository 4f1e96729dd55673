#include "game/fadeText.h"

#include "audio/soundEffectsMenu.h"
#include "platform/input/input.h"

NW_REGISTER_SCRIPT(fadeText)

void fadeText::describe(nw::Describe& d) {
  d.field("ljudHolder", ljudHolder).field("difficultyMenu", difficultyMenu).field("MenuButtons", MenuButtons);
}

void fadeText::update() {
  // A finger held on the screen repeats all of it, the click too, every frame.
  int touches = nw::input(world()).touch_count();
  for (int i = 0; i < touches; ++i) {
    ljudHolder->get_component<soundEffectsMenu>()->buttonClick();
    difficultyMenu->set_active(true);
    MenuButtons->set_active(false);
  }
}
