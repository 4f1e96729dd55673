/*
 * Registers load_picture as the store's loader for pictures; if that kind already has a loader,
 * the call changes nothing.
 */
#include "platform/scene/picture.h"

#include "platform/core/asset_store.h"

namespace nw {

void add_picture_loader(AssetStore& store) {
  if (store.has_loader(Picture::asset_kind())) return;
  store.add_loader(Picture::asset_kind(), [](const std::string& path, std::string& error) -> std::shared_ptr<void> {
    return load_picture(path, error);
  });
}

}  // namespace nw
