// Recorded sessions: every frame's time and input, the seed, and a state hash
// every second of game time, so a played session can be replayed headless and
// checked to end in the same state.
//
//   nightwood-session 1
//   seed 7
//   scene Menu
//   f 0.016667            a frame of this many real seconds
//   d 0 640.0 360.0       finger down / m move / u up / c cancel, before that frame
//   b                     the back key
//   o "Canvas/Options" clickOption   an operation the desktop called (focus loss)
//   h 61 9f3a...          the state hash after frame 61
#pragma once

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace nw {

class World;

class SessionRecorder {
 public:
  bool open(const std::string& file, uint64_t seed, const std::string& scene, std::string& error);
  bool is_open() const { return out_.is_open(); }
  void down(int id, Vec2 p);
  void move(int id, Vec2 p);
  void up(int id);
  void cancel(int id);
  void back();
  void call(const std::string& object, const std::string& op);
  // After the world ran a frame of `dt`: writes the frame and, each second of game time, the hash.
  void frame_done(World& w, float dt);
  void close();

 private:
  std::ofstream out_;
  std::vector<std::string> pending_;
  uint64_t frames_ = 0;
  double next_hash_ = 1.0;
};

struct ReplayResult {
  bool ok = false;
  uint64_t frames = 0;
  int hashes_checked = 0;
  std::string message;  // the first difference, or what was wrong with the file
};

// Replays a recording in a fresh headless world built by `boot` (which loads
// the recorded scene); compares the state hash wherever the recording has one.
ReplayResult replay_session(const std::string& file, const std::string& data_dir, const std::string& prefs_dir);

}  // namespace nw
