#pragma once

#include <string>
#include <string_view>

namespace Quenfold {

// Stand-in: what the Orlun screens read of the event bundles; the dashboard events grow it.
struct DashboardEventsBundles {
  // The text key of the event's name; empty for a bundle not listed.
  static std::string GetNameLocalizationKey(std::string_view bundle) {
    if (bundle.substr(0, 9) == "basement_") return "BASEMENT";
    if (bundle == "mighty_multiplier") return "MIGHTY_MULTIPLIER";
    return {};
  }
  static bool IsBasementEvent(std::string_view bundle) { return bundle.substr(0, 9) == "basement_"; }
};

}  // namespace Quenfold
