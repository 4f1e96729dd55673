// The script backToMenu: when the scene that carries it starts, time runs and
// sound is at full volume again, so a game left while frozen does not leave
// the next scene frozen. (Named for its role: the options panel's BackToMenu
// differs from it only by case.)
#pragma once

#include "platform/core/core.h"

class backToMenu : public nw::Behaviour {
  NW_TYPE(backToMenu, nw::Behaviour)

  void start() override;
};
