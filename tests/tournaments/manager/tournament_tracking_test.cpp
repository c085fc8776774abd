/*
 * Feeds sequences of round results to a tracker and checks its rematch and four-king answers, then
 * how it behaves before a first round and after a reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tournaments/manager/tournament_tracking.h"
#include "tournaments/manager/tournaments_fixture.h"

namespace Quenfold::TournamentsTest {
namespace {

TEST(TournamentTrackingTest, RematchesAndFourKingRuns) {
  using R = ResultType;
  struct Case {
    std::vector<R> results;
    bool rematch;
    bool fourKings;
  };
  // A draw is neutral for the four-king run, while a plain win or a loss breaks it, and no rounds
  // at all count as unbroken. A rematch needs the win after the draw, so Won4K then Draw is none.
  const std::vector<Case> cases = {
      {{}, false, true},
      {{R::Draw, R::Won}, true, false},
      {{R::Draw, R::Won4K}, true, true},
      {{R::Won4K, R::Draw}, false, true},
      {{R::Won4K, R::Lost}, false, false},
  };
  for (const Case& c : cases) {
    TournamentTracking tracking;
    for (R r : c.results) {
      tracking.RoundStarted();
      tracking.RoundFinished(std::make_shared<FakeResult>(r));
    }
    EXPECT_EQ(tracking.WonRematch(), c.rematch);
    EXPECT_EQ(tracking.FourKingAllRounds(), c.fourKings);
  }
  TournamentTracking tracking;
  tracking.RoundFinished(std::make_shared<FakeResult>(R::Won));  // no round yet: nothing stored
  EXPECT_EQ(tracking.GetLastRound(), nullptr);
  tracking.RoundStarted();
  EXPECT_FALSE(tracking.GetLastRound()->GetResult().has_value());
  tracking.Reset();
  EXPECT_TRUE(tracking.rounds.empty());
}

}  // namespace
}  // namespace Quenfold::TournamentsTest
