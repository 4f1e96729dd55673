// A list of sound clips given in a scene as a list of file paths, loaded when
// the script loads. Each file that cannot be loaded is reported once, naming
// the file and the problem, and stays in the list as a silent entry, so the
// list keeps the length the scene gave it.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/components.h"
#include "platform/core/core.h"

struct ClipList {
  std::vector<std::string> paths;
  std::vector<nw::Asset<nw::AudioClip>> clips;

  // `owner` and `field` name the list in messages ("Footsteps on Player/Feet", "footstepWood").
  void load(nw::World& w, const std::string& owner, const char* field);
  size_t size() const { return clips.size(); }
  bool empty() const { return clips.empty(); }
  const nw::Asset<nw::AudioClip>& operator[](size_t i) const { return clips[i]; }
};
