#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/model/board_channel.h"

namespace Quenfold {

// The classic board's own move machinery.

class BoardChannel::MoveCardsFromPileToPile : public BoardChannel {
 public:
  using CardList = std::vector<RAVazuruzud::Card*>;

  MoveCardsFromPileToPile(RAVazuruzud::Card* card, CardPileModel* from, CardPileModel* to, MoveCardSource source,
                          bool rollback, bool animation, bool shortSwipe, CardPileModel* userTarget = nullptr)
      : MoveCardsFromPileToPile(CardList{card}, from, to, source, rollback, animation, shortSwipe, userTarget) {}
  // The list is copied: the publisher may change its own afterwards.
  MoveCardsFromPileToPile(const CardList& cards, CardPileModel* from, CardPileModel* to, MoveCardSource source,
                          bool rollback, bool animation, bool shortSwipe, CardPileModel* userTarget = nullptr)
      : sentCards(cards), fromPile(from), toPile(to), userTargetPile(userTarget), moveCardSource(source),
        isRollback(rollback), fromAnimation(animation), isShortSwipe(shortSwipe) {}

  // The last card sent, none for an empty list.
  RAVazuruzud::Card* GetLastCard() const { return sentCards.empty() ? nullptr : sentCards.back(); }
  // The pile the dragged cards came from when they come from the moving pile.
  CardPileModel* GetOriginalFrom() const;
  std::string ToString() const;

  std::string functionName = "MoveCardsFromPileToPile";
  CardList sentCards;
  CardPileModel* fromPile;
  CardPileModel* toPile;
  CardPileModel* userTargetPile;
  MoveCardSource moveCardSource;
  bool isRollback;
  bool fromAnimation;
  bool isShortSwipe;
};

class BoardChannel::MoveCardsFromPileToPileBeforeBoardAction : public BoardChannel::MoveCardsFromPileToPile {
 public:
  template <class... A>
  explicit MoveCardsFromPileToPileBeforeBoardAction(A&&... args) : MoveCardsFromPileToPile(std::forward<A>(args)...) {
    functionName = "MoveCardsFromPileToPileBeforeBoardAction";
  }
};

class BoardChannel::UpdateMoveCardViewsFromPileToPile : public BoardChannel::MoveCardsFromPileToPile {
 public:
  UpdateMoveCardViewsFromPileToPile(RAVazuruzud::Card* card, CardPileModel* from, CardPileModel* to,
                                    MoveCardSource source)
      : MoveCardsFromPileToPile(card, from, to, source, false, false, false) {
    functionName = "UpdateMoveCardViewsFromPileToPile";
  }
  UpdateMoveCardViewsFromPileToPile(const CardList& cards, CardPileModel* from, CardPileModel* to,
                                    MoveCardSource source)
      : MoveCardsFromPileToPile(cards, from, to, source, false, false, false) {
    functionName = "UpdateMoveCardViewsFromPileToPile";
  }
};

class BoardChannel::MoveCardsFromPileToPileWithAnimation : public BoardChannel::MoveCardsFromPileToPile {
 public:
  MoveCardsFromPileToPileWithAnimation(const CardList& cards, CardPileModel* from, CardPileModel* to,
                                       MoveCardSource source, bool obeyRules)
      : MoveCardsFromPileToPile(cards, from, to, source, false, false, false), obeyTheRules(obeyRules) {
    functionName = "MoveCardsFromPileToPileWithAnimation";
  }
  MoveCardsFromPileToPileWithAnimation(const CardList& cards, CardPileModel* from, CardPileModel* to,
                                       MoveCardSource source, AtFinish onFinish, bool obeyRules)
      : MoveCardsFromPileToPileWithAnimation(cards, from, to, source, obeyRules) {
    callback = std::move(onFinish);
  }
  MoveCardsFromPileToPileWithAnimation(RAVazuruzud::Card* card, CardPileModel* from, CardPileModel* to,
                                       MoveCardSource source, bool obeyRules)
      : MoveCardsFromPileToPileWithAnimation(CardList{card}, from, to, source, obeyRules) {}
  MoveCardsFromPileToPileWithAnimation(RAVazuruzud::Card* card, CardPileModel* from, CardPileModel* to,
                                       MoveCardSource source, AtFinish onFinish, bool obeyRules)
      : MoveCardsFromPileToPileWithAnimation(CardList{card}, from, to, source, std::move(onFinish), obeyRules) {}

