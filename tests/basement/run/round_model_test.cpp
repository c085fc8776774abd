/*
 * Checks how a basement round picks its deal and what its end does to the run. The model takes the
 * floor, the best floor and a kept deal from the storage in Init, and writes the outcome back in
 * AfterRoundFinish. Later tests go through OrlunTournamentManager, which holds the basement model
 * while the basement run is active and the Orlun model otherwise. The last test builds the real
 * module and checks that it creates its managers and takes them down again.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "basement/basement_fixture.h"
#include "basement/board/basement_power.h"
#include "basement/board/basement_tutorial.h"
#include "basement/run/basement_tournament_model.h"
#include "basement/run/basement_transitions.h"
#include "core/modules/module_registry.h"
#include "orlun/orlun_channel.h"
#include "orlun/run/end_game_result_orlun.h"
#include "orlun/run/orlun_tournament_manager.h"
#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"
#include "round/game_channel.h"
#include "platform/scene/scene_object.h"
#include "round/deals/shuffle_manager.h"
#include "support/test_module_manager.h"

namespace {

using namespace BasementTesting;
using Deal = ShuffleModel::ShuffleType;

// Adds a shuffle manager and a record of multiplier changes to the started storage that the models
// read and write.
class BasementRoundModelTest : public BasementTest {
 protected:
  BasementRoundModelTest() {
    Start();
    // The component belongs to a scene object under the engine's root; deals merely points to it.
    deals = platform::SceneObject::Create("ShuffleManager", &engine().Root())->AddComponent<ShuffleManager>();
    EventBus::Instance().AddListener<OrlunChannel::MultiplierUpdated>(&records, [this](OrlunChannel::MultiplierUpdated& e) {
      multipliers.push_back({e.oldMultiplier, e.newMultiplier, e.forceUpdateAnimation});
    });
    Step();
  }

  // The tests vary the result type and keep the other arguments fixed.
  static std::shared_ptr<EndGameResultOrlun> Result(ResultType type) {
    return std::make_shared<EndGameResultOrlun>(0, 52, 0, 1, type);
  }

  // One recorded change. The defaulted comparison lets a whole vector of them be checked at once.
  struct Multiplier {
    int from;
    int to;
    bool forced;
    bool operator==(const Multiplier&) const = default;
  };
  ShuffleManager* deals = nullptr;
  std::vector<Multiplier> multipliers;
};

TEST_F(BasementRoundModelTest, DealTypesFollowTheFloorAndTheBestFloor) {
  struct Case {
    int floor;
    int bestFloor;
    std::set<Deal> types;
  };
  // The best floor alone can change the list: floor 12 is hard with best 20 and medium with best
  // 21. Floor 7 is medium in both of its cases, so floor 9 is the one that tells the two lists
  // apart.
  const Case cases[] = {
      {3, 3, {Deal::Solvable_Easy}},
      {7, 12, {Deal::Solvable_Medium}},
      {7, 13, {Deal::Solvable_Medium}},  // the default list: 7 mod 10
      {9, 13, {Deal::Solvable_Medium}},  // starting list Easy, default Medium
      {12, 20, {Deal::Solvable_Hard, Deal::Solvable_Very_Hard}},
      {12, 21, {Deal::Solvable_Medium}},  // 12 mod 10 = 2
      {16, 16, {Deal::Solvable_Medium}},
      {26, 26, {Deal::Solvable_Easy}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.floor) + " best " + std::to_string(c.bestFloor));
    storage->round = c.floor;
    // The best floor is assigned directly, because setting a floor can only raise it, and after
    // best 21 the next case needs 16.
    storage->bestRound = c.bestFloor;
    // -1 means that no deal is kept. Otherwise Init would rebuild the deal of the case before.
    storage->SetShuffleId(-1);
    BasementTournamentModel model;
    model.Init(*deals, nullptr);
    // A case may allow several types, so this asks whether the dealt type is one of them.
    EXPECT_EQ(c.types.count(model.shuffleModel.GetShuffleType()), 1u) << ShuffleModel::TypeName(model.shuffleModel.GetShuffleType());
    // The deal is kept for the floor and rebuilt by the next round's model.
    EXPECT_EQ(storage->GetShuffleId(), model.shuffleModel.GetValue());
    EXPECT_EQ(storage->GetShuffleType(), ShuffleModel::TypeName(model.shuffleModel.GetShuffleType()));
    BasementTournamentModel again;
    again.Init(*deals, nullptr);
    EXPECT_EQ(again.shuffleModel.GetValue(), model.shuffleModel.GetValue());
    EXPECT_EQ(again.shuffleModel.GetShuffleType(), model.shuffleModel.GetShuffleType());
    EXPECT_EQ(again.shuffleModel.GetScenario(), model.shuffleModel.GetScenario());
  }
  // A floor below 0 gives an empty list and raises nothing.
  EXPECT_TRUE(BasementTournamentModel::GetDefaultPuzzleCategories(-1).empty());
  EXPECT_EQ(BasementTournamentModel::GetStartingPuzzleCategories(0).size(), 4u);
}

TEST_F(BasementRoundModelTest, AWonFloorRaisesFloorAndMultiplierALossLeavesAnUpgradeChoice) {
  storage->round = 9;
  storage->multiplier = 9;
  // Stands for a deal kept during the round. A finished round must drop it, won or lost, so that
  // the next Init deals anew.
  storage->SetShuffleId(77);
  BasementTournamentModel won;
  EXPECT_EQ(won.GetTournamentType(), TournamentType::Basement);
  won.AfterRoundFinish(Result(ResultType::Won));
  EXPECT_EQ(storage->GetRound(), 10);
  EXPECT_EQ(storage->GetMultiplier(), 10);
  EXPECT_EQ(storage->GetShuffleId(), -1);
  // The step from 9 to 10 is announced once, without forcing the animation.
  EXPECT_EQ(multipliers, (std::vector<Multiplier>{{9, 10, false}}));
  EXPECT_FALSE(storage->GetUpgradeToken());

  // Both ways of losing start from floor 10, left by the win above, and must stay there.
  for (ResultType lost : {ResultType::Lost, ResultType::LosePower}) {
    SCOPED_TRACE(static_cast<int>(lost));
    multipliers.clear();
    storage->SetShuffleId(78);
    // Cleared first, so a true value afterwards comes from this loss and not from the one before.
    storage->SetUpgradeToken(false);
    BasementTournamentModel model;
    model.AfterRoundFinish(Result(lost));
    EXPECT_EQ(storage->GetRound(), 10);
    EXPECT_EQ(storage->GetMultiplier(), 10);
    EXPECT_EQ(storage->GetShuffleId(), -1);
    EXPECT_TRUE(storage->GetUpgradeToken());
    EXPECT_TRUE(multipliers.empty());
  }
}

// A basement floor lost leaves the Orlun climb's score as it was: the basement's own loss waits
// for the player's upgrade choice.
TEST_F(BasementRoundModelTest, ALostBasementRoundLeavesTheOrlunScoreAlone) {
  // The manager looks for the basement when it is constructed, so the module has to be registered
  // before that.
  TestModuleManager modules;
  modules.Add(&module);
  PlayerStorageOrlunCacheAndDXL orlun;
  // The cached score differs from the 900 set below, so writing the basement's score into the
  // cache would show.
  orlun.SetScoreCurrentCache(5000);
  OrlunTournamentManager manager;
  // With the Orlun model in place the checks below would say nothing about the basement, so the
  // test stops here.
  ASSERT_EQ(manager.tournamentModel->GetTournamentType(), TournamentType::Basement);
  storage->round = 6;
  storage->score = 900;
  orlun.SetScoreCurrentMemory(900);  // the basement's score while its round plays
  // The round ends through the event bus, as no model is called directly: the manager has to pass
  // the result on.
  EventBus::Instance().Publish(GameChannel::TheGameHasFinished(
      std::make_shared<EndGameResultOrlun>(0, 52, 0, 6, ResultType::Lost)));
  EXPECT_EQ(orlun.ScoreCurrentCache(), 5000);
  EXPECT_TRUE(storage->GetUpgradeToken());
  EXPECT_EQ(storage->GetRound(), 6);
}

TEST_F(BasementRoundModelTest, TheModuleMakesTheManagersAndTheOrlunRunSwitchesToTheBasementModel) {
  // The module creates its own storage instance, so the fixture's one has to go first.
  storage.reset();
  ASSERT_TRUE(ModuleRegistry::Has("BasementQFModule"));
  std::unique_ptr<QFModule> made = ModuleRegistry::Create("BasementQFModule");
  // made keeps the ownership; basement is a plain pointer that is no longer valid after
  // made.reset().
  auto* basement = dynamic_cast<BasementQFModule*>(made.get());
  ASSERT_NE(basement, nullptr);
  bool loaded = false;
  // Set before AtStartApp, because loading is expected to be finished when that call returns.
  basement->OnReady = [&](bool success) { loaded = success; };
  basement->AtStartApp();
  EXPECT_TRUE(loaded);
  ASSERT_TRUE(BasementPlayerStorage::HasInstance());
  // The casts check which class stands behind each manager, not just that one exists.
  EXPECT_NE(dynamic_cast<BasementTutorial*>(BasementTutorialManager::Instance()), nullptr);
  EXPECT_NE(dynamic_cast<BasementPower*>(BasementPowerManager::InstanceOrNull()), nullptr);
  auto* transitions = dynamic_cast<BasementTransitions*>(BasementTransitionManager::Instance());
  ASSERT_NE(transitions, nullptr);

  TestModuleManager modules;
  modules.Add(basement);
  BasementPlayerStorage::Instance().SetTransitionComplete(true);
  OrlunTournamentManager manager;
  EXPECT_EQ(manager.tournamentModel->GetTournamentType(), TournamentType::Basement);
  BasementPlayerStorage::Instance().SetTransitionComplete(false);
  // Choosing the models again is enough to switch; the manager itself is not rebuilt.
  manager.InitTournamentModels();
  EXPECT_EQ(manager.tournamentModel->GetTournamentType(), TournamentType::Orlun);

  // The module owns the instances it made: when it is destroyed, the storage, the power and the
  // tutorial go with it.
  made.reset();
  EXPECT_FALSE(BasementPlayerStorage::HasInstance());
  EXPECT_EQ(BasementPowerManager::InstanceOrNull(), nullptr);
  EXPECT_EQ(BasementTutorialManager::Instance(), nullptr);
}

}  // namespace
