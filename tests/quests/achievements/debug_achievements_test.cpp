/*
 * Runs the debug menu's achievement commands against a started manager and checks which
 * achievements they unlock. The fixture owns the player storage and stats, while Place adds the
 * component whose start registers the commands in the menu. The tests call Start before Place and
 * then run commands by their menu path with a text argument. Unlocking everything is spread over
 * frames, so that test steps and polls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/player_properties_channel.h"
#include "core/util/exceptions.h"
#include "orlun/stats/stats_manager_orlun.h"
#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "quests/achievements/achievement_fixture.h"
#include "quests/achievements/debug_achievements.h"
#include "support/debug_menu.h"

namespace Quenfold::AchievementTest {
namespace {

using C = AchievementCondition;

class DebugAchievementsTest : public AchievementManagerTest {
 protected:
  DebugAchievementsTest() {
    storage = std::make_unique<PlayerStorageOrlunCacheAndDXL>();
    stats = std::make_unique<StatsManagerOrlun>();
  }
  // The manager belongs to the base class and would otherwise outlive the storage and stats
  // declared here, since derived members are destroyed first. Resetting it by hand makes it go
  // before them.
  ~DebugAchievementsTest() override {
    manager.reset();
    stats.reset();
    storage.reset();
  }
  // The step lets the component start, which is when it registers its commands; before that the
  // menu is empty.
  DebugAchievements& Place() {
    auto* debug = platform::SceneObject::Create("DebugAchievements")->AddComponent<DebugAchievements>();
    Step();
    return *debug;
  }
  // An id that Find does not know counts as not unlocked, so the check needs no separate null
  // test.
  bool Unlocked(const std::string& id) const { return Find(id) != nullptr && Find(id)->IsUnlocked(); }

  std::unique_ptr<PlayerStorageOrlunCacheAndDXL> storage;
  std::unique_ptr<StatsManagerOrlun> stats;
  DebugMenu menu;
};

// For ranks the hardest goal is the lowest number, 1; for floors it is the highest, 50. The login
// goal of 2 stays locked in the tests below even after a true.
std::vector<Achievement> Authored() {
  return {Goal(C::RankReached, 100), Goal(C::RankReached, 5), Goal(C::RankReached, 1), Goal(C::ReachFloor, 10),
          Goal(C::ReachFloor, 50), Goal(C::LoggedInFacebook, 1, "a"), Goal(C::LoggedInFacebook, 2, "b"),
          Goal(C::ReshuffleUsed, 5), Goal(C::BasementFloor, 10)};
}

TEST_F(DebugAchievementsTest, AReleaseBuildRegistersNothing) {
  // The flag has to be set before Place, because the component reads it when it starts.
  platform::Application::SetDebugBuildForTests(false);
  Start(Authored());
  Place();
  EXPECT_TRUE(menu.order.empty());
}

TEST_F(DebugAchievementsTest, TheCommandsComeInTheirOrderWithInertDefaults) {
  Start(Authored());
  Place();
  ASSERT_EQ(menu.order.size(), 15u);
  EXPECT_EQ(menu.order.front(), "The Achievements/Reach Floor/Update Progress");
  EXPECT_EQ(menu.order[12], "The Achievements/FB Login/Update Progress");
  EXPECT_EQ(menu.order[13], "The Achievements/# UNLOCK ALL");
  EXPECT_EQ(menu.defaults.at("The Achievements/Rank reached/Update Progress"), "-1");
  EXPECT_EQ(menu.defaults.at("The Achievements/FB Login/Update Progress"), "true");
  EXPECT_EQ(menu.defaults.at("The Achievements/# Unlock single item/Unlock item"), "item_id");

  Heard<AchievementChannel::AchievementConditionChanged> sent;
  // The untouched default of -1, and 0 as well, send no condition change, so running the command
  // by accident alters nothing.
  for (const char* text : {"-1", "0"}) menu.Run("The Achievements/Rank reached/Update Progress", text);
  EXPECT_TRUE(sent.messages.empty());
  // Text that is no number throws instead of being read as 0.
  EXPECT_THROW(menu.Run("The Achievements/Rank reached/Update Progress", "five"), FormatException);
  // Without the item storage the single unlock has nothing to act on.
  menu.Run("The Achievements/# Unlock single item/Unlock item", "modern_lamp_1");
}

TEST_F(DebugAchievementsTest, TheRankCommandWithFiveUnlocksTheEasierRanksAndSetsTheBestRank) {
  Start(Authored());
  Place();
  // Rank 5 meets the goals of 100 and 5 but not 1. The command also records the rank as the stored
  // best.
  menu.Run("The Achievements/Rank reached/Update Progress", "5");
  EXPECT_TRUE(Unlocked("rank_reached_100"));
  EXPECT_TRUE(Unlocked("rank_reached_5"));
  EXPECT_FALSE(Unlocked("rank_reached_1"));
  EXPECT_EQ(storage->RankAllTimeHigh(), 5);

  // The yes/no argument is read without regard to case: the default is "true" and "TRUE" works
  // too.
  menu.Run("The Achievements/FB Login/Update Progress", "TRUE");
  EXPECT_TRUE(Unlocked("facebook_log_in_1"));
  EXPECT_FALSE(Unlocked("facebook_log_in_2"));
}

TEST_F(DebugAchievementsTest, UnlockAllSendsEachConditionItsHardestGoalOneAFrame) {
  Heard<AchievementChannel::AchievementsUnlocked> unlocks;
  Start(Authored());
  Place();
  menu.Run("The Achievements/# UNLOCK ALL");
  // Reshuffles come right before ranks in display order: the ranks follow one frame later.
  int reshuffleFrame = -1;
  int rankFrame = -1;
  // The state is read before each step, so frame 0 is the moment right after the command. Twenty
  // frames bound the wait if an unlock does not come.
  for (int frame = 0; frame < 20; ++frame) {
    if (reshuffleFrame < 0 && Unlocked("reshuffle_used_5")) reshuffleFrame = frame;
    if (rankFrame < 0 && Unlocked("rank_reached_1")) rankFrame = frame;
    Step();
  }
  EXPECT_GE(reshuffleFrame, 0);
  EXPECT_EQ(rankFrame, reshuffleFrame + 1);
  // One hardest value per condition is enough: rank 1 also meets 5 and 100, and floor 50 also
  // meets 10.
  for (const char* id : {"rank_reached_100", "rank_reached_5", "rank_reached_1", "floor_reached_10", "floor_reached_50",
                         "facebook_log_in_1", "reshuffle_used_5", "basement_floor_10"}) {
    EXPECT_TRUE(Unlocked(id)) << id;
  }
  EXPECT_FALSE(Unlocked("facebook_log_in_2"));
  for (const auto& m : unlocks.messages) EXPECT_FALSE(m.fromStartUp);
}

TEST_F(DebugAchievementsTest, ReportsHeldBeforeTheManagerCameUnlockWhenItAnnouncesItself) {
  Heard<AchievementChannel::AchievementsUnlocked> unlocks;
  // Both reports go out before Start, when there is no manager to receive them. Floors 30 and 60
  // together pass the goals of 10 and 50, and both unlocks must arrive in a single message.
  EventBus::Instance().Publish(PlayerPropertiesChannel::NewRoundAllTimeHigh(30, 0));
  EventBus::Instance().Publish(PlayerPropertiesChannel::NewRoundAllTimeHigh(60, 30));
  Start(Authored());
  ASSERT_EQ(unlocks.messages.size(), 1u);
  EXPECT_EQ(Ids(unlocks.messages[0].achivements), (std::vector<std::string>{"floor_reached_10", "floor_reached_50"}));
}

}  // namespace
}  // namespace Quenfold::AchievementTest
