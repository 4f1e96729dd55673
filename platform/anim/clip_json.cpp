// The clip set file format (see README.md): {"clips": {"<name>": {clip}, ...}}.
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/anim/clip.h"

namespace nw {

using json = nlohmann::json;

namespace {

// Carries a finished message from any depth of the parser up to parse_clipset(), which catches it
// and turns it into the error string.
struct ParseError {
  std::string message;
};

// Being noreturn, it lets key_value() end on a call to it without a return value.
[[noreturn]] void fail(std::string message) { throw ParseError{std::move(message)}; }

// Refuses a misspelt key instead of silently ignoring it. The callers list "comment" among the
// allowed keys so that files can carry notes, which are not read.
void only_keys(const json& obj, const std::set<std::string>& allowed, const std::string& where) {
  for (auto& [k, v] : obj.items())
    if (!allowed.count(k)) fail(where + ": unknown key \"" + k + "\"");
}

// One key value as floats: a number, true/false, or an array of numbers.
std::vector<float> key_value(const json& v, const std::string& where) {
  if (v.is_boolean()) return {v.get<bool>() ? 1.0f : 0.0f};
  if (v.is_number()) return {v.get<float>()};
  // An empty array or one with more than four numbers falls through to the error at the end. Four
  // is also the size of the buffers in which a channel blends.
  if (v.is_array() && !v.empty() && v.size() <= 4) {
    std::vector<float> out;
    for (auto& e : v) {
      if (!e.is_number()) fail(where + ": key values must be numbers");
      out.push_back(e.get<float>());
    }
    return out;
  }
  fail(where + ": a key value is a number, true/false or an array of 1 to 4 numbers");
}

void parse_property(const std::string& prop, Track& t, const std::string& where) {
  if (prop == "position") t.target = TrackTarget::Position;
  else if (prop == "rotation") t.target = TrackTarget::Rotation;
  else if (prop == "scale") t.target = TrackTarget::Scale;
  else if (prop == "active") t.target = TrackTarget::Active;
  else {
    // "Component.field" or "Component.field.member".
    size_t a = prop.find('.');
    size_t b = a == std::string::npos ? a : prop.find('.', a + 1);
    // Refuses a name with no dot, a dot at the start, a single dot at the end, or a third dot.
    if (a == std::string::npos || a == 0 || a + 1 == prop.size() || (b != std::string::npos && prop.find('.', b + 1) != std::string::npos))
      fail(where + ": property \"" + prop +
           "\" is none of position, rotation, scale, active or \"Component.field[.member]\"");
    t.target = TrackTarget::Field;
    t.component = prop.substr(0, a);
    // In "Image.color.a" the dots are at 5 and 11, so the field is the 5 letters from position 6
    // and the member is "a". Without a second dot the field runs to the end.
    t.field = prop.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    if (b != std::string::npos) t.member = prop.substr(b + 1);
    // Catches what the dot checks let through: "Image..a" has an empty field, "Image.color." an
    // empty member.
    if (t.field.empty() || (b != std::string::npos && t.member.empty())) fail(where + ": property \"" + prop + "\" has an empty part");
  }
}

Track parse_track(const json& j, const std::string& where_clip, size_t index) {
  std::string where = where_clip + ": track " + std::to_string(index);
  if (!j.is_object()) fail(where + ": a track is a JSON object");
  only_keys(j, {"path", "property", "keys", "interpolation", "comment"}, where);
  Track t;
  if (j.contains("path")) {
    if (!j["path"].is_string()) fail(where + ": \"path\" must be a string");
    t.path = j["path"].get<std::string>();
  }
  if (!j.contains("property") || !j["property"].is_string()) fail(where + ": no \"property\"");
  // Has to come before the keys are read: the target decides how many numbers a key needs, and the
  // label built from it goes into the later messages.
  parse_property(j["property"].get<std::string>(), t, where);
  where += " (" + t.label() + ")";
  if (j.contains("interpolation")) {
    // A value that is not a string becomes an empty one and so ends in the same error as an
    // unknown word.
    std::string m = j["interpolation"].is_string() ? j["interpolation"].get<std::string>() : "";
    if (m == "step") t.stepped = true;
    else if (m != "linear") fail(where + ": \"interpolation\" is \"linear\" or \"step\"");
  }
  // Applies even if the file says "linear". Flag and whole-number fields cannot be recognised
  // here, as the component's field types are unknown until AnimChannel::bind().
  if (t.target == TrackTarget::Active) t.stepped = true;
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) fail(where + ": no \"keys\" ([[time, value], ...])");

