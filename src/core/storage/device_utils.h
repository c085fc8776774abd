#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/storage/device_facts.h"

namespace Quenfold {

// A version of two to four dot-separated numbers; missing parts are -1.
struct Version {
  int major = 0;
  int minor = 0;
  int build = -1;
  int revision = -1;

  // Throws ArgumentException for anything else.
  static Version Parse(std::string_view text);
  std::string ToString() const;
  friend bool operator==(const Version&, const Version&) = default;
};

// The platform's unique device id.
class QFDeviceID {
 public:
  // The first use in a process logs the id, in development builds only.
  static std::string deviceUniqueIdentifier();
  static bool logOnce;
};

// Device facts for requests: platform, operating system, screen class, network and ads id.
class DeviceUtils {
 public:
  enum class DeviceType { unavailable = -1, phone = 0, tablet = 1 };
  enum class NetworkConnectionType { no_internet = 0, mobile_internet = 1, wifi = 2 };
  using AdvertisingIdCallback = std::function<void(const std::string& advertisingId, bool trackingEnabled)>;

  static constexpr float maxPhoneSize = 6.0f;

  // "android", "iphone", "webgl", "tvos" or "unknown".
  static std::string GetPlatformCode();
  static std::vector<DeviceFacts::RuntimePlatform> GetAllSupportedPlatforms();
  static std::string GetOS();
  // The Android release as a version; none when missing or unreadable (with a warning).
  static std::optional<Version> GetOSVersion();
  // The first blank-separated word of the OS text that has a digit and a "." and parses.
  static bool TryParseOSVersion(std::optional<Version>& version);
  static std::string GetDeviceModel();
  static std::string GetDeviceID();
  static float GetScreenSizeInch();
  static DeviceType GetDeviceType();
  static int GetDPUnits();
  static NetworkConnectionType GetNetworkConnectionType();
  // Answers whether the platform supports the request; the callback gets the answer unless the
  // platform reports an error.
  static bool GetAdvertisingIdentifierAsync(AdvertisingIdCallback callback);
  static void LogScreenMetrics() {}

  // The display metrics cache, filled once by GetDisplayMetrics.
  static float Density;
  static int DensityDPI;
  static int HeightPixels;
  static int WidthPixels;
  static float ScaledDensity;
  static float XDPI;
  static float YDPI;
  static bool checkedDisplayMetrics;

  static void GetDisplayMetrics();
  static void ResetForTests();

 private:
  static bool OnPhoneOrTablet();
};

}  // namespace Quenfold
