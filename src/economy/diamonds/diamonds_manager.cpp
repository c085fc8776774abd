/*
 * Keeps the diamonds balance on top of the shared currency-with-timestamp base and adds what is
 * special to diamonds. Construction runs in a fixed order: the old tournament balance is
 * converted, the listeners are attached, and only then is the manager announced, so whoever
 * receives it finds the conversion already tried. The daily cooldown is made later, on demand.
 */
#include "economy/diamonds/diamonds_manager.h"

#include <exception>
#include <limits>
#include <string>
#include <memory>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/logger.h"
#include "economy/diamonds/free_diamonds_cooldown.h"
#include "economy/diamonds/diamonds_qf_module.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"

namespace Quenfold {

DiamondsManager::DiamondsManager(DiamondsQFModule* module) : module(module) {
  if (module == nullptr || !module->enabled.AsBool()) return;
  ConvertLegacyTournamentBalance();
  AttachListeners();
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DiamondsManager>>(this));
  announced_ = true;
}

DiamondsManager::~DiamondsManager() {
  // Only a manager that announced itself clears the sticky event; an inert one must not remove
  // another's announcement.
  if (announced_) EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DiamondsManager>>();
}

int DiamondsManager::GetStartingAmount() const { return module->install_quantity.AsInt(); }

FreeDiamondsCooldown* DiamondsManager::GetDailyCooldown() {
  // A cooldown already made is returned even if the daily gift has since been switched off; the
  // settings matter only for making it.
  if (cooldown || module == nullptr || !module->IsFreeDailyActive()) return cooldown.get();
  try {
    cooldown = std::make_unique<FreeDiamondsCooldown>(*module);
  } catch (const std::exception& exception) {
    // After a failure the pointer stays empty: the caller gets null, and the next call tries
    // again.
    Logger::Exception(exception);
  }
  return cooldown.get();
}

void DiamondsManager::CheckAvailableCurrencyFailed() {
  EventBus::Instance().Publish(
      NavigationChannel::Open(std::make_shared<RAVazuruzud::QFNavigationChannel::MagicShopMetaScreen>()));
}

bool DiamondsManager::IsTimestampValid(std::int64_t newTimestamp, std::int64_t currentTimestamp) {
  // With timestamps switched off every update is accepted; otherwise the base class compares the
  // two times.
  if (!module->useTimestamp.AsBool()) return true;
  return CurrencyWithTimestampManager::IsTimestampValid(newTimestamp, currentTimestamp);
}

// The old balance is cleared only once its diamonds are stored, so a refused grant tries again.
void DiamondsManager::ConvertLegacyTournamentBalance() {
  if (!module->convertTWNCD.AsBool()) return;
  try {
    const int legacy = QFPlayerPrefs::GetPref(legacyTournamentKey, 0);
    if (legacy <= 0) return;
    // Multiplied as long long so the range check sees the true product. At the default rate of 5,
    // a balance of 3 gives 15, while 500000000 gives 2500000000, which exceeds int: it is logged
    // and the old balance stays.
    const long long diamonds = static_cast<long long>(legacy) * module->TWNCDToDiamondsConversionRate.AsInt();
    if (diamonds < 0 || diamonds > std::numeric_limits<int>::max()) {
      Logger::Error("DiamondsManager : old tournament balance " + std::to_string(legacy) + " does not convert");
      return;
    }
    if (AddCurrency(static_cast<int>(diamonds), CurrencyUpdateSource::InstallConversion)) {
      QFPlayerPrefs::SetPref(legacyTournamentKey, 0);
    }
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

}  // namespace Quenfold
