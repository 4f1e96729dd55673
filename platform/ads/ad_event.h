// An event of the advertising service that scripts subscribe handlers to.
// The service raises it from the engine frame, never from inside the call
// that caused it. A handler tied to a script is dropped once that script is
// destroyed (a level's advert script goes with its level), and a missing
// reference inside it ends only that handler, as in any other callback.
#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace nw {

class AdsService;

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  int subscribe(const Component& owner, Handler h) {
    entries_.push_back({next_id_, &owner, owner.life(), std::move(h)});
    return next_id_++;
  }
  // A handler with no script behind it (the app, tests).
  int subscribe(Handler h) {
    entries_.push_back({next_id_, nullptr, {}, std::move(h)});
    return next_id_++;
  }
  void unsubscribe(int id) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; }),
                   entries_.end());
  }
  size_t handler_count() const { return entries_.size(); }

 private:
  friend class AdsService;
  struct Entry {
    int id;
    const Component* owner;
    std::weak_ptr<const bool> owner_life;
    Handler handler;
  };

  bool subscribed(int id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  }

  // Handlers may subscribe or unsubscribe while it runs: those added now wait
  // for the next raise, those removed are not called.
  void raise(World& w, const char* name, const Args&... args) {
    std::vector<Entry> now = entries_;
    for (const Entry& e : now) {
      if (!subscribed(e.id)) continue;
      if (e.owner) {
        auto life = e.owner_life.lock();
        if (!life || !*life) {
          unsubscribe(e.id);
          continue;
        }
        w.guarded(*e.owner, [&] { e.handler(args...); });
      } else {
        try {
          e.handler(args...);
        } catch (const std::exception& ex) {
          w.log().error(std::string("ads: a handler of ") + name + " failed: " + ex.what());
        }
      }
    }
  }

  std::vector<Entry> entries_;
  int next_id_ = 1;
};

}  // namespace nw
