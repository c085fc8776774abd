#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/model/board_channel.h"
#include "classic_board/card_enums.h"
#include "classic_board/views/magic_card_animator.h"
#include "platform/maths/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace Quenfold {

class CardPileModel;
class CardViewModel;
class MovingPileModel;
namespace RAVazuruzud {
class Card;
}

// Plays the magic move on the user's board: the card leaves its pile, lights its stars trail,
// turns face up and goes to its foundation (or the discard pile) on a moving pile kept for magic.
class SolitaireBoardCardAnimator : public MagicCardAnimator {
 public:
  enum class AnimationStyle { Direct = 0, Reveal = 1, FromMagicButton = 2 };

  // Reserves the moving piles for magic and listens to MoveCardWithMagic on the board's bus.
  void Init(SolitaireBoardKlondikeVM* board, std::shared_ptr<IEventBus> bus) override;
  // The round's end: the lift goes back, a card on its way to its move returns face down.
  void AtBeforeStopGame();

  SolitaireBoardKlondikeVM* boardViewModel = nullptr;
  int reservedMovingPileCount = 2;
  std::vector<MovingPileModel*> reservedMovingPiles;
  std::vector<MovingPileModel*> inUseMovingPiles;
  bool lockInputAtMagicUse = false;
  AnimationStyle animationStyle = AnimationStyle::Reveal;
  float MAGIC_CARD_VERTICAL_TRANSLATION_FROM_PILE_DURATION = 0.5f;
  float delayBetweenVerticalMoveAndCardMove = 0.4f;
  RAVazuruzud::Card* animatedMagicCard = nullptr;
  platform::Tween cardRevealAnimation;
  CardPileModel* magicCardInitialPile = nullptr;
  bool magicAnimationOngoing = false;

 protected:
  void OnDestroy() override;

 private:
  struct Move {
    RAVazuruzud::Card* card;
    CardPileModel* fromPile;
    RAVazuruzud::CardSuit suit;
    BoardChannel::MoveCardSource source;
    BoardChannel::AtFinish callback;
    MovingPileModel* pile = nullptr;
    std::string sender;
    platform::Tween lift;
    platform::Handle<CardViewModel> lifted;
    platform::Vector3 liftFrom;
    platform::RoutineId routine = 0;
    bool sent = false;  // handed to the board model, which reports its end
    std::shared_ptr<IEventBus> bus;  // the unlock goes where the lock went
  };

  void AtMoveCardWithMagic(BoardChannel::MoveCardWithMagic& e);
  MovingPileModel* TakeReservedPile();
  void StartDirect(const std::shared_ptr<Move>& move);
  void RevealDone(const std::shared_ptr<Move>& move);
  platform::Routine SendAfterDelay(std::shared_ptr<Move> move);
  void SendMove(const std::shared_ptr<Move>& move);
  void Finish(const std::shared_ptr<Move>& move, bool success);
  void Lock(const Move& move, bool locked, bool afterMove);
  // Frees the move's pile and unlocks what its start locked; afterMove: the board made the move.
  void Release(const std::shared_ptr<Move>& move, bool afterMove = false);
  void Detach();

  std::shared_ptr<IEventBus> boardBus_;
  std::vector<std::shared_ptr<Move>> pending_;
};

}  // namespace Quenfold
