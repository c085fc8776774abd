#pragma once

#include <string>

#include "core/base/qf_behaviour.h"

namespace platform {
class Text;
}

namespace Quenfold {

class OrlunScoreQFModule;

// Writes the Orlun scoring rules: points per card sent, the multiplier (or the basement event that
// replaces it) and the loss of half the score, each rule a paragraph of its own.
class OrlunScoreRules : public QFBehaviour {
 public:
  static constexpr const char* kMultiplierKey = "SCORING_MULTIPLIER";
  static constexpr const char* kMultiplierDuringEventKey = "SCORING_MULTIPLIER_DURING_EVENT";
  static constexpr const char* kBasementEventBundle = "basement_1_flash";

  platform::Text* textContainer = nullptr;
  std::string sendToFoundationKey = "SCORING_SEND_TO_FOUNDATION";
  std::string loseScoreKey = "SCORING_LOSE_SCORE_HALF_ORLUN";
  const OrlunScoreQFModule* module = nullptr;

 protected:
  void Start() override;
};

}  // namespace Quenfold
