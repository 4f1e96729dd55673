// Scenarios: timed input and probes that drive the game headless.
//
//   # a comment
//   at 0.5 down 0 640 360        finger 0 lands at (640, 360), bottom-left origin
//   at 0.6 move 0 700 360
//   at 0.7 up 0
//   at 1.0 tap 320 200           down now, up one frame later (finger 9)
//   at 1.0 back                  the device back key
//   at 1.2 click Canvas/Play     the named button's click
//   at 2.0 probe active Player
//   at 2.0 probe transform Player
//   at 2.0 probe field Player PlayerHealth health
//   at 2.5 set Player PlayerHealth health 50
//   at 3.0 expect field Player PlayerHealth health == 100
//   at 10 end
//
// And what a player does, through the same touches (scenario_player_commands.cpp):
//   look Generator                turn the view to the object with the look pad
//   tap_object Generator          look at it, then tap it
//   walk_to Generator 1.5         walk there along the navigation mesh with the joystick
//   walk_to 10,0,-4               the same, to a point
//   wait_until field Player PlayerHealth health >= 100 timeout 30
//   wait 2.5                      let time pass (seconds of the run)
//
// Probes print one JSON line each. Other kinds of command join through add_command.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace nw {

class World;

struct ScenarioLine {
  double at = 0;
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
};

class Scenario;

// A command runs once when its time has come; it may keep running over later
// frames by returning Pending (a walk, a wait), and fails the run with Failed.
enum class CommandStatus { Done, Pending, Failed };
using CommandFn = std::function<CommandStatus(Scenario&, World&, const ScenarioLine&)>;

class Scenario {
 public:
  Scenario();
  // Parses the text; false with `error` ("file:line: message") on the first bad line.
  bool parse(const std::string& text, const std::string& file, std::string& error);
  bool load(const std::string& file, std::string& error);

  // Runs the commands whose time has come; call before each frame with the run's time.
  void before_frame(World& w, double now);
  bool finished() const { return finished_; }
  bool failed() const { return failed_; }
  const std::string& failure() const { return failure_; }
  double end_time() const { return end_time_; }

  void add_command(const std::string& verb, int min_args, CommandFn fn);
  void fail(const ScenarioLine& l, const std::string& why);
  void emit(const nlohmann::json& j);
  void set_output(std::ostream* out) { out_ = out; }
  const std::vector<nlohmann::json>& outputs() const { return outputs_; }
  double now() const { return now_; }

  // Commands can keep state across the frames they run (a walk's progress).
  struct CommandState {
    double started = -1;
    int counter = 0;
    double a = 0, b = 0;
    Vec2 finger;
  };
  CommandState& state(const ScenarioLine& l) { return states_[l.line]; }

  // Shared helpers for commands.
  static bool parse_number(const std::string& s, double& out);
  // The object by name or path; active objects first, then any.
  static class GameObject* object(World& w, const std::string& path);

 private:
  struct Command {
    int min_args;
    CommandFn fn;
  };
  std::map<std::string, Command> commands_;
  std::vector<ScenarioLine> lines_;
  size_t next_ = 0;
  std::vector<size_t> pending_;
  bool finished_ = false, failed_ = false;
  std::string failure_, file_;
  double end_time_ = -1, now_ = 0;
  std::ostream* out_ = nullptr;
  std::vector<nlohmann::json> outputs_;
  std::map<int, CommandState> states_;
};

// A probe's value (args: KIND OBJECT [SCRIPT FIELD]); `ok` false after failing the line.
nlohmann::json probe_value(World& w, const ScenarioLine& l, Scenario& s, bool& ok);
// Compares with ==, !=, <, <=, >, >= (numbers with a small tolerance for ==).
bool compare(const nlohmann::json& a, const std::string& op, const nlohmann::json& b);
// A number, boolean, null or JSON text; anything else as a string.
nlohmann::json parse_value(const std::string& s);

// The player-like commands: look, tap_object, walk_to, wait_until, wait.
void add_player_commands(Scenario& s);

}  // namespace nw
