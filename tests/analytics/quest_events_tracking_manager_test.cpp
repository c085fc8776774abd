#include "analytics/quests/quest_events_tracking_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/tracking_channel.h"
#include "quests/manager/quest_manager.h"
#include "quests/manager/quest_qf_module.h"
#include "quests/quest_channel.h"
#include "support/storage_fixture.h"
#include "support/test_module_manager.h"
#include "tournaments/itournament.h"
#include "tournaments/manager/tournament_tracking.h"

namespace Quenfold {
namespace {

class CountedRoundResult : public IEndGameResult {
 public:
  CountedRoundResult(ResultType type, int sent, int first) : type(type), sent(sent), first(first) {}
  ResultType GetResult() const override { return type; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return sent; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return first; }
  bool IsAnyWin() const override { return IsWin(type); }
  bool IsAnyLose() const override { return IsLose(type); }
  ResultType type;
  int sent;
  int first;
};

class FinalRound : public ITournament {
 public:
  ShuffleModel GetCurrentShuffle() const override { return {}; }
  bool IsFinishedWithFinalePlayed() const override { return finished; }
  bool finished = false;
};

class QuestEventsTrackingTest : public StorageTest {
 protected:
  QuestEventsTrackingTest() {
    EventBus::Instance().AddListener<TrackingChannel::LogEvent>(this, [this](TrackingChannel::LogEvent& e) {
      logged.push_back(e.category + "|" + e.action + "|" + e.label + "=" + std::to_string(e.value));
    });
    EventBus::Instance().AddListener<QuestChannel::SendQuestProgressToServer>(
        this, [this](QuestChannel::SendQuestProgressToServer&) { ++reports; });
    tracker.SetTournamentTracking(&rounds);
  }
  ~QuestEventsTrackingTest() override { EventBus::Instance().RemoveAllListeners(this); }

  QuestEventsTrackingManager tracker;
  TournamentTracking rounds;
  FinalRound tournament;
  std::vector<std::string> logged;
  int reports = 0;
};

TEST_F(QuestEventsTrackingTest, ARoundEndLogsItsConditionsAndAsksForAReport) {
  rounds.RoundStarted();
  tracker.AtMagicSpent();
  tracker.AtUserUsedUndo();
  tracker.AtUserUsedUndo();
  tournament.finished = true;
  tracker.AtTournamentRoundEnd(std::make_shared<CountedRoundResult>(ResultType::Won4K, 37, 5), 3, &tournament, false);
  EXPECT_EQ(logged, (std::vector<std::string>{"Magic|Magic|Practice=0", "Quest|Condition|First undo in round=0",
                                              "Quest|Condition|Round won=0", "Quest|Condition|Tournament won=0",
                                              "Game|Win 4k|Round 3=0", "Quest|Condition|Win magic round=0",
                                              "Quest|Condition|Foundation cards=37",
                                              "Quest|Condition|Bonus cards sent=5"}));
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(tracker.tournamentTracking, nullptr) << "the finished tournament's list is let go";

  // After it, a round end logs no condition but still asks for the report.
  logged.clear();
  tracker.AtUserUsedUndo();
  tracker.AtTournamentRoundEnd(std::make_shared<CountedRoundResult>(ResultType::Lost, 3, 0), 1, &tournament, false);
  EXPECT_TRUE(logged.empty());
  EXPECT_EQ(reports, 2);
}

TEST_F(QuestEventsTrackingTest, ALostRoundStillCountsItsCards) {
  rounds.RoundStarted();
  tracker.AtTournamentRoundEnd(std::make_shared<CountedRoundResult>(ResultType::Lost, 0, 0), 1, &tournament, false);
  EXPECT_EQ(logged, (std::vector<std::string>{"Quest|Condition|Foundation cards=0", "Quest|Condition|Bonus cards sent=0"}));
  EXPECT_EQ(tracker.tournamentTracking, &rounds) << "the tournament goes on";
}

TEST_F(QuestEventsTrackingTest, TheQuestManagerCountsWhatARoundLogs) {
  TestModuleManager modules;
  QuestQFModule module;
  QuestManager manager(&module);
  for (QuestEvent event : {QuestEvent::round_won, QuestEvent::win_4k, QuestEvent::win_4k_round_3,
                           QuestEvent::cards_sent_to_foundation, QuestEvent::first_undo_in_round}) {
    QuestModel q;
    q.id = ToString(event);
    q.questEvent = event;
    q.acceptedAtTimestamp = 10;
    q.status = QuestStatus::Open;
    manager.questList.push_back(q);
  }
  rounds.RoundStarted();
  tracker.AtUserUsedUndo();
  tracker.AtTournamentRoundEnd(std::make_shared<CountedRoundResult>(ResultType::Won4K, 40, 2), 3, &tournament, false);
  EXPECT_EQ(manager.GetQuestEvents(),
            (QuestEventCounts{{QuestEvent::first_undo_in_round, 1}, {QuestEvent::round_won, 1}, {QuestEvent::win_4k, 1},
                              {QuestEvent::win_4k_round_3, 1}, {QuestEvent::cards_sent_to_foundation, 40}}));
}

}  // namespace
}  // namespace Quenfold
