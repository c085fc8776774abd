#pragma once

#include <charconv>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "core/bus/event_bus.h"
#include "core/modules/qf_module.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/date_time_util.h"
#include "core/util/logger.h"
#include "crosspromo/rewarded_ad_channel.h"
#include "economy/currencies_channel.h"
#include "economy/currency.h"
#include "economy/ifree_currency_reward.h"

namespace Quenfold {

class RewardedAdQFModule;

// The limits of rewarded ads in the diamond shop: so many per run of the game and so many per UTC
// day, whichever comes first. The day's count is stored with the midnight that starts its day.
class RewardedAdCooldownDiamonds : public IFreeCurrencyReward {
 public:
  static constexpr const char* key_date = "ads_free_unix";
  static constexpr const char* key_count = "ads_free_watched";

  explicit RewardedAdCooldownDiamonds(const RewardedAdQFModule* module) : moduleInstance(module) {}

  bool CanBeClaimed() override { return CanSeeAdsSessionLimit() && CanSeeAdsHoursLimit(); }
  // Counts one ended ad, paid out or not, and tells the shops.
  void AtClaim(CurrencyPackage* package) override;
  int GetRemainingSeconds() override { return -1; }
  CurrencyName GetCurrencyType() const override { return CurrencyName::Diamonds; }
  int GetQuantity() const override { return -1; }
  // The counting step; the time is of no use to a limit by count.
  void SetLastClaim(int secondsAgo) override;

  // The day's check; the first check of a new UTC day starts its count afresh.
  bool CanSeeAdsHoursLimit();
  bool CanSeeAdsSessionLimit() const;
  void ResetDailyLimit();
  void ResetSessionLimit() { sessionAdsWatched = 0; }
  bool CanSeeMoreAds() { return CanBeClaimed(); }
  int Watched() const { return sessionAdsWatched; }
  std::string ToString() const;

  int sessionAdsWatched = 0;

 private:
  const RewardedAdQFModule* moduleInstance;
};

// The rewarded-ad settings (named as the remote configuration names them) and the limit keeper,
// made at start.
class RewardedAdQFModule : public QFModule {
 public:
  RewardedAdQFModule() = default;

  void AtStartApp() override {
    cooldown = std::make_shared<RewardedAdCooldownDiamonds>(this);
    EventBus::Instance().Publish(StickyChannel::ProviderRequestAsync<RewardedAdCooldownDiamonds>(cooldown.get()));
    ModuleLoaded(true);
  }

  // The diamonds one rewarded ad in the shop pays.
  QFModuleProperty fallback_qty{this, "fallback_qty", 1};
  QFModuleProperty session_limit_enabled{this, "session_limit_enabled", true};
  // The daily limit, whatever the names say: no hours are counted.
  QFModuleProperty hours_limit_enabled{this, "hours_limit_enabled", true};
  QFModuleProperty session_limit_max_count{this, "session_limit_max_count", 5};
  QFModuleProperty hours_limit_max_count{this, "hours_limit_max_count", 10};
  // Absent until the module has started.
  std::shared_ptr<RewardedAdCooldownDiamonds> cooldown;
};

inline void RewardedAdCooldownDiamonds::AtClaim(CurrencyPackage* package) {
  try {
    SetLastClaim(0);
    EventBus::Instance().Publish(CurrenciesChannel::RewardWasClaimed<RewardedAdCooldownDiamonds>(this, package));
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

inline void RewardedAdCooldownDiamonds::SetLastClaim(int /*secondsAgo*/) {
  try {
    ++sessionAdsWatched;
    auto& bus = EventBus::Instance();
    const RewardedAdQFModule* module = moduleInstance;
    if (module != nullptr && module->session_limit_enabled.AsBool() &&
        sessionAdsWatched == module->session_limit_max_count.AsInt()) {
      bus.Publish(RewardedAdChannel::RewardedAdLimitReached(RewardedAdLimitType::Session, CurrencyName::Diamonds));
    }
    const int count = QFPlayerPrefs::GetPref(key_count, 0);
    if (module != nullptr && module->hours_limit_enabled.AsBool() && count + 1 == module->hours_limit_max_count.AsInt()) {
      bus.Publish(RewardedAdChannel::RewardedAdLimitReached(RewardedAdLimitType::Daily, CurrencyName::Diamonds));
    }
    QFPlayerPrefs::SetPref(key_count, count + 1 > 1 ? count + 1 : 1);
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

inline bool RewardedAdCooldownDiamonds::CanSeeAdsHoursLimit() {
  try {
    const std::int64_t today = DateTimeUtil::GetUnixTimestampDate();
    // Kept as text: midnights outgrow a 32-bit setting in 2038. An unreadable one counts as never.
    const std::string stored = QFPlayerPrefs::GetPref(key_date, std::string("0"));
    std::int64_t stamp = 0;
    std::from_chars(stored.data(), stored.data() + stored.size(), stamp);
    // A stamp after today (the clock went back) keeps its count until the real date passes it.
    if (stamp < today) {
      Logger::Info("Reset daily limit because now " + std::to_string(today) + " > old " + std::to_string(stamp));
      ResetDailyLimit();
    }
    if (moduleInstance == nullptr || !moduleInstance->hours_limit_enabled.AsBool()) return false;
    return QFPlayerPrefs::GetPref(key_count, 0) < moduleInstance->hours_limit_max_count.AsInt();
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
    return false;
  }
}

inline bool RewardedAdCooldownDiamonds::CanSeeAdsSessionLimit() const {
  try {
    if (moduleInstance == nullptr || !moduleInstance->session_limit_enabled.AsBool()) return false;
    return sessionAdsWatched < moduleInstance->session_limit_max_count.AsInt();
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
    return false;
  }
}

inline void RewardedAdCooldownDiamonds::ResetDailyLimit() {
  try {
    QFPlayerPrefs::SetPref(key_date, std::to_string(DateTimeUtil::GetUnixTimestampDate()));
    QFPlayerPrefs::DeletePref(key_count);
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

inline std::string RewardedAdCooldownDiamonds::ToString() const {
  try {
    const RewardedAdQFModule* module = moduleInstance;
    return "[AdsFreeCooldownDiamonds: session:" + std::to_string(sessionAdsWatched) + "/" +
           (module ? std::to_string(module->session_limit_max_count.AsInt()) : std::string("-")) +
           " daily:" + std::to_string(QFPlayerPrefs::GetPref(key_count, 0)) + "/" +
           (module ? std::to_string(module->hours_limit_max_count.AsInt()) : std::string("-"));
  } catch (const std::exception&) {
    return "AdsFreeCDError";
  }
}

}  // namespace Quenfold
