#pragma once

#include "core/base/qf_behaviour.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// The head-to-head screen's developer commands on the opponent's move engine: "Game/Stop AI"
// (the opponent gives up, which starts the countdown) and "Game/Start AI". Registered in
// development builds only, while the screen lives.
class HeadToHeadDebugCommands : public QFBehaviour {
 public:
  static constexpr const char* kStopCommand = "Game/Stop AI";
  static constexpr const char* kStartCommand = "Game/Start AI";

  // On the screen's root, in development builds.
  static void AddTo(platform::SceneObject* screen);
  // Every opponent board's engine of the running head-to-head round; nothing outside one.
  static void StopOpponents();
  static void StartOpponents();

 protected:
  void Start() override;
};

}  // namespace Quenfold
