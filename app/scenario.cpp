/*
 * Runs a timed list of text commands against a world. The constructor fills the verb table,
 * `parse` checks each line against it and stores time, verb and words, and `before_frame` then
 * runs the lines that are due, ahead of each world frame. Unknown verbs and too few words are
 * caught while parsing, but objects, numbers and fields are checked only when a command runs. The
 * first failure also finishes the scenario, so later lines do not run.
 */
#include "app/scenario.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/core/core.h"
#include "platform/ads/touch_routing.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"

namespace nw {

using json = nlohmann::json;

namespace {

// Splits on spaces; "double quotes" keep a name with spaces together.
std::vector<std::string> words(const std::string& line) {
  // `any` tells an empty word from no word: a pair of quotes with nothing inside gives one empty
  // word, while a run of spaces gives none. `click "Main Menu"` becomes two words, with the quotes
  // removed.
  std::vector<std::string> out;
  std::string cur;
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') { quoted = !quoted; any = true; continue; }
    if (!quoted && (c == ' ' || c == '\t')) {
      if (any) out.push_back(cur);
      cur.clear();
      any = false;
      continue;
    }
    cur += c;
    any = true;
  }
  if (any) out.push_back(cur);
  return out;
}

}  // namespace

// Shared by `probe` and `expect`. Needs at least two words in `l.args`, which the minimum counts
// of both commands ensure. When `ok` comes back false the failure is already reported through `s`,
// so the caller only has to stop.
json probe_value(World& w, const ScenarioLine& l, Scenario& s, bool& ok) {
  ok = false;
  const std::string& kind = l.args[0];
  GameObject* o = Scenario::object(w, l.args[1]);
  // Handled before the check for a missing object: one that does not exist counts as not active,
  // so `expect active Door == false` also passes when there is no Door.
  if (kind == "active") {
    ok = true;
    return o ? json(o->active_in_hierarchy()) : json(false);
  }
  if (!o) {
    s.fail(l, "no object \"" + l.args[1] + "\"");
    return nullptr;
  }
  if (kind == "transform") {
    ok = true;
    return object_summary(*o);
  }
  if (kind == "tag") {
    ok = true;
    return o->tag();
  }
  if (kind == "field") {
    if (l.args.size() < 4) {
      s.fail(l, "probe field needs: OBJECT SCRIPT FIELD");
      return nullptr;
    }
    const TypeInfo* t = w.types().find(l.args[2]);
    // An unknown type name and a missing component both leave `c` null and share one message.
    Component* c = t ? o->get_component(*t) : nullptr;
    if (!c) {
      s.fail(l, "\"" + l.args[1] + "\" has no " + l.args[2]);
      return nullptr;
    }
    auto v = component_field(*c, l.args[3]);
    if (!v) {
      s.fail(l, l.args[2] + " has no field \"" + l.args[3] + "\"");
      return nullptr;
    }
    ok = true;
    return *v;
  }
  s.fail(l, "unknown probe \"" + kind + "\" (active, transform, tag, field)");
  return nullptr;
}

bool compare(const json& a, const std::string& op, const json& b) {
  if (a.is_number() && b.is_number()) {
    double x = a.get<double>(), y = b.get<double>();
    // The tolerance grows with the wanted value: 0.0001 around 0 or 1, but 0.1 around 1000. The
    // ordering operators below have no tolerance.
    if (op == "==") return std::abs(x - y) <= 1e-4 * std::max(1.0, std::abs(y));
    if (op == "!=") return std::abs(x - y) > 1e-4 * std::max(1.0, std::abs(y));
    if (op == "<") return x < y;
    if (op == "<=") return x <= y;
    if (op == ">") return x > y;
    if (op == ">=") return x >= y;
    return false;
  }
  if (op == "==") return a == b;
  if (op == "!=") return a != b;
  // Values that are not both numbers have no order here, so `<` and the like simply do not hold.
  return false;
}

