#pragma once

#include <string>
#include <string_view>

namespace Quenfold {

class AppUpdateGiftManagerQFModule;

// Stand-in: the gift an app update gives once, as its settings module makes it; the offers grow
// it.
class AppUpdateGiftManager {
 public:
  static constexpr const char* collectedKeyPrefix = "update_gift_collected_";

  explicit AppUpdateGiftManager(AppUpdateGiftManagerQFModule* module) : module(module) {}
  virtual ~AppUpdateGiftManager() = default;

  // Where the claimed flag of the gift for that version is kept: "1.46" gives
  // "update_gift_collected_1_46".
  static std::string CollectedKey(std::string_view validVersion) {
    std::string key = collectedKeyPrefix;
    for (char c : validVersion) key += c == '.' ? '_' : c;
    return key;
  }

  AppUpdateGiftManagerQFModule* module;
};

}  // namespace Quenfold
