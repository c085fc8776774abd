/*
 * Adds the magic commands to the debug menu. Most are published straight from Start, because they
 * need only the global bus, the stored preferences or the round hooks. The command that clears the
 * daily cooldown waits for a MagicManager announcement and for a module that reports the free
 * daily magic as active.
 */
#include "economy/debug/debug_magic.h"

#include <exception>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "economy/currencies_channel.h"
#include "economy/magic/free_magic_cooldown.h"
#include "economy/debug/debug_piggy_bank.h"
#include "economy/magic/magic_manager.h"
#include "economy/magic/magic_qf_module.h"
#include "economy/running_round_hooks.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {
void AddMagic(int amount) {
  EventBus::Instance().Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(amount, CurrencyUpdateSource::Debug));
}

// A missing module, a switched-off daily gift and an exception during the lookup all give false,
// so the caller simply leaves the cooldown command out.
bool FreeDailyMagicActive() {
  try {
    MagicQFModule* module = nullptr;
    return QFBehaviour::TryGetQFModule(module) && module != nullptr && module->IsFreeDailyActive();
  } catch (const std::exception&) {
    return false;  // no module manager yet
  }
}
}  // namespace

void DebugMagic::Start() {
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();
  using Add = DebugChannel::AddDebugFunction;
  // Deletes the stored quantity and saves, without publishing a currency update; "Clear magic"
  // below goes through the bus instead.
  eventBus->Publish(Add("Magic/HARD delete magic", [] {
    QFPlayerPrefs::DeletePref(MagicManager::magicQuantityKey);
    QFPlayerPrefs::Save(true);
  }));
  eventBus->Publish(Add("Magic/Clear magic", [] { AddMagic(DebugPiggyBank::clearAmount); }));
  eventBus->Publish(Add("Magic/Magic +1", [] { AddMagic(1); }));
  eventBus->Publish(Add("Magic/Magic +10", [] { AddMagic(10); }));
  eventBus->Publish(Add("Magic/Magic +100", [] { AddMagic(100); }));
  eventBus->Publish(Add("Magic/Magic HINT", [] {
    // Both hooks can be empty, and calling an empty std::function throws, so each is tested before
    // its call. Without a board bus the command does nothing.
    IEventBus* boardBus = RunningRoundHooks::userBoardBus ? RunningRoundHooks::userBoardBus() : nullptr;
    if (boardBus != nullptr && RunningRoundHooks::animateMagicButtonHint) RunningRoundHooks::animateMagicButtonHint(*boardBus);
  }));
  // The keeper comes with the modules, which also tell whether the daily free magic is on.
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<MagicManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<MagicManager>& e) {
        magicManager = e.Instance();
        // The flag is set only after all three checks pass. An announcement that comes while the
        // daily magic is off therefore adds nothing, but a later one still can.
        if (magicManager == nullptr || dailyResetAdded_ || !FreeDailyMagicActive()) return;
        dailyResetAdded_ = true;
        eventBus->Publish(DebugChannel::AddDebugFunction("Magic/Clear DailyFree CD", [this] {
          FreeMagicCooldown* cooldown = magicManager != nullptr ? magicManager->GetDailyCooldown() : nullptr;
          if (cooldown != nullptr) cooldown->SetLastClaim(90000);
        }));
      });
}

}  // namespace Quenfold
