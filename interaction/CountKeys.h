// The chest keys the player has picked up, shown as one of seven pictures of
// the key panel. The chest opens at exactly seven (OpenDoor).
#pragma once

#include "platform/core/core.h"
#include "platform/ui/image.h"

class CountKeys : public nw::Behaviour {
  NW_TYPE(CountKeys, nw::Behaviour)

  int keys = 0;
  nw::Ref<nw::GameObject> keyCounterParent;  // hidden once the panel has slid away
  nw::Ref<nw::Image> keyPanel;
  nw::Asset<nw::Picture> oneKey, twoKey, threeKey, fourKey, fiveKey, sixKey, sevenKey;
  bool keyPanelGone = false;

  void describe(nw::Describe& d) override;
  void update() override;

  virtual void countUpkeys();
  virtual void countDownkeys();
};
