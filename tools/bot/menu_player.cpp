#include "tools/bot/menu_player.h"

#include "tools/bot/world_view.h"

namespace nwbot {

void MenuPlayer::frame(nw::World& w, double now) {
  hands_.lift_all();
  // A tap every half second at most: the menu's buttons answer at once, and a
  // second press before the panel changes would land on what comes next.
  if (now < next_) return;
  if (nw::GameObject* b = button_calling(w, consent_ ? "AcceptGdprButton" : "RejectGdprButton")) {
    hands_.click(*b);
    answered_ = true;
    journal_.note(now, "consent", {{"answer", consent_ ? "accept" : "reject"}, {"button", b->name()}});
    next_ = now + 0.5;
    return;
  }
  if (nw::GameObject* b = button_calling(w, "click" + difficulty_)) {
    hands_.click(*b);
    chosen_ = true;
    journal_.note(now, "difficulty", {{"difficulty", difficulty_}, {"button", b->name()}});
    next_ = now + 1.0;
    return;
  }
  if (nw::GameObject* b = button_calling(w, "clickPlay")) {
    hands_.click(*b);
    journal_.note(now, "play", {{"button", b->name()}});
    next_ = now + 0.5;
  }
}

}  // namespace nwbot
