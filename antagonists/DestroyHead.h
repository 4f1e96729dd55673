// Takes a revealed head away 4 s after this object first shows.
#pragma once

#include "platform/core/core.h"

class DestroyHead : public nw::Behaviour {
  NW_TYPE(DestroyHead, nw::Behaviour)

  nw::Ref<nw::GameObject> head;

  void describe(nw::Describe& d) override;
  void start() override;

 private:
  nw::Routine removeAfterDelay();
};
