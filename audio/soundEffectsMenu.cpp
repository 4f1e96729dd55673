#include "audio/soundEffectsMenu.h"

NW_REGISTER_SCRIPT(soundEffectsMenu)

void soundEffectsMenu::describe(nw::Describe& d) {
  d.field("knappLjud", knappLjud);
  d.op("buttonClick", &soundEffectsMenu::buttonClick);
}

void soundEffectsMenu::buttonClick() {
  nw::AudioSource& source = get_component<nw::AudioSource>().checked();
  // A scene that forgot the clip gets a warning naming the object, not a silent button.
  if (!knappLjud) {
    world().log().warning("soundEffectsMenu on " + game_object().path() + ": knappLjud has no clip; click skipped");
    return;
  }
  source.play_one_shot(knappLjud, 1.0f);
}
