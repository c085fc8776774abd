#pragma once

#include <any>
#include <memory>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold::Navigation {

// Stand-in: the rate-us prompt shown after a win, which attaches "RateUsModal/RateUs". A boolean
// argument decides alone; its own test of the last win is not built, so otherwise it declines.
// The game variants' flows register nodes derived from it with their own test.
class RateUsAfterWinNode : public Node {
 public:
  static constexpr const char* kFeatureSlug = "RateUsModal";
  static constexpr const char* kModalResource = "RateUs";

  bool IsValid(const std::any& args) override {
    const bool* forced = std::any_cast<bool>(&args);
    return forced != nullptr && *forced;
  }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) override {
    AttachModalWithCallback(GetResourceSlug(kModalResource), screen);
  }
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};

}  // namespace Quenfold::Navigation
