#include <gtest/gtest.h>

#include "round/round_phase.h"

namespace Quenfold::RoundTest {
namespace {

using namespace RoundPhases;

// What each phase answers, and what the driver's steps make of it: a pause lies over every phase
// and survives the deal, the start and the end, as the round's three flags did.
TEST(RoundPhaseTest, EachStepKeepsThePauseAndTheDealOnceDone) {
  struct Case {
    RoundPhase phase;
    bool dealt, started, paused;
    RoundPhase afterDeal, afterStart, afterEnd;
  };
  const Case cases[] = {
      {RoundPhase::NotDealt, false, false, false, RoundPhase::Dealt, RoundPhase::Started, RoundPhase::NotDealt},
      {RoundPhase::Dealt, true, false, false, RoundPhase::Dealt, RoundPhase::Started, RoundPhase::Dealt},
      {RoundPhase::Started, true, true, false, RoundPhase::Started, RoundPhase::Started, RoundPhase::Dealt},
      {RoundPhase::NotDealtPaused, false, false, true, RoundPhase::DealtPaused, RoundPhase::StartedPaused,
       RoundPhase::NotDealtPaused},
      {RoundPhase::DealtPaused, true, false, true, RoundPhase::DealtPaused, RoundPhase::StartedPaused,
       RoundPhase::DealtPaused},
      {RoundPhase::StartedPaused, true, true, true, RoundPhase::StartedPaused, RoundPhase::StartedPaused,
       RoundPhase::DealtPaused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.phase));
    EXPECT_EQ(IsDealt(c.phase), c.dealt);
    EXPECT_EQ(IsStarted(c.phase), c.started);
    EXPECT_EQ(IsPaused(c.phase), c.paused);
    EXPECT_EQ(Dealt(c.phase), c.afterDeal);
    EXPECT_EQ(Started(c.phase), c.afterStart);
    EXPECT_EQ(Over(c.phase), c.afterEnd);
    // Pausing and resuming change nothing else.
    const RoundPhase paused = WithPause(c.phase, true);
    EXPECT_TRUE(IsPaused(paused));
    EXPECT_EQ(IsDealt(paused), c.dealt);
    EXPECT_EQ(IsStarted(paused), c.started);
    EXPECT_EQ(WithPause(paused, c.paused), c.phase);
  }
}

}  // namespace
}  // namespace Quenfold::RoundTest
