#pragma once

#include <string>

#include "core/base/qf_model.h"

namespace Quenfold {

// Reads the install referral the store handed over, once per installation, and reports where the
// install came from: a sibling game's banner, the attribution service or another campaign.
class ReferralTracker : public QFModel {
 public:
  static constexpr const char* key = "installReferralKey";
  static constexpr float kSecondCheckSeconds = 5.0f;

  // Checks at once and, when nothing was found, once more 5 s later.
  ReferralTracker();
  // The value after "<name>=" in the first "&"-separated part that starts so; empty without one.
  static std::string GetParam(const std::string& referral, const std::string& name);
  // The inverse of the referral's escaping.
  static std::string UnescapeDataString(const std::string& text);

  bool foundIt = false;

 private:
  void Check();
  void Handle(const std::string& referral);
};

}  // namespace Quenfold