  bool obeyTheRules;
  bool alsoMoveCardsBelow = true;
  AtFinish callback;
  MovingPileModel* useReservedMovingPile = nullptr;
};

class BoardChannel::MoveCardsFromPileToPileAtIndex : public BoardChannel::MoveCardsFromPileToPile {
 public:
  MoveCardsFromPileToPileAtIndex(const CardList& cards, CardPileModel* from, CardPileModel* to, MoveCardSource source,
                                 bool rollback, bool animation, bool shortSwipe, std::int32_t index)
      : MoveCardsFromPileToPile(cards, from, to, source, rollback, animation, shortSwipe), toPileIndex(index) {
    functionName = "MoveCardsFromPileToPileAtIndex";
  }
  std::int32_t toPileIndex;
};

class BoardChannel::MoveCardsFromPileToPileStart : public BoardChannel {
 public:
  std::vector<RAVazuruzud::Card*> sentCards;
  CardPileModel* fromPile = nullptr;
  CardPileModel* toPile = nullptr;
  MoveCardSource moveCardSource = MoveCardSource::DEALER;
  bool isRollback = false;
  float animationDuration = 0.0f;
  std::vector<CardViewModel*> sentCardsVM;
  CardPileViewModel* fromPileVM = nullptr;
  CardPileViewModel* toPileVM = nullptr;
};

class BoardChannel::AfterCardsReachedDestination : public BoardChannel {
 public:
  AfterCardsReachedDestination(std::vector<RAVazuruzud::Card*> arrived, CardPileModel* from, CardPileModel* to,
                               RAVazuruzud::SolitaireBoardModel* onBoard, MoveCardSource source)
      : cards(std::move(arrived)), pileFrom(from), pileTo(to), board(onBoard), moveCardSource(source) {}
  // The list must not be empty.
  RAVazuruzud::Card* GetLastCard() const { return cards.back(); }
  CardPileModel* GetOriginalFrom() const;
  std::string ToString() const;

  std::string functionName = "AfterCardsReachedDestination";
  std::vector<RAVazuruzud::Card*> cards;
  CardPileModel* pileFrom;
  CardPileModel* pileTo;
  RAVazuruzud::SolitaireBoardModel* board;
  MoveCardSource moveCardSource;
};

class BoardChannel::MoveCardFailed : public BoardChannel {
 public:
  std::vector<RAVazuruzud::Card*> cards;
};

class BoardChannel::MoveCardFromPileToPileFailed : public BoardChannel {
 public:
  CardPileModel* fromPile = nullptr;
  CardPileModel* toPile = nullptr;
};

class BoardChannel::AfterCardTurnFace : public BoardChannel {
 public:
  std::string functionName = "AfterCardTurnFace";
  RAVazuruzud::Card* card = nullptr;
  CardPileModel* pile = nullptr;
  RAVazuruzud::SolitaireBoardModel* board = nullptr;
};

class BoardChannel::DeckReset : public BoardChannel {
 public:
  explicit DeckReset(MoveCardSource source, bool force = false) : moveCardSource(source), forceDeckReset(force) {}
  std::string functionName = "DeckReset";
  MoveCardSource moveCardSource;
  bool forceDeckReset;
};

class BoardChannel::SendToFoundationAnimationStarted : public BoardChannel {
 public:
  std::string functionName = "SendToFoundationAnimationStarted";
};

class BoardChannel::SendToFoundationAnimationFinished : public BoardChannel {
 public:
  std::string functionName = "SendToFoundationAnimationFinished";
};

class BoardChannel::MovingPileAnimateTo : public BoardChannel {
 public:
  MovingPileAnimateTo(CardPileModel* moving, CardPileModel* nextPile, float time)
      : movingPileModel(moving), toNextCardInPileModel(nextPile), animationTime(time) {}
  MovingPileAnimateTo(CardPileModel* moving, RAVazuruzud::Card* target, float time)
      : movingPileModel(moving), targetCardModel(target), animationTime(time) {}
  std::string ToString() const;

