// The debug line's clock stamp: the lines of one frame share it, and every frame's lines show that
// frame's clock, also after the engine starts again.
#include "core/util/debug_log.h"

#include <gtest/gtest.h>

#include <string>

#include "core/util/invariant_text.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

class DebugLogTest : public CoreTest {
 protected:
  std::string ClockNow() { return InvariantText::FormatSingle(engine().GetTime().TimeSinceStart()); }
  std::string StartNow() {
    std::string out = "kept ";
    DebugLog::AppendLineStart(out);
    return out;
  }
};

TEST_F(DebugLogTest, EachLineShowsTheClockOfItsFrame) {
  // Frames of different lengths between lines, and none: a stamp of an earlier frame never stays.
  const int framesBefore[] = {0, 0, 1, 1, 3, 0, 60};
  for (const int frames : framesBefore) {
    Step(frames);
    SCOPED_TRACE(ClockNow());
    EXPECT_EQ(DebugLog::Line("Thing", {"a", "b"}), ClockNow() + ": Thing <a><b>");
    EXPECT_EQ(StartNow(), "kept " + ClockNow() + ": ");
    EXPECT_EQ(DebugLog::Line("Bare", {}), ClockNow() + ": Bare ");
  }
  const std::string late = DebugLog::Line("Late", {});
  DestroyEngine();
  EXPECT_EQ(DebugLog::Line("Late", {}), "0: Late ") << "without an engine the clock reads 0, not " << late;
}

}  // namespace
}  // namespace Quenfold
