// An earlier minus button of the code panel's first digit, still named by the
// scene. It does nothing; LockBoxCodeHolder's operations drive the digits.
#pragma once

#include "platform/core/core.h"
#include "platform/ui/picture.h"

class PressMinusKnapp1 : public nw::Behaviour {
  NW_TYPE(PressMinusKnapp1, nw::Behaviour)

  nw::Asset<nw::Picture> number0, number1, number2, number3, number4, number5, number6, number7, number8, number9;

  void describe(nw::Describe& d) override;
};
