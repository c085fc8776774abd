#include "core/app/data_saving_manager.h"

#include "economy/currencies_channel.h"

namespace Quenfold {

std::vector<DataSavingManager::Trigger>& DataSavingManager::Triggers() {
  static std::vector<Trigger> triggers;
  return triggers;
}

void DataSavingManager::ResetTriggersForTests() { Triggers().clear(); }

void DataSavingManager::Start() {
  QFBehaviour::Start();
  using MagicUpdated = CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>;
  eventBus->AddListener<MagicUpdated>(static_cast<ListenerOwner*>(this), [](MagicUpdated&) { QFPlayerPrefs::Save(true); });
  for (const Trigger& trigger : Triggers()) trigger.subscribe(*eventBus, this);
  StartRoutine(SaveRegularly());
}

platform::Routine DataSavingManager::SaveRegularly() {
  for (;;) {
    co_await platform::Seconds(playerPrefsSaveDelay);
    // A request while a flush is already waiting would push that flush back; with the period
    // as long as the debounce, the flush would then never come.
    // With nothing changed the flush would write nothing; the next period looks again.
    if (!QFPlayerPrefs::SavePending() && QFPlayerPrefs::isDirty()) QFPlayerPrefs::Save(false);
  }
}

}  // namespace Quenfold
