#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/cards/shuffler.h"
#include "board/model/board_channel.h"
#include "board/rules/deck.h"
#include "classic_board/solitaire_board_model.h"
#include "platform/frame/routine.h"
#include "platform/tween/tween.h"

namespace Quenfold::RAVazuruzud {

class ICardRules;

}  // namespace Quenfold::RAVazuruzud

namespace Quenfold {

template <>
struct DeckTraits<RAVazuruzud::Card*> {
  static std::vector<RAVazuruzud::CardValue> Values();
  static std::vector<RAVazuruzud::CardSuit> Suits();
  // Owned by the board that fills the deck; see SolitaireBoardModelKlondike.
  static RAVazuruzud::Card* Make(RAVazuruzud::CardSuit suit, RAVazuruzud::CardValue value);
};

}  // namespace Quenfold

namespace Quenfold::RAVazuruzud {

// The classic board of one player: owns the 52 cards and every pile, shuffles the deck from the
// deal number, has it dealt, and runs every move that arrives on its bus, immediate or animated.
class SolitaireBoardModelKlondike : public SolitaireBoardModel {
 public:
  using Source = BoardChannel::MoveCardSource;
  using AnimatedMove = BoardChannel::MoveCardsFromPileToPileWithAnimation;

  // movingPiles must be at least 2: the first holds the deck until the deal, the second is kept
  // for the deck-reset animation.
  SolitaireBoardModelKlondike(std::int32_t shuffleId, Player* player, std::unique_ptr<Shuffler<Card*>> shuffler,
                              std::shared_ptr<ICardRules> rules, std::uint8_t movingPiles);
  ~SolitaireBoardModelKlondike() override;
  SolitaireBoardModelKlondike(const SolitaireBoardModelKlondike&) = delete;
  SolitaireBoardModelKlondike& operator=(const SolitaireBoardModelKlondike&) = delete;

  std::string ToString() const override;
  void StartDeal() override;
  bool IsBoardBusyWithAnimation() const override { return !moveAnimationsQueue.empty(); }
  bool IsAnyCardMovingNowToFoundation() const override;
  bool IsAnyCardMovingNowToDiscard() const override;
  bool CanDoDeckReset(bool checkDrawPile) const override;
  std::vector<Card*> GetDeckCards() const override { return deckModel.GetItems(); }
  int GetDeckCardsCount() const override { return deckModel.GetItemsCount(); }

  float GetAnimationDurationCard(const BoardChannel::MoveCardsFromPileToPile& e) const;
  // Refusals call the request's callback with false and change nothing.
  void AtMoveCardsFromPileToPileWithAnimation(AnimatedMove& e);
  // Lands every running animation now, each running its finish step once.
  void CompleteAnimationQueue();
  // Debug: sends every remaining card to its foundation, one after the other. On the user's board
  // it starts once the card views are made (a move before would change the model behind views
  // that never see it) and waits for a card still flying to land first.
  void FillFoundations() override;

  Deck<Card*> deckModel;
  std::unique_ptr<Shuffler<Card*>> shuffler;
  std::vector<platform::Sequence> moveAnimationsQueue;
  std::vector<std::shared_ptr<AnimatedMove>> moveAnimationsQueueEvents;

 private:
  struct RunningMove;

  void AtMoveCardsFromPileToPile(BoardChannel::MoveCardsFromPileToPile& e, const std::int32_t* atIndex);
  void AtCardFaceChanged(Card* card);
  platform::Sequence StartAnimation(const std::shared_ptr<RunningMove>& move);
  void FinishAnimation(const std::shared_ptr<RunningMove>& move);
  platform::Routine FillFoundationsRoutine();
  void RemoveAllListeners();
  bool IsLocalPlayer() const;

  std::vector<std::unique_ptr<Card>> ownedCards_;
  std::vector<std::unique_ptr<CardPileModel>> ownedPiles_;
  std::vector<std::shared_ptr<RunningMove>> running_;
  bool cardViewsMade_ = false;
};

}  // namespace Quenfold::RAVazuruzud
