/*
 * Adds the diamonds commands to the debug menu once a DiamondsManager is announced. Start
 * subscribes, the listener stores the manager, and AddCommands publishes the entries. The balance
 * commands only publish changes with the Debug source; the cooldown command is the one that works
 * on the stored manager.
 */
#include "economy/debug/debug_diamonds.h"

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/currencies_channel.h"
#include "economy/diamonds/free_diamonds_cooldown.h"
#include "economy/debug/debug_piggy_bank.h"
#include "economy/diamonds/diamonds_manager.h"
#include "economy/diamonds/diamonds_qf_module.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {
void AddDiamonds(int amount) {
  EventBus::Instance().Publish(
      CurrenciesChannel::UpdateCurrencyQuantity<Currency::Diamonds>(amount, CurrencyUpdateSource::Debug));
}
}  // namespace

void DebugDiamonds::Start() {
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<DiamondsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DiamondsManager>& e) {
        diamondsManager = e.Instance();
        if (diamondsManager != nullptr) AddCommands();
      });
}

void DebugDiamonds::AddCommands() {
  // An announcement can arrive more than once; the flag keeps the entries from being listed twice.
  if (added_) return;
  added_ = true;
  using Add = DebugChannel::AddDebugFunction;
  // Clearing is an ordinary change by a large negative amount, -10000000, not a separate reset.
  eventBus->Publish(Add("Diamonds/Clear diamonds", [] { AddDiamonds(DebugPiggyBank::clearAmount); }));
  eventBus->Publish(Add("Diamonds/Diamonds +1", [] { AddDiamonds(1); }));
  eventBus->Publish(Add("Diamonds/Diamonds +10", [] { AddDiamonds(10); }));
  eventBus->Publish(Add("Diamonds/Diamonds +100", [] { AddDiamonds(100); }));
  DiamondsQFModule* module = nullptr;
  // Decided once, when the entries are added: switching the free daily diamonds on later does not
  // add this command.
  if (TryGetQFModule(module) && module != nullptr && module->IsFreeDailyActive()) {
    eventBus->Publish(Add("Diamonds/Clear Diamonds DailyFree CD", [this] {
      // The manager is read when the command runs, so it is the one from the latest announcement.
      FreeDiamondsCooldown* cooldown = diamondsManager != nullptr ? diamondsManager->GetDailyCooldown() : nullptr;
      if (cooldown != nullptr) cooldown->SetLastClaim(90000);
    }));
  }
}

}  // namespace Quenfold
