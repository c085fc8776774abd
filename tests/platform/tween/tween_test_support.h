#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"
#include "support/engine_fixture.h"

// Frames driven at the fixture's step, with a log of what happened on which frame.
class TweenTest : public EngineTest {
 protected:
  struct Event {
    std::string what;
    int frame;
    friend bool operator==(const Event&, const Event&) = default;
  };

  // A float tween of `value` from its current value to `end`.
  platform::Tween FloatTween(float& value, float end, float duration) {
    return platform::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
  }

  std::function<void()> Record(std::string what) {
    return [this, what = std::move(what)] { events.push_back({what, frame}); };
  }

  void Frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) {
      ++frame;
      engine().Tick(dt);
    }
  }

  // The frame on which `done` first holds, or -1 within `limit` frames.
  int FramesUntil(const std::function<bool()>& done, int limit = 600, float dt = kFrame) {
    for (int i = 0; i < limit; ++i) {
      Frames(1, dt);
      if (done()) return frame;
    }
    return -1;
  }

  int frame = 0;
  std::vector<Event> events;
};
