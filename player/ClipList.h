// A list of sound clips from the scene (the footsteps of one ground kind);
// the scene loader checks every file before the level is created.
#pragma once

#include "platform/audio/components.h"
#include "platform/core/core.h"

using ClipList = nw::AssetList<nw::AudioClip>;
