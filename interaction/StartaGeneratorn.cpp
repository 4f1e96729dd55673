/*
 * Joins the fuel can to the generator through flags on OpenDoor: HaveFuelTank, set by
 * PickUpObject, is spent here, and generatorOn is raised in exchange. Starting also hides the
 * can's picture and the icon.
 */
#include "interaction/StartaGeneratorn.h"

#include "game/TextInactivate.h"
#include "interaction/OpenDoor.h"
#include "interaction/generatorSound.h"
#include "platform/input/input.h"

NW_REGISTER_SCRIPT(StartaGeneratorn)

void StartaGeneratorn::describe(nw::Describe& d) {
  d.field("FuelTankHolder", FuelTankHolder)
      .field("soundHolder", soundHolder)
      .field("generatorOnHolder", generatorOnHolder)
      .field("text", text)
      .field("pushHand", pushHand)
      .field("Trigger", Trigger)
      .field("bensindunkPicture", bensindunkPicture);
}

void StartaGeneratorn::update() {
  int touches = nw::input(world()).touch_count();
  for (int i = 0; i < touches; ++i) {
    if (FuelTankHolder->get_component<OpenDoor>()->HaveFuelTank) {
      // Returns without waiting for the start-up sound; the running sound follows two seconds
      // later from generatorSound's own routine.
      soundHolder->get_component<generatorSound>()->startGen();
      // StartaSkivan checks this flag before it lets the record play.
      generatorOnHolder->get_component<OpenDoor>()->generatorOn = true;
      // Starting the generator uses the fuel can up.
      FuelTankHolder->get_component<OpenDoor>()->HaveFuelTank = false;
      bensindunkPicture->set_active(false);
      pushHand->set_active(false);
      // Without its volume the icon never comes back.
      world().destroy(*Trigger);
    } else {
      TextInactivate::show(*text);
    }
  }
}
