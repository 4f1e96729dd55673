/*
 * Turns a play session into text lines and plays such a text back against a newly booted world.
 * Input events queue in memory until frame_done writes them ahead of their frame's line, so the
 * file lists input before the frame that consumes it. Replay walks the lines in that order,
 * feeding events in and running the world at each frame line. At each hash line it compares the
 * world's state with the recorded one and stops at the first difference.
 */
#include "app/session_record.h"

#include <cstdio>
#include <iomanip>
#include <sstream>

#include "app/game_setup.h"
#include "platform/ads/touch_routing.h"
#include "platform/core/core.h"
#include "platform/input/input.h"

namespace nw {

bool SessionRecorder::open(const std::string& file, uint64_t seed, const std::string& scene, std::string& error) {
  out_.open(file);
  if (!out_) {
    error = "cannot write the recording " + file;
    return false;
  }
  out_ << "nightwood-session 1\nseed " << seed << "\nscene " << scene << "\n";
  return true;
}

// Nine significant digits bring a float back from text to exactly the same value. With fewer,
// replayed positions and frame times would drift from the recorded ones and the hashes would stop
// matching.
static std::string num(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.9g", v);
  return b;
}

void SessionRecorder::down(int id, Vec2 p) { pending_.push_back("d " + std::to_string(id) + " " + num(p.x) + " " + num(p.y)); }
void SessionRecorder::move(int id, Vec2 p) { pending_.push_back("m " + std::to_string(id) + " " + num(p.x) + " " + num(p.y)); }
void SessionRecorder::up(int id) { pending_.push_back("u " + std::to_string(id)); }
void SessionRecorder::cancel(int id) { pending_.push_back("c " + std::to_string(id)); }
void SessionRecorder::back() { pending_.push_back("b"); }
void SessionRecorder::call(const std::string& object, const std::string& op) {
  pending_.push_back("o \"" + object + "\" " + op);
}

void SessionRecorder::frame_done(World& w, float dt) {
  if (!out_.is_open()) return;
  for (auto& l : pending_) out_ << l << "\n";
  pending_.clear();
  out_ << "f " << num(dt) << "\n";
  ++frames_;
  // The loop moves the next hash time past the present one, so a long frame writes one hash, not
  // several: going from 0.9 s to 3.2 s writes a single line and sets the next at 4.0. The small
  // tolerance keeps a sum that lands just under a whole second from slipping to the next frame.
  if (w.time().time() + 1e-9 >= next_hash_) {
    while (next_hash_ <= w.time().time() + 1e-9) next_hash_ += 1.0;
    // The stream keeps its number base, so without going back to decimal the frame count in the
    // next hash line would come out in hex.
    out_ << "h " << frames_ << " " << std::hex << world_state_hash(w) << std::dec << "\n";
  }
}

// Input that came in after the last frame is still written, with no frame line behind it; replay
// delivers it but runs no further frame for it.
void SessionRecorder::close() {
  if (!out_.is_open()) return;
  for (auto& l : pending_) out_ << l << "\n";
  pending_.clear();
  out_.close();
}

ReplayResult replay_session(const std::string& file, const std::string& data_dir, const std::string& prefs_dir) {
  ReplayResult r;
  std::ifstream in(file);
  if (!in) {
    r.message = file + ": cannot open the recording";
    return r;
  }
  std::string line;
  if (!std::getline(in, line) || line != "nightwood-session 1") {
    r.message = file + ":1: not a nightwood session recording";
    return r;
  }
  Options o;
  o.headless = true;
  o.quiet = true;
  o.data_dir = data_dir;
  o.prefs_dir = prefs_dir;
  World w;
  Settings settings;
  bool booted = false;
  uint64_t last_match = 0;
  int n = 1;
  // Builds the failure result: the message starts with the file and the line last read, and ok
  // keeps its initial false.
  auto bad = [&](const std::string& why) {
    r.message = file + ":" + std::to_string(n) + ": " + why;
    return r;
  };
  while (std::getline(in, line)) {
    ++n;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    std::string k;
    ls >> k;
    if (k == "seed") {
      // The seed is only stored here; the scene line boots the world with it, so it has to come
      // first in the file.
      ls >> o.seed;
    } else if (k == "scene") {
      // The name is the whole rest of the line, so a scene name may contain spaces.
      ls >> std::ws;
      std::getline(ls, o.scene);
      std::vector<std::string> problems;
      if (!boot_world(w, settings, o, problems)) return bad("the game could not start: " + (problems.empty() ? "" : problems[0]));
      std::string err;
      if (!load_start_scene(w, o, err)) return bad(err);
      booted = true;
    } else if (!booted) {
      return bad("the recording names no scene before its first frame");
    } else if (k == "d" || k == "m") {
      int id; float x, y;
      if (!(ls >> id >> x >> y)) return bad("bad finger line");
      if (k == "d") route_finger_down(w, id, {x, y});
      else route_finger_move(w, id, {x, y});
    } else if (k == "u" || k == "c") {
      int id;
      if (!(ls >> id)) return bad("bad finger line");
      if (k == "u") route_finger_up(w, id);
      else route_finger_cancel(w, id);
    } else if (k == "b") {
      input(w).key_down(Key::Back);
    } else if (k == "o") {
      std::string rest;
      std::getline(ls, rest);
      // The object path lies between the first and the last quote, so it may hold spaces. For `
      // "Canvas/Options" clickOption` the quotes are at 1 and 16, the path is the 14 characters
      // between them, and the operation starts at 18, past the quote and the space.
      size_t q1 = rest.find('"'), q2 = rest.rfind('"');
      if (q1 == std::string::npos || q2 <= q1) return bad("bad call line");
      std::string obj = rest.substr(q1 + 1, q2 - q1 - 1), op = rest.substr(q2 + 2);
      if (GameObject* g = w.find_any(obj)) w.send_message(*g, op);
    } else if (k == "f") {
      float dt;
      if (!(ls >> dt)) return bad("bad frame line");
      w.frame(dt);
      ++r.frames;
    } else if (k == "h") {
      uint64_t frame, hash;
      if (!(ls >> frame >> std::hex >> hash)) return bad("bad hash line");
      // A hash holds only for the moment right after its frame, so the count of frames run so far
      // must equal the recorded number before the states are compared.
      if (frame != r.frames) return bad("hash for frame " + std::to_string(frame) + " after frame " + std::to_string(r.frames));
      uint64_t now = world_state_hash(w);
      ++r.hashes_checked;
      if (now != hash) {
        std::ostringstream m;
        m << "the state differs at frame " << frame << " (" << std::fixed << std::setprecision(2) << w.time().time()
          << " s of game time; it last matched at frame " << last_match << "): recorded " << std::hex << hash
          << ", replayed " << now;
        return bad(m.str());
      }
      last_match = frame;
    } else {
      return bad("unknown line \"" + line + "\"");
    }
  }
  r.ok = true;
  r.message = "replayed " + std::to_string(r.frames) + " frames, " + std::to_string(r.hashes_checked) + " state checks matched";
  return r;
}

}  // namespace nw
