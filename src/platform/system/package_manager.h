#pragma once

#include <string>
#include <vector>

namespace platform {

// The device's installed applications, known by bundle id. This machine installs none: tests and
// runs name the ones that count as installed, and starting one is only recorded.
class PackageManager {
 public:
  // Whether the bundle id has a launch intent.
  static bool HasLaunchIntent(const std::string& bundleId);
  // Starts the application; false when it has no launch intent.
  static bool StartApplication(const std::string& bundleId);
  static void SetInstalled(std::vector<std::string> bundleIds);
  // The bundle ids started so far, in order.
  static std::vector<std::string> Started();
  static void ResetForTests();
};

// The install referrer the store handed over at install time, kept as the text file
// "install_referrer.txt" in the data folder, so a run can be given one.
class InstallReferrerReceiver {
 public:
  static constexpr const char* kFileName = "install_referrer.txt";
  // The stored text; empty when there is none.
  static std::string getRef();
  static void clearRef();
};

}  // namespace platform
