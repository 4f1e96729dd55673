/*
 * Looks the address up in the settings on every click, keeping no copy, and passes it on to be
 * opened.
 */
#include "ui/MoreGamesLink.h"

#include "platform/app/app_services.h"

NW_REGISTER_SCRIPT(MoreGamesLink)

void MoreGamesLink::describe(nw::Describe& d) { d.op("clickMoreGames", &MoreGamesLink::clickMoreGames); }

void MoreGamesLink::clickMoreGames() {
  nw::AppServices& a = nw::app(world());
  a.open_url(a.settings().get_string("web.more_games_page"));
}
