/*
 * Covers the tournament leaderboard: the score multiplier and its copy in the cloud document, the
 * reward table, the result text, and the weekly board against a local service. Rounds and
 * tournaments reach the code under test as bus events, and the managers it depends on are
 * announced as sticky events. The score object sums won rounds and moves the multiplier; the board
 * then credits the tournament's score or the lost multiplier once the last round is counted. The
 * fixtures announce and withdraw their own providers, so the order of set up and destruction
 * matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "core/bus/application_channel.h"
#include "core/bus/debug_channel.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/storage/qf_player_prefs.h"
#include "leaderboards/debug/debug_tournament_leaderboard.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/leaderboard_tournament_score.h"
#include "leaderboards/manager/leaderboard_manager_tournament.h"
#include "leaderboards/manager/leaderboard_tournament_rewards_qf_module.h"
#include "leaderboards/manager/leaderboard_types_managers.h"
#include "navigation/quit_screen_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "support/net/leaderboard_service.h"
#include "support/net/net_fixture.h"
#include "support/test_module_manager.h"
#include "tournaments/navigation_channel_tournament.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold {
namespace {

using qftest::LeaderboardService;
using Types = LeaderboardTypes::Types;

class Tournament : public ITournament {
 public:
  ShuffleModel GetCurrentShuffle() const override { return {}; }
  int GetRoundNumber() const override { return round; }
  TournamentType GetTournamentType() const override { return type; }
  int round = 1;
  TournamentType type = TournamentType::Normal;
};

// Adds nothing to its base; the tests write its tournamentStarted and tournamentModel fields.
class Manager : public BaseTournamentManager {};

// Win and loss are derived from the type through IsWin and IsLose, so the flags cannot contradict
// GetResult.
class TournamentResult : public IEndGameResult {
 public:
  TournamentResult(ResultType type, std::int64_t score) : type(type), score(score) {}
  ResultType GetResult() const override { return type; }
  std::int64_t GetLocalUserScore() const override { return score; }
  std::int32_t GetLocalUserCardsSent() const override { return 0; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  bool IsAnyWin() const override { return IsWin(type); }
  bool IsAnyLose() const override { return IsLose(type); }
  ResultType type;
  std::int64_t score;
};

// Wraps custom as the custom_data of one game inside a data object. The game_id equals the id
// passed to DXLDocument, so projectFields() leads to this entry and Custom() below can read and
// change it.
std::unique_ptr<DXLDocument> TournamentDocumentWith(Json custom, const char* id = "doc-42") {
  Json game = Json::object({{"game_id", "SDR1"}, {"custom_data", std::move(custom)}});
  Json data = Json::object({{"globals", Json::object({{"device_id", "device-1"}})},
                            {"games", Json::array({game})},
                            {"now", 1700000000},
                            {"new_user", false},
                            {"dxlId", id}});
  return std::make_unique<DXLDocument>(Json::object({{"data", data}}), "SDR1");
}

// Custom data lands in the document at once; every change is noted.
class TournamentCloud : public DXLManager {
 public:
  TournamentCloud() {
    EventBus::Instance().AddListener<DxlEventChannel::CustomDataUpdated>(this, [this](DxlEventChannel::CustomDataUpdated& e) {
      // Strings are noted without the quotes that dump() would add, so a change reads
      // score_mutiplier=8 and not score_mutiplier="8".
      updates.push_back(e.key + "=" + (e.data.is_string() ? e.data.get<std::string>() : e.data.dump()));
      if (currentDocument != nullptr) (*Custom())[e.key] = e.data;
    });
  }
  ~TournamentCloud() override { EventBus::Instance().RemoveAllListeners(this); }
  // Needs a current document. The pointer leads into that document, so it must not be kept across
  // a change of documents.
  Json* Custom() { return &(*currentDocument->projectFields())["custom_data"]; }
  std::vector<std::string> updates;
};

// A leaderboard that only keeps unsent points, for the credit of a lost multiplier.
class PointsOnly : public LeaderboardBase {};

// Publishes the end of the tournament's current round, with round number and tournament taken from
// the same object; it does not move on to the next round.
void EndRound(Tournament& tournament, ResultType type, std::int64_t score) {
  EventBus::Instance().Publish(
      NavigationChannelTournament::TournamentRoundEnd(std::make_shared<TournamentResult>(type, score), tournament.round, &tournament));
}

class TournamentScoreTest : public StorageTest {
 protected:
  TournamentScoreTest() {
    modules.Add(&module);
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&manager));
    // The document is in place before the cloud is announced, so whoever meets the sticky event
    // finds a current document.
    Use(Json::object());
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&cloud));
  }
  ~TournamentScoreTest() override {
    // The score goes first, while the manager and the cloud it works with still exist; then the
    // sticky events that point at those members are withdrawn.
    score.reset();
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DXLManager>>();
  }
  void Use(Json custom) {
    // Assigning frees the former document, so the cloud's raw pointer has to be renewed right
    // after.
    document = TournamentDocumentWith(std::move(custom));
    cloud.currentDocument = document.get();
  }
  // A start of the process: a new score meets the announced document.
  LeaderboardTournamentScore& Start() {
    // Destroys the old score before making the new one, so that two scores do not react to the
    // same events.
    score.reset();
    score = std::make_unique<LeaderboardTournamentScore>(&module);
    return *score;
  }
  std::string Custom(const char* key) { return cloud.Custom()->value(key, std::string("-")); }

  TestModuleManager modules;
  LeaderboardTournamentScoreQFModule module;
  Manager manager;
  Tournament tournament;
  TournamentCloud cloud;
  std::unique_ptr<DXLDocument> document;
  std::unique_ptr<LeaderboardTournamentScore> score;
};

TEST_F(TournamentScoreTest, WonRoundsSumTheirScoresTimesTheMultiplierOfTheirRound) {
  LeaderboardTournamentScore& s = Start();
  EXPECT_EQ(s.scoreMultiplier, 1);
  EventBus::Instance().Publish(TournamentChannel::TournamentStarted(TournamentType::Normal));
  for (std::int64_t points : {150, 200, 100}) {
    EndRound(tournament, ResultType::Won, points);
    ++tournament.round;
  }
  // Each win counts with the multiplier before its own step up: 150 * 1 + 200 * 2 + 100 * 3 = 850,
  // and three wins take 1 to 4.
  EXPECT_EQ(s.GetTournamentScore(), 850);
  EXPECT_EQ(s.GetScoreMultiplier(), 4);
  EXPECT_EQ(Custom(LeaderboardTournamentScore::kScoreMultiplierKey), "4");
  EXPECT_EQ(Custom(LeaderboardTournamentScore::kLastScoreMultiplierKey), "0");
  // The next tournament starts from 0 with the multiplier it earned; a practice start clears it too.
  EventBus::Instance().Publish(TournamentChannel::TournamentStarted(TournamentType::Practice));
  EXPECT_EQ(s.GetTournamentScore(), 0);
  EXPECT_EQ(s.GetScoreMultiplier(), 4);
}

TEST_F(TournamentScoreTest, EachRoundOutcomeMovesTheMultiplierItsWay) {
  enum class End { Round, QuitInTree, QuitInRound };
  struct Case {
    const char* name;
    End end;
    ResultType result;
    bool practice;
    std::int64_t score;
    int multiplier;
    int latest;
    bool mirrored;
  };
  // Each case starts from multiplier 7 and last multiplier 2, and a round brings 10 points. A win
  // scores 10 * 7 = 70 and moves 7 to 8; a loss moves 7 into the last multiplier and falls back to
  // 1; a draw scores 70 but leaves both as they are.
  const std::vector<Case> cases = {
      {"a win", End::Round, ResultType::Won4K, false, 70, 8, 2, true},
      {"a loss", End::Round, ResultType::Lost, false, 0, 1, 7, true},
      {"a forfeit", End::Round, ResultType::Forfeit, false, 0, 1, 7, true},
      {"a draw", End::Round, ResultType::Draw, false, 70, 7, 2, false},
      {"a practice loss", End::Round, ResultType::Lost, true, 0, 7, 2, false},
      {"a result that is no outcome", End::Round, ResultType::LosePower, false, 0, 7, 2, false},
      {"a quit from the bracket", End::QuitInTree, ResultType::Lost, false, 0, 1, 7, true},
      {"a quit during a round waits for its end", End::QuitInRound, ResultType::Lost, false, 0, 7, 2, false},
  };
  LeaderboardTournamentScore& s = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fields are written directly so that a case does not inherit the result of the one
    // before.
    s.scoreMultiplier = 7;
    s.latestScoreMultiplier = 2;
    s.tournamentScore = 0;
    cloud.updates.clear();
    tournament.type = c.practice ? TournamentType::Practice : TournamentType::Normal;
    if (c.end == End::Round) {
      EndRound(tournament, c.result, 10);
    } else {
      EventBus::Instance().Publish(QuitScreenChannel::Quit(TournamentType::Normal, 1, c.end == End::QuitInTree));
    }
    EXPECT_EQ(s.tournamentScore, c.score);
    EXPECT_EQ(s.scoreMultiplier, c.multiplier);
    EXPECT_EQ(s.latestScoreMultiplier, c.latest);
    // The spelling of these keys is the one in the stored data. The comparison also fixes the
    // order, the multiplier first and the last one second, and that an unchanged multiplier writes
    // nothing.
    const std::vector<std::string> mirrored = {"score_mutiplier=" + std::to_string(c.multiplier),
                                               "last_score_mutiplier=" + std::to_string(c.latest)};
    EXPECT_EQ(cloud.updates, c.mirrored ? mirrored : std::vector<std::string>{});
  }
  // LosePower changes nothing in the score, but it is logged as an exception.
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Exception, LeaderboardTournamentScore::kUnknownResult));
}

TEST_F(TournamentScoreTest, AnAppLeftDuringATournamentLosesItsMultiplierAtTheNextStartOnce) {
  PointsOnly board;
  LeaderboardTypesManagerTournament kinds;
  // The board is announced before the score starts, so the score finds a place to credit the lost
  // multiplier.
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(&board));
  Use(Json{{"score_mutiplier", "7"}, {"last_score_mutiplier", "0"}});
  Start();
  manager.tournamentStarted = true;
  // Leaving and coming back changes nothing.
  EventBus::Instance().Publish(ApplicationChannel::ApplicationPaused());
  EventBus::Instance().Publish(ApplicationChannel::ApplicationResumed(20));
  EXPECT_FALSE(QFPlayerPrefs::HasKey(LeaderboardTournamentScore::kAppClosedDuringGameKey));
  // Leaving and never coming back.
  EventBus::Instance().Publish(ApplicationChannel::ApplicationPaused());
  EXPECT_EQ(QFPlayerPrefs::GetPref(LeaderboardTournamentScore::kAppClosedDuringGameKey, 0), 1);
  // The mark outlives the old score because it is kept in the player prefs. The new score finds it
  // and treats the tournament as lost: 7 moves to the last multiplier, 7 points go to the board,
  // the multiplier becomes 1 and the mark is removed.
  LeaderboardTournamentScore& restarted = Start();
  EXPECT_EQ(restarted.scoreMultiplier, 1);
  EXPECT_EQ(restarted.latestScoreMultiplier, 7);
  EXPECT_EQ(board.GetPointsToIncrement(Types::TOURNAMENT_WEEKLY), 7);
  EXPECT_FALSE(QFPlayerPrefs::HasKey(LeaderboardTournamentScore::kAppClosedDuringGameKey));
  // Mirrored at once, so another restart cannot bring the lost multiplier back or credit it again.
  EXPECT_EQ(Custom(LeaderboardTournamentScore::kScoreMultiplierKey), "1");
  EXPECT_EQ(Custom(LeaderboardTournamentScore::kLastScoreMultiplierKey), "7");
  // With the mark gone and 1 and 7 in the document, this start reads them back and credits nothing
  // more.
  LeaderboardTournamentScore& again = Start();
  EXPECT_EQ(again.scoreMultiplier, 1);
  EXPECT_EQ(again.latestScoreMultiplier, 7);
  EXPECT_EQ(board.GetPointsToIncrement(Types::TOURNAMENT_WEEKLY), 7);
  // The fixture's destructor does not withdraw this event, and the board is a local that dies with
  // the test, so it is done here.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<LeaderboardBase>>();
}

TEST_F(TournamentScoreTest, ANewIdentityReloadsWhileOtherDocumentsLoadOnlyAnUnloadedMultiplier) {
  Use(Json{{"score_mutiplier", "5"}, {"last_score_mutiplier", "0"}});
  LeaderboardTournamentScore& s = Start();
  EXPECT_EQ(s.scoreMultiplier, 5);
  auto other = TournamentDocumentWith(Json{{"score_mutiplier", "3"}, {"last_score_mutiplier", "6"}}, "doc-77");
  cloud.currentDocument = other.get();
  EventBus::Instance().Publish(DxlEventChannel::DocumentUpdate(&cloud, other.get(), true));
  // A multiplier of 5 is already loaded, so a document update, even from the server, does not
  // replace it with 3.
  EXPECT_EQ(s.scoreMultiplier, 5);
  // The new identity takes over 3 and 6 without a loss, and the mark is dropped. Had the mark been
  // acted on, the multiplier would be 1.
  QFPlayerPrefs::SetPref(LeaderboardTournamentScore::kAppClosedDuringGameKey, 1);
  EventBus::Instance().Publish(DxlEventChannel::NewIdentity(other.get(), &cloud));
  EXPECT_EQ(s.scoreMultiplier, 3);
  EXPECT_EQ(s.latestScoreMultiplier, 6);
  EXPECT_FALSE(QFPlayerPrefs::HasKey(LeaderboardTournamentScore::kAppClosedDuringGameKey));
  // Unloaded, only a document from the server loads it; a damaged value falls back to the base.
  s.scoreMultiplier = 0;
  // A multiplier of 0 stands for not loaded; the last argument, false, says that the document did
  // not come from the server.
  EventBus::Instance().Publish(DxlEventChannel::DocumentUpdate(&cloud, other.get(), false));
  EXPECT_EQ(s.scoreMultiplier, 0);
  (*cloud.Custom())["score_mutiplier"] = "x";
  EventBus::Instance().Publish(DxlEventChannel::DocumentUpdate(&cloud, other.get(), true));
  EXPECT_EQ(s.scoreMultiplier, 1);
}

TEST_F(TournamentScoreTest, TheRoundIsZeroWithoutAManagerAndOneBetweenTournaments) {
  EXPECT_EQ(Start().GetCurrentRound(), 1);
  manager.tournamentModel = &tournament;
  tournament.round = 2;
  EXPECT_EQ(score->GetCurrentRound(), 2);
  tournament.round = 0;
  EXPECT_EQ(score->GetCurrentRound(), 1);
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
  // Built after the manager's announcement was withdrawn, so it knows of no manager, and 0 tells
  // that apart from the 1 between tournaments.
  LeaderboardTournamentScore unknown(&module);
  EXPECT_EQ(unknown.GetCurrentRound(), 0);
}

TEST(LeaderboardTournamentRewardsTest, EachRankPaysItsRowAndAnUncoveredRankNothing) {
  LeaderboardTournamentRewardsQFModule rewards;
  struct Case {
    int rank;
    int amount;
    CurrencyName currency;
  };
  // The pairs 20 and 21, 5000 and 5001 sit on both sides of a row's edge. Rank 0 is covered by no
  // row and gives -1 and None, which a caller has to tell from a real amount.
  for (const Case& c : {Case{1, 10, CurrencyName::Magic}, Case{2, 100, CurrencyName::PiggyBank},
                        Case{20, 100, CurrencyName::PiggyBank}, Case{21, 80, CurrencyName::PiggyBank},
                        Case{5000, 15, CurrencyName::PiggyBank}, Case{5001, 10, CurrencyName::PiggyBank},
                        Case{0, -1, CurrencyName::None}}) {
    EXPECT_EQ(rewards.GetRewardAmountForRank(c.rank), c.amount) << c.rank;
    EXPECT_EQ(rewards.GetRewardCurrencyNameForRank(c.rank), c.currency) << c.rank;
  }
}

TEST(LeaderboardTournamentTextTest, TheResultTextNamesRankAndPointsOnlyWhenThePlayerHasThem) {
  LeaderboardManagerTournament manager;
  using R = std::vector<std::pair<std::string, std::string>>;
  // The arguments are points, rank, amount and currency. No points or no rank leads to the text
  // without a rank, so this one has neither among its replacements although the rank is 3.
  const LeaderboardResultText none = manager.GetLastResultText(0, 3, 10, CurrencyName::PiggyBank);
  EXPECT_EQ(none.key, "LEADERBOARD_LAST_RESULT_PIGGY_BANK_NO_RANK");
  EXPECT_EQ(none.replacements, (R{{"number", "10"}, {"currency", "DIAMONDS_TEXT_SINGULAR"}}));
  EXPECT_EQ(manager.GetLastResultText(500, 0, 10, CurrencyName::Magic).key, "LEADERBOARD_LAST_RESULT_NO_RANK_2");
  EXPECT_EQ(manager.GetLastResultText(1500, 2, 100, CurrencyName::PiggyBank).key, "LEADERBOARD_LAST_RESULT_PIGGY_BANK_2");
  const LeaderboardResultText won = manager.GetLastResultText(1500, 1, 10, CurrencyName::Magic);
  EXPECT_EQ(won.key, "LEADERBOARD_LAST_RESULT_2");
  EXPECT_EQ(won.replacements, (R{{"points", "1,500"}, {"rank", "1"}, {"number", "10"}, {"currency", "MAGIC_TEXT"}}));
}

// Against the local leaderboard service: tournaments ending and the weekly board's versions.
class TournamentBoardTest : public NetTest {
 protected:
  TournamentBoardTest() {
    UseApiBase(service.BaseUrl());
    document = TournamentDocumentWith(Json::object());
    cloud.currentDocument = document.get();
    modules.Add(&scoreModule);
    modules.Add(&rewardsModule);
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&cloud));
    EventBus::Instance().AddListener<LeaderboardChannel::LeaderboardReset>(
        this, [this](LeaderboardChannel::LeaderboardReset& e) { resets.push_back(e); });
  }
  ~TournamentBoardTest() override {
    // Takes down the board before the score module, and withdraws the cloud's sticky event before
    // the member it points at is gone.
    manager.reset();
    scoreModule.AtCloseApp();
    EventBus::Instance().RemoveAllListeners(this);
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DXLManager>>();
  }
  // The score and the board come up in either order.
  void Build(bool scoreFirst) {
    if (scoreFirst) scoreModule.AtStartApp();
    manager = DailyDXLLeaderboardManager::Create<LeaderboardManagerTournament>();
    if (!scoreFirst) scoreModule.AtStartApp();
    // The request count runs on over a whole test, so on a second Build the connection and the
    // idle check do the waiting.
    ASSERT_TRUE(PumpUntil([&] { return manager->connectionEstablished && service.RanksRequests() >= 1 && Idle(); }));
  }
  bool Idle() const { return manager->rankRequestInProgressTypes.empty() && !manager->dataRequestInProgress; }
  LeaderboardTournamentScore& Score() { return *scoreModule.ldbTournamentScore; }
  // Plays the rounds (each score a win, or -1 for a loss) and ends the tournament the way the
  // tournament manager does: its end first, then the last round's.
  void Play(const std::vector<std::int64_t>& rounds, bool quitFromTree = false) {
    tournament.round = 1;
    EventBus::Instance().Publish(TournamentChannel::TournamentStarted(tournament.type));
    for (std::size_t i = 0; i < rounds.size(); ++i) {
      const bool last = i + 1 == rounds.size();
      const bool won = rounds[i] >= 0;
      // A quit from the bracket has no round end: the tournament ends as lost and the quit event
      // follows, so the score in this last entry is not used.
      if (last && quitFromTree) {
        EventBus::Instance().Publish(TournamentChannel::TournamentEnded(false, true, &tournament));
        EventBus::Instance().Publish(QuitScreenChannel::Quit(tournament.type, tournament.round, true));
        break;
      }
      // A won last entry wins the tournament only in round 3, so a won tournament needs three
      // entries.
      if (last) EventBus::Instance().Publish(TournamentChannel::TournamentEnded(won && tournament.round == 3, false, &tournament));
      EndRound(tournament, won ? ResultType::Won : ResultType::Lost, won ? rounds[i] : 0);
      if (!last) ++tournament.round;
    }
  }
  // Waits until the board's decision (a frame after the end) and any request it made are done.
  void Settle(std::size_t requestsBefore, bool expectRequest) {
    // Idle() may hold before a request has even started, as the decision falls a frame after the
    // end. The steps below let that decision happen, and the second wait covers a request that it
    // started.
    ASSERT_TRUE(PumpUntil([&] { return (!expectRequest || service.RanksRequests() > requestsBefore) && Idle(); }));
    for (int i = 0; i < 2; ++i) Step();
    ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  }
  std::int64_t OnBoard() const { return service.Points(game, "tournament_weekly", "doc-42"); }

  LeaderboardService service;
  TestModuleManager modules;
  LeaderboardTournamentScoreQFModule scoreModule;
  LeaderboardTournamentRewardsQFModule rewardsModule;
  TournamentCloud cloud;
  std::unique_ptr<DXLDocument> document;
  LeaderboardTypesManagerTournament kinds;
  Tournament tournament;
  std::unique_ptr<LeaderboardManagerTournament> manager;
  std::string game = ConfigManager::ConfigMain().Leaderboard_game();
  std::vector<LeaderboardChannel::LeaderboardReset> resets;
};

TEST_F(TournamentBoardTest, AWonTournamentCreditsItsScoreAfterTheLastRoundCountedInEitherOrder) {
  for (bool scoreFirst : {true, false}) {
    SCOPED_TRACE(scoreFirst ? "score first" : "board first");
    *cloud.Custom() = Json::object();
    Build(scoreFirst);
    const std::int64_t before = std::max<std::int64_t>(0, OnBoard());
    std::size_t requests = service.RanksRequests();
    Play({150, 200, 100});
    Settle(requests, true);
    // 150 * 1 + 200 * 2 + 100 * 3 = 850. A board that credited the score at the tournament's end,
    // which is published before the last round's, would add just 550.
    EXPECT_EQ(OnBoard() - before, 850);
    EXPECT_EQ(Score().scoreMultiplier, 4);
    EXPECT_EQ(manager->GetPointsToIncrement(Types::TOURNAMENT_WEEKLY), 0);
    // A won tournament of no points still goes out, as 0.
    requests = service.RanksRequests();
    Play({0, 0, 0});
    Settle(requests, true);
    EXPECT_EQ(service.SentPoints().back(), "0");
    // Both sides are taken down so that the next pass can bring them up in the other order; the
    // service keeps running, hence the baseline taken in each pass.
    manager.reset();
    scoreModule.AtCloseApp();
  }
}

TEST_F(TournamentBoardTest, ALostTournamentCreditsTheLostMultiplierUnlessQuitInTheFirstRound) {
  struct Case {
    const char* name;
    bool practice;
    std::vector<std::int64_t> rounds;
    bool quit;
    std::int64_t credited;
  };
  // From multiplier 1, one win makes 2 and two wins make 3, and a loss or quit after them credits
  // that value. A quit in round 1 credits 0, although the multiplier is 1 there.
  const std::vector<Case> cases = {
      {"a practice match", true, {-1}, false, 0},
      {"a quit from the bracket in round 1", false, {-1}, true, 0},
      {"a quit from the bracket in round 2", false, {100, -1}, true, 2},
      {"lost in the final", false, {100, 100, -1}, false, 3},
  };
  Build(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The multiplier carries over from tournament to tournament, so each case puts it back to 1.
    Score().scoreMultiplier = 1;
    tournament.type = c.practice ? TournamentType::Practice : TournamentType::Normal;
    const std::int64_t before = std::max<std::int64_t>(0, OnBoard());
    const std::size_t requests = service.RanksRequests();
    Play(c.rounds, c.quit);
    Settle(requests, c.credited > 0);
    EXPECT_EQ(std::max<std::int64_t>(0, OnBoard()) - before, c.credited);
    // No credit means no request at all, not a request with 0 points.
    if (c.credited == 0) {
      EXPECT_EQ(service.RanksRequests(), requests);
    }
  }
}

TEST_F(TournamentBoardTest, PointsEarnedWhileARequestIsOutOrFailedWaitForTheNext) {
  Build(true);
  manager->AddOrDeductPointsToIncrement(Types::TOURNAMENT_WEEKLY, 40);
  service.ScriptFault(LeaderboardService::Fault::Late);
  manager->FetchRankDataFromServer(Types::TOURNAMENT_WEEKLY);
  ASSERT_TRUE(PumpUntil([&] { return service.LateHeld(); }));
  // The 40 left with the request, so these 5 start a new unsent count.
  manager->AddOrDeductPointsToIncrement(Types::TOURNAMENT_WEEKLY, 5);
  service.ReleaseLate();
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  EXPECT_EQ(OnBoard(), 40);
  EXPECT_EQ(manager->GetPointsToIncrement(Types::TOURNAMENT_WEEKLY), 5);
  service.FailRanks(true);
  const std::size_t requests = service.RanksRequests();
  manager->FetchRankDataFromServer(Types::TOURNAMENT_WEEKLY);
  ASSERT_TRUE(PumpUntil([&] { return service.RanksRequests() > requests && Idle(); }, std::chrono::seconds(30)));
  EXPECT_EQ(manager->GetPointsToIncrement(Types::TOURNAMENT_WEEKLY), 5);
  service.FailRanks(false);
  manager->FetchRankDataFromServer(Types::TOURNAMENT_WEEKLY);
  ASSERT_TRUE(PumpUntil([&] { return OnBoard() == 45 && Idle(); }));
  EXPECT_EQ(manager->GetPointsToIncrement(Types::TOURNAMENT_WEEKLY), 0);
}

TEST_F(TournamentBoardTest, AFinishedVersionWithARewardIsAnnouncedOnceFromTheTable) {
  // Version 11 counts as already viewed, so the end of version 12 is news.
  QFPlayerPrefs::SetPref(LeaderboardManagerTournament::kLastRewardVersionKey, 11);
  service.SetVersion(game, "tournament_weekly", 12);
  Build(true);
  manager->AddOrDeductPointsToIncrement(Types::TOURNAMENT_WEEKLY, 300);
  manager->FetchRankDataFromServer(Types::TOURNAMENT_WEEKLY);
  ASSERT_TRUE(PumpUntil([&] { return OnBoard() == 300 && Idle(); }));
  service.EndVersion(game, "tournament_weekly", 1);
  // The second fetch comes when 12 is already the last viewed version, and must not announce it
  // again.
  for (int i = 0; i < 2; ++i) {
    const std::size_t requests = service.RanksRequests();
    manager->FetchRankDataFromServer(Types::TOURNAMENT_WEEKLY);
    ASSERT_TRUE(PumpUntil([&] { return service.RanksRequests() > requests && Idle(); }));
  }
  ASSERT_EQ(resets.size(), 1u);
  EXPECT_FALSE(resets[0].movingToNewLeaderboard);
  EXPECT_EQ(resets[0].score, 300);
  EXPECT_EQ(resets[0].playerRank, 1);
  // The service was given a reward of 1, while the event carries 10 of Magic: amount and currency
  // come from the table's row for rank 1.
  EXPECT_EQ(resets[0].reward, 10);
  EXPECT_EQ(resets[0].currency, CurrencyName::Magic);
  EXPECT_EQ(QFPlayerPrefs::GetPref(LeaderboardManagerTournament::kLastRewardVersionKey, 0), 12);
  // The version is kept twice, as a number in the player prefs and as a string in the document.
  EXPECT_EQ((*cloud.Custom())[LeaderboardManagerTournament::kLastRewardVersionKey], "12");
  // The larger copy wins: a document that saw a later version keeps it from being announced here.
  (*cloud.Custom())[LeaderboardManagerTournament::kLastRewardVersionKey] = "14";
  EXPECT_EQ(manager->GetLastViewedRewardVersion(), 14);
}

TEST_F(TournamentBoardTest, ARankTheTableCannotPayIsMarkedViewedAndNotAnnounced) {
  // Row 0 pays rank 1, the rank this player will have.
  rewardsModule.leaderboardTournamentRewards[0].rewardAmount = -1;
  Build(true);
  manager->AddOrDeductPointsToIncrement(Types::TOURNAMENT_WEEKLY, 300);
  manager->FetchRankDataFromServer(Types::TOURNAMENT_WEEKLY);
  ASSERT_TRUE(PumpUntil([&] { return OnBoard() == 300 && Idle(); }));
  service.EndVersion(game, "tournament_weekly", 1);
  const std::size_t requests = service.RanksRequests();
  manager->FetchRankDataFromServer(Types::TOURNAMENT_WEEKLY);
  ASSERT_TRUE(PumpUntil([&] { return service.RanksRequests() > requests && Idle(); }));
  EXPECT_TRUE(resets.empty());
  // Marked as viewed although nothing was announced, so the unpayable version counts as dealt
  // with.
  EXPECT_EQ(QFPlayerPrefs::GetPref(LeaderboardManagerTournament::kLastRewardVersionKey, 0), 1);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Could not find reward amount for rank: 1"));
}

TEST_F(TournamentBoardTest, AVersionEndWithoutARewardAnnouncesNothingAndStoresNothing) {
  Build(true);
  manager->AddOrDeductPointsToIncrement(Types::TOURNAMENT_WEEKLY, 300);
  manager->FetchRankDataFromServer(Types::TOURNAMENT_WEEKLY);
  ASSERT_TRUE(PumpUntil([&] { return OnBoard() == 300 && Idle(); }));
  // With a reward of 0 the version is not even stored as viewed, unlike a version whose rank the
  // table cannot pay.
  service.EndVersion(game, "tournament_weekly", 0);
  const std::size_t requests = service.RanksRequests();
  manager->FetchRankDataFromServer(Types::TOURNAMENT_WEEKLY);
  ASSERT_TRUE(PumpUntil([&] { return service.RanksRequests() > requests && Idle(); }));
  EXPECT_TRUE(resets.empty());
  EXPECT_FALSE(QFPlayerPrefs::HasKey(LeaderboardManagerTournament::kLastRewardVersionKey));
}


// The debug commands reach the tournament board: "+manual" takes whole numbers only, and fake
// players land on the server's board with 1000 points per player number.
TEST_F(TournamentBoardTest, TheDebugCommandsAddPointsAndMakeFakePlayers) {
  if (!platform::Application::IsDebugBuild()) GTEST_SKIP() << "debug commands come with development builds";
  std::map<std::string, std::function<void()>> commands;
  std::map<std::string, std::function<void(const std::string&)>> withText;
  // The listeners are in place before the component is created, because it hands its commands over
  // through these events.
  EventBus::Instance().AddListener<DebugChannel::AddDebugFunction>(
      this, [&commands](DebugChannel::AddDebugFunction& e) { commands[e.name] = e.function; });
  EventBus::Instance().AddListener<DebugChannel::AddDebugFunctionWithParam>(
      this, [&withText](DebugChannel::AddDebugFunctionWithParam& e) { withText[e.name] = e.functionWithParam; });
  Build(true);
  platform::SceneObject* holder = platform::SceneObject::Create("Debug");
  holder->AddComponent<DebugTournamentLeaderboard>();
  Step();
  ASSERT_EQ(withText.count(DebugTournamentLeaderboard::kManual), 1u);
  const std::int64_t before = std::max<std::int64_t>(0, OnBoard());
  std::size_t requests = service.RanksRequests();
  withText[DebugTournamentLeaderboard::kManual]("abc");
  // Gives a request a frame to start, had the text been taken as a number.
  Step();
  EXPECT_EQ(service.RanksRequests(), requests);
  withText[DebugTournamentLeaderboard::kManual]("25");
  Settle(requests, true);
  EXPECT_EQ(OnBoard() - before, 25);

  ASSERT_EQ(commands.count("Leaderboard/LDB fake 3 users"), 1u);
  commands["Leaderboard/LDB fake 3 users"]();
  auto fake = [this](int n) {
    return service.Points(game, "tournament_weekly", "dxl_id_fake_" + std::to_string(n) + "_" + DailyDXLLeaderboardManager::kFakeUserTag);
  };
  // Player n gets n * 1000 points, and the id put together in fake() has to match the one the
  // command uses, number and tag included.
  ASSERT_TRUE(PumpUntil([&] { return fake(1) == 1000 && fake(2) == 2000 && fake(3) == 3000; }));
  EXPECT_TRUE(commands.count("Leaderboard/LDB fake 90 users") && commands.count("Leaderboard/LDB fake 1 user"));
  // The listeners write into the two local maps, so they are removed while the maps still exist;
  // the fixture's destructor would come too late.
  EventBus::Instance().RemoveAllListeners(this);
  platform::SceneObject::Destroy(holder);
  Step();
}

}  // namespace
}  // namespace Quenfold
