#pragma once

#include <memory>
#include <vector>

#include "platform/frame/routine.h"

namespace platform {
class Component;
}

namespace Quenfold {

// Runs several routines side by side on one component and lets the caller wait for all of them.
class ParallelCoroutines {
 public:
  explicit ParallelCoroutines(platform::Component* owner);

  void StartSubtask(platform::Routine routine);
  // A routine on the owner that ends in the first frame in which every sub-task has ended (at
  // once when there are none); the caller waits until that routine no longer runs.
  platform::RoutineId WaitForAll();
  bool AllDone() const;

 private:
  platform::Component* owner_;
  std::shared_ptr<std::vector<bool>> flags_;
};

}  // namespace Quenfold