json parse_value(const std::string& s) {
  // Text that is valid JSON takes its JSON type and the rest stays a string: `true` is a bool, `3`
  // a number, `Idle` a string. Since `words` has removed the quotes, a quoted 3 is a number as
  // well.
  json v = json::parse(s, nullptr, false);
  return v.is_discarded() ? json(s) : v;
}

bool Scenario::parse_number(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    // `stod` accepts a number with text after it, so the length check is what refuses "5s". It
    // throws when there is no number or it is out of range, and that becomes false too.
    return used == s.size();
  } catch (...) {
    return false;
  }
}

GameObject* Scenario::object(World& w, const std::string& path) {
  if (auto r = w.find(path)) return r.get();
  return w.find_any(path);
}

Scenario::Scenario() {
  // Reads words `i` and `i + 1` without a bounds check; the minimum count given to `add_command`
  // must cover them.
  auto point = [](const ScenarioLine& l, size_t i, Vec2& p) {
    double x, y;
    if (!parse_number(l.args[i], x) || !parse_number(l.args[i + 1], y)) return false;
    p = {static_cast<float>(x), static_cast<float>(y)};
    return true;
  };
  auto finger = [](const ScenarioLine& l, int& id) {
    double d;
    if (!parse_number(l.args[0], d)) return false;
    id = static_cast<int>(d);
    return true;
  };
  // The commands outlive this constructor, so the two helper lambdas are captured by copy;
  // references to them would dangle.
  add_command("down", 3, [=](Scenario& s, World& w, const ScenarioLine& l) {
    int id; Vec2 p;
    if (!finger(l, id) || !point(l, 1, p)) { s.fail(l, "down needs: FINGER X Y"); return CommandStatus::Failed; }
    route_finger_down(w, id, p);
    return CommandStatus::Done;
  });
  add_command("move", 3, [=](Scenario& s, World& w, const ScenarioLine& l) {
    int id; Vec2 p;
    if (!finger(l, id) || !point(l, 1, p)) { s.fail(l, "move needs: FINGER X Y"); return CommandStatus::Failed; }
    route_finger_move(w, id, p);
    return CommandStatus::Done;
  });
  add_command("up", 1, [=](Scenario& s, World& w, const ScenarioLine& l) {
    int id;
    if (!finger(l, id)) { s.fail(l, "up needs: FINGER"); return CommandStatus::Failed; }
    route_finger_up(w, id);
    return CommandStatus::Done;
  });
  add_command("tap", 2, [=](Scenario& s, World& w, const ScenarioLine& l) {
    Vec2 p;
    if (!point(l, 0, p)) { s.fail(l, "tap needs: X Y"); return CommandStatus::Failed; }
    // `tap` uses finger 9 and `click` finger 8, so neither disturbs a finger that the scenario
    // holds under another id.
    route_finger_down(w, 9, p);
    route_finger_up(w, 9);  // the input module reports it as began, then ended next frame
    return CommandStatus::Done;
  });
  add_command("back", 0, [](Scenario&, World& w, const ScenarioLine&) {
    input(w).key_down(Key::Back);
    return CommandStatus::Done;
  });
  add_command("click", 1, [](Scenario& s, World& w, const ScenarioLine& l) {
    // A real tap on the middle of the element: whatever covers it takes it, as on a phone.
    GameObject* o = object(w, l.args[0]);
    if (!o) { s.fail(l, "no object \"" + l.args[0] + "\" to click"); return CommandStatus::Failed; }
    if (!o->active_in_hierarchy()) { s.fail(l, "\"" + l.args[0] + "\" is not shown; it cannot be clicked"); return CommandStatus::Failed; }
    auto rt = o->get_component<RectTransform>();
    if (!rt) { s.fail(l, "\"" + l.args[0] + "\" is not an interface element"); return CommandStatus::Failed; }
    Vec2 c = rt->screen_rect().center();
    route_finger_down(w, 8, c);
    route_finger_up(w, 8);
    return CommandStatus::Done;
  });
  add_command("probe", 2, [](Scenario& s, World& w, const ScenarioLine& l) {
    bool ok;
    json v = probe_value(w, l, s, ok);
    if (!ok) return CommandStatus::Failed;
    json out = {{"t", s.now()}, {"frame", w.time().frame_count()}, {"probe", l.args[0]}, {"object", l.args[1]}};
    if (l.args[0] == "field") out["script"] = l.args[2], out["field"] = l.args[3];
    out["value"] = v;
    s.emit(out);
    return CommandStatus::Done;
  });
  add_command("expect", 4, [](Scenario& s, World& w, const ScenarioLine& l) {
    // expect active OBJ == true | expect field OBJ SCRIPT FIELD OP VALUE
    size_t n = l.args[0] == "field" ? 4 : 2;
    // The minimum of 4 covers only the short form, so the exact count is checked here. In `expect
    // field Player Health hp >= 10`, `n` is 4, the operator is word 4 and the value word 5, which
    // makes 6 words.
    if (l.args.size() != n + 2) { s.fail(l, "expect needs: KIND OBJECT [SCRIPT FIELD] OP VALUE"); return CommandStatus::Failed; }
    ScenarioLine probe = l;
    // Cuts off the operator and value, leaving just what `probe_value` reads.
    probe.args.resize(n);
    bool ok;
    json v = probe_value(w, probe, s, ok);
    if (!ok) return CommandStatus::Failed;
    json want = parse_value(l.args[n + 1]);
    if (!compare(v, l.args[n], want)) {
      s.fail(l, "expected " + l.args[n] + " " + want.dump() + ", got " + v.dump());
      return CommandStatus::Failed;
    }
    s.emit({{"t", s.now()}, {"expect", "ok"}, {"line", l.line}});
    return CommandStatus::Done;
  });
  add_command("set", 4, [](Scenario& s, World& w, const ScenarioLine& l) {
    GameObject* o = object(w, l.args[0]);
    const TypeInfo* t = w.types().find(l.args[1]);
    // Tests the object and the type before using either, so a missing object, type or component
    // gives the same message.
    Component* c = o && t ? o->get_component(*t) : nullptr;
    if (!c) { s.fail(l, "no " + l.args[1] + " on \"" + l.args[0] + "\""); return CommandStatus::Failed; }
    std::string why;
    if (!set_component_field(*c, l.args[2], parse_value(l.args[3]), &why)) { s.fail(l, why); return CommandStatus::Failed; }
    return CommandStatus::Done;
  });
  add_command("call", 2, [](Scenario& s, World& w, const ScenarioLine& l) {
    GameObject* o = object(w, l.args[0]);
    if (!o) { s.fail(l, "no object \"" + l.args[0] + "\""); return CommandStatus::Failed; }
    if (!w.send_message(*o, l.args[1])) { s.fail(l, "no script on \"" + l.args[0] + "\" has " + l.args[1]); return CommandStatus::Failed; }
    return CommandStatus::Done;
  });
  add_command("timescale", 1, [](Scenario& s, World& w, const ScenarioLine& l) {
    double v;
    if (!parse_number(l.args[0], v)) { s.fail(l, "timescale needs a number"); return CommandStatus::Failed; }
    w.time().set_scale(static_cast<float>(v));
    return CommandStatus::Done;
  });
  add_command("end", 0, [](Scenario& s, World&, const ScenarioLine&) {
    // `before_frame` looks at this flag after each command, so lines below `end` are not run, even
    // those with the same time.
    s.finished_ = true;
    return CommandStatus::Done;
  });
  add_player_commands(*this);
}

