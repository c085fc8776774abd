#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold::RAVazuruzud {

class Game;

// Development builds: "Game/AutoPlay/ON" lets the user's classic board play itself, a tap on
// what the hint engine proposes every little while ("Game/AutoPlay/OFF" stops it); with nothing
// left to tap the round is given up, so a headless run goes on to the next.
class ClassicAutoPlay : public QFBehaviour {
 public:
  static constexpr const char* kOn = "Game/AutoPlay/ON";
  static constexpr const char* kOff = "Game/AutoPlay/OFF";
  static constexpr float kInterval = 0.6f;

  // One tap of the hint engine's proposal; false when there is nothing left to tap.
  static bool TapNextHint(Game& game);

  bool playing = false;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float wait_ = 0.0f;
};

}  // namespace Quenfold::RAVazuruzud
