#pragma once

#include <any>

#include "services/rate_us/rate_us_stand_ins.h"

namespace Quenfold {

// The Orlun flow's rate-us prompt: asked once the welcome gift's tutorial is over, as long as the
// prompt was never shown and the player has not just logged in again from the session-expired
// prompt. A boolean argument decides alone.
class RateUsAfterWelcomeGiftNode : public Navigation::RateUsAfterWinNode {
 public:
  static constexpr const char* kScreenName = "RateUsScreen";
  static constexpr const char* kWelcomeGiftFlow = "welcome_gift";

  bool IsValid(const std::any& args) override;
};

}  // namespace Quenfold