  CardPileModel* movingPileModel;
  CardPileModel* toNextCardInPileModel = nullptr;
  RAVazuruzud::Card* targetCardModel = nullptr;
  float animationTime;
};

class BoardChannel::MovingPileStartDrag : public BoardChannel {
 public:
  std::string functionName = "MovingPileStartDrag";
  CardPileViewModel* sourcePileView = nullptr;
  CardPileViewModel* movingPileView = nullptr;
};

class BoardChannel::MovingPileDrag : public BoardChannel {
 public:
  std::string functionName = "MovingPileDrag";
  QFPointerEventData* e = nullptr;
};

class BoardChannel::MovingPileEndDrag : public BoardChannel {
 public:
  QFPointerEventData* e = nullptr;
  CardViewModel* cardViewModel = nullptr;
  bool destinationWasValidAndMoveWasMade = false;
  bool isShortSwipe = false;
};

class BoardChannel::TouchCard : public BoardChannel {
 public:
  bool isStartDrag = false;
  CardViewModel* touchedCard = nullptr;
  AtFinish callback;
  QFPointerEventData* pointerData = nullptr;
};

class BoardChannel::TouchCardDiscarded : public BoardChannel {
 public:
  CardViewModel* touchedCard = nullptr;
};

class BoardChannel::TouchCardSucceded : public BoardChannel {
 public:
  CardViewModel* cardViewModel = nullptr;
};

class BoardChannel::TouchCardFailed : public BoardChannel {
 public:
  CardViewModel* cardViewModel = nullptr;
};

class BoardChannel::RequestCardHighlight : public BoardChannel {
 public:
  CardViewModel* cardToHighlight = nullptr;
};

class BoardChannel::RequestCardDehighlight : public BoardChannel {
 public:
  std::string functionName = "RequestCardDehighlight";
  CardViewModel* cardToDehighlight = nullptr;
};

class BoardChannel::RequestPileHighlight : public BoardChannel {
 public:
  std::string functionName = "RequestPileHighlight";
  CardPileViewModel* pileToHighlight = nullptr;
};

class BoardChannel::RequestPileDehighlight : public BoardChannel {
 public:
  std::string functionName = "RequestPileDehighlight";
  CardPileViewModel* pileToDehighlight = nullptr;
};

class BoardChannel::AfterCardHighlightChanged : public BoardChannel {
 public:
  std::string functionName = "AfterCardHighlightChanged";
  RAVazuruzud::Card* card = nullptr;
  RAVazuruzud::SolitaireBoardModel* board = nullptr;
};

class BoardChannel::AfterPileHighlightChanged : public BoardChannel {
 public:
  std::string functionName = "AfterPileHighlightChanged";
  CardPileModel* pile = nullptr;
  RAVazuruzud::SolitaireBoardModel* board = nullptr;
};

class BoardChannel::GenerateCardsAfterDeal : public BoardChannel {};
class BoardChannel::BoardGeneratedCards : public BoardChannel {};

class BoardChannel::GridLayoutGroupUpdatedSpacing : public BoardChannel {
 public:
  explicit GridLayoutGroupUpdatedSpacing(float spacing) : newSpacing(spacing) {}
  std::string functionName = "GridLayoutGroupUpdatedSpacing";
  float newSpacing;
};

class BoardChannel::SetInputTouchLocked : public BoardChannel {
 public:
  SetInputTouchLocked(bool lock, std::string by) : locked(lock), sender(std::move(by)) {}
  bool locked;
  std::string sender;
};

}  // namespace Quenfold
