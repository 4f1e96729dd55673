#include "interaction/pressMapButton.h"

#include "audio/soundEffects.h"
#include "interaction/CountKeys.h"
#include "interaction/OpenDoor.h"
#include "interaction/PickUpObject.h"
#include "platform/app/app_services.h"
#include "player/Footsteps.h"

NW_REGISTER_SCRIPT(pressMapButton)

void pressMapButton::describe(nw::Describe& d) {
  d.field("Map", Map)
      .field("mapUpvikt", mapUpvikt)
      .field("mapHopvikt", mapHopvikt)
      .field("soundEffectsHolder", soundEffectsHolder)
      .field("map", map)
      .field("mapActive", mapActive)
      .field("joystick", joystick)
      .field("footstepHolder", footstepHolder)
      .field("optionButton", optionButton)
      .field("keyCounter", keyCounter)
      .field("keyCount", keyCount)
      .field("dunkBild", dunkBild)
      .field("crowbarBild", crowbarBild);
  d.op("clickMapButton", &pressMapButton::clickMapButton);
}

void pressMapButton::clickMapButton() {
  if (!mapActive) {
    mapActive = true;
    map->set_active(true);
    Map->picture = mapUpvikt;
    joystick->set_active(false);
    optionButton->set_active(false);
    keyCounter->set_active(false);
    dunkBild->set_active(false);
    crowbarBild->set_active(false);
    // The map is drawn against a clear sky.
    nw::app(world()).set_fog(false);
    // The footsteps would go on under a paused game.
    footstepHolder->get_component<Footsteps>()->stopwalk();
    soundEffectsHolder->get_component<soundEffects>()->mapOpen();
    time().set_scale(0);
  } else {
    mapActive = false;
    map->set_active(false);
    Map->picture = mapHopvikt;
    joystick->set_active(true);
    optionButton->set_active(true);
    // The inventory pictures come back from the facts, not from how the screen
    // looked before: a fuel can used up in the meantime stays away.
    if (keyCount->get_component<CountKeys>()->keys >= 1) keyCounter->set_active(true);
    if (footstepHolder->get_component<OpenDoor>()->HaveFuelTank) dunkBild->set_active(true);
    if (footstepHolder->get_component<PickUpObject>()->playerHaveCrowbar) crowbarBild->set_active(true);
    nw::app(world()).set_fog(true);
    time().set_scale(1);
    soundEffectsHolder->get_component<soundEffects>()->mapClose();
  }
}
