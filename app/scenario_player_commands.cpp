// Scenario commands that act as a player does: only through the touches a
// phone would send — a finger on the look pad to turn, a finger on the
// joystick to walk, a tap on what the camera shows.
#include <cmath>
#include <cstdio>

#include "app/scenario.h"
#include "app/ui_bridge.h"
#include "platform/ads/touch_routing.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/nav/components.h"
#include "platform/physics/components.h"
#include "platform/scene/scene_components.h"
#include "platform/ui/ui_system.h"

namespace nw {

namespace {

constexpr int kLookFinger = 61;
constexpr int kStickFinger = 62;
constexpr int kTapFinger = 63;

// Where the player means to look at on an object: the middle of its collider
// when it has one, else its position.
Vec3 aim_point(GameObject& o) {
  if (auto c = o.get_component<BoxCollider>()) return o.transform().transform_point(c->center);
  if (auto c = o.get_component<Collider>()) return o.transform().transform_point(c->center);
  return o.transform().position();
}

bool parse_point(const std::string& s, Vec3& out) {
  float x, y, z;
  if (std::sscanf(s.c_str(), "%f,%f,%f", &x, &y, &z) != 3) return false;
  out = {x, y, z};
  return true;
}

bool target_of(World& w, const std::string& what, Vec3& out) {
  if (parse_point(what, out)) return true;
  GameObject* o = Scenario::object(w, what);
  if (!o) return false;
  out = aim_point(*o);
  return true;
}

// Signed yaw (right positive) and pitch (up positive) from the camera's view to `dir`.
void view_errors(const Transform& cam, Vec3 dir, float& yaw, float& pitch) {
  Vec3 f = cam.forward();
  float fy = std::atan2(f.x, f.z) * kRad2Deg, ty = std::atan2(dir.x, dir.z) * kRad2Deg;
  yaw = std::remainder(ty - fy, 360.0f);
  float fp = std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRad2Deg;
  float tp = std::asin(std::clamp(dir.normalized().y, -1.0f, 1.0f)) * kRad2Deg;
  pitch = tp - fp;
}

void lift(World& w, Scenario::CommandState& st, int finger) {
  if (st.counter > 0) route_finger_up(w, finger);
  st.counter = 0;
}

// One frame of turning toward `target`; true once the view is within `tolerance` degrees.
CommandStatus look_step(Scenario& s, World& w, const ScenarioLine& l, Scenario::CommandState& st, Vec3 target,
                        float tolerance) {
  Ref<Camera> cam = Camera::main(w);
  if (!cam) {
    s.fail(l, "there is no main camera to look with");
    return CommandStatus::Failed;
  }
  float yaw, pitch;
  view_errors(cam->transform(), target - cam->transform().position(), yaw, pitch);
  if (std::fabs(yaw) < tolerance && std::fabs(pitch) < tolerance) {
    lift(w, st, kLookFinger);
    return CommandStatus::Done;
  }
  UiRect pad;
  if (!find_control_rect(w, "TouchPad", pad)) {
    // The pad comes and goes (the level's start, the ghost's hold on the view):
    // a player waits for it, and the command's time-out ends the wait.
    lift(w, st, kLookFinger);
    return CommandStatus::Pending;
  }
  if (st.counter == 0) {
    st.finger = pad.center();
    route_finger_down(w, kLookFinger, st.finger);
    st.counter = 1;
    return CommandStatus::Pending;
  }
  // Small finger moves, larger when far off: a steady hand, not a flick.
  auto step = [](float err) { return std::clamp(err * 0.6f, -12.0f, 12.0f); };
  Vec2 next = st.finger + Vec2{step(yaw), step(pitch)};
  // Keep the finger on the pad: lift and land again at its middle when it nears an edge.
  if (!pad.contains(next)) {
    route_finger_up(w, kLookFinger);
    st.counter = 0;
    return CommandStatus::Pending;
  }
  st.finger = next;
  route_finger_move(w, kLookFinger, st.finger);
  ++st.counter;
  return CommandStatus::Pending;
}

bool timed_out(Scenario& s, const ScenarioLine& l, Scenario::CommandState& st, double limit, const std::string& what) {
  if (st.started < 0) st.started = s.now();
  if (s.now() - st.started > limit) {
    s.fail(l, what + " did not finish within " + std::to_string(static_cast<int>(limit)) + " s");
    return true;
  }
  return false;
}

}  // namespace

void add_soak_command(Scenario& sc);

void add_player_commands(Scenario& sc) {
  add_soak_command(sc);
  // place OBJECT x,y,z [YAW [PITCH_OBJECT PITCH]]: puts an object somewhere (tools
  // and screenshots; a player cannot do this, so the bot never uses it).
  sc.add_command("place", 2, [](Scenario& s, World& w, const ScenarioLine& l) {
    GameObject* o = Scenario::object(w, l.args[0]);
    Vec3 p;
    if (!o || !parse_point(l.args[1], p)) {
      s.fail(l, "place needs: OBJECT x,y,z [YAW]");
      return CommandStatus::Failed;
    }
    o->transform().set_position(p);
    double yaw;
    if (l.args.size() > 2 && Scenario::parse_number(l.args[2], yaw))
      o->transform().set_euler_angles({0, static_cast<float>(yaw), 0});
    return CommandStatus::Done;
  });
  sc.add_command("wait", 1, [](Scenario& s, World&, const ScenarioLine& l) {
    double secs;
    if (!Scenario::parse_number(l.args[0], secs)) {
      s.fail(l, "wait needs seconds");
      return CommandStatus::Failed;
    }
    auto& st = s.state(l);
    if (st.started < 0) st.started = s.now();
    return s.now() - st.started >= secs - 1e-9 ? CommandStatus::Done : CommandStatus::Pending;
  });

  sc.add_command("look", 1, [](Scenario& s, World& w, const ScenarioLine& l) {
    auto& st = s.state(l);
    Vec3 target;
    if (!target_of(w, l.args[0], target)) {
      s.fail(l, "no object \"" + l.args[0] + "\" to look at");
      return CommandStatus::Failed;
    }
    if (timed_out(s, l, st, 10, "looking at " + l.args[0])) return CommandStatus::Failed;
    return look_step(s, w, l, st, target, 1.5f);
  });

  sc.add_command("tap_object", 1, [](Scenario& s, World& w, const ScenarioLine& l) {
    auto& st = s.state(l);
    GameObject* o = Scenario::object(w, l.args[0]);
    if (!o || !o->active_in_hierarchy()) {
      s.fail(l, "no shown object \"" + l.args[0] + "\" to tap");
      return CommandStatus::Failed;
    }
    if (timed_out(s, l, st, 10, "tapping " + l.args[0])) return CommandStatus::Failed;
    if (st.b == 0) {
      CommandStatus look = look_step(s, w, l, st, aim_point(*o), 2.0f);
      if (look != CommandStatus::Done) return look;
      st.b = 1;  // aimed: tap next frame, once the look finger has lifted
      return CommandStatus::Pending;
    }
    Ref<Camera> cam = Camera::main(w);
    Vec3 sp = cam->world_to_screen_point(aim_point(*o));
    route_finger_down(w, kTapFinger, {sp.x, sp.y});
    route_finger_up(w, kTapFinger);
    return CommandStatus::Done;
  });

  sc.add_command("walk_to", 1, [](Scenario& s, World& w, const ScenarioLine& l) {
    auto& st = s.state(l);
    double radius = 1.0;
    if (l.args.size() > 1 && !Scenario::parse_number(l.args[1], radius)) {
      s.fail(l, "walk_to needs: TARGET [RADIUS]");
      return CommandStatus::Failed;
    }
    Vec3 target;
    if (!target_of(w, l.args[0], target)) {
      s.fail(l, "no object or point \"" + l.args[0] + "\" to walk to");
      return CommandStatus::Failed;
    }
    Ref<GameObject> player = w.find("Player");
    if (!player) {
      s.fail(l, "there is no shown \"Player\" to walk with");
      return CommandStatus::Failed;
    }
    Vec3 here = player->transform().position();
    Vec3 flat{target.x - here.x, 0, target.z - here.z};
    if (flat.length() <= radius) {
      lift(w, st, kStickFinger);
      return CommandStatus::Done;
    }
    if (timed_out(s, l, st, 120, "walking to " + l.args[0])) {
      lift(w, st, kStickFinger);
      return CommandStatus::Failed;
    }
    UiRect stick;
    if (!find_control_rect(w, "NewJoystickScript", stick)) {
      // The controls appear a few seconds into the level; wait for them.
      return CommandStatus::Pending;
    }
    // Head for the next corner of the path; straight on when there is no mesh.
    Vec3 aim = target;
    auto corners = navigation::path(w, here, target);
    for (Vec3 c : corners)
      if (Vec3{c.x - here.x, 0, c.z - here.z}.length() > 0.4f) {
        aim = c;
        break;
      }
    Vec3 local = player->transform().inverse_transform_direction(Vec3{aim.x - here.x, 0, aim.z - here.z}.normalized());
    Vec2 dir = Vec2{local.x, local.z}.normalized();
    Vec2 centre = stick.center();
    if (st.counter == 0) {
      route_finger_down(w, kStickFinger, centre);
      st.counter = 1;
      return CommandStatus::Pending;
    }
    // Most of the way out: the walking band, not the creeping one.
    route_finger_move(w, kStickFinger, centre + dir * (std::min(stick.w, stick.h) * 0.48f));
    ++st.counter;
    return CommandStatus::Pending;
  });

  sc.add_command("wait_until", 4, [](Scenario& s, World& w, const ScenarioLine& l) {
    // wait_until KIND OBJECT [SCRIPT FIELD] OP VALUE [timeout SECONDS]
    std::vector<std::string> a = l.args;
    double limit = 60;
    if (a.size() >= 2 && a[a.size() - 2] == "timeout") {
      if (!Scenario::parse_number(a.back(), limit)) {
        s.fail(l, "timeout needs seconds");
        return CommandStatus::Failed;
      }
      a.resize(a.size() - 2);
    }
    size_t n = a[0] == "field" ? 4 : 2;
    if (a.size() != n + 2) {
      s.fail(l, "wait_until needs: KIND OBJECT [SCRIPT FIELD] OP VALUE [timeout SECONDS]");
      return CommandStatus::Failed;
    }
    auto& st = s.state(l);
    ScenarioLine probe = l;
    probe.args.assign(a.begin(), a.begin() + static_cast<long>(n));
    bool ok = true;
    nlohmann::json v;
    // An object that is not there yet (a scene still loading) is waited for too.
    if (a[0] == "active" || Scenario::object(w, a[1])) v = probe_value(w, probe, s, ok);
    if (!ok) return CommandStatus::Failed;
    if (!v.is_null() && compare(v, a[n], parse_value(a[n + 1]))) return CommandStatus::Done;
    if (timed_out(s, l, st, limit, "waiting for " + a[1] + " " + (n == 4 ? a[3] + " " : "") + a[n] + " " + a[n + 1] +
                                       " (last seen " + v.dump() + ")"))
      return CommandStatus::Failed;
    return CommandStatus::Pending;
  });
}

}  // namespace nw

