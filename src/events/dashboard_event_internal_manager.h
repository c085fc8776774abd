#pragma once

#include <string>
#include <utility>

#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"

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
  // Rules that override it call this one too.
  void RemoveListeners() override {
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

 private:
  bool listening_ = true;
};

}  // namespace Quenfold
