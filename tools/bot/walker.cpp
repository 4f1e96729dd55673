#include "tools/bot/walker.h"

#include <cmath>

#include "platform/physics/components.h"
#include "platform/scene/scene_components.h"
#include "tools/bot/world_view.h"

namespace nwbot {

using nw::Vec3;

namespace {

// The head tilts down a little while walking, to see the floor ahead.
constexpr float kWalkPitch = -6.0f;
// Degrees to keep between the view's edge and the ghost.
constexpr float kGhostMargin = 14.0f;
// How far ahead along the way the bot aims: far enough to walk smoothly,
// near enough to follow the way round a door frame.
constexpr float kLookahead = 0.9f;

float pitch_of(Vec3 dir) {
  float l = dir.length();
  return l > 1e-6f ? std::asin(std::clamp(dir.y / l, -1.0f, 1.0f)) * nw::kRad2Deg : 0.0f;
}

// Faster turns when she has the player in view: her pull must be outrun.
float turn_rate(const Threats& t) { return t.ghost().in_view && t.ghost_matters() ? 45.0f : 12.0f; }

}  // namespace

bool is_closed_door(const nw::GameObject& o) {
  const std::string& t = o.tag();
  return t == "doorClosed" || t == "OHdoorClosed" || t == "stalldoorClosed";
}

bool Walker::face(nw::World& w, Hands& hands, Threats& threats, Vec3 point, float tolerance, bool mind_ghost) {
  nw::Ref<nw::Camera> cam = nw::Camera::main(w);
  if (!cam) return false;
  Vec3 from = cam->transform().position();
  Vec3 fwd = cam->transform().forward();
  Vec3 dir = point - from;
  float cur = heading_of(fwd), want = heading_of(dir);
  float yaw = heading_difference(want, cur);
  float pitch = pitch_of(dir) - pitch_of(fwd);
  if (std::fabs(yaw) < tolerance && std::fabs(pitch) < tolerance) return true;
  float turn = mind_ghost ? threats.safe_turn(cur, want, kGhostMargin) : yaw;
  hands.turn(turn, pitch, turn_rate(threats));
  return false;
}

bool Walker::face_heading(nw::World& w, Hands& hands, Threats& threats, float heading, float pitch, float tolerance) {
  nw::Ref<nw::Camera> cam = nw::Camera::main(w);
  if (!cam) return false;
  Vec3 fwd = cam->transform().forward();
  float cur = heading_of(fwd);
  float yaw = heading_difference(heading, cur);
  float dp = pitch - pitch_of(fwd);
  if (std::fabs(yaw) < tolerance && std::fabs(dp) < tolerance) return true;
  hands.turn(threats.safe_turn(cur, heading, kGhostMargin), dp, turn_rate(threats));
  return false;
}

void Walker::reset() {
  route_.clear();
  along_ = 0;
  planned_at_ = -1e9;
  trail_.clear();
  backing_until_ = -1;
  door_.reset();
}

void Walker::stop(Hands& hands) {
  hands.lift_stick();
  trail_.clear();
}

Vec3 Walker::lookahead(Vec3 here) {
  // Where on the way the player is: the nearest point a little behind or ahead of the last.
  size_t best = along_;
  float best_d = 1e9f;
  size_t from = along_ > 4 ? along_ - 4 : 0, to = std::min(route_.size(), along_ + 24);
  for (size_t i = from; i < to; ++i) {
    float d = flat_distance(here, route_[i]) + std::fabs(route_[i].y - here.y) * 0.5f;
    if (d < best_d) best_d = d, best = i;
  }
  along_ = best;
  // The farthest point a little way ahead that the body can walk to in a
  // straight line: aiming past a door jamb's corner would walk into it.
  size_t far = along_;
  while (far + 1 < route_.size() && flat_distance(here, route_[far + 1]) < kLookahead * 1.6f) ++far;
  for (size_t i = far; i > along_; --i)
    if (body_fits_along(here, route_[i])) return route_[i];
  return route_[std::min(along_ + 1, route_.size() - 1)];
}

bool Walker::body_fits_along(Vec3 from, Vec3 to) {
  Vec3 d = flat(to - from);
  float len = d.length();
  if (len < 0.05f) return true;
  Vec3 side = Vec3{d.z, 0, -d.x} / len * 0.33f;
  for (float s : {-1.0f, 1.0f}) {
    Vec3 a = from + side * s + Vec3{0, 0.5f, 0}, b = to + side * s + Vec3{0, 0.5f, 0};
    Vec3 ab = b - a;
    float l = ab.length();
    for (const auto& h : nw::physics::raycast_all(*world_, a, ab / l, l))
      if (h.collider && WalkGrid::is_solid(*h.collider)) return false;
  }
  return true;
}

Walker::Result Walker::step(nw::World& w, Hands& hands, Threats& threats, Vec3 goal, float radius, double now,
                            float reach, const Accept& accept, int salt) {
  last_ = walk(w, hands, threats, goal, radius, now, reach, accept, salt);
  return last_;
}

Walker::Result Walker::walk(nw::World& w, Hands& hands, Threats& threats, Vec3 goal, float radius, double now,
                            float reach, const Accept& accept, int salt) {
  door_.reset();
  nw::GameObject* player = shown_named(w, "Player");
  nw::Ref<nw::Camera> cam = nw::Camera::main(w);
  if (!player || !cam) return Result::Stuck;
  Vec3 here = player->transform().position();
  world_ = &w;
  grid_.set_clock(now);

  bool replan = route_.empty() || flat_distance(goal, route_goal_) > 0.5f || now - planned_at_ > 5.0;
  if (!replan) {
    // Pushed off the way (by the maniac, a door, a wrong step): find it again.
    float off = 1e9f;
    size_t to = std::min(route_.size(), along_ + 12);
    for (size_t i = along_; i < to; ++i) off = std::min(off, flat_distance(here, route_[i]));
    replan = off > 1.5f;
  }
  if (replan) {
    route_ = grid_.find_path(w, here, goal, radius, reach, accept, salt);
    along_ = 0;
    route_goal_ = goal;
    planned_at_ = now;
    if (route_.empty()) {
      stop(hands);
      return Result::NoWay;
    }
  }
  Vec3 end = route_.back();
  if (flat_distance(here, end) <= 0.3f && std::fabs(here.y - end.y) < 0.8f) {
    stop(hands);
    unsticks_ = 0;
    return Result::Arrived;
  }

  Vec3 aim = lookahead(here);
  aim_ = aim;
  Vec3 way = flat(aim - here);
  float want = heading_of(way);
  Vec3 fwd = cam->transform().forward();
  float cur = heading_of(fwd);
  hands.turn(threats.safe_turn(cur, want, kGhostMargin), kWalkPitch - pitch_of(fwd), turn_rate(threats));

  // A closed door just ahead on the way: the player taps it rather than walking into it.
  Vec3 eye = cam->transform().position();
  if (way.length() > 1e-3f)
    if (auto hit = nw::physics::raycast(w, eye, way.normalized(), 1.6f))
      if (hit->game_object && is_closed_door(*hit->game_object)) {
        door_ = hit->game_object;
        stop(hands);
        return Result::Door;
      }

  // Walk along the way in the body's own terms; the nearer it is to straight
  // ahead, the faster the stick's forward band walks.
  float off = heading_difference(want, cur) * nw::kDeg2Rad;
  nw::Vec2 push{std::sin(off), std::cos(off)};
  // Near the end of the way, slow down to stop on the spot.
  float left = flat_distance(here, end);
  float gain = left < 1.0f ? std::max(0.5f, left) : 1.1f;
  if (now < backing_until_) push = nw::Vec2{backing_side_ * 0.75f, -0.66f}, gain = 1.1f;
  hands.push_stick(push * gain);
  want_ = want;
  push_ = push;

  // Running on the spot (or to and fro by a corner): back away to one side and
  // find the way again.
  if (trail_.empty() || now - trail_.back().t >= 0.25) trail_.push_back({now, here});
  while (trail_.size() > 2 && now - trail_.front().t > 4.0) trail_.pop_front();
  if (now >= backing_until_ && trail_.size() > 2 && now - trail_.front().t >= 3.5) {
    float moved = nw::distance(trail_.front().p, here);
    if (moved > 1.5f) unsticks_ = 0;
    if (moved < 0.8f) {
      if (auto hit = nw::physics::raycast(w, eye, flat(fwd).normalized(), 2.5f))
        if (hit->game_object && is_closed_door(*hit->game_object)) {
          door_ = hit->game_object;
          stop(hands);
          return Result::Door;
        }
      // Whatever the rays said, the body does not get past here: the way is sought round it.
      Vec3 ahead = here + flat(aim_ - here).normalized() * 0.45f;
      grid_.learn_blocked({ahead.x, aim_.y, ahead.z}, 0.3f, now);
      if (++unsticks_ > 4) {
        unsticks_ = 0;
        trail_.clear();
        route_.clear();
        return Result::Stuck;
      }
      backing_until_ = now + 0.7;
      backing_side_ = -backing_side_;
      trail_.clear();
      route_.clear();
    }
  }
  return Result::Walking;
}

}  // namespace nwbot
