#include "tools/bot/threats.h"

#include <algorithm>
#include <cmath>

#include "antagonists/AIfollow.h"
#include "antagonists/NPCMovement.h"
#include "platform/physics/components.h"
#include "player/PlayerHealth.h"
#include "tools/bot/world_view.h"

namespace nwbot {

using nw::Vec3;

void Threats::observe(nw::World& w, double dt) {
  blocked_for_ = blocked_now_ ? blocked_for_ + dt : 0;
  blocked_now_ = false;
  ghost_ = {};
  maniac_ = {};
  nw::GameObject* player = shown_named(w, "Player");
  if (!player) return;
  if (auto h = player->get_component<PlayerHealth>()) {
    health_ = h->health;
    dead_ = h->playerIsDead;
  }
  Vec3 me = player->transform().position();

  if (nw::GameObject* go = ghost_finder_.shown(w)) {
    NPCMovement* g = go->get_component<NPCMovement>().get();
    if (g && g->enabled() && g->isWrenn) {
      ghost_.present = true;
      ghost_.eyes = g->vethraEyes ? g->vethraEyes->position() : go->transform().position();
      Vec3 see = g->targetSeePoint ? g->targetSeePoint->position() : me + Vec3{0, 1.6f, 0};
      Vec3 v = ghost_.eyes - see;
      ghost_.distance = flat(v).length();
      ghost_.reach = g->maximumRange;
      ghost_.heading = heading_of(flat(v));
      Vec3 dir = v.length() > 1e-5f ? v.normalized() : Vec3::zero();
      ghost_.in_view = nw::dot(player->transform().forward(), dir) > g->offScreenDot;
      // The body faces level, so only the level part of her direction counts
      // against the cone: higher or lower eyes narrow it.
      float level = flat(dir).length();
      float c = level > 1e-4f ? g->offScreenDot / level : 2.0f;
      ghost_.cone = c >= 1.0f ? 0.0f : std::acos(std::max(c, -1.0f)) * nw::kRad2Deg;
      ghost_.draining = g->vethraSeePlayer;
      // She sees him only along a clear line from one of her eye points; through
      // a wall she is no danger to look at.
      auto clear_from = [&](Vec3 eye) {
        auto hit = nw::physics::linecast(w, eye, see);
        return !hit || (hit->game_object && hit->game_object->name() == player->name());
      };
      ghost_.clear_line = clear_from(ghost_.eyes) || (g->vethraLeft && clear_from(g->vethraLeft->position())) ||
                          (g->vethraRight && clear_from(g->vethraRight->position()));
    }
  }

  if (nw::GameObject* mo = maniac_finder_.shown(w)) {
    AIfollow* m = mo->get_component<AIfollow>().get();
    if (m && m->enabled()) {
      maniac_.present = true;
      maniac_.position = mo->transform().position();
      maniac_.distance = flat_distance(me, maniac_.position);
      maniac_.noticed = m->seePlayer;
      maniac_.striking = m->attackingPlayer || m->startHittingPlayer;
      maniac_.see_range = m->seeRange;
      if (flat_distance(maniac_was_, maniac_.position) > 0.5f) {
        maniac_was_ = maniac_.position;
        maniac_still_ = 0;
      } else {
        maniac_still_ += dt;
      }
      maniac_.still_for = maniac_still_;
      if (m->target && &m->target->game_object() != player) {
        maniac_.heading_somewhere = true;
        maniac_.heading_to = m->target->position();
      }
    }
  }
}

bool Threats::ghost_matters() const {
  // Beyond her reach being seen only holds her still; a little short of it
  // counts already, as she drifts closer while the player turns.
  return ghost_.present && ghost_.clear_line && ghost_.cone > 0 && ghost_.distance < ghost_.reach + 0.5f;
}

bool Threats::ghost_in(float heading, float margin) const {
  if (!ghost_matters()) return false;
  return std::fabs(heading_difference(heading, ghost_.heading)) < ghost_.cone + margin;
}

float Threats::safe_turn(float current, float wanted, float margin) {
  float turn = heading_difference(wanted, current);
  if (!ghost_matters()) return turn;
  float half = ghost_.cone + margin;
  float g = heading_difference(ghost_.heading, current);  // where she is, seen from the current view
  if (std::fabs(g) < half) {
    // Already facing her: away by the nearer edge, toward the wanted side when that is as near.
    if (ghost_in(wanted, margin)) blocked_now_ = true;
    float right = g + half, left = g - half;
    return std::fabs(right) <= std::fabs(left) ? right : left;
  }
  if (ghost_in(wanted, margin)) {
    // The wanted heading points at her: stop beside her instead, on the side already faced.
    blocked_now_ = true;
    float edge = g > 0 ? g - half : g + half;
    return edge;
  }
  // Does the short way sweep across her? Then go the long way round.
  float lo = std::min(0.0f, turn), hi = std::max(0.0f, turn);
  bool crosses = g + half > lo && g - half < hi;
  if (crosses) return turn > 0 ? turn - 360.0f : turn + 360.0f;
  return turn;
}

}  // namespace nwbot
