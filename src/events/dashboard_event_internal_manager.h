#pragma once

#include <string>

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

}  // namespace Quenfold
