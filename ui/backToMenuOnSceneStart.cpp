/*
 * Sets both values unconditionally, whatever the previous scene left in them.
 */
#include "ui/backToMenuOnSceneStart.h"

#include "platform/audio/components.h"

NW_REGISTER_SCRIPT(backToMenu)

void backToMenu::start() {
  time().set_scale(1);
  nw::sound::set_listener_volume(world(), 1);
}
