/*
 * Fills a screen's slots with currency counters and keeps a handle to each one by currency.
 * AddComponentsInHolders stores the shop settings and publishes one attach request per counter;
 * the callback of each request passes those settings to the info bubble and records the counter.
 * The tuning methods work on recorded counters, so they have no effect on one that is not attached
 * yet.
 */
#include "economy/views/balance_holder.h"

#include <exception>
#include <utility>

#include "core/bus/event_bus.h"
#include "economy/piggy_bank/piggy_bank_qf_module.h"
#include "economy/views/base_currency_balance_vm.h"
#include "economy/views/info_bubble_target.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

void BalanceHolder::AddComponentsInHolders(platform::SceneObject* parent, std::shared_ptr<QFIAP::ShopModel> model,
                                           bool withInfoButtons, const QFBehaviour* other) {
  // A second call changes nothing, not even the stored model or modal. The fields below must be
  // set before the first Attach, because its callback reads them from the holder.
  if (filled) return;
  filled = true;
  shopModel = std::move(model);
  infoButtons = withInfoButtons;
  otherModal = other;
  const bool wantPiggyBank = PiggyBankWanted();
  Attach(kMagicTemplate, kMagicSlot, CurrencyName::Magic, parent);
  Attach(kDiamondsTemplate, kDiamondsSlot, CurrencyName::Diamonds, parent);
  if (wantPiggyBank) Attach(kPiggyBankTemplate, kPiggyBankSlot, CurrencyName::PiggyBank, parent);
}

void BalanceHolder::Attach(const char* templateName, const char* slot, CurrencyName currency,
                           platform::SceneObject* parent) {
  // The callback holds a handle instead of this, so it can find out that the holder is gone and
  // stop.
  platform::Handle<BalanceHolder> self(this);
  EventBus::Instance().Publish(SlotChannel::AttachPrefab(
      kFeature, templateName, slot,
      [self, currency](platform::SceneObject* attached) {
        BalanceHolder* holder = self.Get();
        if (holder == nullptr || attached == nullptr) return;
        if (auto* bubble = attached->GetComponentInChildren<InfoBubbleTarget>(true)) {
          bubble->SetComponents(holder->shopModel, holder->infoButtons, holder->otherModal);
        }
        if (auto* counter = attached->GetComponentInChildren<BaseCurrencyBalanceVM>(true)) {
          holder->currencyBalanceVMs[currency] = counter;
        }
      },
      parent, false));
}

bool BalanceHolder::PiggyBankWanted() {
  PiggyBankQFModule* piggyBank = nullptr;
  try {
    // The lookup can throw as well as return false; both mean that no piggy-bank counter is
    // requested.
    return TryGetQFModule(piggyBank) && piggyBank != nullptr && piggyBank->enabled.AsBool();
  } catch (const std::exception&) {
    return false;
  }
}

// Gives null both for a currency that was never recorded and for a counter that has since been
// destroyed, so callers must test the result.
BaseCurrencyBalanceVM* BalanceHolder::CounterFor(CurrencyName currency) const {
  const auto found = currencyBalanceVMs.find(currency);
  return found == currencyBalanceVMs.end() ? nullptr : found->second.Get();
}

void BalanceHolder::SetAdditionalOptions(bool randomIconPositions, int iconStep) {
  for (const auto& entry : currencyBalanceVMs) {
    if (BaseCurrencyBalanceVM* counter = entry.second.Get()) {
      counter->SetIconRandomPositions(randomIconPositions);
      counter->SetIconStep(iconStep);
    }
  }
}

void BalanceHolder::ForceSetCurrentAmount(CurrencyName currency, int amount) {
  if (BaseCurrencyBalanceVM* counter = CounterFor(currency)) counter->ForceSetCurrentAmount(amount);
}

}  // namespace Quenfold
