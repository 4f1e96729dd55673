// Clip animation: what scripts and the game's start-up include.
//   Animation        the component: play, cross_fade, stop, is_playing, state(name).speed / .time
//   Clip, ClipSet    keyframed clips, loaded from clip set files (format: platform/anim/README.md)
#pragma once

#include "platform/anim/animation.h"
#include "platform/anim/clip.h"

namespace nw {

class AssetStore;
class TypeRegistry;
class World;

// The Animation component, by name for scenes.
void register_anim_types(TypeRegistry& r);
// The "clipset" asset kind.
void register_anim_assets(AssetStore& a);
// Both, and the module itself, for a world (call at start-up, before the first frame).
void register_anim(World& w);

}  // namespace nw
