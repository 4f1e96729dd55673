// No, on the are-you-sure panel: back to the options panel, still frozen.
#pragma once

#include "platform/core/core.h"

class AreYouSureNo : public nw::Behaviour {
  NW_TYPE(AreYouSureNo, nw::Behaviour)

  nw::Ref<nw::GameObject> AreYouSureText;  // the are-you-sure panel
  nw::Ref<nw::GameObject> OptionMenu;      // the options panel

  void describe(nw::Describe& d) override;

  virtual void clickNo();
};
