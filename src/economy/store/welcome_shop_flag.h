#pragma once

namespace Quenfold::WelcomeShopFlag {

// The device setting that the welcome shop has been shown; the shop managers read it to pick
// the welcome shop, the shop itself sets it.
inline constexpr const char* kKey = "alreadyShownWelcomeShopKey";

bool WasShown();
void SetShown(bool shown);
// Never shown on this device and the install is less than 2 days old.
bool CanShow();

}  // namespace Quenfold::WelcomeShopFlag
