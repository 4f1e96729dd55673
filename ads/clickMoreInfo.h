// More info, on the consent panel: opens the maker's web page (web.maker_page
// in the settings); the game keeps running.
#pragma once

#include "platform/core/core.h"

class clickMoreInfo : public nw::Behaviour {
  NW_TYPE(clickMoreInfo, nw::Behaviour)

  void describe(nw::Describe& d) override;

  virtual void openHemsida();
};
