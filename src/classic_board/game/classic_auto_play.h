#pragma once

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"

namespace Quenfold {
class TutorialBubbleManager;
}

namespace Quenfold::RAVazuruzud {

class Game;

// Development builds: "Game/AutoPlay/ON" lets the user's classic board play itself, a tap on
// what the hint engine proposes every little while ("Game/AutoPlay/OFF" stops it); with nothing
// left to tap the round is given up, so a headless run goes on to the next. It answers the
// first rounds' tutorial as a player would: it taps the clicker over the control a bubble points
// at, or a bubble that closes on a tap, once it has had a moment to read it.
class ClassicAutoPlay : public QFBehaviour {
 public:
  static constexpr const char* kOn = "Game/AutoPlay/ON";
  static constexpr const char* kOff = "Game/AutoPlay/OFF";
  static constexpr float kInterval = 0.6f;
  // How long it reads a bubble before tapping what it asks for (the tap hint comes after 2 s).
  static constexpr float kReadSeconds = 2.5f;

  // One tap of the hint engine's proposal; false when there is nothing left to tap.
  static bool TapNextHint(Game& game);
  // One tap of what the tutorial waits for, when its moment has come; true while the tutorial
  // holds the board (the hint engine is not asked then).
  bool AnswerTutorial(Game& game, float deltaTime);

  bool playing = false;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float wait_ = 0.0f;
  float readWait_ = kReadSeconds;
  platform::Handle<TutorialBubbleManager> tutorial_;
};

}  // namespace Quenfold::RAVazuruzud
