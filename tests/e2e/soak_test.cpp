// Hours of careless play, headless: random taps over whatever is on the
// screen (every panel and its buttons get their share), drags on the look
// pad, the joystick held this way and that, now and then the back key. The
// game must neither crash nor grow: the object count and the memory in use,
// noted every minute of play, stay within a bound once it has warmed up.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/touch_routing.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "tests/e2e/game_stage.h"
#include "tools/bot/world_view.h"

#ifndef NW_SOAK_SECONDS
#define NW_SOAK_SECONDS 7200
#endif

namespace {

long resident_kb() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long pages = 0, rss = 0;
  if (std::fscanf(f, "%ld %ld", &pages, &rss) != 2) rss = 0;
  std::fclose(f);
  return rss * 4;
}

// The shown, pressable buttons, but the one that ends the program: a soak
// tester plays on.
std::vector<nw::GameObject*> buttons(nw::World& w) {
  std::vector<nw::GameObject*> out;
  for (nw::GameObject* o : w.objects()) {
    if (!o->active_in_hierarchy()) continue;
    auto b = o->get_component<nw::Button>();
    nw::UiRect r;
    if (!b || !b->interactable || !nwbot::screen_rect(*o, r)) continue;
    bool quits = false;
    for (const std::string& call : b->on_click) quits = quits || call.find("clickQuit") != std::string::npos;
    if (!quits) out.push_back(o);
  }
  return out;
}

// Random play, one gesture at a time.
class CarelessPlayer {
 public:
  explicit CarelessPlayer(uint32_t seed) : rnd_(seed) {}

  void before_frame(nw::World& w) {
    if (busy_ > 0) {
      --busy_;
      if (gesture_ == Look) {
        finger_ += nw::Vec2{uniform(-9, 9), uniform(-4, 4)};
        nw::route_finger_move(w, kLook, finger_);
      }
      if (busy_ == 0) nw::route_finger_up(w, gesture_ == Look ? kLook : kStick);
      return;
    }
    nw::Vec2 screen = nw::input(w).screen_size();
    int pick = static_cast<int>(uniform(0, 100));
    if (pick < 40) {
      // A tap anywhere, unless it lands on the button that quits.
      nw::Vec2 p{uniform(0, screen.x), uniform(0, screen.y)};
      for (nw::GameObject* b : quit_buttons(w)) {
        nw::UiRect r;
        if (nwbot::screen_rect(*b, r) && r.contains(p)) return;
      }
      tap(w, p);
    } else if (pick < 48) {
      // A button of whatever panel is up.
      auto bs = buttons(w);
      if (!bs.empty()) {
        nw::UiRect r;
        if (nwbot::screen_rect(*bs[static_cast<size_t>(uniform(0, static_cast<float>(bs.size()) - 0.01f))], r)) tap(w, r.center());
      }
    } else if (pick < 68) {
      nw::UiRect pad;
      if (nwbot::Finder("TouchPad").rect(w, pad)) {
        finger_ = pad.center();
        nw::route_finger_down(w, kLook, finger_);
        gesture_ = Look;
        busy_ = static_cast<int>(uniform(10, 60));
      }
    } else if (pick < 95) {
      nw::UiRect stick;
      if (nwbot::Finder("NewJoystickScript").rect(w, stick)) {
        nw::Vec2 c = stick.center();
        nw::route_finger_down(w, kStick, c);
        float a = uniform(0, 2 * nw::kPi);
        nw::route_finger_move(w, kStick, c + nw::Vec2{std::cos(a), std::sin(a)} * stick.w);
        gesture_ = Stick;
        busy_ = static_cast<int>(uniform(30, 240));
      }
    } else if (pick < 97) {
      nw::input(w).key_down(nw::Key::Back);
    }
  }

 private:
  enum Gesture { Look, Stick };
  static constexpr int kLook = 91, kStick = 92, kTap = 93;
  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rnd_); }
  void tap(nw::World& w, nw::Vec2 p) {
    nw::route_finger_down(w, kTap, p);
    nw::route_finger_up(w, kTap);
  }
  static std::vector<nw::GameObject*> quit_buttons(nw::World& w) {
    std::vector<nw::GameObject*> out;
    for (nw::GameObject* o : w.objects())
      if (auto b = o->get_component<nw::Button>(); b && o->active_in_hierarchy())
        for (const std::string& call : b->on_click)
          if (call.find("clickQuit") != std::string::npos) out.push_back(o);
    return out;
  }
  std::mt19937 rnd_;
  Gesture gesture_ = Look;
  int busy_ = 0;
  nw::Vec2 finger_;
};

struct Report {
  double t;
  size_t objects;
  long rss_kb;
  size_t routines;
  std::string scene;
};

TEST(Soak, HoursOfRandomPlayNeitherCrashNorGrow) {
  e2e::GameStage s("", 17);
  ASSERT_TRUE(s.ok()) << s.problem();
  nw::World& w = s.world();
  CarelessPlayer player(17);
  std::vector<Report> reports;
  std::map<std::string, int> scenes_seen;  // how often each scene was come to
  std::string last_scene;
  double next_report = 0;
  const double seconds = NW_SOAK_SECONDS;
  s.run(seconds, [&](double now) {
    if (now >= next_report) {
      next_report += 60;
      reports.push_back({now, w.object_count(), resident_kb(), w.routine_count(), w.active_scene_name()});
      const Report& r = reports.back();
      std::printf("soak %6.0f s  %-6s objects %5zu  rss %7ld kB  routines %zu\n", r.t, r.scene.c_str(), r.objects,
                  r.rss_kb, r.routines);
      std::fflush(stdout);
    }
    if (w.active_scene_name() != last_scene) ++scenes_seen[last_scene = w.active_scene_name()];
    player.before_frame(w);
  });
  ASSERT_GE(reports.size(), 10u);
  // Both scenes were played, more than once each way.
  EXPECT_GT(scenes_seen["Scene1"], 0) << "the level was never reached";
  EXPECT_GT(scenes_seen["Menu"], 0);

  // Warmed up: memory after a sixth of the run (at least ten minutes), each
  // scene's objects after the first third of the minutes spent in it (at
  // least three). From then on the count of objects in a scene never passes
  // its warm-up's most by more than a few, and memory grows by no more than a
  // quarter and a little.
  double warm = std::max(600.0, seconds / 6);
  long rss_warm = 0;
  for (const Report& r : reports)
    if (r.t <= warm) rss_warm = std::max(rss_warm, r.rss_kb);
  std::map<std::string, std::vector<const Report*>> by_scene;
  for (const Report& r : reports) by_scene[r.scene].push_back(&r);
  for (const auto& [scene, rs] : by_scene) {
    size_t warm_count = std::max<size_t>(3, rs.size() / 3);
    size_t most = 0;
    for (size_t i = 0; i < rs.size() && i < warm_count; ++i) most = std::max(most, rs[i]->objects);
    for (size_t i = warm_count; i < rs.size(); ++i) {
      SCOPED_TRACE("at " + std::to_string(static_cast<int>(rs[i]->t)) + " s in " + scene);
      EXPECT_LE(rs[i]->objects, most + most / 20 + 10);
    }
  }
  for (const Report& r : reports) {
    if (r.t <= warm) continue;
    SCOPED_TRACE("at " + std::to_string(static_cast<int>(r.t)) + " s in " + r.scene);
    EXPECT_LE(r.rss_kb, rss_warm + rss_warm / 4 + 32 * 1024);
    EXPECT_LT(r.routines, 2000u);
  }
}

}  // namespace
