/*
 * Runs the debug commands that open and reset the app update gift and checks the currency granted
 * and the screens opened. The commands component goes into the scene first and lists its commands
 * once a manager exists. An uncollected gift is granted either by the open command or by the next
 * round start, and the collected state held by the manager keeps the two from paying twice.
 */
#include "economy/debug/debug_update_gift.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/i_play_stats.h"
#include "core/bus/announced_provider.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "economy/currencies_channel.h"
#include "economy/daily/app_update_gift_manager.h"
#include "economy/daily/app_update_gift_manager_qf_module.h"
#include "navigation/core/navigation_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "round/game_channel.h"
#include "support/debug_menu.h"
#include "support/engine_fixture.h"

namespace Quenfold {
namespace {

using Provider = StickyChannel::ProviderRequestAsync<AppUpdateGiftManager>;

// The gift of this version for a player who is not new, unsynchronised, with the commands in
// the scene; grants and opened screens are noted.
class DebugUpdateGiftTest : public EngineTest {
 protected:
  DebugUpdateGiftTest() {
    platform::Application::SetDebugBuildForTests(true);
    // Stored state is cleared at both ends of a test, so a gift collected in one test does not
    // count as collected in the next.
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    module.sync_with_dxl.OverwriteValue("False");
    // Sticky events stay on the shared bus; a provider left from an earlier test would announce a
    // manager that no longer exists.
    bus.RemoveStickyEvents<Provider>();
    // Sums the quantities whatever the currency, so a grant split over several events would count
    // in full.
    bus.AddListener<CurrenciesChannel::UpdateCurrencyByName>(this, [this](auto& e) { granted += e.quantity; });
    bus.AddListener<NavigationChannel::Open>(this, [this](NavigationChannel::Open& e) { opened.push_back(e.screen->name()); });
  }
  ~DebugUpdateGiftTest() override {
    bus.RemoveAllListeners(static_cast<const void*>(this));
    bus.RemoveStickyEvents<Provider>();
    QFPlayerPrefs::ResetForTests();
  }
  void AddCommands() {
    platform::SceneObject::Create("Debug")->AddComponent<DebugUpdateGift>();
    Step();
  }
  std::unique_ptr<AppUpdateGiftManager> MakeManager() {
    auto manager = std::make_unique<AppUpdateGiftManager>(&module);
    // The version and the play count are fixed here, before a command or a round start can make
    // the manager use them.
    manager->appVersion = [] { return VersionNumber{1, 46, 0, -1}; };
    manager->stats = &rounds;
    return manager;
  }
  void StartRound() { bus.Publish(GameChannel::StartGame({}, nullptr, nullptr, nullptr)); }

  struct Rounds : IPlayStats {
    int GetNumPlayedGames() const override { return 10; }
    int GetTournamentsPlayed() const override { return 0; }
    int GetTournamentWins() const override { return 0; }
    // The setters do nothing, so the count of 10 played games holds for the whole test.
    void OverrideNumPlayedGames(int) override {}
    void SetTournamentsPlayed(int, bool) override {}
    void SetTournamentWins(int, bool) override {}
  };

  IEventBus& bus = EventBus::Instance();
  DebugMenu menu;
  AppUpdateGiftManagerQFModule module;
  // Managers are given pointers to this and to `module`; they are locals of the tests, so they end
  // before these members do.
  Rounds rounds;
  int granted = 0;
  std::vector<std::string> opened;
};

TEST_F(DebugUpdateGiftTest, OpenGrantsAndShowsTheGiftAndResetArmsItForTheNextRound) {
  AddCommands();
  EXPECT_TRUE(menu.order.empty()) << "no manager yet";
  auto manager = MakeManager();
  ASSERT_EQ(menu.order, (std::vector<std::string>{"Update Gift/Reset", "Update Gift/Open Modal"}));

  menu.Run("Update Gift/Open Modal");
  EXPECT_EQ(granted, 2);
  EXPECT_TRUE(manager->Collected());
  EXPECT_EQ(opened, (std::vector<std::string>{"GiftScreen"}));
  menu.Run("Update Gift/Open Modal");
  EXPECT_EQ(granted, 2) << "a collected gift is shown, not given again";
  // A round start after collection must leave the total at 2.
  StartRound();
  EXPECT_EQ(granted, 2);

  menu.Run("Update Gift/Reset");
  EXPECT_FALSE(manager->Collected());
  // After the reset the same event pays again: 2+2 is 4.
  StartRound();
  EXPECT_EQ(granted, 4);
  EXPECT_TRUE(manager->Collected());
}

TEST_F(DebugUpdateGiftTest, CommandsOutlivingTheManagerDoNothing) {
  AddCommands();
  auto manager = MakeManager();
  // Destroying the manager also withdraws its announcement, which is why the lookup below gives
  // null. The menu still holds both commands, and they must cope with finding no manager.
  manager.reset();
  EXPECT_EQ(AnnouncedProvider<AppUpdateGiftManager>(), nullptr);
  menu.Run("Update Gift/Open Modal");
  menu.Run("Update Gift/Reset");
  EXPECT_EQ(granted, 0);
  EXPECT_TRUE(opened.empty());
}

TEST_F(DebugUpdateGiftTest, AReleaseBuildListsNothing) {
  // Turned off before the component is added; the manager built afterwards must not bring the
  // commands back.
  platform::Application::SetDebugBuildForTests(false);
  AddCommands();
  auto manager = MakeManager();
  EXPECT_TRUE(menu.order.empty());
}

}  // namespace
}  // namespace Quenfold
