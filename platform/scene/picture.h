// Pictures are the interface layer's; the scene's renderers and terrain use the same kind.
#pragma once

#include "platform/ui/picture.h"

namespace nw {
class AssetStore;
// Registers the loader for "picture" assets.
void add_picture_loader(AssetStore& store);
}  // namespace nw
