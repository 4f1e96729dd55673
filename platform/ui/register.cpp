#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"

namespace nw {

void register_ui_types(TypeRegistry& r) {
  r.add<Canvas>();
  r.add<RectTransform>();
  r.add<Image>();
  r.add<Text>();
  r.add<Button>();
  r.add<Slider>();
}

void register_ui_assets(AssetStore& a) {
  a.add_loader(Picture::asset_kind(), [](const std::string& full_path, std::string& error) -> std::shared_ptr<void> {
    return load_picture(full_path, error);
  });
}

void register_ui(World& w) {
  register_ui_types(w.types());
  register_ui_assets(w.assets());
  // Modules made up front, not in the middle of a frame when the first canvas shows.
  input(w);
  ui(w);
}

}  // namespace nw
