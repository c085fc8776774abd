#pragma once

#include "board/debug/board_player_base.h"

namespace Quenfold {

// Debug builds: spends magic every 0.4 s until no face-down card is left, so auto-win ends the
// round. Started and stopped by the debug commands "Game/AutoPlay/ON" and "Game/AutoPlay/OFF";
// once started it plays every following round until stopped.
class BoardPlayer_AutoEnd final : public BoardPlayerBase {
 public:
  static constexpr const char* kCommandOn = "Game/AutoPlay/ON";
  static constexpr const char* kCommandOff = "Game/AutoPlay/OFF";

  void Play();
  void Stop();
  void PlayerRunner();

  bool playerRunning = false;

 protected:
  void Start() override;

 private:
  void AtStartGame();
  void AtBeforeStopGame();
};

}  // namespace Quenfold
