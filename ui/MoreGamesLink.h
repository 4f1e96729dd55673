// More games: opens the store's page of the maker's games (web.more_games_page
// in the settings) in the browser or store; the game keeps running.
#pragma once

#include "platform/core/core.h"

class MoreGamesLink : public nw::Behaviour {
  NW_TYPE(MoreGamesLink, nw::Behaviour)

  void describe(nw::Describe& d) override;

  virtual void clickMoreGames();
};
