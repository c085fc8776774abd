#pragma once

namespace Quenfold {

// Stand-in: the welcome package's shop modal, only its check whether it may show.
class WelcomePackageShop {
 public:
  static constexpr const char* alreadyShownWelcomeShopKey = "alreadyShownWelcomeShopKey";
  // Never shown on this device and the install is less than 2 days old.
  static bool CanShowWelcomeShop();
  static void SetWelcomeShopModalShown(bool shown);
};

}  // namespace Quenfold
