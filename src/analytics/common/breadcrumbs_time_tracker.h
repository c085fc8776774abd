#pragma once

#include <cstdint>
#include <string>

#include "core/base/qf_model.h"

namespace Quenfold {

// Times the steps of a flow: each step is announced with the milliseconds since the last one.
// One instance for the whole run; durations run on across flows.
class BreadcrumbsTimeTracker : public QFModel {
 public:
  // Made on first use, which starts the first duration.
  static BreadcrumbsTimeTracker& Instance();
  void Track(const std::string& actionName, const std::string& labelName);
  static void ResetForTests();

 private:
  static inline std::int64_t elapsedTime = 0;
};

}  // namespace Quenfold
