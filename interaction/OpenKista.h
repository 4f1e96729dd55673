// The chest's hand icon script. The chest opens only by a tap on its lock, so
// touching while this icon shows does nothing; the fields stay for the scene.
#pragma once

#include "platform/core/core.h"

class OpenKista : public nw::Behaviour {
  NW_TYPE(OpenKista, nw::Behaviour)

  nw::Ref<nw::GameObject> kistLock, pushHand, keyCountHolder, KistaTrigger, text, keyPanel, soundHolder, endTrigger,
      textHolder;

  void describe(nw::Describe& d) override;
};
