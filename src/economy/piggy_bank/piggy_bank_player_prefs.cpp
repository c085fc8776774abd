/*
 * Keeps the balance and the purchase number as two integer prefs. The first balance read seeds the
 * starting amount, while later reads return what is stored. Failing reads are logged and give 0,
 * so callers get a usable number.
 */
#include "economy/piggy_bank/piggy_bank_player_prefs.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/piggy_bank/piggy_bank_qf_module.h"

namespace Quenfold {

PiggyBankPlayerPrefs::PiggyBankPlayerPrefs(PiggyBankQFModule* module) : module(module) {
  if (module == nullptr || !module->enabled.AsBool()) return;
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<PiggyBankStorageBase>>(this));
  announced_ = true;
}

PiggyBankPlayerPrefs::~PiggyBankPlayerPrefs() {
  if (announced_) EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<PiggyBankStorageBase>>();
}

int PiggyBankPlayerPrefs::PiggyBankQuantity() {
  try {
    // -1 marks a pref that was never written; the setter's floor of 0 keeps it from being stored
    // as a balance.
    const int stored = QFPlayerPrefs::GetPref(piggyBankQuantityKey, -1);
    if (stored != -1) return stored;
    const int starting = module == nullptr ? 0 : std::max(0, module->install_quantity.AsInt());
    // Stored before the announcement, so a listener that reads the balance again finds the value
    // and does not seed it a second time.
    QFPlayerPrefs::SetPref(piggyBankQuantityKey, starting);
    Logger::Info("AddPiggyBank " + (module == nullptr ? std::string("0") : module->install_quantity.AsString()) +
                  " from " + ToString(CurrencyUpdateSource::StartingAmount));
    EventBus::Instance().Publish(CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::PiggyBank>(
        0, starting, CurrencyUpdateSource::StartingAmount));
    return starting;
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
    return 0;
  }
}

void PiggyBankPlayerPrefs::SetPiggyBankQuantity(int value) { QFPlayerPrefs::SetPref(piggyBankQuantityKey, std::max(0, value)); }

int PiggyBankPlayerPrefs::PiggyBankPurchaseNumber() {
  try {
    const int stored = QFPlayerPrefs::GetPref(piggyBankPurchaseNumberKey, -1);
    // A negative stored number is treated like a missing one and replaced with 0.
    if (stored >= 0) return stored;
    QFPlayerPrefs::SetPref(piggyBankPurchaseNumberKey, 0);
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
  return 0;
}

void PiggyBankPlayerPrefs::SetPiggyBankPurchaseNumber(int value) {
  // The larger number stays: with 4 stored, setting 3 keeps 4.
  QFPlayerPrefs::SetPref(piggyBankPurchaseNumberKey, std::max(QFPlayerPrefs::GetPref(piggyBankPurchaseNumberKey, 0), value));
}

}  // namespace Quenfold
