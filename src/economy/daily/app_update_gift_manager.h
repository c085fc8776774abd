#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/config/config_version.h"

namespace Quenfold {

class AppUpdateGiftManagerQFModule;
class DXLManager;
class DXLDocument;
class IPlayStats;

// The gift an app update gives once per gift version to a player who is not new: granted and its
// modal opened when a round starts. The collected flag is kept per version on the device and,
// when synchronised, in the cloud document. Announced with
// StickyChannel::ProviderRequestAsync<AppUpdateGiftManager> when its module is enabled.
class AppUpdateGiftManager {
 public:
  static constexpr const char* collectedKeyPrefix = "update_gift_collected_";
  static constexpr const char* kParseError = "Could not parse app version or gift version. ";

  explicit AppUpdateGiftManager(AppUpdateGiftManagerQFModule* module);
  AppUpdateGiftManager(const AppUpdateGiftManager&) = delete;
  AppUpdateGiftManager& operator=(const AppUpdateGiftManager&) = delete;
  virtual ~AppUpdateGiftManager();

  // Where the claimed flag of the gift for that version is kept: "1.46" gives
  // "update_gift_collected_1_46".
  static std::string CollectedKey(std::string_view validVersion) {
    std::string key = collectedKeyPrefix;
    for (char c : validVersion) key += c == '.' ? '_' : c;
    return key;
  }
  // Major and minor equal; build and revision ignored. A text that does not parse matches nothing.
  static bool VersionMatches(const VersionNumber& app, const std::string& giftVersion);

  bool Collected() const;
  void SetCollected(bool value);
  bool VersionMatch() const;
  // Marks a new player collected, so that player never gets this version's gift.
  bool ShouldShowGiftModal();
  void ShowModal();
  void ClaimUpdateGiftReward();
  void CheckAndShowModal();
  void ForceShowModal() { ShowModal(); }
  // Debug builds: the gift armed again.
  void Reset();

  AppUpdateGiftManagerQFModule* module;
  DXLManager* dxl = nullptr;
  IPlayStats* stats = nullptr;
  bool gameRunning = false;
  // The app's version; the tests give their own.
  std::function<VersionNumber()> appVersion;

 private:
  void ListenToRounds();
  void AtDxlManager(DXLManager* manager);
  std::string Key() const;
  bool Synced() const;
  bool DocumentSaysCollected(const DXLDocument* document, bool* hasKey) const;
};

}  // namespace Quenfold
