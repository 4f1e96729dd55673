/*
 * Turns the call texts bound to a widget into operations on scene objects. Each text is parsed
 * into component, operation and argument, matched with the target at the same index, and its
 * argument is converted to the kind the operation declares. Checking and firing share that resolve
 * step; checking stops there, while firing goes on to run the operation. Failures from both go
 * through one report, which remembers what it has already logged.
 */
#include "platform/ui/ui_event.h"

#include <cctype>
#include <cstdlib>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace nw {

namespace {

std::string trim(std::string s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

bool is_name(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// Climbs the base chain, so a call written with a base type's name also matches a component of a
// derived type.
bool type_named(const TypeInfo& t, const std::string& name) {
  for (const TypeInfo* i = &t; i; i = i->base)
    if (name == i->name) return true;
  return false;
}

const char* kind_name(OpArg::Kind k) {
  switch (k) {
    case OpArg::None: return "no argument";
    case OpArg::Float: return "a number";
    case OpArg::Int: return "a whole number";
    case OpArg::Bool: return "true or false";
    case OpArg::String: return "a text";
  }
  return "?";
}

}  // namespace

bool parse_ui_call(const std::string& text_in, UiCall* out, std::string* why) {
  std::string text = trim(text_in);
  UiCall c;
  size_t paren = text.find('(');
  std::string head = text;
  if (paren != std::string::npos) {
    if (text.back() != ')') {
      *why = "an argument is written op(argument)";
      return false;
    }
    head = trim(text.substr(0, paren));
    // Leaves out both parentheses: in "playClip(3)" the opening one is at 8 and the size is 11, so
    // one character is taken from index 9.
    c.arg = trim(text.substr(paren + 1, text.size() - paren - 2));
    c.has_arg = true;
    // The size test keeps a single quote character from counting as both ends. Trimming came
    // first, so spaces inside the quotes survive.
    if (c.arg.size() >= 2 && (c.arg.front() == '"' || c.arg.front() == '\'') && c.arg.back() == c.arg.front())
      c.arg = c.arg.substr(1, c.arg.size() - 2);
  }
  // Only the part before the parenthesis is searched, so the dot in "setVolume(0.5)" does not
  // split off a component. A second dot would stay in the operation and fail is_name.
  size_t dot = head.find('.');
  if (dot != std::string::npos) {
    c.component = head.substr(0, dot);
    c.op = head.substr(dot + 1);
    if (!is_name(c.component)) {
      *why = "\"" + c.component + "\" is not a component name";
      return false;
    }
  } else {
    c.op = head;
  }
  if (!is_name(c.op)) {
    *why = "\"" + c.op + "\" is not an operation name";
    return false;
  }
  *out = c;
  return true;
}

std::string ui_scene_file(World& w) {
  const SceneEntry* e = w.scene_by_name(w.active_scene_name());
  return e ? e->file : std::string();
}

bool UiEvent::resolve(const RefList<GameObject>& targets, const std::vector<std::string>& calls, size_t i, const float* value,
                      bool passes_value, Resolved* out, std::string* why) const {
  UiCall call;
  if (!parse_ui_call(calls[i], &call, why)) return false;
  GameObject* target = i < targets.size() ? targets[i].get() : nullptr;
  if (!target) {
    *why = std::string("no target object (") + targets_field_ + "[" + std::to_string(i) + "] is " +
           (i < targets.size() ? "empty or gone" : "missing") + ")";
    return false;
  }
  const Operation* op = nullptr;
  Component* comp = nullptr;
  // A named component settles on the first live match, even if that one lacks the operation.
  // Without a name, the search goes on until a component has it.
  for (auto& c : target->components()) {
    if (c->destroyed()) continue;
    if (!call.component.empty() && !type_named(c->type(), call.component)) continue;
    if (call.component.empty() && !c->type().find_operation(*c, call.op)) continue;
    comp = c.get();
    op = c->type().find_operation(*c, call.op);
    break;
  }
  if (!comp) {
    *why = call.component.empty() ? "no script on \"" + target->path() + "\" has an operation \"" + call.op + "\""
                                  : "\"" + target->path() + "\" has no " + call.component + " component";
    return false;
  }
  if (!op) {
    *why = call.component + " has no operation \"" + call.op + "\"";
    return false;
  }
  OpArg a;
  a.kind = op->arg;
  auto wrong = [&](const std::string& what) {
    *why = "\"" + call.op + "\" takes " + kind_name(op->arg) + "; " + what;
    return false;
  };
  switch (op->arg) {
    case OpArg::None:
      if (call.has_arg) return wrong("the call gives \"" + call.arg + "\"");
      break;
    case OpArg::Float:
    case OpArg::Int: {
      if (call.has_arg) {
        char* end = nullptr;
        double d = std::strtod(call.arg.c_str(), &end);
        // strtod leaves `end` at the first character it did not read, so "3x" stops on the x.
        // Empty text also ends on the terminator and needs its own test.
        if (call.arg.empty() || *end) return wrong("\"" + call.arg + "\" is not a number");
        // The round trip through int drops a fraction: 2.5 comes back as 2 and differs, while
        // "1e3" comes back as 1000 and passes.
        if (op->arg == OpArg::Int && d != static_cast<double>(static_cast<int>(d))) return wrong("\"" + call.arg + "\" is not whole");
        a.f = static_cast<float>(d);
        a.i = static_cast<int>(d);
      } else if (passes_value) {
        // Reached only without a fixed argument, which takes precedence over the slider. A
        // whole-number operation gets the value cut toward zero, 2.7 as 2.
        float v = value ? *value : 0;
        a.f = v;
        a.i = static_cast<int>(v);
      } else {
        return wrong("give it in the call, as " + call.op + "(1)");
      }
      break;
    }
    case OpArg::Bool:
      if (call.arg == "true") a.b = true;
      else if (call.arg == "false") a.b = false;
      else return wrong(call.has_arg ? "\"" + call.arg + "\" is neither" : "give it in the call, as " + call.op + "(true)");
      break;
    case OpArg::String:
      // A call without an argument is accepted here and passes an empty text.
      a.s = call.arg;
      break;
  }
  out->target = target;
  // For an unnamed component, `comp` only served to find the argument kind; nullptr makes fire()
  // send a message to the whole object instead.
  out->component = call.component.empty() ? nullptr : comp;
  out->op = call.op;
  out->arg = a;
  return true;
}

void UiEvent::report(Component& owner, size_t i, const std::string& call, const std::string& why, const std::string& where,
                     std::vector<std::string>* out) {
  std::string text = (where.empty() ? "" : where + ": ") + "\"" + owner.game_object().path() + "\": " + owner.type().name +
                     "." + calls_field_ + "[" + std::to_string(i) + "] \"" + call + "\": " + why;
  if (out) out->push_back(text);
  // The key is index plus reason, without `where`, so a problem found by check() is not logged
  // again when fire() meets it. `out` still receives it each time.
  if (reported_.insert(std::to_string(i) + why).second) owner.world().log().error(text);
}

std::vector<std::string> UiEvent::check(Component& owner, const RefList<GameObject>& targets,
                                        const std::vector<std::string>& calls, bool passes_value, const std::string& where) {
  checked_ = true;
  std::vector<std::string> problems;
  for (size_t i = 0; i < calls.size(); ++i) {
    Resolved r;
    std::string why;
    // Stands for the slider's value, so a number operation without a fixed argument resolves here
    // as it would in fire().
    float zero = 0;
    if (!resolve(targets, calls, i, passes_value ? &zero : nullptr, passes_value, &r, &why))
      report(owner, i, calls[i], why, where, &problems);
  }
  return problems;
}

void UiEvent::fire(Component& owner, const RefList<GameObject>& targets, const std::vector<std::string>& calls,
                   const float* value) {
  // A call may destroy the owner, so its life is taken before the loop and tested ahead of each
  // entry.
  Life life = owner.life();
  World& w = owner.world();
  for (size_t i = 0; i < calls.size(); ++i) {
    if (!*life) return;
    Resolved r;
    std::string why;
    if (!resolve(targets, calls, i, value, value != nullptr, &r, &why)) {
      // A call that does not resolve is skipped; the ones after it still run.
      report(owner, i, calls[i], why, {}, nullptr);
      continue;
    }
    if (r.component) w.call_operation(*r.component, r.op, r.arg);
    else w.send_message(*r.target, r.op, r.arg);
  }
}

}  // namespace nw
