#pragma once

#include <string>
#include <string_view>

namespace Quenfold {

// Checks, starts and finds the maker's sibling apps on the device.
class BannerNativeHelper {
 public:
  static bool CheckApplicationOnDevice(const std::string& bundleId, const std::string& iOSAppId = {});
  static void OpenApplicationOnDevice(const std::string& bundleId);
  // With a bundle id its store page with the referral, else the address when it is an https one.
  static void OpenApplicationStorePage(const std::string& bundleId, const std::string& iosAppId,
                                       const std::string& url, const std::string& refferal);
  // Dotted identifiers only: a campaign's text is never started or put into a link unchecked.
  static bool IsBundleId(const std::string& bundleId);
  // The store address base, the bundle id, "&referrer=" and the referral.
  static std::string StoreLink(const std::string& bundleId, const std::string& refferal);
  // Every byte but ASCII letters, digits and "-_.~" as %XX with upper-case digits.
  static std::string EscapeDataString(std::string_view text);
};

}  // namespace Quenfold
