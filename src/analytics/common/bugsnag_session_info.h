#pragma once

#include "platform/scene/component.h"

namespace Quenfold {

// Keeps the crash reports' "session" tab up to date with the player's ids, paying status, magic,
// AI level and lifetime, so that a report shows the state at the moment of the crash.
class BugsnagSessionInfo : public platform::Component {
 public:
  static constexpr const char* kTab = "session";
  ~BugsnagSessionInfo() override;
  void Start() override;

 private:
  void AddQfCrossPromoListeners();
};

}  // namespace Quenfold
