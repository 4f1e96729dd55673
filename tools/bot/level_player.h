// Playing "Scene1" through to the ending, by the rules a player has: find the
// fuel can, start the generator, play the record and listen for the code, set
// it on the lock box's panel, take the crowbar and break the metal box open,
// gather the seven keys, open the chest and walk into the way out. Items
// lying on the way are picked up as they are passed. The maniac is run from
// when he has noticed the player and comes near; the ghost is kept out of
// view, and when she stands where the player must look she is looked at
// for a moment and turned away from, which sends her off.
#pragma once

#include <array>
#include <map>
#include <set>
#include <optional>
#include <string>

#include "platform/core/core.h"
#include "tools/bot/code_panel.h"
#include "tools/bot/door_opener.h"
#include "tools/bot/hands.h"
#include "tools/bot/journal.h"
#include "tools/bot/reach.h"
#include "tools/bot/threats.h"
#include "tools/bot/walk_grid.h"
#include "tools/bot/walker.h"
#include "tools/bot/world_view.h"

namespace nwbot {

class LevelPlayer {
 public:
  LevelPlayer(Hands& hands, Journal& journal, double trace_every = 0)
      : hands_(hands), journal_(journal), reach_(grid_), walker_(grid_), trace_every_(trace_every) {}

  // One frame of play; call before each frame while "Scene1" is the scene.
  void frame(nw::World& w, double now, double dt);

  bool walked_out() const { return walked_out_; }
  bool died() const { return died_; }
  const std::optional<std::array<int, 4>>& code() const { return code_; }
  const Threats& threats() const { return threats_; }
  const std::string& doing() const { return doing_; }

 private:
  enum class Task { None, FuelCan, Generator, Record, LockBox, Crowbar, MetalBox, Key, Chest, WoodenBox, Hatch, Exit };
  struct Facts {
    bool fuel = false, generator = false, record_playing = false, box_moved = false;
    bool crowbar = false, box_open = false;
    int keys = 0;
  };

  Facts read_facts(nw::World& w);
  void choose(nw::World& w, double now);
  void start(nw::World& w, Task t, nw::GameObject* target, double now, const std::string& what);
  bool task_done(nw::World& w, const Facts& f, double now);
  void pursue(nw::World& w, double now);
  bool on_cooldown(nw::GameObject* o, double now) const;
  void cool_down(nw::GameObject* o, double now, double seconds);
  nw::GameObject* pickup_near(nw::World& w, double now, float within) const;
  void listen(nw::World& w, double now);
  void work_code_panel(nw::World& w, double now);
  void flee(nw::World& w, double now);
  void dispel(nw::World& w, double now);
  void walk_out(nw::World& w, double now);
  void keep_watch(nw::World& w);
  // Turns the view away from the ghost when she is about to come into it; true when it did.
  bool ghost_guard(nw::World& w);
  // The hand volumes best kept out of just now.
  std::vector<WalkGrid::Zone> device_zones(nw::World& w);
  // Where to stand to tap a thing, when it matters (not in the way of what it does).
  Walker::Accept stand_for(Task t, nw::GameObject& target) const;
  // The same thing to tap, from the start of the approach.
  void restart_reach(double now);

  Hands& hands_;
  Journal& journal_;
  Threats threats_;
  Finder count_keys_{"CountKeys"}, code_holder_{"LockBoxCodeHolder"}, end_trigger_{"TriggerEndScene"};
  WalkGrid grid_;
  Reach reach_;
  Walker walker_;
  DoorOpener opener_;
  CodePanel panel_;
  Facts facts_;

  Task task_ = Task::None;
  nw::Ref<nw::GameObject> target_;
  std::string doing_;
  double task_since_ = 0;
  int taps_this_task_ = 0;
  double tapped_at_ = -1;
  std::map<nw::GameObject*, double> cooldown_;
  std::set<nw::GameObject*> waited_out_;  // things waited for once already
  double next_look_around_ = 0;

  std::optional<std::array<int, 4>> code_;
  std::string heard_;
  double listen_since_ = -1;

  bool fleeing_ = false;
  nw::Vec3 flee_to_;
  double flee_pick_at_ = -1;
  int dispel_phase_ = 0;
  double dispel_since_ = 0;
  nw::Vec3 ghost_was_;

  bool no_way_seen_ = false;  // something could not be walked to: the cellar is still shut
  bool in_panel_ = false;
  bool guarding_ = false;
  bool zones_known_ = false;
  WalkGrid::Zone lock_zone_, box_zone_;
  bool indoors_ = false, target_indoors_ = false, waiting_ = false;
  double waiting_since_ = 0;
  double waited_total_ = 0;  // seconds spent waiting for the maniac in this game
  double dt_ = 0;
  double idle_since_ = -1, wiggle_until_ = -1;
  float wiggle_heading_ = 0;
  double next_sky_check_ = 0, next_maniac_check_ = 0;
  bool maniac_bound_inside_ = false;
  bool walked_out_ = false;
  bool died_ = false;
  uint64_t frames_ = 0;
  double trace_every_ = 0, next_trace_ = 0;
  double controls_seen_ = -1;
};

}  // namespace nwbot
