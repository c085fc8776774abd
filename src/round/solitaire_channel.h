#pragma once

#include <string>

#include "core/bus/game_event.h"

namespace Quenfold {

class SolitaireBoardKlondikeVM;
namespace RAVazuruzud {
class SolitaireBoardModel;
}

// The set-up messages of the classic board; these two travel on the master bus.
struct SolitaireChannel : GameEvent {
  std::string channelName = "SolitaireChannel";

  struct BoardReadyAfterInitPlayer;
  struct BoardReadyTest;
};

// A player's classic board and view model exist.
struct SolitaireChannel::BoardReadyAfterInitPlayer : SolitaireChannel {
  explicit BoardReadyAfterInitPlayer(RAVazuruzud::SolitaireBoardModel* classicBoard) : board(classicBoard) {}
  std::string functionName = "BoardReadyPreTest";
  RAVazuruzud::SolitaireBoardModel* board = nullptr;
  SolitaireBoardKlondikeVM* boardViewModel = nullptr;
};

// A player's board set-up is complete.
struct SolitaireChannel::BoardReadyTest : SolitaireChannel {
  explicit BoardReadyTest(RAVazuruzud::SolitaireBoardModel* classicBoard) : board(classicBoard) {}
  std::string functionName = "BoardReadyTest";
  RAVazuruzud::SolitaireBoardModel* board = nullptr;
};

}  // namespace Quenfold