  // Numbers per key as written in the file; 0 means not known yet.
  int expected = 0;
  switch (t.target) {
    case TrackTarget::Position:
    case TrackTarget::Scale:
    case TrackTarget::Rotation: expected = 3; break;
    case TrackTarget::Active: expected = 1; break;
    case TrackTarget::Field: expected = 0; break;  // set by the first key
  }
  // Lies below any accepted time, since negative ones are refused first, so the first key passes
  // the order check.
  float last_time = -1;
  for (auto& k : j["keys"]) {
    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) fail(where + ": each key is [time, value]");
    float time = k[0].get<float>();
    if (time < 0) fail(where + ": key time " + k[0].dump() + " is negative");
    // Equal times are allowed: two keys at the same moment make the value jump.
    if (time < last_time) fail(where + ": keys must be in time order (" + k[0].dump() + " after " + std::to_string(last_time) + ")");
    last_time = time;
    std::vector<float> v = key_value(k[1], where);
    // The first key of a field track fixes the width for the rest. After [0, [1, 0, 0]] a key [1,
    // 0.5] is refused, having one number where three are expected. Whether the field itself takes
    // three is checked in bind().
    if (expected == 0) expected = static_cast<int>(v.size());
    if (static_cast<int>(v.size()) != expected)
      fail(where + ": key at " + k[0].dump() + " has " + std::to_string(v.size()) + " number(s), expected " + std::to_string(expected));
    t.times.push_back(time);
    if (t.target == TrackTarget::Rotation) {
      // Euler degrees in the file; quaternions inside so keys slerp.
      Quat q = Quat::euler(v[0], v[1], v[2]);
      t.values.insert(t.values.end(), {q.x, q.y, q.z, q.w});
    } else {
      t.values.insert(t.values.end(), v.begin(), v.end());
    }
  }
  // A rotation has three numbers per key in the file but four in values, and Track::sample() steps
  // through values by this width.
  t.width = t.target == TrackTarget::Rotation ? 4 : expected;
  return t;
}

ClipEvent parse_event(const json& j, const std::string& where_clip, size_t index) {
  std::string where = where_clip + ": event " + std::to_string(index);
  if (!j.is_object()) fail(where + ": an event is a JSON object");
  only_keys(j, {"time", "call", "arg", "comment"}, where);
  ClipEvent e;
  if (!j.contains("time") || !j["time"].is_number() || j["time"].get<float>() < 0) fail(where + ": \"time\" must be a number of seconds, 0 or more");
  e.time = j["time"].get<float>();
  if (!j.contains("call") || !j["call"].is_string() || j["call"].get<std::string>().empty())
    fail(where + ": \"call\" must name an operation");
  e.op = j["call"].get<std::string>();
  if (j.contains("arg")) {
    const json& a = j["arg"];
    if (a.is_boolean()) { e.arg.kind = OpArg::Bool; e.arg.b = a.get<bool>(); }
    else if (a.is_number()) {
      // Both number forms are filled in whatever the kind: 2.7 becomes a Float with f = 2.7 and i
      // = 2, while 3 becomes an Int with f = 3 as well.
      e.arg.kind = a.is_number_integer() ? OpArg::Int : OpArg::Float;
      e.arg.f = a.get<float>();
      // Goes through double because a float cannot hold every int: 16777217 would come out as
      // 16777216.
      e.arg.i = static_cast<int>(a.get<double>());
    } else if (a.is_string()) { e.arg.kind = OpArg::String; e.arg.s = a.get<std::string>(); }
    else fail(where + ": \"arg\" is a number, true/false or a string");
  }
  return e;
}

