/*
 * Feeds hand-built round ends and undo calls straight to the quest tracker and checks the
 * condition events and report requests it puts on the shared event bus. The fixture turns log
 * events into strings and counts the reports, so a test can compare the full output in order.
 * Fixture and tracker share one round list: a test starts a round in it, sets flags, then ends the
 * round through the tracker, which reads the list to decide which conditions hold.
 */
#include "analytics/quests/quest_events_tracking_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/tracking_channel.h"
#include "quests/quest_channel.h"
#include "support/storage_fixture.h"
#include "tournaments/itournament.h"
#include "tournaments/manager/tournament_tracking.h"

namespace Quenfold {
namespace {

// Win and loss are derived from the result type, so a test cannot build a result whose flags
// contradict it.
class CountedRoundResult : public IEndGameResult {
 public:
  CountedRoundResult(ResultType type, int sent, int first, std::int64_t score = 0)
      : type(type), sent(sent), first(first), score(score) {}
  ResultType GetResult() const override { return type; }
  std::int64_t GetLocalUserScore() const override { return score; }
  std::int32_t GetLocalUserCardsSent() const override { return sent; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return first; }
  bool IsAnyWin() const override { return IsWin(type); }
  bool IsAnyLose() const override { return IsLose(type); }
  ResultType type;
  int sent;
  int first;
  std::int64_t score;
};

// The flags can be changed after construction; the tracker gets this object by pointer, so it sees
// the values current at the round end.
class FinalRound : public ITournament {
 public:
  ShuffleModel GetCurrentShuffle() const override { return {}; }
  bool IsFinishedWithFinalePlayed() const override { return finished; }
  TournamentType GetTournamentType() const override { return practice ? TournamentType::Practice : TournamentType::Normal; }
  bool finished = false;
  bool practice = false;
};

class QuestEventsTrackingTest : public StorageTest {
 protected:
  QuestEventsTrackingTest() {
    EventBus::Instance().AddListener<TrackingChannel::LogEvent>(this, [this](TrackingChannel::LogEvent& e) {
      // One string per event, such as "Quest|Condition|Foundation cards=37", lets category,
      // action, label and value be checked in a single comparison.
      logged.push_back(e.category + "|" + e.action + "|" + e.label + "=" + std::to_string(e.value));
    });
    EventBus::Instance().AddListener<QuestChannel::SendQuestProgressToServer>(
        this, [this](QuestChannel::SendQuestProgressToServer&) { ++reports; });
    // Members are built before this body runs, so the list exists here although it is declared
    // after the tracker.
    tracker.SetTournamentTracking(&rounds);
  }
  // The bus outlives the fixture and the listeners capture this, so they must go before the next
  // test sends events.
  ~QuestEventsTrackingTest() override { EventBus::Instance().RemoveAllListeners(this); }

  // Does not start a round: the caller does that on the list first, and the round number passed
  // here is independent of the list's length.
  void End(ResultType type, int sent, int first, int round, std::int64_t score = 0) {
    tracker.AtTournamentRoundEnd(NavigationChannelTournament::TournamentRoundEnd(
        std::make_shared<CountedRoundResult>(type, sent, first, score), round, &tournament));
  }

