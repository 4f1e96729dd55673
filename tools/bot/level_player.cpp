#include "tools/bot/level_player.h"

#include <algorithm>
#include <cmath>

#include "game/RecordingCaption.h"
#include "interaction/RandomDunkPlace.h"
#include "interaction/RandomKeyPlace.h"
#include "interaction/RandomKofotPlace.h"
#include "interaction/randomSkivLjud.h"
#include "platform/physics/components.h"
#include "platform/scene/scene_components.h"
#include "tools/bot/code_entry.h"
#include "tools/bot/world_view.h"

namespace nwbot {

using nw::GameObject;
using nw::Vec3;

namespace {

const char* task_name(int t) {
  static const char* const kNames[] = {"none",     "fuel can", "generator", "record", "lock box", "crowbar", "metal box",
                                       "key",      "chest",    "wooden box", "floor hatch", "way out"};
  return kNames[t];
}

bool gone(const nw::Ref<GameObject>& r) { return !r || r->destroyed() || !r->active_in_hierarchy(); }

// How far a thing seems: across the ground, and a floor up or down counts extra.
float rough_distance(Vec3 from, Vec3 to) { return flat_distance(from, to) + std::fabs(to.y - from.y) * 4.0f; }

nlohmann::json where(const GameObject& o) {
  Vec3 p = o.transform().position();
  return {std::round(p.x * 10) / 10, std::round(p.y * 10) / 10, std::round(p.z * 10) / 10};
}

}  // namespace

LevelPlayer::Facts LevelPlayer::read_facts(nw::World& w) {
  Facts f;
  if (GameObject* p = shown_named(w, "Player")) {
    f.fuel = read_flag(*p, "OpenDoor", "HaveFuelTank");
    f.generator = read_flag(*p, "OpenDoor", "generatorOn");
    f.record_playing = read_flag(*p, "OpenDoor", "skivanSpelas");
    f.box_moved = read_flag(*p, "OpenDoor", "woodenBoxFlyttad");
    f.crowbar = read_flag(*p, "PickUpObject", "playerHaveCrowbar");
  }
  if (GameObject* k = count_keys_.any(w)) f.keys = static_cast<int>(read_number(*k, "CountKeys", "keys"));
  if (GameObject* b = code_holder_.any(w)) f.box_open = read_flag(*b, "LockBoxCodeHolder", "boxOpen");
  return f;
}

bool LevelPlayer::on_cooldown(GameObject* o, double now) const {
  auto it = cooldown_.find(o);
  return it != cooldown_.end() && it->second > now;
}

void LevelPlayer::cool_down(GameObject* o, double now, double seconds) {
  if (o) cooldown_[o] = now + seconds;
}

GameObject* LevelPlayer::pickup_near(nw::World& w, double now, float within) const {
  GameObject* player = shown_named(w, "Player");
  if (!player) return nullptr;
  Vec3 here = player->transform().position();
  GameObject* best = nullptr;
  float best_d = within;
  for (const char* tag : {"kistKey", "crowbar", "bensindunk"})
    for (GameObject* o : shown_tagged(w, tag, here)) {
      if (on_cooldown(o, now)) continue;
      // Only what lies about on the same level: not a key one floor down.
      if (std::fabs(aim_point(*o).y - here.y) > 2.2f) continue;
      float d = flat_distance(here, aim_point(*o));
      if (d < best_d) best = o, best_d = d;
    }
  return best;
}

void LevelPlayer::start(nw::World& w, Task t, GameObject* target, double now, const std::string& what) {
  task_ = t;
  target_ = target ? target->ref() : nw::Ref<GameObject>();
  task_since_ = now;
  taps_this_task_ = 0;
  tapped_at_ = -1;
  listen_since_ = -1;
  doing_ = what;
  if (target) reach_.begin(*target, now, stand_for(t, *target));
  walker_.reset();
  waiting_ = false;
  target_indoors_ = target && !grid_.open_sky(w, aim_point(*target));
  nlohmann::json j = {{"task", what}};
  if (target_indoors_) j["indoors"] = true;
  if (target) j["object"] = target->name(), j["at"] = where(*target);
  journal_.note(now, "task", j);
}

bool LevelPlayer::task_done(nw::World& w, const Facts& f, double now) {
  switch (task_) {
    case Task::None: return true;
    case Task::FuelCan: return f.fuel || f.generator || gone(target_);
    case Task::Generator: return f.generator;
    case Task::Record: return code_.has_value();
    case Task::LockBox: return f.box_open;
    case Task::Crowbar: return f.crowbar || gone(target_);
    case Task::MetalBox: return gone(target_) || target_->tag() != "MetalLock";
    case Task::Key: return gone(target_);
    case Task::Chest: return end_trigger_.shown(w) != nullptr || gone(target_) || target_->name() != "KistLockParent";
    // Moved things are given time to come to rest before the next way is sought past them.
    case Task::WoodenBox: return (f.box_moved && tapped_at_ >= 0 && now - tapped_at_ > 2.0) || gone(target_);
    case Task::Hatch: return gone(target_) || (target_->tag() != "golvlucka" && tapped_at_ >= 0 && now - tapped_at_ > 1.6);
    case Task::Exit: return walked_out_;
  }
  return true;
}

void LevelPlayer::choose(nw::World& w, double now) {
  task_ = Task::None;
  target_.reset();
  GameObject* player = shown_named(w, "Player");
  if (!player) return;
  Vec3 here = player->transform().position();
  const Facts& f = facts_;
  auto first_free = [&](std::vector<GameObject*> v) -> GameObject* {
    for (GameObject* o : v)
      if (!on_cooldown(o, now)) return o;
    return nullptr;
  };

  if (GameObject* t = end_trigger_.shown(w)) return start(w, Task::Exit, t, now, "walk out");
  if (GameObject* p = pickup_near(w, now, 5.0f)) {
    Task t = p->tag() == "kistKey" ? Task::Key : p->tag() == "crowbar" ? Task::Crowbar : Task::FuelCan;
    return start(w, t, p, now, std::string("take the ") + task_name(static_cast<int>(t)) + " near by");
  }
  if (!f.generator) {
    if (f.fuel) {
      if (GameObject* g = shown_named(w, "Generator"); g && !on_cooldown(g, now))
        return start(w, Task::Generator, g, now, "start the generator");
    } else if (GameObject* can = first_free(shown_tagged(w, "bensindunk", here))) {
      return start(w, Task::FuelCan, can, now, "fetch the fuel can");
    }
  } else if (!code_) {
    if (GameObject* r = shown_named(w, "skivspelare"); r && !on_cooldown(r, now))
      return start(w, Task::Record, r, now, "play the record");
  }
  if (code_ && !f.box_open)
    if (GameObject* b = shown_named(w, "BoxLock"); b && !on_cooldown(b, now))
      return start(w, Task::LockBox, b, now, "open the lock box");
  // Something could not be walked to: the way down to the cellar is opened before going on.
  if (no_way_seen_) {
    if (!f.box_moved)
      if (GameObject* b = shown_named(w, "WoodenBox"); b && !on_cooldown(b, now))
        return start(w, Task::WoodenBox, b, now, "push the wooden box off the hatch");
    if (GameObject* h = first_free(shown_tagged(w, "golvlucka", here))) return start(w, Task::Hatch, h, now, "open the floor hatch");
  }
  if (!f.crowbar)
    if (GameObject* c = first_free(shown_tagged(w, "crowbar", here))) return start(w, Task::Crowbar, c, now, "take the crowbar");
  if (f.crowbar)
    if (GameObject* m = first_free(shown_tagged(w, "MetalLock", here))) return start(w, Task::MetalBox, m, now, "break the metal box");
  {
    GameObject* best = nullptr;
    float best_len = 1e9f;
    for (GameObject* k : shown_tagged(w, "kistKey", here)) {
      if (on_cooldown(k, now)) continue;
      float len = rough_distance(here, aim_point(*k));
      if (len < best_len) best = k, best_len = len;
    }
    if (best) return start(w, Task::Key, best, now, "take a key");
  }
  // The chest last, once the whole chain is done: the generator runs, the lock
  // box and the metal box are open, and seven keys are counted.
  bool chain_done = f.generator && f.box_open && shown_tagged(w, "MetalLock", here).empty();
  if (f.keys >= 7 && chain_done)
    if (GameObject* c = shown_named(w, "KistLockParent"); c && !on_cooldown(c, now))
      return start(w, Task::Chest, c, now, "open the chest");
  if (!f.box_moved)
    if (GameObject* b = shown_named(w, "WoodenBox"); b && !on_cooldown(b, now))
      return start(w, Task::WoodenBox, b, now, "push the wooden box aside");
  if (GameObject* h = first_free(shown_tagged(w, "golvlucka", here))) return start(w, Task::Hatch, h, now, "open the floor hatch");
  doing_ = "waiting for something to do";
}

void LevelPlayer::restart_reach(double now) {
  if (target_ && !gone(target_)) reach_.begin(*target_, now, stand_for(task_, *target_));
}

Walker::Accept LevelPlayer::stand_for(Task t, GameObject& target) const {
  if (t == Task::Hatch) {
    // The leaf swings up on its hinge and over toward the hinge's side: stand
    // off it, beyond its free end or to one side, never on it or by the hinge.
    // In the leaf's own frame as it lies closed (its clip turns it about its own z).
    auto box = target.get_component<nw::BoxCollider>();
    if (!box) return nullptr;
    Vec3 size = box->size;
    Vec3 centre = box->center;
    Vec3 at = target.transform().position();
    nw::Quat back = target.transform().rotation().inverse();
    // The leaf reaches from the hinge (its origin) toward its middle, and swings
    // up and over the hinge to the other side.
    float along = centre.x >= 0 ? 1.0f : -1.0f;
    return [at, back, size, centre, along](Vec3 eye) {
      Vec3 l = back * (eye - at);
      float out = l.x * along;
      bool beyond_end = out > std::fabs(centre.x) + size.x * 0.5f + 0.5f;
      bool to_a_side = std::fabs(l.z - centre.z) > size.z * 0.5f + 0.6f && out > 0.3f;
      return beyond_end || to_a_side;
    };
  }
  if (t != Task::WoodenBox) return nullptr;
  // The box slides off along its spot's x axis when pushed: stand on the other side.
  nw::Transform* spot = target.transform().parent();
  Vec3 slide = spot ? spot->right() : Vec3{1, 0, 0};
  Vec3 at = target.transform().position();
  return [slide, at](Vec3 eye) { return nw::dot(flat(eye - at), flat(slide)) < -0.2f; };
}

std::vector<WalkGrid::Zone> LevelPlayer::device_zones(nw::World& w) {
  if (!zones_known_) {
    zones_known_ = true;
    // The hand volumes and the actions their hands carry.
    for (nw::GameObject* o : w.objects()) {
      nw::Component* trig = nullptr;
      for (const char* t : {"TriggerMetalBox", "TriggerGenerator", "TriggerSkivspelare", "TriggerWoodenBox", "TriggerKista"})
        if ((trig = component_on(*o, t))) break;
      if (!trig) continue;
      nlohmann::json hand = nw::component_field(*trig, "pushHand").value_or(nlohmann::json());
      nw::GameObject* h = hand.is_string() ? w.find_any(hand.get<std::string>()) : nullptr;
      if (!h) continue;
      auto box = o->get_component<nw::BoxCollider>();
      Vec3 size = box ? box->size : Vec3{1, 1, 1};
      // Soft: the way may pass one when there is no other.
      WalkGrid::Zone z{box ? o->transform().transform_point(box->center) : o->transform().position(),
                       0.5f * std::max(size.x, size.z) + 0.25f, true};
      if (component_on(*h, "openLockBox")) lock_zone_ = z;
      if (component_on(*h, "PushWoodenBox")) box_zone_ = z;
    }
  }
  std::vector<WalkGrid::Zone> out;
  // Any touch while the lock box's hand shows opens its code panel: kept clear
  // of until the code is known.
  if (!code_) out.push_back(lock_zone_);
  // Any touch while the wooden box's hand shows pushes the box, into whoever
  // stands in its way: kept clear of except to push it from the right side.
  if (!facts_.box_moved && task_ != Task::WoodenBox) out.push_back(box_zone_);
  return out;
}

void LevelPlayer::keep_watch(nw::World&) {
  // Standing still, the ghost guard does the turning when she comes round.
}

bool LevelPlayer::ghost_guard(nw::World& w) {
  nw::Ref<nw::Camera> cam = nw::Camera::main(w);
  const GhostView& g = threats_.ghost();
  if (!cam || !threats_.ghost_matters()) return false;
  float cur = heading_of(cam->transform().forward());
  float off = std::fabs(heading_difference(g.heading, cur));
  // About to come into view, or in it: one wide turn away at once. Her pull on
  // the view takes more than half of any turn in each frame she sees the
  // player, so small turns never get out of it.
  if (off > g.cone + 8.0f) return false;
  float away = threats_.safe_turn(cur, cur, 25.0f);
  hands_.turn(away, 0, std::max(60.0f, std::fabs(away)));
  return true;
}

void LevelPlayer::listen(nw::World& w, double now) {
  walker_.stop(hands_);
  keep_watch(w);
  // The caption line the playing recording has put up (the four recordings share it).
  std::string text;
  for (RecordingCaption* c : w.find_objects_of_type<RecordingCaption>())
    if (c->showing && c->caption && c->caption->game_object().active_in_hierarchy()) text = c->caption->text;
  {
    if (!text.empty() && text != heard_) {
      // A caption that grows word by word replaces what was heard; a new line adds to it.
      if (text.rfind(heard_, 0) == 0 || heard_.empty()) heard_ = text;
      else heard_ += " " + text;
    }
  }
  if (auto c = code_in_caption(heard_)) {
    code_ = c;
    journal_.note(now, "heard the code", {{"caption", heard_}, {"code", {(*c)[0], (*c)[1], (*c)[2], (*c)[3]}}});
    task_ = Task::None;
    return;
  }
  if (!facts_.record_playing && now - listen_since_ > 1.5) {
    // The record stopped before the code was clear: play it again.
    journal_.note(now, "record ended unheard", {{"caption", heard_}});
    heard_.clear();
    listen_since_ = -1;
    restart_reach(now);
  }
}

void LevelPlayer::work_code_panel(nw::World& w, double now) {
  hands_.lift_all();
  if (!in_panel_) {
    in_panel_ = true;
    journal_.note(now, "code panel open");
  }
  if (!code_) {
    CodePanel::close(w, hands_);
    return;
  }
  CodePanel::Result r = panel_.step(w, hands_, *code_, frames_);
  if (r == CodePanel::Result::Failed) {
    journal_.note(now, "code panel without its buttons");
    CodePanel::close(w, hands_);
  }
}

void LevelPlayer::flee(nw::World& w, double now) {
  GameObject* player = shown_named(w, "Player");
  if (!player) return;
  Vec3 here = player->transform().position();
  Vec3 him = threats_.maniac().position;
  if (!fleeing_) {
    fleeing_ = true;
    flee_pick_at_ = -1;
    journal_.note(now, "running from the maniac", {{"distance", std::round(threats_.maniac().distance * 10) / 10}});
  }
  auto zones = device_zones(w);
  const ManiacView& mv = threats_.maniac();
  zones.push_back({him, 1.5f, false});
  zones.push_back({him, mv.striking && mv.still_for > 2.0 ? 2.8f : 2.0f, true});
  grid_.keep_away_from(zones);
  if (now - flee_pick_at_ > 1.5 || flat_distance(here, flee_to_) < 1.5f) {
    flee_pick_at_ = now;
    Vec3 away = flat(here - him).normalized();
    // The spots within a run, nearest first.
    std::vector<WalkGrid::Spot> spots = grid_.spots_within(w, here, 30.0f, 16000);
    std::vector<char> open(spots.size());
    for (size_t i = 0; i < spots.size(); ++i) open[i] = grid_.open_sky(w, spots[i].at);
    // Inside, out first: a room or the cellar is where he corners a player. The
    // nearest way out is taken unless he is nearer to it than the player can run.
    bool outside_only = !indoors_;
    if (indoors_)
      for (size_t i = 0; i < spots.size(); ++i)
        if (open[i]) {
          float his = flat_distance(him, spots[i].at);
          outside_only = his > 5.0f && spots[i].walk / 4.0f < his / 2.5f + 1.0f;
          break;
        }
    float best = -1e9f;
    bool found = false;
    for (size_t i = 0; i < spots.size(); ++i) {
      const WalkGrid::Spot& sp = spots[i];
      if (sp.walk < 5.0f || (outside_only && !open[i])) continue;
      Vec3 dir = flat(sp.at - here).normalized();
      float score = flat_distance(sp.at, him) - sp.walk * 0.25f + nw::dot(dir, away) * 4.0f;
      if (sp.at.y < here.y - 1.2f) score -= 15.0f;  // down is a dead end
      if (!open[i]) score -= 6.0f;                  // so is a room
      if (score > best) best = score, flee_to_ = sp.at, found = true;
    }
    if (!found) flee_to_ = here + away * 8.0f;
    // The walker keeps its memory of the last seconds: running on the spot is
    // only noticed over a few of them, whatever the goal.
  }
  if (opener_.busy()) {
    opener_.step(w, hands_, threats_, walker_, now);
    return;
  }
  Walker::Result r = walker_.step(w, hands_, threats_, flee_to_, 0.8f, now);
  if (r == Walker::Result::Door) opener_.begin(*walker_.door(), now);
  if (r == Walker::Result::Stuck || r == Walker::Result::NoWay) flee_pick_at_ = -1;  // somewhere else, then
}

void LevelPlayer::dispel(nw::World& w, double now) {
  walker_.stop(hands_);
  const GhostView& g = threats_.ghost();
  if (!g.present) {
    dispel_phase_ = 0;
    return;
  }
  if (dispel_phase_ == 0) {
    dispel_phase_ = 1;
    dispel_since_ = now;
    ghost_was_ = g.eyes;
    journal_.note(now, "facing the ghost to send her off", {{"distance", std::round(g.distance * 10) / 10}});
  }
  if (dispel_phase_ == 1) {
    // Look at her just long enough for her to notice...
    Walker::face(w, hands_, threats_, g.eyes, 8.0f, false);
    if (g.draining || now - dispel_since_ > 2.0) {
      dispel_phase_ = 2;
      dispel_since_ = now;
    }
    return;
  }
  // ...then turn away at once: looking away after she was seen sends her elsewhere.
  Walker::face_heading(w, hands_, threats_, g.heading + 180.0f, -6, 10);
  if ((!g.in_view && now - dispel_since_ > 0.1) || now - dispel_since_ > 3.0) {
    dispel_phase_ = 0;
    journal_.note(now, "turned away from the ghost", {{"moved", std::round(nw::distance(g.eyes, ghost_was_) * 10) / 10}});
    restart_reach(now);
  }
}

void LevelPlayer::walk_out(nw::World& w, double now) {
  if (gone(target_)) return;
  if (opener_.busy()) {
    opener_.step(w, hands_, threats_, walker_, now);
    return;
  }
  Walker::Result r = walker_.step(w, hands_, threats_, aim_point(*target_), 0.3f, now);
  if (r == Walker::Result::Door) opener_.begin(*walker_.door(), now);
}

void LevelPlayer::pursue(nw::World& w, double now) {
  if (task_ == Task::None || task_done(w, facts_, now)) {
    if (task_ == Task::WoodenBox || task_ == Task::Hatch || task_ == Task::MetalBox || task_ == Task::LockBox)
      cooldown_.clear();  // what was out of reach may be reachable now
    if (task_ != Task::None) {
      journal_.note(now, "done", {{"task", doing_}, {"seconds", std::round((now - task_since_) * 10) / 10},
                                  {"keys", facts_.keys}});
    }
    choose(w, now);
    if (task_ == Task::None) {
      keep_watch(w);
      if (idle_since_ < 0) idle_since_ = now;
      // Nothing can be walked to from here (pushed into a corner, onto a box):
      // a few steps this way and that, then everything is tried again.
      if (now - idle_since_ > 4.0) {
        if (wiggle_until_ < now) {
          wiggle_until_ = now + 1.2;
          wiggle_heading_ += 137.0f;
          journal_.note(now, "stepping about to get loose");
        }
        float a = wiggle_heading_ * nw::kDeg2Rad;
        hands_.push_stick({std::sin(a), std::cos(a)});
        if (wiggle_until_ - now < 0.05) {
          idle_since_ = now;
          cooldown_.clear();
          grid_.forget();
        }
        return;
      }
      walker_.stop(hands_);
      return;
    }
    idle_since_ = -1;
  }
  if (task_ == Task::Exit) return walk_out(w, now);
  // Something to take lying right by the way: take it first.
  if (now >= next_look_around_ && task_ != Task::Key && task_ != Task::Crowbar && task_ != Task::FuelCan) {
    next_look_around_ = now + 1.0;
    if (GameObject* p = pickup_near(w, now, 3.0f); p && p != target_.get()) {
      Task t = p->tag() == "kistKey" ? Task::Key : p->tag() == "crowbar" ? Task::Crowbar : Task::FuelCan;
      return start(w, t, p, now, std::string("take the ") + task_name(static_cast<int>(t)) + " on the way");
    }
  }
  if (task_ == Task::Record && listen_since_ >= 0) return listen(w, now);
  // Into a building only while the maniac is well away: its rooms are where he corners a player.
  const ManiacView& m = threats_.maniac();
  // Wait while he would be there before the player has gone in, done it and
  // come out again: he is near the thing, or on his way to a room near it.
  bool wait = false;
  if (target_indoors_ && !indoors_ && m.present && target_) {
    Vec3 there = aim_point(*target_);
    GameObject* me = shown_named(w, "Player");
    // Down in the cellar there is one way out: more time for it.
    bool deep = there.y < me->transform().position().y - 1.2f;
    double ours = rough_distance(me->transform().position(), there) / 3.5 + (task_ == Task::Record ? 9.0 : 2.0) + 5.0 +
                  (deep ? 10.0 : 0.0);
    double his = flat_distance(m.position, there) / 2.0;  // he walks 2 metres a second
    float spare = waiting_ ? 3.0f : 0.0f;                  // once waiting, for a clear margin
    bool bound_there = maniac_bound_inside_ && flat_distance(m.heading_to, there) < 12.0f;
    bool near = m.noticed || m.distance < (deep ? 18.0f : 10.0f) + spare;
    // Waited for this before and he is still about: go in while he is not right there.
    bool bold = waited_out_.count(target_.get()) > 0 || waited_total_ > 150.0;
    wait = near || (!bold && (flat_distance(m.position, there) < 12.0f + spare || (bound_there && his < ours + spare)));
  }
  // Waited long enough: something else first, and back here later.
  if (wait && waiting_ && now - waiting_since_ > 35.0) {
    journal_.note(now, "gave up waiting", {{"task", doing_}});
    waited_out_.insert(target_.get());
    cool_down(target_.get(), now, 30);
    waiting_ = false;
    task_ = Task::None;
    return;
  }
  if (wait) {
    waited_total_ += dt_;
    if (!waiting_) {
      waiting_ = true;
      waiting_since_ = now;
      journal_.note(now, "waiting for the maniac to go", {{"task", doing_}, {"distance", std::round(m.distance * 10) / 10}});
    }
    reach_.walker().stop(hands_);
    keep_watch(w);
    return;
  }
  if (waiting_) {
    waiting_ = false;
    restart_reach(now);
  }
  // Tapped and done; the thing is still moving out of the way.
  bool moved = (task_ == Task::WoodenBox && facts_.box_moved) ||
               (task_ == Task::Hatch && target_ && target_->tag() != "golvlucka");
  if (moved && tapped_at_ >= 0) {
    reach_.walker().stop(hands_);
    keep_watch(w);
    return;
  }

  Reach::Result r = reach_.step(w, hands_, threats_, now);
  switch (r) {
    case Reach::Result::Working: break;
    case Reach::Result::Tapped:
      tapped_at_ = now;
      if (task_ == Task::Record && facts_.generator) {
        listen_since_ = now;
        heard_.clear();
      }
      if (++taps_this_task_ > 6) {
        journal_.note(now, "gave up", {{"task", doing_}, {"why", "taps do nothing"}});
        cool_down(target_.get(), now, 30);
        task_ = Task::None;
      }
      break;
    case Reach::Result::Blocked: {
      GameObject* b = reach_.blocker();
      journal_.note(now, "in the way", {{"task", doing_}, {"blocker", b ? b->name() : ""}});
      cool_down(target_.get(), now, 20);
      if (b && b->tag() == "MetalLock" && facts_.crowbar) start(w, Task::MetalBox, b, now, "break the metal box in the way");
      else if (b && b->tag() == "golvlucka") start(w, Task::Hatch, b, now, "open the floor hatch in the way");
      else task_ = Task::None;
      break;
    }
    case Reach::Result::Failed:
      journal_.note(now, "gave up", {{"task", doing_}, {"why", reach_.why()}});
      if (reach_.why() == "no way there") no_way_seen_ = true;
      cool_down(target_.get(), now, 25);
      task_ = Task::None;
      break;
  }
}

void LevelPlayer::frame(nw::World& w, double now, double dt) {
  ++frames_;
  dt_ = dt;
  threats_.observe(w, dt);
  if (died_ || walked_out_) {
    hands_.lift_all();
    return;
  }
  if (threats_.player_dead()) {
    died_ = true;
    journal_.note(now, "died", {{"doing", doing_}, {"keys", facts_.keys}});
    hands_.lift_all();
    return;
  }
  if (!shown_named(w, "Player")) {
    if (task_ == Task::Exit) {
      walked_out_ = true;
      journal_.note(now, "walked into the way out");
    }
    hands_.lift_all();
    return;
  }
  if (panel_.shown(w)) return work_code_panel(w, now);
  if (in_panel_) {
    in_panel_ = false;
    journal_.note(now, "code panel closed", {{"presses", panel_.presses()}});
  }
  if (!hands_.stick_shown()) {
    // The controls are not up yet (the level is fading in), or a panel hides them.
    hands_.lift_all();
    return;
  }
  if (controls_seen_ < 0) {
    controls_seen_ = now;
    journal_.note(now, "controls shown");
    // Where this game put things (a player finds out by looking; the record is kept for the tests).
    nlohmann::json keys = nlohmann::json::array();
    for (RandomKeyPlace* k : w.find_objects_of_type<RandomKeyPlace>()) keys.push_back(k->number);
    nlohmann::json p = {{"keys", keys}};
    if (auto c = w.find_object_of_type<RandomKofotPlace>()) p["crowbar"] = c->number;
    if (auto f = w.find_object_of_type<RandomDunkPlace>()) p["fuel_can"] = f->number;
    for (nw::GameObject* o : w.objects())
      if (auto r = o->get_component<randomSkivLjud>()) p["recording"] = r->number;
    journal_.note(now, "placements", p);
  }
  if (trace_every_ > 0 && now >= next_trace_) {
    next_trace_ = now + trace_every_;
    GameObject* p = shown_named(w, "Player");
    nw::Ref<nw::Camera> cam = nw::Camera::main(w);
    nlohmann::json j = {{"at", where(*p)}, {"doing", doing_}, {"health", std::round(threats_.health())}};
    if (cam) j["heading"] = std::round(heading_of(cam->transform().forward()));
    Walker& wk = fleeing_ || task_ == Task::Exit ? walker_ : reach_.walker();
    j["want"] = std::round(wk.wanted_heading());
    j["push"] = {std::round(wk.last_push().x * 100) / 100, std::round(wk.last_push().y * 100) / 100};
    j["gain"] = hands_.yaw_per_pixel();
    static const char* const kResults[] = {"arrived", "walking", "door", "stuck", "no way"};
    j["walk"] = kResults[static_cast<int>(wk.last_result())];
    if (fleeing_) j["fleeing"] = true, j["flee_to"] = {std::round(flee_to_.x * 10) / 10, std::round(flee_to_.z * 10) / 10};
    auto r2 = [](Vec3 v) { return nlohmann::json{std::round(v.x * 10) / 10, std::round(v.z * 10) / 10}; };
    if (threats_.maniac().present) j["maniac_at"] = r2(threats_.maniac().position);
    if (threats_.ghost().present) j["ghost_at"] = r2(threats_.ghost().eyes);
    if (wk.has_route()) j["route_end"] = r2(wk.route_end());
    if (opener_.busy()) j["opening"] = true;
    if (threats_.ghost().present) j["ghost"] = std::round(threats_.ghost().distance * 10) / 10;
    if (threats_.maniac().present) j["maniac"] = std::round(threats_.maniac().distance * 10) / 10;
    journal_.note(now, "where", j);
  }
  // Before anything else this frame: the view away from the ghost if she is
  // about to come into it (unless she is being looked at on purpose).
  if (dispel_phase_ != 1 && ghost_guard(w)) {
    if (!guarding_) journal_.note(now, "looked away from the ghost", {{"distance", std::round(threats_.ghost().distance * 10) / 10}});
    guarding_ = true;
  } else {
    guarding_ = false;
  }
  Facts before = facts_;
  facts_ = read_facts(w);
  if (facts_.keys != before.keys) journal_.note(now, "keys", {{"keys", facts_.keys}});
  if (facts_.generator && !before.generator) journal_.note(now, "generator running");

  const ManiacView& m = threats_.maniac();
  GameObject* me = shown_named(w, "Player");
  if (now >= next_sky_check_) {
    next_sky_check_ = now + 0.5;
    indoors_ = !grid_.open_sky(w, me->transform().position());
  }
  // Run when he has noticed the player and comes within a few steps of his
  // chase range, or stands close by; indoors, where he corners a player in a
  // room or the cellar, as soon as he comes near. Stop only well clear of him.
  if (now >= next_maniac_check_) {
    next_maniac_check_ = now + 0.5;
    maniac_bound_inside_ = m.present && m.heading_somewhere && !grid_.open_sky(w, m.heading_to);
  }
  // Inside, he comes for a player who is in his way: leave the building when
  // he is near, or on his way to a room near by.
  bool coming = maniac_bound_inside_ && flat_distance(m.heading_to, me->transform().position()) < 10.0f &&
                m.distance < 25.0f;
  bool start = (m.noticed && m.distance < m.see_range + 4.0f) || m.distance < 6.0f ||
               (indoors_ && (m.distance < 12.0f || coming));
  bool keep = fleeing_ && ((m.noticed && m.distance < m.see_range + 10.0f) || m.distance < 14.0f ||
                           (indoors_ && m.distance < 16.0f));
  // Standing stuck somewhere without having noticed the player, he is only
  // something to walk round.
  bool stuck_there = !m.noticed && m.still_for > 6.0 && m.distance > 2.5f;
  if (stuck_there) start = keep = false;
  if (m.present && (start || keep) && dispel_phase_ == 0) return flee(w, now);
  if (fleeing_) {
    fleeing_ = false;
    opener_.cancel();
    journal_.note(now, "got away from the maniac", {{"distance", std::round(m.distance * 10) / 10}});
    restart_reach(now);
    listen_since_ = -1;
  }
  if (dispel_phase_ > 0 || threats_.ghost_in_the_way_for() > 2.5) return dispel(w, now);
  // Ways lead round him, not past him, while he is about.
  auto zones = device_zones(w);
  // Swinging at the player from where he stands, he hurts only within 2.5: a
  // way may pass him just outside that when it must.
  bool swinging = m.striking && m.still_for > 2.0;
  // Round him by a good margin where there is room; close by when that is the only way past.
  if (m.present && m.distance < 15.0f) {
    zones.push_back({m.position, stuck_there ? 1.1f : 1.5f, false});
    zones.push_back({m.position, stuck_there ? 1.6f : swinging ? 2.8f : 3.0f, true});
  }
  grid_.keep_away_from(zones);
  pursue(w, now);
}

}  // namespace nwbot
