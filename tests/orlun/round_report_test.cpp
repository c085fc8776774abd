/*
 * Publishes finished tournament rounds and compares the text lines the report hands to its
 * callback. The floor and result in a line come from the round's event, the rest from the run's
 * store if there is one, so the store has to be moved on before the event is published.
 */
#include "orlun/run/orlun_round_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "orlun/orlun_fixture.h"
#include "orlun/run/end_game_result_orlun.h"
#include "tournaments/navigation_channel_tournament.h"

namespace Quenfold::OrlunTest {
namespace {

using Strings = std::vector<std::string>;

class RoundReportTest : public OrlunTest {
 protected:
  // Passes the floor both in the outcome and in the event itself, so the two agree.
  void Finish(ResultType result, int floor, std::int64_t score) {
    auto outcome = std::make_shared<EndGameResultOrlun>(0, 52, score, floor, result);
    EventBus::Instance().Publish(NavigationChannelTournament::TournamentRoundEnd(outcome, floor, nullptr));
  }
  Strings lines;
};

// A line a headless run prints per round, read back by the climb's end-to-end test.
TEST_F(RoundReportTest, EachFinishedRoundGivesOneLineWithTheRunAsItStandsAfterIt) {
  auto storage = std::make_unique<PlayerStorageOrlunCacheAndDXL>();
  OrlunRoundReport report(EventBus::Instance(), [this](const std::string& line) { lines.push_back(line); });
  storage->SetRoundCurrent(4);
  storage->SetScoreCurrentMemory(1250);
  storage->SetScoreMultiplier(2);
  // The outcome's own score of 300 must not appear: the line shows the store's running score,
  // 1250.
  Finish(ResultType::Won, 3, 300);
  storage->SetRoundCurrent(2);
  Finish(ResultType::Lost, 4, 0);
  Finish(ResultType::LosePower, 2, 0);
  EXPECT_EQ(lines, (Strings{"Orlun round: result=Won floor=3 next_floor=4 score=1250 multiplier=2",
                            "Orlun round: result=Lost floor=4 next_floor=2 score=1250 multiplier=2",
                            "Orlun round: result=LosePower floor=2 next_floor=2 score=1250 multiplier=2"}));
  EXPECT_EQ(report.RoundsReported(), 3);
}

TEST_F(RoundReportTest, WithoutTheRunsStorageTheRoundsOwnNumbersAreReported) {
  OrlunRoundReport report(EventBus::Instance(), [this](const std::string& line) { lines.push_back(line); });
  Finish(ResultType::Won4K, 7, 480);
  // With no store to ask, the next floor repeats the floor played, the score is the outcome's 480
  // and the multiplier is 1.
  EXPECT_EQ(lines, (Strings{"Orlun round: result=Won4K floor=7 next_floor=7 score=480 multiplier=1"}));
}

}  // namespace
}  // namespace Quenfold::OrlunTest
