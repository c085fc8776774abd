#pragma once

#include <optional>
#include <string>

#include "crosspromo/xpromo_channel.h"
#include "navigation/flows/catalogue_screen.h"

namespace Quenfold {

// Where and why a cross-promotion interstitial is offered.
struct XPromoArgs {
  static constexpr const char* kInterstitialStartApp = "INTERSTITIAL_START_APP";
  static constexpr const char* kInterstitialAfterRound = "INTERSTITIAL_AFTER_ROUND";
  static constexpr const char* kInterstitialBeforeNagging = "INTERSTITIAL_BEFORE_NAGGING";
  // The name of the placement zone.
  std::string placementZone;
  bool fromFlow = false;
  // The kind of interstitial asked for; none lets the screen choose.
  const QFxPromo::Type* type = nullptr;
};

// The cross-promotion interstitial; its node comes from the cross-promotion client.
struct XPromoInterstitialScreen : PlainScreen {
  using PlainScreen::PlainScreen;
};

}  // namespace Quenfold
