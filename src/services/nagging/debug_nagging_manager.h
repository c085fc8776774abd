#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// The new-version prompt's debug commands: open it, and forget how often it was seen.
class DebugNaggingManager : public QFBehaviour {
 public:
  static constexpr const char* kShow = "Various/Show nagging screen";
  static constexpr const char* kResetCount = "Various/Reset nagging screen view count";

 protected:
  void Start() override;
};

}  // namespace Quenfold