void Scenario::add_command(const std::string& verb, int min_args, CommandFn fn) {
  // A verb added twice keeps the later version. Verbs must be in the table before `parse`, which
  // rejects the ones it does not find.
  commands_[verb] = {min_args, std::move(fn)};
}

void Scenario::fail(const ScenarioLine& l, const std::string& why) {
  // Keeps the first failure, as later ones may only follow from it.
  if (failed_) return;
  failed_ = true;
  finished_ = true;
  failure_ = file_ + ":" + std::to_string(l.line) + ": " + why;
  emit({{"t", now_}, {"error", failure_}});
}

void Scenario::emit(const json& j) {
  outputs_.push_back(j);
  // Flushed line by line, so a reader sees each result at once and earlier ones survive a crash.
  if (out_) *out_ << j.dump() << "\n" << std::flush;
}

bool Scenario::load(const std::string& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file + ": cannot open the scenario file";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), file, error);
}

bool Scenario::parse(const std::string& text, const std::string& file, std::string& error) {
  file_ = file;
  lines_.clear();
  std::istringstream in(text);
  std::string raw;
  int n = 0;
  double last = 0;
  while (std::getline(in, raw)) {
    ++n;
    // A `#` starts a comment only on a line without quotes: `tap 5 5 # menu` loses its tail, while
    // `click "Door #2"` is kept whole.
    if (auto h = raw.find('#'); h != std::string::npos && raw.find('"') == std::string::npos) raw.resize(h);
    auto w = words(raw);
    if (w.empty()) continue;
    ScenarioLine l;
    l.line = n;
    size_t i = 0;
    if (w[0] == "at") {
      if (w.size() < 3 || !parse_number(w[1], l.at) || l.at < 0) {
        error = file + ":" + std::to_string(n) + ": expected \"at SECONDS COMMAND ...\"";
        return false;
      }
      i = 2;
    } else {
      l.at = last;  // a line without a time follows the one before it
    }
    // `before_frame` looks only at the next line, so the times must be in order. Equal times are
    // allowed and run in file order.
    if (l.at < last) {
      error = file + ":" + std::to_string(n) + ": times must not go backwards (" + w[1] + " after " + std::to_string(last) + ")";
      return false;
    }
    last = l.at;
    l.verb = w[i];
    l.args.assign(w.begin() + static_cast<long>(i) + 1, w.end());
    auto c = commands_.find(l.verb);
    if (c == commands_.end()) {
      std::string known;
      for (auto& [k, v] : commands_) known += (known.empty() ? "" : ", ") + k;
      error = file + ":" + std::to_string(n) + ": unknown command \"" + l.verb + "\" (known: " + known + ")";
      return false;
    }
    // Only a minimum: extra words pass here and are left to the command.
    if (static_cast<int>(l.args.size()) < c->second.min_args) {
      error = file + ":" + std::to_string(n) + ": \"" + l.verb + "\" needs " + std::to_string(c->second.min_args) + " argument(s)";
      return false;
    }
    if (l.verb == "end") end_time_ = l.at;
    lines_.push_back(l);
  }
  if (lines_.empty()) {
    error = file + ": the scenario has no commands";
    return false;
  }
  return true;
}

