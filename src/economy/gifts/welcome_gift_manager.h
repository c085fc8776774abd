#pragma once

#include <functional>

#include "economy/currency.h"
#include "economy/shop_channel.h"

namespace Quenfold {

class DXLManager;
class IEventBus;
class IFtueStorage;
class StatsManager;

// The welcome gift module's settings, with their defaults.
struct WelcomeGiftSettings {
  CurrencyName currency = CurrencyName::Magic;
  int currencyQuantity = 2;
  double maxHoursAfterRegister = 48;
  int minimumFinishedRounds = 5;
  bool useOrlunStorage = true;
  bool enabled = true;
};

// What the gift's validity looks at, gathered by the manager from its sources.
struct WelcomeGiftFacts {
  bool ready = false;
  bool flowFinished = false;
  double hoursSinceRegister = 0;  // register date to the document's server response time
  int magicBalance = 0;           // no answer counts as 0
  int orlunRoundsPlayed = 0;
  int statsRoundsPlayed = 0;
};

// The gift is offered only to a ready manager's new player who is out of magic after enough rounds.
bool IsWelcomeGiftValid(const WelcomeGiftSettings& settings, const WelcomeGiftFacts& facts);

// The badge advertised the gift: announced once, moving the "welcome_gift" flow to step 1.
// Answers whether the announcement went out.
bool AdvertiseWelcomeGift(IFtueStorage& ftue, IEventBus& bus);

// The modal opened: while the flow is at most at step 1, finishes it and grants the gift at once.
// Answers whether the gift was granted.
bool GrantWelcomeGiftOnOpen(IFtueStorage& ftue, IEventBus& bus, const WelcomeGiftSettings& settings,
                            ShopChannel::WelcomeGiftModalOpened::Source source);

// Debug builds: the flow back to its start, so the gift can be offered again.
void ResetWelcomeGift(IFtueStorage& ftue);

// The one-time welcome gift: whether it may be offered, its badge's announcement and its grant
// when the modal opens. It becomes ready, once, when the tutorial storage, an active cloud
// document and its round count are known, and is then announced with
// StickyChannel::ProviderRequestAsync<WelcomeGiftManager>. A default-made manager is never ready.
class WelcomeGiftManager {
 public:
  static constexpr const char* kProgressKey = "welcome_gift";
  static constexpr int kAdvertisedStep = 1;
  static constexpr int kGrantedStep = 3;
  static constexpr const char* kCurrencyError = "Welcome gift claim: only magic is implemented";

  WelcomeGiftManager() = default;
  // Subscribes to its sources on the master bus.
  explicit WelcomeGiftManager(WelcomeGiftSettings settings);
  WelcomeGiftManager(const WelcomeGiftManager&) = delete;
  WelcomeGiftManager& operator=(const WelcomeGiftManager&) = delete;
  virtual ~WelcomeGiftManager();

  // The gift may be offered now.
  virtual bool IsValid();
  // The gift's modal opened: grants the gift once, while the "welcome_gift" step is at most 1.
  virtual void WelcomeGiftModalOpened(ShopChannel::WelcomeGiftModalOpened::Source source);
  // Its badge was shown.
  virtual void AlertIconShown();
  // Debug builds: the flow back to its start.
  void Reset();

  // The Orlun storage belongs to a later layer: its module hands the round count over.
  void SetOrlunRounds(std::function<int()> rounds);
  WelcomeGiftFacts Facts() const;
  bool IsReady() const { return isReady; }

  WelcomeGiftSettings settings;

 private:
  void TryBecomeReady();
  void AtGiftModalClaimed(const ShopChannel::GiftModalClaimed& e);

  IFtueStorage* ftue = nullptr;
  DXLManager* dxl = nullptr;
  StatsManager* stats = nullptr;
  std::function<int()> orlunRounds;
  bool isReady = false;
};

}  // namespace Quenfold
