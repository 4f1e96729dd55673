/*
 * Loads each listed path into the slot of the same index; a file that fails is logged and leaves
 * its slot unset, so later clips keep their positions.
 */
#include "player/ClipList.h"

void ClipList::load(nw::World& w, const std::string& owner, const char* field) {
  clips.clear();
  clips.resize(paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    std::string error;
    auto raw = w.assets().load(nw::AudioClip::asset_kind(), paths[i], error);
    if (!raw) {
      w.log().warning(owner + ": " + field + "[" + std::to_string(i) + "] \"" + paths[i] + "\": " +
                      (error.empty() ? std::string("cannot be loaded") : error));
      continue;
    }
    clips[i].set(std::static_pointer_cast<nw::AudioClip>(raw), paths[i]);
  }
}