std::shared_ptr<Clip> parse_clip(const std::string& name, const json& j, const std::string& source) {
  std::string where = source + ": clip \"" + name + "\"";
  if (!j.is_object()) fail(where + ": a clip is a JSON object");
  only_keys(j, {"length", "wrap", "tracks", "events", "comment"}, where);
  auto clip = std::make_shared<Clip>();
  clip->name = name;
  if (j.contains("wrap")) {
    if (!j["wrap"].is_string() || !wrap_mode_from_name(j["wrap"].get<std::string>(), &clip->wrap))
      fail(where + ": \"wrap\" is \"once\", \"loop\" or \"hold\"");
  }
  // Latest key or event time, used as the length when the file gives none. Tracks ending at 1.5
  // and 2 s with an event at 2.5 s make a clip of 2.5 s.
  float end = 0;
  if (j.contains("tracks")) {
    if (!j["tracks"].is_array()) fail(where + ": \"tracks\" must be an array");
    for (size_t i = 0; i < j["tracks"].size(); ++i) {
      clip->tracks.push_back(parse_track(j["tracks"][i], where, i));
      // times is not empty here, since parse_track() refuses a track without keys, and its last
      // entry is the latest because keys are in order.
      end = std::max(end, clip->tracks.back().times.back());
    }
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) fail(where + ": \"events\" must be an array");
    for (size_t i = 0; i < j["events"].size(); ++i) {
      clip->events.push_back(parse_event(j["events"][i], where, i));
      end = std::max(end, clip->events.back().time);
    }
    // Events may stand in the file in any order. The stable sort keeps those with equal times in
    // file order.
    std::stable_sort(clip->events.begin(), clip->events.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  }
  clip->length = end;
  if (j.contains("length")) {
    if (!j["length"].is_number() || j["length"].get<float>() < 0) fail(where + ": \"length\" must be a number of seconds, 0 or more");
    // A given length replaces the computed one and may cut tracks short, but not events: one lying
    // past it is an error. One exactly at the end is accepted.
    clip->length = j["length"].get<float>();
    for (auto& e : clip->events)
      if (e.time > clip->length)
        fail(where + ": event \"" + e.op + "\" at " + std::to_string(e.time) + " s lies past the clip's length of " +
             std::to_string(clip->length) + " s and would never fire");
  }
  return clip;
}

}  // namespace

// One bad clip refuses the whole set, so a caller gets either all clips or nullptr. error is
// written on failure and otherwise left alone.
std::shared_ptr<ClipSet> parse_clipset(const json& doc, const std::string& source, std::string& error) {
  try {
    if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_object())
      fail(source + ": a clip set is a JSON object with a \"clips\" object of named clips");
    only_keys(doc, {"clips", "comment"}, source);
    auto set = std::make_shared<ClipSet>();
    set->source = source;
    // items() runs through a json object sorted by key, so the clips end up in name order, not
    // file order.
    for (auto& [name, c] : doc["clips"].items()) set->clips.push_back(parse_clip(name, c, source));
    return set;
  } catch (const ParseError& e) {
    error = e.message;
    return nullptr;
  }
}

std::shared_ptr<ClipSet> parse_clipset_text(const std::string& text, const std::string& source, std::string& error) {
  json doc;
  try {
    // Broken JSON throws the library's own exception, which parse_clipset() does not catch, so it
    // is turned into an error here.
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    error = source + ": not valid JSON: " + e.what();
    return nullptr;
  }
  return parse_clipset(doc, source, error);
}

// The path also serves as the source name, so it starts the messages of the later steps.
std::shared_ptr<ClipSet> load_clipset(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot open the clip set file";
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return parse_clipset_text(ss.str(), path, error);
}

}  // namespace nw
