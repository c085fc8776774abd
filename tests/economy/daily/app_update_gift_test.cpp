/*
 * Checks the gift for players who update to one app version: the round start decides, from the
 * version, the number of played rounds and a collected flag in the device settings. A test makes a
 * manager with a chosen version, publishes round starts, and reads the sum granted through the bus
 * and the flag.
 */
#include "economy/daily/app_update_gift_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/i_play_stats.h"
#include "core/bus/event_bus.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "economy/currencies_channel.h"
#include "economy/daily/app_update_gift_manager_qf_module.h"
#include "round/game_channel.h"

namespace Quenfold {
namespace {

// Only the number of played rounds can change; 10 makes an existing player.
class Rounds : public IPlayStats {
 public:
  int GetNumPlayedGames() const override { return played; }
  int GetTournamentsPlayed() const override { return 0; }
  int GetTournamentWins() const override { return 0; }
  void OverrideNumPlayedGames(int value) override { played = value; }
  void SetTournamentsPlayed(int, bool) override {}
  void SetTournamentWins(int, bool) override {}
  int played = 10;
};

TEST(AppUpdateGiftVersion, MajorAndMinorDecide) {
  // The third number is ignored, the major number must match as well as the minor, and a text that
  // is no version gives false.
  EXPECT_TRUE(AppUpdateGiftManager::VersionMatches({1, 46, 3, -1}, "1.46"));
  EXPECT_FALSE(AppUpdateGiftManager::VersionMatches({1, 47, 0, -1}, "1.46"));
  EXPECT_FALSE(AppUpdateGiftManager::VersionMatches({2, 46, -1, -1}, "1.46"));
  EXPECT_FALSE(AppUpdateGiftManager::VersionMatches({1, 46, 3, -1}, "one.46"));
}

// The gift without synchronisation, its decision at round starts, on the device's flag.
class AppUpdateGiftTest : public ::testing::Test {
 protected:
  AppUpdateGiftTest() {
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    // The flag is written as not collected up front, and synchronisation is turned off before a
    // manager exists, so the tests run on the device's flag alone.
    QFPlayerPrefs::SetPref(AppUpdateGiftManager::CollectedKey("1.46"), false);
    module.sync_with_dxl.OverwriteValue("False");
    EventBus::Instance().AddListener<CurrenciesChannel::UpdateCurrencyByName>(
        this, [this](CurrenciesChannel::UpdateCurrencyByName& e) { granted += e.quantity; });
  }
  ~AppUpdateGiftTest() override {
    EventBus::Instance().RemoveAllListeners(this);
    QFPlayerPrefs::ResetForTests();
  }
  std::unique_ptr<AppUpdateGiftManager> Make(VersionNumber app) {
    auto manager = std::make_unique<AppUpdateGiftManager>(&module);
    // Version and statistics are put in after construction, so they must be set before the first
    // round start. The lambda copies the version because the parameter ends with this call; rounds
    // belongs to the fixture and outlives the manager.
    manager->appVersion = [app] { return app; };
    manager->stats = &rounds;
    return manager;
  }
  static void StartRound() { EventBus::Instance().Publish(GameChannel::StartGame({}, nullptr, nullptr, nullptr)); }

  AppUpdateGiftManagerQFModule module;
  Rounds rounds;
  int granted = 0;
};

TEST_F(AppUpdateGiftTest, AnExistingPlayerOfTheVersionGetsItOnceAtARoundStart) {
  auto manager = Make({1, 46, 3, -1});
  StartRound();
  EXPECT_EQ(granted, 2);
  EXPECT_TRUE(manager->Collected());
  StartRound();
  EXPECT_EQ(granted, 2) << "a second round start gave it again";
}

TEST_F(AppUpdateGiftTest, ANewPlayerIsMarkedCollectedAndAnotherVersionGetsNothing) {
  struct Case {
    const char* name;
    VersionNumber app;
    int played;
  };
  // With 1 round played the player is new: no gift, but the flag is set, so later rounds do not
  // bring one. The wrong versions leave the flag unset.
  const Case cases[] = {{"a new player", {1, 46, 0, -1}, 1}, {"1.47", {1, 47, 0, -1}, 10}, {"2.46", {2, 46, 0, -1}, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFPlayerPrefs::SetPref(AppUpdateGiftManager::CollectedKey("1.46"), false);
    granted = 0;
    rounds.played = c.played;
    auto manager = Make(c.app);
    StartRound();
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(manager->Collected(), c.played <= 1);
  }
}

TEST_F(AppUpdateGiftTest, ADeviceResetWithoutSyncArmsItAgain) {
  auto manager = Make({1, 46, 0, -1});
  StartRound();
  ASSERT_EQ(granted, 2);
  DXLManager dxl;
  // The reset carries no documents and no identity switch, and still clears the flag, so the next
  // round start adds another 2.
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(&dxl, nullptr, nullptr, false));
  EXPECT_FALSE(manager->Collected());
  StartRound();
  EXPECT_EQ(granted, 4);
}

}  // namespace
}  // namespace Quenfold
