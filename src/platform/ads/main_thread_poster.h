#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/frame/dispatcher.h"

namespace platform::ads {

// Hands work from the ad network's thread to the main thread. Work still queued when the poster
// goes is dropped there, so an owner that unbinds its ad events before its poster goes never meets
// a late event. Post may be called from any thread while the owner's events are bound.
class MainThreadPoster {
 public:
  MainThreadPoster() = default;
  MainThreadPoster(const MainThreadPoster&) = delete;
  MainThreadPoster& operator=(const MainThreadPoster&) = delete;

  // Without a dispatcher nothing is posted.
  void Use(MainThreadDispatcher& dispatcher) { dispatcher_ = &dispatcher; }

  void Post(std::function<void()> work) const {
    if (dispatcher_ == nullptr) return;
    std::weak_ptr<const bool> alive = alive_;
    dispatcher_->Post([alive = std::move(alive), work = std::move(work)] {
      if (alive.lock()) work();
    });
  }

 private:
  MainThreadDispatcher* dispatcher_ = nullptr;
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace platform::ads
