/*
 * Loads assets through the loader registered for their kind and keeps successful results in one
 * map, so a repeated request gets the same object back. A batch can be loaded ahead on several
 * threads; they write only to their own job slots, and the calling thread fills the map after they
 * have joined. The map has no lock, so calls that load on one store must not overlap.
 */
#include "platform/core/asset_store.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>
#include <thread>

namespace nw {

std::string AssetStore::resolve(const std::string& path) const {
  if (!path.empty() && path[0] == '/') return path;
  return root_ + "/" + path;
}

std::shared_ptr<void> AssetStore::load(const std::string& kind, const std::string& path, std::string& error) {
  // Uses the path as written, not the resolved one; prefetch() must build the same key or its
  // results would not be found here.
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

void AssetStore::prefetch(const std::vector<std::pair<std::string, std::string>>& wanted) {
  struct Job {
    std::string key, kind, full;
    std::shared_ptr<void> result;
  };
  std::vector<Job> jobs;
  std::set<std::string> seen;
  for (auto& [kind, path] : wanted) {
    std::string key = kind + ":" + path;
    // Dropping kinds without a loader here keeps at() in the workers from throwing.
    if (keep_.count(key) || !seen.insert(key).second || !loaders_.count(kind)) continue;
    std::string full = resolve(path);
    std::error_code ec;
    if (!std::filesystem::exists(full, ec)) continue;  // load() reports it, with the scene's context
    jobs.push_back({key, kind, full, nullptr});
  }
  if (jobs.empty()) return;
  // hardware_concurrency() may return 0, hence the lower bound of 1. With 16 cores and 3 jobs the
  // count goes to 8, then 3: two new threads and the caller.
  unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  threads = std::min<unsigned>(threads, static_cast<unsigned>(jobs.size()));
  std::atomic<size_t> next{0};
  auto work = [&] {
    // fetch_add hands each index to one thread, and `jobs` no longer grows, so the slots need no
    // lock.
    for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
      std::string error;
      jobs[i].result = loaders_.at(jobs[i].kind)(jobs[i].full, error);
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  // Failures are left for load() to report in order, with the field that asked.
  for (auto& j : jobs)
    if (j.result) keep_[j.key] = j.result;
}

}  // namespace nw