// Runs what is due at `now`. A command that returns `Pending` is called again with the same line
// on each later frame until it returns something else. Lines that come due meanwhile wait, then
// run late but in order. The tiny margin in the time test absorbs rounding in `now`.
void Scenario::before_frame(World& w, double now) {
  now_ = now;
  if (finished_) return;
  // Commands still running from earlier frames go first, in order.
  std::vector<size_t> still;
  for (size_t idx : pending_) {
    const ScenarioLine& l = lines_[idx];
    CommandStatus st = commands_[l.verb].fn(*this, w, l);
    if (st == CommandStatus::Pending) still.push_back(idx);
    if (finished_) return;
  }
  // Updated before the loop, so the next line can start in the same frame in which the pending
  // command ends.
  pending_ = std::move(still);
  // A pending command holds the lines after it, as a player finishes one thing before the next.
  while (pending_.empty() && next_ < lines_.size() && lines_[next_].at <= now + 1e-9) {
    const ScenarioLine& l = lines_[next_];
    CommandStatus st = commands_[l.verb].fn(*this, w, l);
    if (st == CommandStatus::Pending) pending_.push_back(next_);
    // Moves on even when the command is pending: `pending_` holds its index now, and staying here
    // would start it twice.
    ++next_;
    if (finished_) return;
  }
  // Without an `end` line the scenario finishes by itself once the last command is done.
  if (next_ >= lines_.size() && pending_.empty() && end_time_ < 0) finished_ = true;
}

}  // namespace nw
