/*
 * Plays Orlun rounds on a test board and checks how sent cards become points and how a finish
 * becomes the closing messages. A test builds the board, announces the fake storage that the
 * scorer and the end-of-round manager work on, and then sends aces or publishes a finish. Points
 * show up in the fake's plain fields and in the recorded score steps. The closing messages are
 * recorded with their game time, so their order and delays can be compared with the moment of the
 * finish.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basement/basement_channel.h"
#include "basement/basement_qf_module.h"
#include "basement/power/basement_power_manager.h"
#include "basement/storage/basement_player_storage.h"
#include "board/model/board_v2_channel.h"
#include "board/undo/move_history_channel.h"
#include "orlun/board/orlun_end_game_manager_board_v2.h"
#include "orlun/board/player_score_orlun.h"
#include "orlun/run/end_game_result_orlun.h"
#include "orlun/score/orlun_score_qf_module.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"
#include "round/board/aids/aids_fixture.h"
#include "round/game_channel.h"
#include "round/score/player_score_bonus_cards_board_v2.h"

namespace Quenfold::AidsTest {
namespace {

using Source = MovePayload::Source;
using BoardV2::Score::PlayerScoreOrlun;

// Replaces the stored values with plain fields, so a test can set a starting state and read the
// result directly. The constructor withdraws the announcement because a sticky one would reach a
// board that is meant to have no storage yet.
class FakeOrlunStorage : public PlayerStorageOrlunCacheAndDXL {
 public:
  // The test announces the storage when it wants to.
  FakeOrlunStorage() { EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(); }
  std::int64_t ScoreCurrentMemory() override { return memory; }
  void SetScoreCurrentMemory(std::int64_t value) override { memory = value; }
  std::int64_t ScoreCurrentCache() override { return cache; }
  void SetScoreCurrentCache(std::int64_t value) override { cache = value; }
  std::int64_t ScoreLifetimeSumCache() override { return lifetime; }
  void SetScoreLifetimeSumCache(std::int64_t value) override { lifetime = value; }
  int RoundCurrent() override { return floor; }
  void SetRoundCurrent(int value) override { floor = value; }
  int ScoreMultiplier() override { return multiplier; }
  void SetScoreMultiplier(int value) override { multiplier = value; }
  std::int64_t ScoreThisRound() override { return thisRound; }
  void SetScoreThisRound(std::int64_t value) override { thisRound = value; }

  // The running score lives in memory while a round is played; cache holds the score that is
  // carried from round to round.
  std::int64_t memory = 0;
  std::int64_t cache = 0;
  std::int64_t lifetime = 0;
  std::int64_t thisRound = 0;
  int floor = 4;
  // With a multiplier of 1 a card earns just the base score, which is 10 unless a test overwrites
  // it.
  int multiplier = 1;
};

// Active from the start, so a test enters the basement by installing this fake through
// EnterBasement, without setting a flag.
class FakeBasementStorage : public BasementPlayerStorage {
 public:
  bool IsActive() const override { return active; }
  bool active = true;
};

class FakePowerManager : public BasementPowerManager {
 public:
  void ConsumeLightCard(BoardV2::LightCard&) override {}
  // The battery charges only for a win: with charges set, a LosePower result or a null result
  // still answers false.
  bool CanChargeBattery(const IEndGameResult* result) override { return charges && result && result->IsAnyWin(); }
  bool charges = false;
};

// The closing messages of the master bus with the game time they came at.
struct Closing {
  std::string name;
  float time;
  // Empty for StopGame, which is recorded without a result, and for a message whose result is
  // null.
  std::optional<ResultType> result;
};

class OrlunRoundTest : public AidsTest {
 protected:
  OrlunRoundTest() {
    modules.Add(&scoreModule);
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<GameChannel::BeforeStopGame>(this, [this](GameChannel::BeforeStopGame& e) { Record("BeforeStopGame", e.gameResult.get()); });
    bus.AddListener<GameChannel::StopGame>(this, [this](GameChannel::StopGame&) { Record("StopGame", nullptr); });
    bus.AddListener<GameChannel::TheGameHasFinished>(this, [this](GameChannel::TheGameHasFinished& e) {
      Record("TheGameHasFinished", e.gameResult.get());
    });
  }
  ~OrlunRoundTest() override {
    // The announcement names this test's storage, which goes with it.
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>();
    // The basement fakes are members of this fixture, so the global pointers to them have to be
    // cleared before the members are destroyed.
    BasementPlayerStorage::SetInstance(nullptr);
    BasementPowerManager::SetInstance(nullptr);
  }

  void Record(std::string name, const IEndGameResult* result) {
    closing.push_back({std::move(name), Now(), result ? std::optional(result->GetResult()) : std::nullopt});
  }

  // The Orlun game's board: the cards that wait to score, the scorer and the end-of-round manager.
  SolitaireBoardModel& OrlunBoard(bool announceStorage = true) {
    SolitaireBoardModel& board = MakeAidedBoard(1, {.hintManager = false, .magic = false});
    board.managers->AddComponent<BoardV2::PlayerScoreBonusCardsBoardV2>(&board);
    board.managers->AddComponent<PlayerScoreOrlun>(&board);
    board.managers->AddComponent<BoardV2::OrlunEndGameManagerBoardV2>(&board);
    if (announceStorage) AnnounceStorage();
    // Stores the size of each score step instead of the total, so a test can tell two cards of 30
    // from a single step of 60.
    board.myBus->AddListener<BoardV2Channel::ScoreUpdateEvent>(this, [this](BoardV2Channel::ScoreUpdateEvent& e) {
      gains.push_back(e.score - e.oldScore);
    });
    return board;
  }
  void AnnounceStorage() {
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(&storage));
  }
  void EnterBasement() {
    // Adds the module as well as both fakes, since a disabled module turns the basement off even
    // while its storage is active.
    modules.Add(&basementModule);
    BasementPlayerStorage::SetInstance(&basement);
    BasementPowerManager::SetInstance(&power);
  }
  void BoardReady(SolitaireBoardModel& board) {
    // Tests that expect the saved score to be carried into the running score publish this before
    // they send a card.
    EventBus::Instance().Publish(BoardV2Channel::BoardReadyAfterInitPlayer(&board));
  }
  // Every card of the board off its piles but the given suit's ace, face up on the first tableau.
  static CardPtr AceToSend(SolitaireBoardModel& board, Suit suit) {
    // Clearing also empties the foundations, so each ace meets an empty pile, whatever was sent
    // before it.
    ClearBoard(board);
    // The tableau is chosen by the numeric value of the suit.
    Place(board, suit, Value::Ace, Tableau(board, static_cast<int>(suit)), Card::Face::Up);
    // Has to follow the placement, because the cards still waiting to score are worked out from
    // the board as it is now.
    Get<BoardV2::PlayerScoreBonusCardsBoardV2>(board)->CalculateMissingCards();
    return FindCard(board, suit, Value::Ace);
  }
  static bool Send(SolitaireBoardModel& board, const CardPtr& card, Source source = Source::PlayerInput) {
    MovePayload* tap = MovePayload::CardTap(card);
    // Overrides the source of an ordinary tap, so the same move can pass as one made by a hint, a
    // magnet or the history replay.
    tap->moveCardSource = source;
    return board.ProcessMovePayload(*tap);
  }
  void Finish(SolitaireBoardModel& board, std::optional<ResultType> custom = std::nullopt, bool stuck = true) {
    // Taken before the publish, because a lost round sends BeforeStopGame right away and its
    // offset is measured from here.
    finishedAt = Now();
    // The two flags are opposites. Without a custom result the manager works out the outcome
    // itself.
    BoardChannel::UserFinishedGame finished(board.player, !stuck, stuck, custom);
    board.myBus->Publish(finished);
  }
  // Seconds after the finish at which the named message came; -1 when it did not.
  float At(const std::string& name) const {
    for (const Closing& c : closing) {
      // The first match is returned, so a message that came twice goes unnoticed here; the
      // comparisons of Names catch that.
      if (c.name == name) return c.time - finishedAt;
    }
    return -1.0f;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Closing& c : closing) names.push_back(c.name);
    return names;
  }

  OrlunScoreQFModule scoreModule;
  BasementQFModule basementModule;
  FakeOrlunStorage storage;
  FakeBasementStorage basement;
  FakePowerManager power;
  std::vector<Closing> closing;
  std::vector<std::int64_t> gains;
  float finishedAt = 0.0f;
};

// About 0.033 seconds. This leaves room for a message that lands on a slightly later step, yet
// still separates delays that are 0.05 apart, such as 1.5 and 1.55.
constexpr float kTolerance = 2.0f / 60.0f;

TEST_F(OrlunRoundTest, EveryNewFoundationCardEarnsTheBaseScoreTimesTheMultiplier) {
  storage.multiplier = 3;
  storage.cache = 500;
  SolitaireBoardModel& board = OrlunBoard();
  BoardReady(board);
  StartRound(board);
  // The running score starts from the cache, not from zero.
  EXPECT_EQ(storage.memory, 500);
  ASSERT_TRUE(Send(board, AceToSend(board, Suit::Heart)));
  // The sends from Controller and Hint are not asserted, and they add nothing. The heart and the
  // diamond earn 10 × 3 each, so 500 becomes 560 and the round counts 60.
  Send(board, AceToSend(board, Suit::Spade), Source::Controller);
  Send(board, AceToSend(board, Suit::Club), Source::Hint);
  ASSERT_TRUE(Send(board, AceToSend(board, Suit::Diamond), Source::Magnet));
  Step();
  EXPECT_EQ(storage.memory, 560);
  EXPECT_EQ(storage.thisRound, 60);
  EXPECT_EQ(Get<PlayerScoreOrlun>(board)->GetScore(), 560);
  EXPECT_EQ(gains, (std::vector<std::int64_t>{30, 30}));
  // The cache takes the score only when the round has finished.
  EXPECT_EQ(storage.cache, 500);
  // A null result is enough here: the running score is copied to the cache by the message itself.
  EventBus::Instance().Publish(GameChannel::TheGameHasFinished(nullptr));
  EXPECT_EQ(storage.cache, 560);
}

// The points of a card are the product of two remote numbers: past the 32-bit range they still
// count in full, and a score that would pass the 64-bit range stops at its top, logged.
TEST_F(OrlunRoundTest, PointsPastThirtyTwoBitsCountInFullAndTheScoreStopsAtItsTop) {
  constexpr std::int64_t kTop = std::numeric_limits<std::int64_t>::max();
  scoreModule.fundation_base_score.OverwriteValue("5000");
  // 5000 × 1,000,000 is 5,000,000,000, above the largest unsigned 32-bit value of 4,294,967,295,
  // so a 32-bit product would show up as a wrong score.
  storage.multiplier = 1'000'000;
  SolitaireBoardModel& board = OrlunBoard();
  BoardReady(board);
  StartRound(board);
  ASSERT_TRUE(Send(board, AceToSend(board, Suit::Heart)));
  EXPECT_EQ(storage.memory, 5'000'000'000);
  EXPECT_EQ(storage.thisRound, 5'000'000'000);
  EXPECT_FALSE(logs.Contains(platform::LogLevel::Error, "out of range"));

  // Leaves room for 10 more points, far fewer than the next card earns. The total stops at the
  // top, while the count of this round still takes the full 5,000,000,000.
  storage.memory = kTop - 10;
  ASSERT_TRUE(Send(board, AceToSend(board, Suit::Spade)));
  EXPECT_EQ(storage.memory, kTop);
  EXPECT_EQ(storage.thisRound, 10'000'000'000);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Orlun score is out of range"));
  Step();
  // The second step is 10, the part that fitted. It also shows that the old score is read from the
  // storage, since the test had overwritten it in between.
  EXPECT_EQ(gains, (std::vector<std::int64_t>{5'000'000'000, 10}));
}

TEST_F(OrlunRoundTest, TheReplayOfASavedRoundScoresAgainOnTopOfTheCacheAndCountsThisRoundAfresh) {
  storage.cache = 200;
  storage.thisRound = 70;
  SolitaireBoardModel& board = OrlunBoard();
  BoardReady(board);
  // The replay earns the points of the saved moves again, so the stored 70 has to go first or
  // those moves would count twice.
  EventBus::Instance().Publish(MoveHistoryChannel::MoveFromHistoryStarted());
  EXPECT_EQ(storage.thisRound, 0);
  ASSERT_TRUE(Send(board, AceToSend(board, Suit::Heart), Source::MoveHistoryDealer));
  // 200 from the cache plus 10 for the replayed ace.
  EXPECT_EQ(storage.memory, 210);
  EXPECT_EQ(storage.thisRound, 10);
}

TEST_F(OrlunRoundTest, InTheBasementTheRoundPlaysOnTheBasementsScoreAndMultiplier) {
  EnterBasement();
  basement.score = 1000;
  basement.multiplier = 5;
  storage.cache = 300;
  storage.multiplier = 2;
  SolitaireBoardModel& board = OrlunBoard();
  BoardReady(board);
  StartRound(board);
  ASSERT_TRUE(Send(board, AceToSend(board, Suit::Heart)));
  // The running score still sits in the Orlun storage, but it starts from the basement's 1000 and
  // grows by 10 × 5.
  EXPECT_EQ(storage.memory, 1050);
  EventBus::Instance().Publish(GameChannel::TheGameHasFinished(nullptr));
  // The finish writes the score back to where it came from, which leaves the ordinary cache at
  // 300.
  EXPECT_EQ(basement.score, 1050);
  EXPECT_EQ(storage.cache, 300);
  // A disabled basement module is no basement.
  basementModule.enabled.OverwriteValue("false");
  // The module is asked at the time of the call, so switching it off takes effect on a scorer that
  // already exists.
  EXPECT_EQ(Get<PlayerScoreOrlun>(board)->GetMultiplier(), 2);
}

TEST_F(OrlunRoundTest, TheOldScoringVersionAddsTheRunningScoreToTheLifetimeSumOnce) {
  struct Case {
    std::optional<int> stored;
    std::int64_t lifetimeAfter;
  };
  // A missing version is treated like version 1: the running 50 joins the sum of 100. Version 2 is
  // already converted and leaves the sum alone.
  const Case cases[] = {{std::nullopt, 150}, {1, 150}, {2, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? *c.stored : 0);
    // Every case leaves version 2 behind, so without these resets the next one would start out
    // converted.
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    // Has to be stored before the board is built, because the announcement made in OrlunBoard sets
    // off the conversion.
    if (c.stored) QFPlayerPrefs::SetPref(PlayerScoreOrlun::scoringVersionPPKey, *c.stored);
    storage.memory = 50;
    storage.lifetime = 100;
    SolitaireBoardModel& board = OrlunBoard();
    EXPECT_EQ(storage.lifetime, c.lifetimeAfter);
    EXPECT_EQ(QFPlayerPrefs::GetPref(PlayerScoreOrlun::scoringVersionPPKey, 0), 2);
    // A second announcement finds the version converted.
    AnnounceStorage();
    EXPECT_EQ(storage.lifetime, c.lifetimeAfter);
    board.Release();
  }
}

TEST_F(OrlunRoundTest, ALostRoundClosesAtOnceAndStopsOneAndAHalfSecondsLater) {
  SolitaireBoardModel& board = OrlunBoard();
  StartRound(board);
  Finish(board);
  RunUntil(Now() + 2.0f);
  ASSERT_EQ(Names(), (std::vector<std::string>{"BeforeStopGame", "StopGame", "TheGameHasFinished"}));
  EXPECT_NEAR(At("BeforeStopGame"), 0.0f, kTolerance);
  EXPECT_NEAR(At("StopGame"), 1.5f, kTolerance);
  // Exact equality holds because both messages are recorded at the same game time.
  EXPECT_EQ(At("TheGameHasFinished"), At("StopGame"));
  EXPECT_EQ(closing.back().result, ResultType::Lost);
}

// A board whose last cards are still flying until two seconds into the game.
class FlyingCardsEndGameManager : public BoardV2::OrlunEndGameManagerBoardV2 {
 public:
  using BoardV2::OrlunEndGameManagerBoardV2::OrlunEndGameManagerBoardV2;
  // Replaces the real animation time with a fixed landing moment. Once that has passed the answer
  // stays at zero instead of turning negative.
  float RunningAnimationsTimeLeft() const override {
    return std::max(0.0f, landsAt - platform::Engine::Current().GetTime().TimeSinceStart());
  }
  // Compared with the engine's time since start, so it has to be set from the same clock, not as a
  // duration.
  float landsAt = 0.0f;
};

TEST_F(OrlunRoundTest, AWonRoundWaitsASecondAndThenForTheCardsStillFlying) {
  // Built by hand because OrlunBoard would add the ordinary manager, and the round would then have
  // two of them.
  SolitaireBoardModel& board = MakeAidedBoard(1, {.hintManager = false, .magic = false});
  board.managers->AddComponent<BoardV2::PlayerScoreBonusCardsBoardV2>(&board);
  board.managers->AddComponent<PlayerScoreOrlun>(&board);
  // The managers take ownership; the pointer is kept just to set the landing time later.
  auto* manager = static_cast<FlyingCardsEndGameManager*>(
      board.managers->AddComponent(std::make_unique<FlyingCardsEndGameManager>(&board)));
  AnnounceStorage();
  StartRound(board);
  manager->landsAt = Now() + 1.8f;
  Finish(board, ResultType::Won, false);
  RunUntil(Now() + 4.0f);
  // After the first second 0.8 seconds of flight remain, so the round closes at 1.8. Adding the
  // full flight time to the delay would give 2.8.
  EXPECT_NEAR(At("BeforeStopGame"), 1.8f, kTolerance);
  EXPECT_NEAR(At("StopGame") - At("BeforeStopGame"), 1.5f, kTolerance);
  EXPECT_EQ(closing.front().result, ResultType::Won);
}

TEST_F(OrlunRoundTest, AWonRoundWithNothingLeftToAnimateClosesASecondAfterTheFinish) {
  SolitaireBoardModel& board = OrlunBoard();
  StartRound(board);
  Finish(board, ResultType::Won, false);
  RunUntil(Now() + 3.0f);
  ASSERT_EQ(Names(), (std::vector<std::string>{"BeforeStopGame", "StopGame", "TheGameHasFinished"}));
  EXPECT_NEAR(At("BeforeStopGame"), 1.0f, kTolerance);
  // One second of win delay plus the 1.5 seconds that also follow a loss.
  EXPECT_NEAR(At("StopGame"), 2.5f, kTolerance);
}

TEST_F(OrlunRoundTest, TheBaseManagerBuildsNoResultAndClosesNothing) {
  SolitaireBoardModel& board = MakeAidedBoard(1, {.hintManager = false, .magic = false});
  auto* manager = board.managers->AddComponent<BoardV2::EndGameManagerBoardV2>(&board);
  StartRound(board);
  Finish(board);
  RunUntil(Now() + 2.0f);
  // With no result to report, the base class sends none of the three messages and does not count
  // as finished.
  EXPECT_TRUE(closing.empty());
  EXPECT_TRUE(logs.Contains("not implemented"));
  EXPECT_FALSE(manager->Finished());
}

TEST_F(OrlunRoundTest, TheRoundClosesOnceWhateverElseReportsItsEnd) {
  SolitaireBoardModel& board = OrlunBoard();
  StartRound(board);
  Finish(board, ResultType::Won, false);
  Step(10);
  // Inside the win delay: the new-deal request and a second finish.
  EventBus::Instance().Publish(GameChannel::NewGameSinglePlayerPressed());
  // Carries a different result from the first finish, so the final check shows which of the two
  // was used.
  Finish(board, ResultType::LosePower);
  // Long enough for a second closing to show up in Names, had one been started.
  RunUntil(Now() + 4.0f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"BeforeStopGame", "StopGame", "TheGameHasFinished"}));
  EXPECT_EQ(closing.back().result, ResultType::Won);
}

TEST_F(OrlunRoundTest, ANewDealRequestEndsTheRoundAsAStuckFinish) {
  SolitaireBoardModel& board = OrlunBoard();
  StartRound(board);
  // Set by hand because this test ends the round without Finish, and At measures from this value.
  finishedAt = Now();
  EventBus::Instance().Publish(GameChannel::NewGameSinglePlayerPressed(true));
  RunUntil(Now() + 2.0f);
  ASSERT_EQ(closing.size(), 3u);
  EXPECT_EQ(closing.front().result, ResultType::Lost);
  EXPECT_NEAR(At("BeforeStopGame"), 0.0f, kTolerance);
}

TEST_F(OrlunRoundTest, TheResultCarriesTheFloorTheScoreAndAWinWhenEveryCardWasSent) {
  storage.floor = 9;
  storage.cache = 120;
  SolitaireBoardModel& board = OrlunBoard();
  BoardReady(board);
  auto* manager = Get<BoardV2::OrlunEndGameManagerBoardV2>(board);
  // With no result passed in, the outcome depends on the cards sent: short of 52 it is Lost, and
  // at 52 it becomes Won4K.
  std::shared_ptr<EndGameResultOrlun> lost = manager->GetOrlunGameResult(std::nullopt);
  EXPECT_EQ(lost->result, ResultType::Lost);
  EXPECT_EQ(lost->level, 9);
  EXPECT_EQ(lost->GetLocalUserScore(), 120);
  EXPECT_TRUE(lost->IsAnyLose());
  EXPECT_THROW(lost->GetLocalUserCardsSent(), Exception);
  Get<BoardV2::PlayerGameDataBoardV2>(board)->CardsSent = 52;
  EXPECT_EQ(manager->GetOrlunGameResult(std::nullopt)->result, ResultType::Won4K);
  // The manager already exists, so this shows that it looks for the basement on each call. The
  // level then comes from the basement's round, 3, instead of the floor, 9.
  EnterBasement();
  basement.round = 3;
  // A result passed in takes precedence: all 52 cards are still marked as sent, yet this is a
  // loss.
  std::shared_ptr<EndGameResultOrlun> power = manager->GetOrlunGameResult(ResultType::LosePower);
  EXPECT_EQ(power->level, 3);
  EXPECT_TRUE(power->IsAnyLose());
  EXPECT_FALSE(power->IsAnyWin());
}

TEST_F(OrlunRoundTest, InTheBasementTheStopWaitsForTheBatteryAnswer) {
  struct Case {
    const char* name;
    bool charges;
    std::optional<ResultType> result;
    float stopAfterBeforeStop;
  };
  // A charging battery holds the stop back by one more second, 2.55 against 1.55. In the last case
  // charges is set, but the fake refuses because LosePower is not a win.
  const Case cases[] = {
      {"battery charged", true, ResultType::Won, 2.55f},
      {"full power", false, ResultType::Won, 1.55f},
      {"power lost", true, ResultType::LosePower, 1.55f},
  };
  EnterBasement();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // At returns the first match, so messages left from the previous case would be measured
    // instead of the new ones.
    closing.clear();
    power.charges = c.charges;
    SolitaireBoardModel& board = OrlunBoard();
    // The game screen asks about the battery while it handles BeforeStopGame.
    EventBus::Instance().AddListener<GameChannel::BeforeStopGame>(&board, [](GameChannel::BeforeStopGame& e) {
      // Published from inside the handler, so the answer is known before the manager settles how
      // long to wait with StopGame.
      EventBus::Instance().Publish(BasementChannel::RestorePlayerPower(nullptr, e.gameResult));
    });
    StartRound(board);
    Finish(board, c.result, !c.result || *c.result != ResultType::Won);
    RunUntil(Now() + 6.0f);
    // Left in place, this listener would ask about the battery a second time in the next case.
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(&board));
    ASSERT_EQ(Names(), (std::vector<std::string>{"BeforeStopGame", "StopGame", "TheGameHasFinished"}));
    EXPECT_NEAR(At("StopGame") - At("BeforeStopGame"), c.stopAfterBeforeStop, kTolerance);
    EXPECT_EQ(closing.front().result, c.result);
    EXPECT_EQ(closing.back().result, c.result);
    board.Release();
  }
}

TEST_F(OrlunRoundTest, AFinishBeforeTheStorageWasAnnouncedClosesNothingAndIsLogged) {
  SolitaireBoardModel& board = OrlunBoard(false);
  StartRound(board);
  Finish(board);
  RunUntil(Now() + 2.0f);
  // The finish fails with a log entry and does not mark the round as closed, which is what lets
  // the second finish below go through.
  EXPECT_TRUE(closing.empty());
  EXPECT_TRUE(logs.Contains(BoardV2::OrlunEndGameManagerBoardV2::kNoStorageMessage));
  // A later finish, with the storage known, still closes the round.
  AnnounceStorage();
  Finish(board);
  RunUntil(Now() + 2.0f);
  EXPECT_EQ(closing.size(), 3u);
}

}  // namespace
}  // namespace Quenfold::AidsTest
