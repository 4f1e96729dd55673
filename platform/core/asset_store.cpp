#include "platform/core/asset_store.h"

#include <filesystem>

namespace nw {

std::string AssetStore::resolve(const std::string& path) const {
  if (!path.empty() && path[0] == '/') return path;
  return root_ + "/" + path;
}

std::shared_ptr<void> AssetStore::load(const std::string& kind, const std::string& path, std::string& error) {
  auto key = kind + ":" + path;
  if (auto it = keep_.find(key); it != keep_.end()) return it->second;
  auto lit = loaders_.find(kind);
  if (lit == loaders_.end()) {
    error = "no loader for assets of kind '" + kind + "'";
    return nullptr;
  }
  std::string full = resolve(path);
  if (!std::filesystem::exists(full)) {
    error = "missing asset file " + full;
    return nullptr;
  }
  auto p = lit->second(full, error);
  // Assets are small and few; keep them for the whole run so a scene reload is cheap.
  if (p) keep_[key] = p;
  return p;
}

}  // namespace nw
