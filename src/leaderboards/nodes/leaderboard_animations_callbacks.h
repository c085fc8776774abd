#pragma once

#include <functional>
#include <vector>

#include "platform/scene/component.h"

namespace Quenfold {

// Turns the end of a leaderboard screen's enter and exit animations into bindable events; the
// animation clips call the two operations at their last frame.
class LeaderboardAnimationsCallbacks : public platform::Component {
 public:
  using Event = std::vector<std::function<void()>>;

  void EnterAnimationFinished() { Invoke(AtEnterAnimationFinished); }
  void ExitAnimationFinished() { Invoke(AtExitAnimationFinished); }

  Event AtEnterAnimationFinished;
  Event AtExitAnimationFinished;

 private:
  static void Invoke(const Event& event) {
    // A copy: a handler may bind or unbind while the event runs.
    const Event handlers = event;
    for (const auto& handler : handlers)
      if (handler) handler();
  }
};

}  // namespace Quenfold
