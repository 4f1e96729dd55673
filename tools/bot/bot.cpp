/*
 * Plays a game by handing each frame to the player that suits the active scene, and decides how
 * the game ended. `before_frame` notes scene and advert changes in the journal, then lets the menu
 * player or the level player act through the shared hands. Once the outcome is no longer Playing
 * it is final, and later calls do nothing.
 */
#include "tools/bot/bot.h"

#include "platform/ads/ads_service.h"

namespace nwbot {

const char* outcome_name(Outcome o) {
  switch (o) {
    case Outcome::Playing: return "playing";
    case Outcome::Won: return "won";
    case Outcome::Died: return "died";
    case Outcome::Stuck: return "stuck";
  }
  return "?";
}

Bot::Bot(nw::World& w, Journal& journal, BotOptions options)
    : w_(w), journal_(journal), options_(options), hands_(w), menu_(hands_, journal, options.difficulty, options.consent),
      level_(hands_, journal, options.trace_every) {}

void Bot::give_up(double now, const std::string& why) {
  if (outcome_ != Outcome::Playing) return;
  outcome_ = Outcome::Stuck;
  journal_.note(now, "gave up the game", {{"why", why}, {"doing", level_.doing()}});
}

void Bot::before_frame(double now, double dt) {
  if (outcome_ != Outcome::Playing) return;
  hands_.new_frame();
  const std::string& scene = w_.active_scene_name();
  if (scene != scene_) {
    journal_.note(now, "scene", {{"scene", scene}});
    scene_ = scene;
    // Stays at -1 until the level is first entered, which is how a return to the menu is told from
    // the first visit.
    if (scene == "Scene1") level_started_ = now;
  }
  if (nw::AdsService* ads = w_.system<nw::AdsService>()) {
    bool up = ads->covers_screen();
    if (up != advert_up_) {
      journal_.note(now, up ? "advert shown" : "advert closed");
      advert_up_ = up;
      advert_seen_ = advert_seen_ || up;
    }
  }
  if (scene == "Menu") {
    if (level_started_ >= 0) {
      // Back from the level: the game has been played to one of its ends.
      level_left_ = now;
      // Walking out is asked first, so it decides even if the player also counts as dead; neither
      // one means Stuck.
      outcome_ = level_.walked_out() ? Outcome::Won : level_.died() ? Outcome::Died : Outcome::Stuck;
      journal_.note(now, "back in the menu", {{"outcome", outcome_name(outcome_)}, {"advert", advert_seen_}});
      // Later calls return at the top, so this is the last chance to let go of the screen.
      hands_.lift_all();
      return;
    }
    menu_.frame(w_, now);
    return;
  }
  if (scene == "Scene1") {
    // The advert takes the screen; the player sits it out.
    if (advert_up_) {
      hands_.lift_all();
      return;
    }
    level_.frame(w_, now, dt);
  }
}

}  // namespace nwbot
