// The short ending: a black screen, the end text, and straight back to the
// menu, with no advert.
#pragma once

#include "platform/core/core.h"

class startEndScene : public nw::Behaviour {
  NW_TYPE(startEndScene, nw::Behaviour)

  nw::Ref<nw::GameObject> blackScreenEnd;
  nw::Ref<nw::GameObject> theEndText;
  float fadeBlackSpeed = 0;  // kept for the scenes that set it

  void describe(nw::Describe& d) override;
  void start() override;

 private:
  nw::Routine ending();
};
