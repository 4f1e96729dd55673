// The bats show for two seconds, then hide again; every new showing starts a
// new two seconds.
#pragma once

#include "platform/core/core.h"

class destroyBats : public nw::Behaviour {
  NW_TYPE(destroyBats, nw::Behaviour)

  void describe(nw::Describe& d) override;
  void on_enable() override;
  virtual nw::Routine DisableBats();
};