namespace nw {

namespace {

long resident_kb() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long pages = 0, rss = 0;
  if (std::fscanf(f, "%ld %ld", &pages, &rss) != 2) rss = 0;
  std::fclose(f);
  return rss * 4;
}

}  // namespace

// soak SECONDS: random play for that long — taps anywhere (every panel and
// button gets its share), drags on the look pad, the joystick held in random
// directions, now and then the back key. Prints the object count and memory
// every minute of game time, so a test can see they stay flat.
void add_soak_command(Scenario& sc) {
  sc.add_command("soak", 1, [](Scenario& s, World& w, const ScenarioLine& l) {
    double secs;
    if (!Scenario::parse_number(l.args[0], secs)) {
      s.fail(l, "soak needs seconds");
      return CommandStatus::Failed;
    }
    auto& st = s.state(l);
    if (st.started < 0) {
      st.started = s.now();
      st.a = 0;   // next report
      st.b = 0;   // frames until the current gesture ends
    }
    double t = s.now() - st.started;
    Random& r = w.random();
    Vec2 screen = input(w).screen_size();
    if (t >= st.a) {
      s.emit({{"t", s.now()}, {"soak", t}, {"objects", w.object_count()}, {"rss_kb", resident_kb()},
              {"scene", w.active_scene_name()}, {"routines", w.routine_count()}});
      st.a += 60;
    }
    if (t >= secs) {
      route_finger_cancel(w, kStickFinger);
      route_finger_cancel(w, kLookFinger);
      return CommandStatus::Done;
    }
    if (st.b > 0) {
      st.b -= 1;
      if (st.counter == 1) {  // a look drag
        st.finger += Vec2{r.range(-8.0f, 8.0f), r.range(-4.0f, 4.0f)};
        route_finger_move(w, kLookFinger, st.finger);
      }
      if (st.b <= 0) {
        route_finger_up(w, st.counter == 1 ? kLookFinger : kStickFinger);
        st.counter = 0;
      }
      return CommandStatus::Pending;
    }
    int pick = r.range(0, 100);
    if (pick < 50) {
      Vec2 p{r.range(0.0f, screen.x), r.range(0.0f, screen.y)};
      // Every panel and button gets its share, except the one that ends the program.
      GameObject* h = ui(w).handler_at(p);
      const TypeInfo* quit = w.types().find("QuitApp");
      if (h && quit && h->get_component(*quit)) return CommandStatus::Pending;
      route_finger_down(w, kTapFinger, p);
      route_finger_up(w, kTapFinger);
    } else if (pick < 70) {
      UiRect pad;
      if (find_control_rect(w, "TouchPad", pad)) {
        st.finger = pad.center();
        route_finger_down(w, kLookFinger, st.finger);
        st.counter = 1;
        st.b = r.range(10, 60);
      }
    } else if (pick < 95) {
      UiRect stick;
      if (find_control_rect(w, "NewJoystickScript", stick)) {
        Vec2 c = stick.center();
        route_finger_down(w, kStickFinger, c);
        float a = r.range(0.0f, 2 * kPi);
        route_finger_move(w, kStickFinger, c + Vec2{std::cos(a), std::sin(a)} * (stick.w * 0.45f));
        st.counter = 2;
        st.b = r.range(30, 240);
      }
    } else if (pick < 97) {
      input(w).key_down(Key::Back);
    }
    return CommandStatus::Pending;
  });
}

}  // namespace nw
