#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "platform/tween/tween.h"

namespace Quenfold {

// The rules of one event bundle while its event runs; the events manager keeps at most one per
// bundle. Each implementation subscribes once, from its own constructor; the manager calls
// RemoveListeners before it drops the object.
class IDashboardEventInternalManager {
 public:
  virtual ~IDashboardEventInternalManager() = default;
  virtual void AddListeners() = 0;
  virtual void RemoveListeners() = 0;
  virtual std::string GetManagerEventBundle() = 0;
  virtual int GetCurrentProgress() = 0;
  virtual int GetRequiredProgress() = 0;
};

// A rule manager whose handlers fall silent at RemoveListeners, even inside a delivery already
// under way: the events manager removes rules while it hears a status change that they may hear
// after it.
class DashboardEventInternalManagerBase : public IDashboardEventInternalManager, public ListenerOwner {
 public:
  ~DashboardEventInternalManagerBase() override {
    *alive_ = false;
    CancelTimedStart();
  }

  // Rules that override it call this one too.
  void RemoveListeners() override {
    if (timedRun_) {
      timedRun_ = false;
      // The registry drops rules while it hears the change that ends their event, before they
      // hear it: the end's reset runs here.
      if (!IsOwnEventActive()) AtOwnEventEnded();
    }
    CancelTimedStart();
    listening_ = false;
    EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  }

 protected:
  template <class T, class F>
  void Listen(F&& handler) {
    EventBus::Instance().AddListener<T>(static_cast<ListenerOwner*>(this),
                                        [this, handler = std::forward<F>(handler)](T& message) {
                                          if (listening_) handler(message);
                                        });
  }
  // For rules with a countdown of their own, once subscribed: `start` runs that many seconds
  // later (the round and its services are up by then), unless the rules are removed first; and
  // removing them once their event is no longer Active runs AtOwnEventEnded.
  void BeginTimedRun(float seconds, std::function<void()> start) {
    timedRun_ = true;
    CancelTimedStart();
    const std::weak_ptr<bool> alive = alive_;
    timedStart_ = platform::DelayedCall(seconds, [this, alive, start = std::move(start)] {
      if (auto living = alive.lock(); !living || !*living) return;
      timedStart_.reset();
      start();
    });
  }
  // The rules' own event is the active event and Active.
  virtual bool IsOwnEventActive() { return true; }
  // Their event ended while they were removed.
  virtual void AtOwnEventEnded() {}

 private:
  void CancelTimedStart() {
    if (timedStart_) timedStart_->Kill();
    timedStart_.reset();
  }

  bool listening_ = true;
  bool timedRun_ = false;
  std::optional<platform::Tween> timedStart_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Quenfold
