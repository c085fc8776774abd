#pragma once

#include <cstdint>
#include <memory>

#include "board/model/board_channel.h"
#include "core/base/qf_behaviour.h"
#include "platform/maths/vector.h"

namespace Quenfold {

class CardPileViewModel;
class CardViewModel;
class IEventBus;
class MovingPileModel;
class SolitaireBoardKlondikeVM;

// Turns what the player does with the cards of one board into moves on the board's bus: a tap
// sends a card where it fits, a drag carries the cards in a moving pile and drops them or rolls
// them back, a tap on the empty draw pile turns the deck over. The board model executes every
// move and checks it against the rules.
class SolitaireBoardPileController : public QFBehaviour {
 public:
  SolitaireBoardPileController();
  ~SolitaireBoardPileController() override;

  void Init(SolitaireBoardKlondikeVM* board);
  void DetachListeners();
  // Resolves a running drag where the cards are now.
  void CancelDragIfAny();

  std::int32_t EnableNewGameButtonResetTimes = 2;
  std::shared_ptr<IEventBus> solitaireBoardBus;
  SolitaireBoardKlondikeVM* boardViewModel = nullptr;
  bool isDeckResetRunning = false;
  std::int32_t countDeckReset = 0;
  bool newGameEventSent = false;
  CardPileViewModel* currentMovingPile = nullptr;
  CardPileViewModel* sourceMovingPile = nullptr;
  CardViewModel* dragCard = nullptr;
  platform::Vector3 offsetAtDrag;
  MovingPileModel* movingPileReservedForDrag = nullptr;
  bool blockPowerupsWhileDrag = false;

 protected:
  void OnDestroy() override;

 private:
  void AtTouchCard(BoardChannel::TouchCard& e);
  void AtMovingPileStartDrag(BoardChannel::MovingPileStartDrag& e);
  void AtMovingPileDrag(BoardChannel::MovingPileDrag& e);
  void AtMovingPileEndDrag(BoardChannel::MovingPileEndDrag& e);
  void AtDeckReset(BoardChannel::DeckReset& e);
  void AtCardsReachedDestination();
  void AtBeforeStopGame();
  void ClearDrag();

  std::uint64_t pauseListener_ = 0;
};

}  // namespace Quenfold
