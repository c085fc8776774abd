#pragma once

#include <string>

#include "core/bus/game_event.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class Player;
class SolitaireBoardKlondikeVM;
namespace RAVazuruzud {
class SolitaireBoardModel;
}

// The set-up messages of the classic board. The two ready notices travel on the master bus; the
// deal start and the container notices on the bus of the board they concern.
struct SolitaireChannel : GameEvent {
  std::string channelName = "SolitaireChannel";

  struct BoardReadyAfterInitPlayer;
  struct BoardReadyTest;
  struct StartDeal;
  struct AttachedFoundation;
  struct AttachedTableau;
  struct AttachedDrawAndDiscard;
  struct AttachedMovingLayer;
  template <class Marker>
  struct ConnectPowerUpToBoardBus;
  struct AttachedScoreViewToPlayer;
  struct AttachedNameViewToPlayer;
  struct AttachedScoreAnimations;
};

// Which power-up a board slot holds; each kind is connected to its board on its own message.
struct GameBoardInsertable {
  struct UseHint {};
  struct UseMagic {};
  struct UseUndo {};
  struct AutoEnd {};
  struct CardHint {};
  struct BuyMagic {};
};

// A power-up's object was placed on a board; the board's view connects it.
template <class Marker>
struct SolitaireChannel::ConnectPowerUpToBoardBus : SolitaireChannel {
  platform::SceneObject* prefabInstance = nullptr;
};

// The round driver placed the board's containers: its views may be built and the deal may start.
struct SolitaireChannel::StartDeal : SolitaireChannel {
  std::string functionName = "StartDeal";
};

// Where one family of the board's piles goes: the container holding a place for each pile.
struct SolitaireChannel::AttachedFoundation : SolitaireChannel {
  platform::SceneObject* view = nullptr;
};
struct SolitaireChannel::AttachedTableau : SolitaireChannel {
  platform::SceneObject* view = nullptr;
};
struct SolitaireChannel::AttachedDrawAndDiscard : SolitaireChannel {
  platform::SceneObject* view = nullptr;
};
struct SolitaireChannel::AttachedMovingLayer : SolitaireChannel {
  platform::SceneObject* view = nullptr;
};

// A player's widgets were placed, on the bus of the player's board: the object, or else the scene
// object of that name, carries the widget the board's view binds.
struct SolitaireChannel::AttachedScoreViewToPlayer : SolitaireChannel {
  RAVazuruzud::SolitaireBoardModel* board = nullptr;
  std::string textViewName;
  platform::SceneObject* textViewObject = nullptr;
};
struct SolitaireChannel::AttachedNameViewToPlayer : SolitaireChannel {
  Player* player = nullptr;
  std::string textViewName;
  platform::SceneObject* textViewObject = nullptr;
};
struct SolitaireChannel::AttachedScoreAnimations : SolitaireChannel {
  platform::SceneObject* view = nullptr;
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