  QuestEventsTrackingManager tracker{nullptr, nullptr, nullptr, nullptr};
  TournamentTracking rounds;
  FinalRound tournament;
  std::vector<std::string> logged;
  int reports = 0;
};

TEST_F(QuestEventsTrackingTest, ARoundEndLogsItsConditionsAndAsksForAReport) {
  rounds.RoundStarted();
  // Needs the RoundStarted call above, which supplies the entry that back() returns.
  rounds.rounds.back().usedMagic = true;
  tracker.AtUserUsedUndo();
  tracker.AtUserUsedUndo();
  tournament.finished = true;
  // Score 154 in round 3 meets all four score conditions; 37 and 5 come back as the values of the
  // two card events, while the other conditions carry 0.
  End(ResultType::Won4K, 37, 5, 3, 154);
  EXPECT_EQ(logged, (std::vector<std::string>{"Quest|Condition|First undo in round=0", "Quest|Condition|Round won=0",
                                              "Quest|Condition|Tournament won=0", "Quest|Condition|150p=0",
                                              "Quest|Condition|154p=0", "Quest|Condition|150p r3=0",
                                              "Quest|Condition|154p r3=0", "Quest|Condition|Win magic round=0",
                                              "Quest|Condition|Foundation cards=37",
                                              "Quest|Condition|Bonus cards sent=5",
                                              "Quest|Condition|4k all rounds=0"}));
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(tracker.tournamentTracking, nullptr) << "the finished tournament's list is let go";

  // After it, a round end logs no condition but still asks for the report.
  logged.clear();
  tracker.AtUserUsedUndo();
  End(ResultType::Lost, 3, 0, 1);
  EXPECT_TRUE(logged.empty());
  EXPECT_EQ(reports, 2);
}

// The score conditions of a won round: 150 to 154 points, 154 exactly, and those in round 3.
TEST_F(QuestEventsTrackingTest, HighScoresCountFrom150To154) {
  struct Case {
    std::int64_t score;
    int round;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {149, 3, {}},
      {150, 2, {"150p"}},
      {152, 3, {"150p", "150p r3"}},
      {154, 2, {"150p", "154p"}},
      {155, 3, {}},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so the list is reset to keep earlier rounds out of the next
    // case. The tournament stays unfinished, so the tracker keeps its list throughout.
    rounds.Reset();
    rounds.RoundStarted();
    logged.clear();
    End(ResultType::Won, 0, 0, c.round, c.score);
    std::vector<std::string> scores;
    for (const std::string& line : logged) {
      const std::string label = line.substr(std::string("Quest|Condition|").size());
      // Keeps the score labels by the position of their first 'p': "150p r3=0" has it at index 3
      // and becomes "150p r3", while "Round won=0" has none.
      if (label.find('p') == 3) scores.push_back(label.substr(0, label.find('=')));
    }
    EXPECT_EQ(scores, c.expected) << c.score << " in round " << c.round;
  }
}

TEST_F(QuestEventsTrackingTest, AWinAfterADrawIsADrawWin) {
  const auto drawWins = [this](ResultType second) {
    rounds.Reset();
    rounds.RoundStarted();
    End(ResultType::Draw, 0, 0, 1);
    rounds.RoundStarted();
    // Drops what the draw itself logged, so the search sees the second round's events alone.
    logged.clear();
    End(second, 0, 0, 2);
    return std::find(logged.begin(), logged.end(), "Quest|Condition|Draw win=0") != logged.end();
  };
  EXPECT_TRUE(drawWins(ResultType::Won));
  EXPECT_FALSE(drawWins(ResultType::Lost));
}

TEST_F(QuestEventsTrackingTest, EachRoundHasItsOwnFirstUndo) {
  rounds.RoundStarted();
  tracker.AtUserUsedUndo();
  tracker.AtUserUsedUndo();
  End(ResultType::Lost, 0, 0, 1);
  rounds.RoundStarted();
  tracker.AtUserUsedUndo();
  // Three undos give two events: the repeat in round one adds nothing, and the one in round two is
  // logged at once, without waiting for a round end.
  EXPECT_EQ(std::count(logged.begin(), logged.end(), "Quest|Condition|First undo in round=0"), 2);
}

TEST_F(QuestEventsTrackingTest, APracticeMatchLetsTheListGoWithoutTheAllRoundsCondition) {
  rounds.RoundStarted();
  tournament.practice = true;
  tournament.finished = true;
  // The same 4K win in a finished normal tournament would log the all-rounds condition, so its
  // absence here comes from the practice type.
  End(ResultType::Won4K, 0, 0, 0);
  EXPECT_EQ(std::count(logged.begin(), logged.end(), "Quest|Condition|4k all rounds=0"), 0);
  EXPECT_EQ(tracker.tournamentTracking, nullptr);
}

TEST_F(QuestEventsTrackingTest, ALostRoundStillCountsItsCards) {
  rounds.RoundStarted();
  End(ResultType::Lost, 0, 0, 1);
  // The exact comparison shows that zero counts are still sent and that a loss adds no condition
  // of its own.
  EXPECT_EQ(logged, (std::vector<std::string>{"Quest|Condition|Foundation cards=0", "Quest|Condition|Bonus cards sent=0"}));
  EXPECT_EQ(tracker.tournamentTracking, &rounds) << "the tournament goes on";
}

}  // namespace
}  // namespace Quenfold
