#pragma once

#include "economy/paying_status.h"

namespace Quenfold {

class DXLManager;
class IFtueStorage;

// The welcome package module's settings, with their defaults.
struct WelcomePackageSettings {
  double maxHoursAfterRegister = 72;
  bool enabled = true;
};

// What the offer's validity looks at, gathered by the manager from its sources.
struct WelcomePackageFacts {
  bool ready = false;
  bool hasDocument = false;
  bool claimedInSession = false;
  bool claimedInDocument = false;   // "welcomePackage"."c"
  double hoursSinceRegister = 0;    // register date to the document's server response time
  int magicBalance = 0;             // no answer counts as 0
  PayingStatus payingStatus = PayingStatus::nonPayer;
  bool welcomeGiftFinished = false;
};

// The package is offered once to a ready manager's non-paying new player who is out of magic and
// has finished the welcome gift; the register window is skipped when the player opened the offer.
bool IsWelcomePackageValid(const WelcomePackageSettings& settings, const WelcomePackageFacts& facts,
                           bool ignoreRegisterDate);

// The one-time welcome package: whether it may be offered, its badge's first showing and its
// claim, both kept in the cloud document's custom data under "welcomePackage". It becomes ready,
// once, when the tutorial storage and an active cloud document are known, and is then announced
// with StickyChannel::ProviderRequestAsync<WelcomePackageManager>. A default-made one never is.
class WelcomePackageManager {
 public:
  static constexpr const char* kDataKey = "welcomePackage";
  static constexpr const char* kShownKey = "v";
  static constexpr const char* kClaimedKey = "c";
  static constexpr const char* kWelcomeGiftKey = "welcome_gift";

  WelcomePackageManager() = default;
  // Subscribes to its sources on the master bus.
  explicit WelcomePackageManager(WelcomePackageSettings settings);
  WelcomePackageManager(const WelcomePackageManager&) = delete;
  WelcomePackageManager& operator=(const WelcomePackageManager&) = delete;
  virtual ~WelcomePackageManager();

  virtual bool IsValid(bool ignoreRegisterDate);
  // The package was bought: invalid at once, before the document is sent.
  virtual void Claim();
  // Records, the first time only, that the package's badge was shown.
  virtual void AlertIconShown();
  // Debug builds: both stored flags back to false.
  void Reset();
  // Debug builds: the package is on offer whatever the conditions (and with no manager at all,
  // as offline), until it is bought.
  static void ForceOffer(bool forced);
  static bool OfferForced();

  WelcomePackageFacts Facts() const;
  bool IsReady() const { return isReady; }

  WelcomePackageSettings settings;

 private:
  void TryBecomeReady();
  bool HasDocument() const;

  IFtueStorage* ftue = nullptr;
  DXLManager* dxl = nullptr;
  bool isReady = false;
  bool claimedInThisSession = false;
};

}  // namespace Quenfold
