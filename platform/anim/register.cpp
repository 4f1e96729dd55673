/*
 * Makes animation available in a world: register_anim() adds the Animation type and the clip set
 * loader, then calls anim_system() for that world.
 */
#include "platform/anim/anim.h"
#include "platform/anim/anim_system.h"
#include "platform/core/world.h"

namespace nw {

void register_anim_types(TypeRegistry& r) { r.add<Animation>(); }

void register_anim_assets(AssetStore& a) {
  a.add_loader(ClipSet::asset_kind(), [](const std::string& full_path, std::string& error) -> std::shared_ptr<void> {
    return load_clipset(full_path, error);
  });
}

void register_anim(World& w) {
  register_anim_types(w.types());
  register_anim_assets(w.assets());
  anim_system(w);
}

}  // namespace nw
