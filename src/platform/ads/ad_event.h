#pragma once

#include <functional>
#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

namespace platform::ads {

// An event of an ad object, raised on the ad network's worker thread. Handlers are added and
// removed on any thread; removing one waits for a raise that is calling it, so its owner may go
// away right after. A handler must not add or remove handlers of the event raising it.
template <typename... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = int;  // 0 is never given out

  Id Add(Handler handler) {
    std::unique_lock lock(mutex_);
    handlers_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
  }
  void Remove(Id id) {
    std::unique_lock lock(mutex_);
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  void Clear() {
    std::unique_lock lock(mutex_);
    handlers_.clear();
  }
  bool Empty() const {
    std::shared_lock lock(mutex_);
    return handlers_.empty();
  }
  void Raise(Args... args) const {
    std::shared_lock lock(mutex_);
    for (const auto& [id, handler] : handlers_) handler(args...);
  }

 private:
  mutable std::shared_mutex mutex_;
  std::vector<std::pair<Id, Handler>> handlers_;
  Id lastId_ = 0;
};

}  // namespace platform::ads
