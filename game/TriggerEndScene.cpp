/*
 * Switches from play to the ending in one step when the player enters the trigger. Three objects
 * are turned on and twelve are turned off, among them the player, both controls and the map
 * button. Nothing here turns any of them back.
 */
#include "game/TriggerEndScene.h"

NW_REGISTER_SCRIPT(TriggerEndScene)

void TriggerEndScene::describe(nw::Describe& d) {
  d.field("endCamera", endCamera).field("effectScreen", effectScreen).field("player", player);
  d.field("vethra", vethra).field("mom", mom).field("joystick", joystick).field("joystickMovement", joystickMovement);
  d.field("optionButton", optionButton).field("keyHolder", keyHolder).field("mapButton", mapButton);
  d.field("kofot", kofot).field("dunk", dunk).field("eyestartHolder", eyestartHolder);
  d.field("bloodScreen", bloodScreen).field("rivScreen", rivScreen);
}

void TriggerEndScene::on_trigger_enter(nw::Collider& other) {
  // Without this test any other collider entering the volume would end the game.
  if (!other.game_object().compare_tag("Player")) return;
  endCamera->set_active(true);
  effectScreen->set_active(true);
  player->set_active(false);
  vethra->set_active(false);
  mom->set_active(false);
  joystick->set_active(false);
  joystickMovement->set_active(false);
  optionButton->set_active(false);
  keyHolder->set_active(false);
  mapButton->set_active(false);
  kofot->set_active(false);
  dunk->set_active(false);
  bloodScreen->set_active(false);
  rivScreen->set_active(false);
  // Comes last, so the ending sequence is switched on after the play objects have been switched
  // off.
  eyestartHolder->set_active(true);
}
