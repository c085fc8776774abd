#pragma once

#include "board/debug/board_player_base.h"

namespace Quenfold {

class DrawDeckInput;
namespace BoardV2::Undo {
class UndoButtonBoardV2;
}

// Debug builds: plays every round by itself through the player's inputs, one action every
// 0.4 s: magic while it can, then taps on the discard and draw piles, then undo, then it ends
// the round as stuck.
class BoardPlayer_NoAutoEnd : public BoardPlayerBase {
 public:
  void Play();

  int totalNumberActions = 10000;
  int currentNumberOfActions = 0;
  int totalNumberOfDeckResets = 4;
  int currentNumberOfDeckResets = 0;
  BoardV2::Undo::UndoButtonBoardV2* undoButton = nullptr;
  DrawDeckInput* drawDeckInput = nullptr;
  bool magicRunning = false;
  bool cardTapRunning = false;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void AtStartGame();
  void AtBeforeStopGame();
  void TriggerWinGame();
  void TapDrawPile();
  void TapDiscardPile();
};

}  // namespace Quenfold
