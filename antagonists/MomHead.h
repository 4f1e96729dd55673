// The face flash: once something raises `faceReady` (the head's clip or the
// scene), the face picture shows for a tenth of a second, once per level.
#pragma once

#include "platform/core/core.h"

class MomHead : public nw::Behaviour {
  NW_TYPE(MomHead, nw::Behaviour)

  nw::Ref<nw::GameObject> momFaceScare;
  bool faceReady = false;
  bool faceNot = false;  // set after the flash, so it never comes again

  void describe(nw::Describe& d) override;
  void update() override;
  virtual nw::Routine faceScare();
};
