/*
 * Fills the basement's debug menu with commands that change the running basement. Start asks for
 * the player storage over the event bus and publishes one menu entry per command. The entries read
 * the storage pointer only when chosen, so they can be registered before the storage arrives.
 * Power changes go through ChangePower, which also announces them to the views.
 */
#include "basement/views/debug_basement_power.h"

#include <any>
#include <memory>
#include <optional>
#include <utility>

#include "basement/basement_channel.h"
#include "basement/storage/basement_player_storage.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/invariant_text.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "platform/system/application.h"

namespace Quenfold {

void DebugBasementPower::Start() {
  // Left before the base Start, so in other builds neither the listener nor a command is
  // registered.
  if (!platform::Application::IsDebugBuild()) return;
  QFBehaviour::Start();
  IEventBus& bus = EventBus::Instance();
  // The pointer stays null until this callback runs, and until then the commands that need a run
  // do nothing.
  bus.AddListener<StickyChannel::ProviderRequestAsync<BasementPlayerStorage>>(
      this, [this](StickyChannel::ProviderRequestAsync<BasementPlayerStorage>& e) { storage = e.Instance(); });

  AddCommand("Clear power", [this](BasementPlayerStorage& run) { ChangePower(run, 0); });
  AddCommand("Power +1", [this](BasementPlayerStorage& run) { ChangePower(run, run.GetHealthPoints() + 1); });
  AddCommand("Power +10", [this](BasementPlayerStorage& run) { ChangePower(run, run.GetHealthPoints() + 10); });
  AddCommand("Power -1", [this](BasementPlayerStorage& run) { ChangePower(run, run.GetHealthPoints() - 1); });
  AddCommand("Clear scraps", [](BasementPlayerStorage& run) { run.SetScraps(0); });
  AddCommand("Scraps +1", [](BasementPlayerStorage& run) { run.SetScraps(run.GetScraps() + 1); });
  AddCommand("Scraps +10", [](BasementPlayerStorage& run) { run.SetScraps(run.GetScraps() + 10); });
  AddCommand("Scraps -1", [](BasementPlayerStorage& run) { run.SetScraps(run.GetScraps() - 1); });
  AddTextCommand("Set generator parts", [](BasementPlayerStorage& run, int parts) { run.SetGeneratorParts(parts); });
  AddCommand("Set upgrade token", [](BasementPlayerStorage& run) { run.SetUpgradeToken(true); });
  AddTextCommand("Set max power LEVEL", [](BasementPlayerStorage& run, int tier) { run.SetMaxHealthPointsTier(tier); });
  // The reward modal needs no run.
  bus.Publish(std::make_shared<DebugChannel::AddDebugFunction>(std::string(kMenu) + "Reward popup", [] {
    // Published without AddCommand, whose null check would hold the popup back when there is no
    // storage.
    EventBus::Instance().Publish(std::make_shared<NavigationChannel::Open>(
        std::make_shared<BasementNavigationChannel::RewardScreen>(QFScreen::ScreenType::Modal), std::any(true)));
  }));
  AddCommand("RESET", [](BasementPlayerStorage& run) {
    run.Reset();
    run.SetPassedCheckpoint(false);
  });
}

void DebugBasementPower::AddCommand(const std::string& name, std::function<void(BasementPlayerStorage&)> change) {
  EventBus::Instance().Publish(
      std::make_shared<DebugChannel::AddDebugFunction>(kMenu + name, [this, change = std::move(change)] {
        // The test belongs here, at the moment of the choice, not at registration, when the
        // storage may still be null.
        if (storage != nullptr) change(*storage);
      }));
}

void DebugBasementPower::AddTextCommand(const std::string& name, std::function<void(BasementPlayerStorage&, int)> change) {
  auto command = std::make_shared<DebugChannel::AddDebugFunctionWithParam>();
  command->name = kMenu + name;
  command->functionWithParam = [this, change = std::move(change)](const std::string& text) {
    // Text that doesn't parse leaves the run untouched. The test is for a parsed value, not a
    // nonzero one, so "0" still calls the change with 0.
    const std::optional<std::int32_t> value = InvariantText::ParseInt32(text);
    if (storage != nullptr && value) change(*storage, *value);
  };
  EventBus::Instance().Publish(command);
}

void DebugBasementPower::ChangePower(BasementPlayerStorage& run, int power) {
  // Stored before the announcement, so a listener that reads the storage finds the new power. With
  // 5 health points, "Power +10" arrives here as 15.
  run.SetHealthPoints(power);
  EventBus::Instance().Publish(std::make_shared<BasementChannel::UpdatePowerVisually>(true));
}

}  // namespace Quenfold
