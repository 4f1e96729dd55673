// Starting the generator by standing at it: while its hand icon shows, every
// touch on the screen (a finger resting on the joystick too) tries it. With the
// fuel can it starts for good; without, the hint comes back on every touch.
#pragma once

#include "platform/core/core.h"

class StartaGeneratorn : public nw::Behaviour {
  NW_TYPE(StartaGeneratorn, nw::Behaviour)

  nw::Ref<nw::GameObject> FuelTankHolder;     // carries OpenDoor: is the fuel can carried?
  nw::Ref<nw::GameObject> soundHolder;        // carries generatorSound
  nw::Ref<nw::GameObject> generatorOnHolder;  // carries OpenDoor: the generator runs
  nw::Ref<nw::GameObject> text;               // the "no fuel" notice
  nw::Ref<nw::GameObject> pushHand;
  nw::Ref<nw::GameObject> Trigger;            // the generator's volume
  nw::Ref<nw::GameObject> bensindunkPicture;

  void describe(nw::Describe& d) override;
  void update() override;
};
