// Loads file assets once by kind and path, for every module: a sound clip, a
// picture, a mesh. Modules register a loader per kind; the scene loader uses
// it to check every asset before a scene is created.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace nw {

class AssetStore {
 public:
  // A loader returns the asset, or nullptr with `error` filled in.
  using Loader = std::function<std::shared_ptr<void>(const std::string& full_path, std::string& error)>;

  void set_root(std::string root) { root_ = std::move(root); }
  const std::string& root() const { return root_; }
  void add_loader(const std::string& kind, Loader loader) { loaders_[kind] = std::move(loader); }
  bool has_loader(const std::string& kind) const { return loaders_.count(kind) != 0; }
  // Path relative to the data root (assets/...), or absolute.
  std::shared_ptr<void> load(const std::string& kind, const std::string& path, std::string& error);
  std::string resolve(const std::string& path) const;
  // Loads many assets at once on several threads (decoding sounds and pictures
  // is most of a scene's load); later load() calls find them ready. Loaders must
  // not share state without their own locking.
  void prefetch(const std::vector<std::pair<std::string, std::string>>& kind_and_path);
  void clear_cache() { cache_.clear(); }

 private:
  std::string root_ = ".";
  std::map<std::string, Loader> loaders_;
  std::map<std::string, std::weak_ptr<void>> cache_;
  std::map<std::string, std::shared_ptr<void>> keep_;
};

}  // namespace nw
