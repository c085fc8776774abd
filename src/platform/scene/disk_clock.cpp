#include "platform/scene/disk_clock.h"

#include "platform/frame/frame_clock.h"
#include "platform/scene/engine.h"

namespace platform {
namespace {

enum class Source { Real, Frames, Given };
Source source = Source::Real;
FrameClock* given = nullptr;
bool held = false;
double heldReading = 0.0;

}  // namespace

double DiskClock::Now() {
  switch (source) {
    case Source::Frames: {
      Engine* engine = Engine::CurrentOrNull();
      return engine != nullptr ? engine->GetTime().RealtimeSinceStartupPrecise() : 0.0;
    }
    case Source::Given:
      return given->Now();
    case Source::Real:
      break;
  }
  return held ? heldReading : FrameClock::Real().Now();
}

DiskClock::FrameReading::FrameReading() : outermost_(!held) {
  if (!outermost_) return;
  heldReading = FrameClock::Real().Now();
  held = true;
}

DiskClock::FrameReading::~FrameReading() {
  if (outermost_) held = false;
}

void DiskClock::FollowFramesForTests() { source = Source::Frames; }

void DiskClock::UseClockForTests(FrameClock& clock) {
  given = &clock;
  source = Source::Given;
}

void DiskClock::UseRealClock() {
  source = Source::Real;
  given = nullptr;
}

}  // namespace platform
