/*
 * Plays the Orlun run through its tournament manager: a floor is started, a result is published on
 * the bus, and the store shows how floor, multiplier, scores, seed and deal moved. The manager
 * finds the store, the statistics and the events through sticky provider messages, so the fixture
 * publishes its fakes and builds the store before the manager. Starting a floor chooses the deal
 * and spends the last result, so tests start one before they finish it. The rest covers the
 * player's AI level, the result type by itself, and the module that creates and drops manager and
 * store.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>
#include <string>

#include "account/dxl_event_channel.h"
#include "account/user/user_manager_qf_module.h"
#include "account/user_manager.h"
#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/announced_provider.h"
#include "core/bus/listener_owner.h"
#include "core/storage/boxed_int32.h"
#include "core/storage/qf_player_prefs.h"
#include "economy/currencies_channel.h"
#include "events/dashboard_events_manager.h"
#include "orlun/orlun_channel.h"
#include "orlun/run/end_game_result_orlun.h"
#include "orlun/run/orlun_player_realtime_modifiers.h"
#include "orlun/run/orlun_tournament_manager.h"
#include "orlun/run/orlun_tournament_manager_qf_module.h"
#include "orlun/run/orlun_tournament_model.h"
#include "orlun/stats/stats_manager_orlun.h"
#include "orlun_fixture.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "round/deals/shuffle_manager.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "support/test_game.h"
#include "tournaments/opponents/auto_opponent_qf_module.h"
#include "tournaments/tournament_channel.h"
#include "tournaments/tournament_type.h"
#include "ui/ftue_qf_module.h"

namespace Quenfold::OrlunTest {
namespace {

using Type = ShuffleModel::ShuffleType;

// The number of rounds played decides whether a tutorial deal is used. The default of 10 lies past
// the tutorial rounds, so tests that do not set it get ordinary deals.
class FakeStats : public StatsManagerOrlun {
 public:
  int TotalRoundsPlayed() const override { return played; }
  int played = 10;
};

// Events are switched on by putting their slug into the set. No event manager is offered for any
// slug.
class FakeEvents : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view) override { return nullptr; }
  bool IsEventActive(std::string_view slug) const override { return active.count(std::string(slug)) > 0; }
  std::set<std::string> active;
};

class OrlunRunTest : public OrlunTest {
 protected:
  OrlunRunTest() {
    // Fixes the seed a new run draws, so tests can tell a restarted run by its seed of 4321.
    PlayerStorageOrlunBase::OverrideOrlunSeed() = 4321;
    modules.Add(&ftue);
    ftue.enabled.OverwriteValue("FALSE");
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<StatsManagerOrlun>>(&stats));
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
    storage = std::make_unique<PlayerStorageOrlunCacheAndDXL>();
    manager = std::make_unique<OrlunTournamentManager>();
    deals = platform::SceneObject::Create("ShuffleManager", &engine().Root())->AddComponent<ShuffleManager>();
    // One frame lets the newly added deal component start up before a test asks it for a deal.
    Step();
  }
  ~OrlunRunTest() override {
    // The manager holds a pointer to the store, so it has to go first. The static seed override is
    // put back last, so it does not reach other tests.
    manager.reset();
    storage.reset();
    PlayerStorageOrlunBase::OverrideOrlunSeed() = -1;
  }
  static IEventBus& bus() { return EventBus::Instance(); }

  // The outcome takes its floor from the store, so set the floor before calling this. The manager
  // then handles the result during the publish, and the store can be checked right afterwards.
  void Finish(ResultType result, std::int64_t score = 0) {
    bus().Publish(GameChannel::TheGameHasFinished(
        std::make_shared<EndGameResultOrlun>(0, 52, score, storage->RoundCurrent(), result)));
  }
  void StartFloor() { manager->StartTournamentOrNextRound(*deals); }
  // Relies on the solvable types standing together in the enum, from easy to very hard.
  static bool Solvable(Type type) { return type >= Type::Solvable_Easy && type <= Type::Solvable_Very_Hard; }

  FtueQFModule ftue;
  FakeStats stats;
  FakeEvents events;
  ShuffleManager* deals = nullptr;  // the shipped deal lists
  std::unique_ptr<PlayerStorageOrlunCacheAndDXL> storage;
  std::unique_ptr<OrlunTournamentManager> manager;
};

TEST_F(OrlunRunTest, ResultsMoveFloorMultiplierScoreAndSeed) {
  struct Case {
    const char* name;
    int floor;
    int multiplier;
    std::set<std::string> events;
    ResultType result;
    int floorAfter;
    int multiplierAfter;
    bool runEnds;
  };
  // Reaching floor 3 or 6 raises the multiplier by one and reaching 5 does not; the
  // mighty_multiplier event makes floor 4 count as well. The elevator climbs two floors, 4 to 6,
  // and with both events the multiplier still rises only from 1 to 2. A loss on 9 goes down five
  // floors to 4, a loss on 3 or 1 ends on floor 1, and the multiplier is kept.
  const Case cases[] = {
      {"win to floor 6", 5, 2, {}, ResultType::Won, 6, 3, false},
      {"win to floor 5", 4, 2, {}, ResultType::Won4K, 5, 2, false},
      {"draw advances", 2, 1, {}, ResultType::Draw, 3, 2, false},
      {"mighty multiplier on even floors", 3, 1, {"mighty_multiplier"}, ResultType::Won, 4, 2, false},
      {"elevator tests both floors", 4, 1, {"the_elevator"}, ResultType::Won, 6, 2, false},
      {"elevator and mighty multiplier", 4, 1, {"the_elevator", "mighty_multiplier"}, ResultType::Won, 6, 2, false},
      {"loss on floor 9", 9, 3, {}, ResultType::Lost, 4, 3, true},
      {"loss on floor 3", 3, 1, {}, ResultType::Forfeit, 1, 1, true},
      {"loss on floor 1", 1, 1, {}, ResultType::Abandon, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every value the checks read is set again for each case, because one store and one manager
    // serve the whole table.
    storage->SetRoundCurrent(c.floor);
    storage->SetScoreMultiplier(c.multiplier);
    storage->SetOrlunSeed(100);
    storage->SetScoreCurrentCache(900);
    storage->SetScoreCurrentMemory(900);
    events.active = c.events;
    StartFloor();
    // The recorders are created after the floor has started, so they hold only what the result
    // itself caused.
    Heard<TournamentChannel::TournamentEnded> ended;
    Heard<OrlunChannel::MultiplierUpdated> multipliers;
    Finish(c.result, 900);
    EXPECT_EQ(storage->RoundCurrent(), c.floorAfter);
    EXPECT_EQ(storage->ScoreMultiplier(), c.multiplierAfter);
    EXPECT_EQ(storage->ShuffleID(), -1) << "the next floor draws a new deal";
    EXPECT_EQ(ended.messages.size(), c.runEnds ? 1u : 0u);
    // A lost run clears both scores and the started round and draws a new seed, here the override
    // 4321. A run that goes on keeps its seed of 100.
    if (c.runEnds) {
      EXPECT_EQ(storage->ScoreCurrentCache(), 0);
      EXPECT_EQ(storage->ScoreCurrentMemory(), 0);
      EXPECT_EQ(storage->RoundStarted(), 0);
      EXPECT_EQ(storage->OrlunSeed(), 4321);
    } else {
      EXPECT_EQ(storage->ScoreCurrentCache(), 900);
      EXPECT_EQ(storage->OrlunSeed(), 100);
      // The message is sent on each advance, even without a rise: the win to floor 5 reports old 2
      // and leaves 2. Its forceUpdateAnimation is false, unlike that of a multiplier reward.
      ASSERT_EQ(multipliers.messages.size(), 1u);
      EXPECT_EQ(multipliers.messages[0].oldMultiplier, c.multiplier);
      EXPECT_FALSE(multipliers.messages[0].forceUpdateAnimation);
    }
  }
}

// Rounds played count from 0, so 0 selects the first fixed deal and 4 the fifth. With 5 played the
// fixed deals are used up and the choice goes to the AI level.
TEST_F(OrlunRunTest, TutorialRoundsUseTheFixedDealsThenTheAiLevelChooses) {
  ftue.enabled.OverwriteValue("TRUE");
  ftue.fixed_shuffle_ids.OverwriteValue("true");
  ftue.ftue_shuffle_r1.OverwriteValue("11");
  ftue.ftue_shuffle_r1_scenario.OverwriteValue("a");
  ftue.ftue_shuffle_r5.OverwriteValue("55");
  stats.played = 0;
  StartFloor();
  EXPECT_EQ(manager->GetCurrentShuffle().value, 11);
  EXPECT_EQ(manager->GetCurrentShuffle().scenario, "a");
  EXPECT_EQ(manager->GetCurrentShuffle().type, Type::FourK);
  EXPECT_EQ(storage->ShuffleID(), -1) << "the stored deal does not change";
  stats.played = 4;
  StartFloor();
  EXPECT_EQ(manager->GetCurrentShuffle().value, 55);
  stats.played = 5;
  StartFloor();
  EXPECT_TRUE(Solvable(manager->GetCurrentShuffle().type));
  // Unlike a tutorial deal, an ordinary one is put in the store, where a restart can find it
  // again.
  EXPECT_EQ(storage->ShuffleID(), manager->GetCurrentShuffle().value);
}

TEST_F(OrlunRunTest, AiLevelPlusOffsetPicksTheDifficultyBand) {
  struct Case {
    int value;
    Type type;
  };
  // 70 and 71 sit on either side of the border between easy and medium. 151 and 1 lie outside all
  // bands and fall back to easy, with one error logged for each.
  for (const Case& c : {Case{2, Type::Solvable_Easy}, Case{70, Type::Solvable_Easy}, Case{71, Type::Solvable_Medium},
                        Case{96, Type::Solvable_Hard}, Case{149, Type::Solvable_Very_Hard}, Case{151, Type::Solvable_Easy},
                        Case{1, Type::Solvable_Easy}}) {
    EXPECT_EQ(shuffles.TypeForValue(c.value), c.type) << c.value;
  }
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 2u) << "151 and 1 are in no band";
}

TEST_F(OrlunRunTest, ARestartMidRoundReplaysTheSameStoredDeal) {
  Heard<TournamentChannel::TournamentStarted> started;
  storage->SetRoundCurrent(3);
  StartFloor();
  const ShuffleModel deal = manager->GetCurrentShuffle();
  EXPECT_EQ(started.messages.size(), 1u) << "a round with nothing started begins a run";
  EXPECT_FALSE(manager->modelAsOrlun()->CurrentRoundIsContinue());
  // Writes the chosen deal and the started round now; otherwise the restart could come before the
  // delayed save.
  storage->FlushSave();

  // The process ends mid-round and starts again.
  manager.reset();
  storage.reset();
  Restart();
  storage = std::make_unique<PlayerStorageOrlunCacheAndDXL>();
  manager = std::make_unique<OrlunTournamentManager>();
  StartFloor();
  EXPECT_EQ(manager->GetCurrentShuffle().value, deal.value);
  EXPECT_EQ(manager->GetCurrentShuffle().type, deal.type);
  // The new manager has only the store to go by. From it the manager has to recognise the open
  // round, take the same deal again and not announce a second start of the run.
  EXPECT_TRUE(manager->modelAsOrlun()->CurrentRoundIsContinue());
  EXPECT_TRUE(Solvable(deal.type));
  EXPECT_EQ(started.messages.size(), 1u);
}

TEST_F(OrlunRunTest, TheManagerTakesOverTheOldCooldownFile) {
  // The take-over happens when a manager is constructed, so the fixture's manager has to go and
  // the preference has to be deleted first. The value found afterwards can then come only from the
  // file.
  manager.reset();
  QFPlayerPrefs::DeletePref(BaseTournamentManager::kCooldownTimeStartedKey);
  const std::filesystem::path file =
      platform::Application::PersistentDataPath() / BaseTournamentManager::kLegacyFileName;
  const std::vector<std::uint8_t> bytes = BoxedInt32::Write(1'700'000'000);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  manager = std::make_unique<OrlunTournamentManager>();
  EXPECT_EQ(QFPlayerPrefs::GetPref(BaseTournamentManager::kCooldownTimeStartedKey, -1), 1'700'000'000);
  // The old file is removed once its value is in the preferences, so a later start cannot bring
  // the old time back.
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(OrlunRunTest, AResultOfAnotherGameLeavesTheRunUnchanged) {
  storage->SetRoundCurrent(5);
  StartFloor();
  // A null result stands in for one of another kind: it is logged as an error, no result is kept,
  // and the floor stays 5.
  bus().Publish(GameChannel::TheGameHasFinished(nullptr));
  EXPECT_EQ(storage->RoundCurrent(), 5);
  EXPECT_EQ(manager->GetGameResult(), nullptr);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "received other GameResult"));
}

// The result is read at the end of the round and at the resume after it; the next round's set-up
// spends it, also when that set-up never gets its round started.
TEST_F(OrlunRunTest, TheNextRoundsSetUpSpendsTheLastResult) {
  storage->SetRoundCurrent(5);
  StartFloor();
  Finish(ResultType::Won);
  ASSERT_NE(manager->GetGameResult(), nullptr);
  EXPECT_TRUE(manager->GetGameResult()->IsAnyWin());
  StartFloor();
  EXPECT_EQ(manager->GetGameResult(), nullptr);
}

TEST_F(OrlunRunTest, HallOfFameResetHalvesTheScoreAndKeepsTheClimb) {
  storage->SetRoundCurrent(8);
  storage->SetScoreMultiplier(3);
  storage->SetScoreCurrentCache(1001);
  storage->SetScoreThisRound(40);
  manager->ResetForHOF();
  // The halves are whole numbers: 1001 / 2 gives 500, in both the committed and the running score.
  EXPECT_EQ(storage->ScoreCurrentCache(), 500);
  EXPECT_EQ(storage->ScoreCurrentMemory(), 500);
  EXPECT_EQ(storage->RoundCurrent(), 8);
  EXPECT_EQ(storage->ScoreMultiplier(), 3);
  // The 40 points of the current round are added to the lifetime sum before the round's own score
  // is cleared, so they are not lost.
  EXPECT_EQ(storage->ScoreLifetimeSumCache(), 40);
  EXPECT_EQ(storage->ScoreThisRound(), 0);
}

TEST_F(OrlunRunTest, ANewIdentityWithoutARunRestartsItOnThisDevice) {
  storage->SetRoundCurrent(9);
  storage->SetScoreCurrentCache(700);
  Json withRun = Json::object();
  // A seed in the custom data is enough for the identity to count as having a run, and the
  // device's run is left alone.
  withRun["orlun_seed"] = 12;
  const auto keeps = Document(withRun);
  bus().Publish(DxlEventChannel::NewIdentity(keeps.get()));
  EXPECT_EQ(storage->RoundCurrent(), 9);
  const auto fresh = Document(Json::object());
  bus().Publish(DxlEventChannel::NewIdentity(fresh.get()));
  // The restart has the effect of a lost run: floor 9 becomes 4, the score goes to 0 and a new
  // seed is drawn.
  EXPECT_EQ(storage->RoundCurrent(), 4);
  EXPECT_EQ(storage->ScoreCurrentCache(), 0);
  EXPECT_EQ(storage->OrlunSeed(), 4321);
}

TEST_F(OrlunRunTest, TheAiLevelRisesOnAWinAndIsDividedWhenTheRunIsLost) {
  AutoOpponentQFModule opponents;
  opponents.lose_modifier_divide_by.OverwriteValue("2");
  modules.Add(&opponents);
  UserManager users;
  UserManager::SetInstance(&users);
  Player& user = *UserPlayerOf(users);
  auto modifiers = PlayerRealtimeModifiersBase::Create<OrlunPlayerRealtimeModifiers>();
  // The modifiers have to exist before this message, because it is from the started game that they
  // learn which player's level to change.
  bus().Publish(GameChannel::StartGame({&user}, nullptr, nullptr));
  struct Case {
    ResultType result;
    int change;  // the sign of the level's change
  };
  // Only the direction is checked: a win raises the level of 30, a draw leaves it, and a loss
  // lowers it through the divisor of 2.
  for (const Case& c : {Case{ResultType::Won, 1}, Case{ResultType::Draw, 0}, Case{ResultType::Lost, -1}}) {
    user.SetLevel(30, false);
    storage->SetRoundCurrent(6);
    StartFloor();
    Finish(c.result);
    const int level = user.GetLevel(false);
    EXPECT_EQ((level > 30) - (level < 30), c.change) << static_cast<int>(c.result) << " gave " << level;
  }
  using MagicUpdate = CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>;
  user.SetLevel(30, false);
  // Neither of these two may move the level. It changes with the third message, which joins the
  // values 3, 2 of the second with the in-game source of the first.
  bus().Publish(MagicUpdate(2, 3, CurrencyUpdateSource::InGame));
  bus().Publish(MagicUpdate(3, 2, CurrencyUpdateSource::Shop));
  EXPECT_EQ(user.GetLevel(false), 30);
  bus().Publish(MagicUpdate(3, 2, CurrencyUpdateSource::InGame));
  EXPECT_NE(user.GetLevel(false), 30);
  UserManager::SetInstance(nullptr);
  // The opponents module and the user manager are locals of this test, so the references to them
  // are dropped before they are destroyed.
  modules.Clear();
}

TEST_F(OrlunRunTest, AScoreResetIsShownOnTheRunningRoundsBoard) {
  TestGame game;
  auto board = BoardV2::SolitaireBoardModel::Create(BoardV2::SolitaireBoardModel::AnimatorType::Teleport);
  game.SetUserBoard(board.get());
  std::vector<std::int64_t> shown;
  // Both scores are pushed into one list, new before old. The expected {0, 900} therefore also
  // proves that exactly one update arrived.
  board->myBus->AddListener<BoardV2Channel::ScoreUpdateEvent>(static_cast<const void*>(&shown), [&](BoardV2Channel::ScoreUpdateEvent& e) {
    shown.push_back(e.score);
    shown.push_back(e.oldScore);
    EXPECT_EQ(e.movePayload, nullptr);
    EXPECT_FALSE(e.isBonus);
  });
  storage->SetScoreCurrentCache(900);
  storage->SetScoreCurrentMemory(900);
  StartFloor();
  Finish(ResultType::Lost);
  EXPECT_EQ(shown, (std::vector<std::int64_t>{0, 900}));
  board->myBus->RemoveAllListeners(static_cast<const void*>(&shown));
}

TEST(EndGameResultOrlunTest, AllCardsSentIsAWinAndCardQueriesAreNotSupported) {
  // Without an explicit result the cards decide: 52 of 52 sent is Won4K, 51 of 52 is Lost. A
  // result passed in is kept, and a draw counts as neither win nor loss.
  EXPECT_EQ(EndGameResultOrlun(52, 52, 10, 3).GetResult(), ResultType::Won4K);
  EXPECT_EQ(EndGameResultOrlun(51, 52, 10, 3).GetResult(), ResultType::Lost);
  const EndGameResultOrlun draw(10, 52, 0, 1, ResultType::Draw);
  EXPECT_FALSE(draw.IsAnyWin());
  EXPECT_FALSE(draw.IsAnyLose());
  EXPECT_TRUE(EndGameResultOrlun(0, 52, 0, 1, ResultType::LosePower).IsAnyLose());
  EXPECT_THROW(draw.GetLocalUserCardsSent(), NotImplementedException);
}

// Uses the plain base fixture, because the module has to create the store and the manager itself.
TEST_F(OrlunTest, TheTournamentModuleMakesTheManagerAndTheRunStoreAtStartAndDropsThemAtClose) {
  UserManagerQFModule users;
  // The user module starts first, since the manager takes its local player from the user manager,
  // and it is closed last for the same reason.
  users.AtStartApp();
  OrlunTournamentManagerQFModule module;
  bool loaded = false;
  // Set before the start, as the module reports through it during AtStartApp and the flag is
  // checked right after.
  module.OnReady = [&loaded](bool success) { loaded = success; };
  module.AtStartApp();
  EXPECT_TRUE(loaded);
  OrlunTournamentManager* manager = module.GetOrlunTournamentManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(AnnouncedProvider<BaseTournamentManager>(), manager);
  EXPECT_EQ(AnnouncedProvider<PlayerStorageOrlunBase>(), module.GetPlayerStorageOrlunCacheAndDXL());
  EXPECT_EQ(manager->storage, module.GetPlayerStorageOrlunCacheAndDXL());
  EXPECT_EQ(manager->localPlayer, UserPlayerOf(UserManager::Instance()));
  EXPECT_NE(manager->modelAsOrlun(), nullptr);
  // Closing has to withdraw both announcements, or a later listener would be handed a pointer to a
  // destroyed object.
  module.AtCloseApp();
  EXPECT_EQ(AnnouncedProvider<BaseTournamentManager>(), nullptr);
  EXPECT_EQ(AnnouncedProvider<PlayerStorageOrlunBase>(), nullptr);
  users.AtCloseApp();
  EXPECT_FALSE(UserManager::HasInstance());
}

}  // namespace
}  // namespace Quenfold::OrlunTest
