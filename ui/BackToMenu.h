// Back to menu, on the options panel: asks for confirmation first. The game
// stays frozen behind the are-you-sure panel.
// (The scene-start script backToMenu, whose name differs only by case, lives
// in backToMenuOnSceneStart.h.)
#pragma once

#include "platform/core/core.h"

class BackToMenu : public nw::Behaviour {
  NW_TYPE(BackToMenu, nw::Behaviour)

  nw::Ref<nw::GameObject> savedValue;      // kept for the scenes that set it
  nw::Ref<nw::GameObject> AreYouSureText;  // the are-you-sure panel
  nw::Ref<nw::GameObject> OptionMenu;      // the options panel
  bool buttonClicked = false;              // kept for the scenes that set it

  void describe(nw::Describe& d) override;

  virtual void backToMenu();
};
