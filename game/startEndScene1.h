// The ending after the chest: eyes open in the dark 12 s in while the
// crickets fade, the black end screen and the end text are fully up by about
// 13.8 s, and at 21.8 s the level is left through the advert (or straight to
// the menu when none is ready). It starts when its holder is first shown.
#pragma once

#include "platform/core/core.h"
#include "platform/ui/image.h"

class startEndScene1 : public nw::Behaviour {
  NW_TYPE(startEndScene1, nw::Behaviour)

  nw::Ref<nw::GameObject> gameController;  // carries FetchAds
  nw::Ref<nw::GameObject> nosEyes;         // an animation with the clip "NosEyes"
  nw::Ref<nw::GameObject> nosEyes2;        // an animation with the clip "NosEyes2"
  nw::Ref<nw::Image> blackScreenEnd;
  nw::Ref<nw::Image> theEndText;
  nw::Ref<nw::GameObject> crickers;        // carries the crickets' PlayMusic
  nw::Ref<nw::GameObject> allText;         // texts that must not show over the ending

  void describe(nw::Describe& d) override;
  void start() override;

 private:
  nw::Routine ending();
};
