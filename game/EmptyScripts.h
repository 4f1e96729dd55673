// Scripts that the scenes name but that do nothing in the game. They keep
// their fields so scene data that sets them loads unchanged.
#pragma once

#include <vector>

#include "platform/core/core.h"

class fadeText1 : public nw::Behaviour {
  NW_TYPE(fadeText1, nw::Behaviour)
};

class FadeInFadeOut : public nw::Behaviour {
  NW_TYPE(FadeInFadeOut, nw::Behaviour)
};

class SetRotationHead : public nw::Behaviour {
  NW_TYPE(SetRotationHead, nw::Behaviour)
};

class StartTheApp : public nw::Behaviour {
  NW_TYPE(StartTheApp, nw::Behaviour)
};

class FlashlightButton : public nw::Behaviour {
  NW_TYPE(FlashlightButton, nw::Behaviour)
};

class BulletTextScript : public nw::Behaviour {
  NW_TYPE(BulletTextScript, nw::Behaviour)
  int fontSize = 0;
  void describe(nw::Describe& d) override;
};

class HealthBarStretch : public nw::Behaviour {
  NW_TYPE(HealthBarStretch, nw::Behaviour)
  float scaledWidth = 0;
  float scaledHeight = 0;
  std::vector<float> defaultRect;  // x, y, width, height
  void describe(nw::Describe& d) override;
};

class SwipeScript : public nw::Behaviour {
  NW_TYPE(SwipeScript, nw::Behaviour)
  float fingerStartTime = 0;
  nw::Vec2 fingerStartPos;
  bool isSwipe = false;
  float minSwipeDist = 0;
  float maxSwipeTime = 0;
  nw::Ref<nw::GameObject> animationHolder;
  void describe(nw::Describe& d) override;
};

class checkIfEnabled : public nw::Behaviour {
  NW_TYPE(checkIfEnabled, nw::Behaviour)
  nw::Ref<nw::GameObject> Menu;
  nw::Ref<nw::GameObject> playButton;
  void describe(nw::Describe& d) override;
};
