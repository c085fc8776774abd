/*
 * Defines the messages of the classic board's moves, from the request through the start of the
 * animation to the arrival of the cards, together with dragging, touch, highlight and layout
 * messages. MoveCardsFromPileToPile is the base of the move requests: the derived ones fix some of
 * its flags, add fields of their own and overwrite functionName. Messages with a constructor get
 * their main data there, while the others start from null or false defaults and are filled field
 * by field before they are published. Piles, cards and view models are borrowed pointers.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/model/board_channel.h"

namespace Quenfold {

// The classic board's own move machinery.

struct BoardChannel::MoveCardsFromPileToPile : BoardChannel {
  using CardList = std::vector<RAVazuruzud::Card*>;

  // Wraps the card in a list of one and delegates. A null card gives a list holding one null, not
  // an empty list, so GetLastCard() returns null in both cases.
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
  // Lists the cards, both piles and the source's name; null pointers are printed as "null", so it
  // works on a partly filled message.
  std::string ToString() const;

  std::string functionName = "MoveCardsFromPileToPile";
  CardList sentCards;
  CardPileModel* fromPile;
  CardPileModel* toPile;
  // Null unless the publisher passes the last, optional argument; most of the derived requests
  // below leave it out.
  CardPileModel* userTargetPile;
  MoveCardSource moveCardSource;
  bool isRollback;
  bool fromAnimation;
  bool isShortSwipe;
};

// Has the same data as its base; the separate type and name are what set it apart.
struct BoardChannel::MoveCardsFromPileToPileBeforeBoardAction : BoardChannel::MoveCardsFromPileToPile {
  // Forwards any argument list the base accepts. A braced list can't be deduced through a
  // template, so a caller has to write CardList{...} in full.
  template <class... A>
  explicit MoveCardsFromPileToPileBeforeBoardAction(A&&... args) : MoveCardsFromPileToPile(std::forward<A>(args)...) {
    // The base constructor has already stored its own name, so the new one is assigned here in the
    // body.
    functionName = "MoveCardsFromPileToPileBeforeBoardAction";
  }
};

// Fixes rollback, animation and short swipe to false and passes no user target, leaving only
// cards, piles and source to the publisher.
struct BoardChannel::UpdateMoveCardViewsFromPileToPile : BoardChannel::MoveCardsFromPileToPile {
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

struct BoardChannel::MoveCardsFromPileToPileWithAnimation : BoardChannel::MoveCardsFromPileToPile {
  // The base flags are all false here, including fromAnimation, so a listener can't recognise this
  // request by that flag.
  MoveCardsFromPileToPileWithAnimation(const CardList& cards, CardPileModel* from, CardPileModel* to,
                                       MoveCardSource source, bool obeyRules)
      : MoveCardsFromPileToPile(cards, from, to, source, false, false, false), obeyTheRules(obeyRules) {
    functionName = "MoveCardsFromPileToPileWithAnimation";
  }
  // A delegating constructor can't initialise members as well, so the callback is moved in
  // afterwards. Note the order: the callback comes before obeyRules.
  MoveCardsFromPileToPileWithAnimation(const CardList& cards, CardPileModel* from, CardPileModel* to,
                                       MoveCardSource source, AtFinish onFinish, bool obeyRules)
      : MoveCardsFromPileToPileWithAnimation(cards, from, to, source, obeyRules) {
    callback = std::move(onFinish);
  }
  // Wraps the single card in a list, so the list constructor stays the one place that sets the
  // flags and the name.
  MoveCardsFromPileToPileWithAnimation(RAVazuruzud::Card* card, CardPileModel* from, CardPileModel* to,
                                       MoveCardSource source, bool obeyRules)
      : MoveCardsFromPileToPileWithAnimation(CardList{card}, from, to, source, obeyRules) {}
  MoveCardsFromPileToPileWithAnimation(RAVazuruzud::Card* card, CardPileModel* from, CardPileModel* to,
                                       MoveCardSource source, AtFinish onFinish, bool obeyRules)
      : MoveCardsFromPileToPileWithAnimation(CardList{card}, from, to, source, std::move(onFinish), obeyRules) {}

  bool obeyTheRules;
  // No constructor takes this one; a publisher that wants only the listed cards moved sets it to
  // false after construction.
  bool alsoMoveCardsBelow = true;
  // Empty when the form without onFinish is used, so test it before calling.
  AtFinish callback;
  // Also set after construction only; null means that no particular moving pile was named.
  MovingPileModel* useReservedMovingPile = nullptr;
};

struct BoardChannel::MoveCardsFromPileToPileAtIndex : BoardChannel::MoveCardsFromPileToPile {
  // Accepts only a list, so a single card must be wrapped by the caller. The index is stored
  // without a check against the size of the target pile.
  MoveCardsFromPileToPileAtIndex(const CardList& cards, CardPileModel* from, CardPileModel* to, MoveCardSource source,
                                 bool rollback, bool animation, bool shortSwipe, std::int32_t index)
      : MoveCardsFromPileToPile(cards, from, to, source, rollback, animation, shortSwipe), toPileIndex(index) {
    functionName = "MoveCardsFromPileToPileAtIndex";
  }
  std::int32_t toPileIndex;
};

// Carries both the models and the view models of the cards and piles. Nothing is required at
// construction, so a listener may meet null piles or empty lists if the publisher left them unset.
struct BoardChannel::MoveCardsFromPileToPileStart : BoardChannel {
  std::vector<RAVazuruzud::Card*> sentCards;
  CardPileModel* fromPile = nullptr;
  CardPileModel* toPile = nullptr;
  // The default is a real cause, so a publisher that forgets to set it announces a dealer move.
  MoveCardSource moveCardSource = MoveCardSource::DEALER;
  bool isRollback = false;
  float animationDuration = 0.0f;
  std::vector<CardViewModel*> sentCardsVM;
  CardPileViewModel* fromPileVM = nullptr;
  CardPileViewModel* toPileVM = nullptr;
};

struct BoardChannel::AfterCardsReachedDestination : BoardChannel {
  // Takes the list by value and moves it in: a publisher that passes a temporary or uses std::move
  // avoids copying it.
  AfterCardsReachedDestination(std::vector<RAVazuruzud::Card*> arrived, CardPileModel* from, CardPileModel* to,
                               RAVazuruzud::SolitaireBoardModel* onBoard, MoveCardSource source)
      : cards(std::move(arrived)), pileFrom(from), pileTo(to), board(onBoard), moveCardSource(source) {}
  // The list must not be empty.
  RAVazuruzud::Card* GetLastCard() const { return cards.back(); }
  // Null when the cards came from a moving pile that has no original pile; the move request's
  // version returns the moving pile instead.
  CardPileModel* GetOriginalFrom() const;
  std::string ToString() const;

  std::string functionName = "AfterCardsReachedDestination";
  std::vector<RAVazuruzud::Card*> cards;
  CardPileModel* pileFrom;
  CardPileModel* pileTo;
  RAVazuruzud::SolitaireBoardModel* board;
  MoveCardSource moveCardSource;
};

// Names the cards only; the piles of a failed move are carried by MoveCardFromPileToPileFailed,
// which in turn has no cards.
struct BoardChannel::MoveCardFailed : BoardChannel {
  std::vector<RAVazuruzud::Card*> cards;
};

struct BoardChannel::MoveCardFromPileToPileFailed : BoardChannel {
  CardPileModel* fromPile = nullptr;
  CardPileModel* toPile = nullptr;
};

struct BoardChannel::AfterCardTurnFace : BoardChannel {
  std::string functionName = "AfterCardTurnFace";
  RAVazuruzud::Card* card = nullptr;
  CardPileModel* pile = nullptr;
  RAVazuruzud::SolitaireBoardModel* board = nullptr;
};

struct BoardChannel::DeckReset : BoardChannel {
  // The source is mandatory, while forcing the reset has to be asked for.
  explicit DeckReset(MoveCardSource source, bool force = false) : moveCardSource(source), forceDeckReset(force) {}
  std::string functionName = "DeckReset";
  MoveCardSource moveCardSource;
  bool forceDeckReset;
};

struct BoardChannel::SendToFoundationAnimationStarted : BoardChannel {
  std::string functionName = "SendToFoundationAnimationStarted";
};

struct BoardChannel::SendToFoundationAnimationFinished : BoardChannel {
  std::string functionName = "SendToFoundationAnimationFinished";
};

struct BoardChannel::MovingPileAnimateTo : BoardChannel {
  // This form aims at a pile and the next one at a card; the other target stays null, and a
  // listener tests which one is set. A bare nullptr as the second argument is ambiguous between
  // the two and doesn't compile.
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

struct BoardChannel::MovingPileStartDrag : BoardChannel {
  std::string functionName = "MovingPileStartDrag";
  CardPileViewModel* sourcePileView = nullptr;
  CardPileViewModel* movingPileView = nullptr;
};

struct BoardChannel::MovingPileDrag : BoardChannel {
  std::string functionName = "MovingPileDrag";
  QFPointerEventData* e = nullptr;
};

struct BoardChannel::MovingPileEndDrag : BoardChannel {
  QFPointerEventData* e = nullptr;
  CardViewModel* cardViewModel = nullptr;
  // Starts as false, so a drag that ends without a move needs no extra step from the publisher.
  bool destinationWasValidAndMoveWasMade = false;
  bool isShortSwipe = false;
};

struct BoardChannel::TouchCard : BoardChannel {
  bool isStartDrag = false;
  CardViewModel* touchedCard = nullptr;
  // Optional: empty unless the publisher sets it, so it must be tested before the call.
  AtFinish callback;
  QFPointerEventData* pointerData = nullptr;
};

struct BoardChannel::TouchCardDiscarded : BoardChannel {
  CardViewModel* touchedCard = nullptr;
};

// Has the same single field as TouchCardFailed, so the message type alone tells the outcome.
struct BoardChannel::TouchCardSucceded : BoardChannel {
  CardViewModel* cardViewModel = nullptr;
};

struct BoardChannel::TouchCardFailed : BoardChannel {
  CardViewModel* cardViewModel = nullptr;
};

// The highlight requests point to view models, while the messages sent after a change point to the
// card or pile model and its board.
struct BoardChannel::RequestCardHighlight : BoardChannel {
  CardViewModel* cardToHighlight = nullptr;
};

struct BoardChannel::RequestCardDehighlight : BoardChannel {
  std::string functionName = "RequestCardDehighlight";
  CardViewModel* cardToDehighlight = nullptr;
};

struct BoardChannel::RequestPileHighlight : BoardChannel {
  std::string functionName = "RequestPileHighlight";
  CardPileViewModel* pileToHighlight = nullptr;
};

struct BoardChannel::RequestPileDehighlight : BoardChannel {
  std::string functionName = "RequestPileDehighlight";
  CardPileViewModel* pileToDehighlight = nullptr;
};

// Doesn't say whether the highlight went on or off; a listener has to get that from elsewhere,
// such as the card itself.
struct BoardChannel::AfterCardHighlightChanged : BoardChannel {
  std::string functionName = "AfterCardHighlightChanged";
  RAVazuruzud::Card* card = nullptr;
  RAVazuruzud::SolitaireBoardModel* board = nullptr;
};

struct BoardChannel::AfterPileHighlightChanged : BoardChannel {
  std::string functionName = "AfterPileHighlightChanged";
  CardPileModel* pile = nullptr;
  RAVazuruzud::SolitaireBoardModel* board = nullptr;
};

// Without fields of their own, this message and the next say only that the moment has come.
struct BoardChannel::GenerateCardsAfterDeal : BoardChannel {};
struct BoardChannel::BoardGeneratedCards : BoardChannel {};

struct BoardChannel::GridLayoutGroupUpdatedSpacing : BoardChannel {
  explicit GridLayoutGroupUpdatedSpacing(float spacing) : newSpacing(spacing) {}
  std::string functionName = "GridLayoutGroupUpdatedSpacing";
  float newSpacing;
};

struct BoardChannel::SetInputTouchLocked : BoardChannel {
  // The sender is free text, taken by value and moved in; true locks and false unlocks.
  SetInputTouchLocked(bool lock, std::string by) : locked(lock), sender(std::move(by)) {}
  bool locked;
  std::string sender;
};

}  // namespace Quenfold
