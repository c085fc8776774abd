/*
 * Holds one pile as an ordered list of card pointers, with queries, edits and a highlight state.
 * The pile never deletes its cards, and the checks made while adding only log, so keeping to the
 * game's rules is up to the caller. Many queries rely on the order of the list: the bottom card is
 * at index 0, the top card at the back, and face-down cards are expected below the face-up run. A
 * highlight change goes through SetHighlight, which publishes it on pileBus.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "classic_board/card.h"
#include "core/util/logger.h"

namespace Quenfold {

// The numbers are stored in saved rounds and move records: never renumber.
enum class CardPileType : std::int32_t { Pile = 0, Foundation = 1, Deck_Discard = 2, Deck_Draw = 3, Moving = 4 };
// Zero means lit, so a value-initialised PileHighlight would be highlighted; the field below is
// therefore set explicitly.
enum class PileHighlight : std::int32_t { HIGHLIGHTED = 0, NOT_HIGHLIGHTED = 1 };

inline const char* CardPileTypeName(CardPileType type) {
  switch (type) {
    case CardPileType::Pile: return "Pile";
    case CardPileType::Foundation: return "Foundation";
    case CardPileType::Deck_Discard: return "Deck_Discard";
    case CardPileType::Deck_Draw: return "Deck_Draw";
    case CardPileType::Moving: return "Moving";
  }
  // Reached by a number outside the enum, for example one cast from stored data.
  return "?";
}

// A pile of the classic board (tableau, foundation, discard, draw or moving pile), bottom card
// first. Its highlight changes go out on the pile's own bus.
class CardPileModel : public QFModel {
 public:
  using Card = RAVazuruzud::Card;
  using CardList = std::vector<Card*>;

  explicit CardPileModel(CardPileType type = CardPileType::Pile) : CardPileModel(type, CardList{}) {}
  // Adopts the list.
  CardPileModel(CardPileType type, CardList list) : pileType(type), cards(std::move(list)) {
    pileBus = EventBus::BusFactory();
    // One event object serves all highlight changes of this pile; only its old and new values are
    // rewritten.
    pileHighlightChanged = std::make_shared<PrivateChannel::PropertyUpdate<PileHighlight>>();
    pileHighlightChanged->sender = this;
  }
  ~CardPileModel() override = default;

  virtual std::string ToString() const {
    return std::string("Card Pile Model ") + CardPileTypeName(pileType) + " has " + std::to_string(cards.size()) +
           " cards and " + std::to_string(GetListOfVisibleCards().size()) + " are visible";
  }
  // The pile of dragged and travelling cards.
  virtual bool IsMovingPile() const { return pileType == CardPileType::Moving; }

  virtual void AddCard(Card* card) {
    if ((pileType == CardPileType::Pile || pileType == CardPileType::Foundation) && !cards.empty()) {
      Card* top = cards.back();
      if (static_cast<int>(card->Value()) != static_cast<int>(top->Value()) + 1)
        Logger::Error("Added a card in pile breaking the value " + card->ToString() + " over " + top->ToString());
      if (card->Suit() != top->Suit())
        Logger::Error("Added a card in pile breaking the suit " + card->ToString() + " over " + top->ToString());
    }
    if (IsMovingPile() && !cards.empty() && card != nullptr)
      Logger::Error("Adding card to moving pile, but already has cards " + cards.front()->ToString() + " and  now " +
                    card->ToString() + " name " + ToString());
    // A failed check above only logs: control still comes here and the card is added.
    cards.push_back(card);
  }
  // Does no value or suit check, unlike AddCard. The list must not be this pile's own cards,
  // because a vector cannot insert a range of itself.
  virtual void AddCards(const CardList& toAdd) {
    CheckMovingAdd(toAdd);
    cards.insert(cards.end(), toAdd.begin(), toAdd.end());
  }
  void InsertCards(int index, const CardList& toInsert) {
    // An empty list returns before the index is looked at, so it never throws.
    if (toInsert.empty()) return;
    // An index equal to the size is valid and appends: a pile of 5 takes 0 to 5 and throws on 6.
    if (index < 0 || index > static_cast<int>(cards.size()))
      throw std::out_of_range("Invalid index when inserting cards in pile model! (Parameter 'index')");
    CheckMovingAdd(toInsert);
    cards.insert(cards.begin() + index, toInsert.begin(), toInsert.end());
  }

  Card* GetFirstCard() const { return cards.empty() ? nullptr : cards.front(); }
  Card* GetLastCard() const { return cards.empty() ? nullptr : cards.back(); }
  // Searches from the bottom, so this is the lowest face-up card, not the top one; null if all are
  // face down.
  Card* GetFirstVisibleCard() const {
    for (Card* card : cards)
      if (card->IsFaceUp()) return card;
    return nullptr;
  }
  // Takes everything from the lowest face-up card upwards without testing the rest: down, down,
  // up, up gives the last two.
  CardList GetListOfVisibleCards() const {
    for (std::size_t i = 0; i < cards.size(); ++i)
      if (cards[i]->IsFaceUp()) return CardList(cards.begin() + static_cast<std::ptrdiff_t>(i), cards.end());
    return {};
  }
  // The result starts with the given card itself, and no face is tested, so a face-down card would
  // be returned with all that lies above it.
  CardList GetVisibleCardsAfter(const Card* card) const {
    if (cards.empty()) return {};
    auto at = std::find(cards.begin(), cards.end(), card);
    if (at == cards.end()) {
      Logger::Error("GetVisibleCardsAfter called with a card that is not in this pilemodel " + LogCards());
      return {};
    }
    return CardList(at, cards.end());
  }
  // None for a card the pile does not hold, for its bottom card and for a pile of one card.
  Card* GetCardBelow(const Card* card) const {
    if (cards.size() <= 1) return nullptr;
    auto at = std::find(cards.begin(), cards.end(), card);
    if (at == cards.end() || at == cards.begin()) return nullptr;
    return *(at - 1);
  }
  int GetCardsCount() const { return static_cast<int>(cards.size()); }
  // Edits through this reference bypass the checks of the adding methods.
  CardList& GetCardsList() { return cards; }
  const CardList& GetCardsList() const { return cards; }

  void RemoveLastCard() {
    if (!cards.empty()) cards.pop_back();
  }
  void RemoveCard(const Card* card) {
    auto at = std::find(cards.begin(), cards.end(), card);
    if (at != cards.end()) cards.erase(at);
  }
  // The list must be a copy, not this pile's own cards: RemoveCard erases from that vector while
  // the loop walks it.
  void RemoveCards(const CardList& toRemove) {
    for (Card* card : toRemove) RemoveCard(card);
  }
  void RemoveCardsStartingIndex(int index) {
    // Keeps the cards below the index: with 5 cards, index 3 leaves 3. An index out of range
    // changes nothing.
    if (index >= 0 && index < static_cast<int>(cards.size())) cards.resize(static_cast<std::size_t>(index));
  }

  // True only if a card was really turned. The draw pile is refused, so its top card stays as it
  // is.
  bool TurnFaceUpLastCard(bool withAnimation) {
    if (pileType == CardPileType::Deck_Draw || cards.empty() || cards.back()->IsFaceUp()) return false;
    cards.back()->TurnFaceUp(withAnimation);
    return true;
  }
  bool TurnFaceDownLastCard() { return !cards.empty() && TurnFaceDownCardAt(static_cast<int>(cards.size()) - 1); }
  bool TurnFaceDownCardAt(int index) {
    if (index < 0 || index >= static_cast<int>(cards.size()) || !cards[index]->IsFaceUp()) return false;
    cards[static_cast<std::size_t>(index)]->TurnFaceDown();
    return true;
  }

  CardList GetFaceDownCards() const {
    return Where([](const Card* c) { return c->IsFaceDown(); });
  }
  CardList GetCardsInTransit() const {
    return Where([](const Card* c) { return c->hasViewInTransit; });
  }
  CardList GetBlockedCards() const {
    // This pass only logs inconsistent cards; the result comes from the filter after it.
    for (const Card* card : cards)
      if (card->IsInteractable() && card->IsFaceDown() && !card->hasViewInTransit)
        Logger::Error("Found Card " + card->ToString() + " faceDown but interactable == bug");
    return Where([](const Card* c) { return !c->IsInteractable(); });
  }
  // This count and the two below are cut to eight bits, so 256 cards would read as 0.
  std::uint8_t GetFaceDownCardsCount() const { return static_cast<std::uint8_t>(GetFaceDownCards().size()); }
  std::uint8_t GetBlockedCardsCount() const { return static_cast<std::uint8_t>(GetBlockedCards().size()); }
  std::uint8_t GetIntransitCardsCount() const { return static_cast<std::uint8_t>(GetCardsInTransit().size()); }

  Card* SearchCard(RAVazuruzud::CardSuit suit, RAVazuruzud::CardValue value) const {
    // Goes from the top down, so of two equal cards the upper one is found.
    for (auto at = cards.rbegin(); at != cards.rend(); ++at)
      if ((*at)->Suit() == suit && (*at)->Value() == value) return *at;
    return nullptr;
  }

  // Foundations are never lit.
  void SetHighlight(PileHighlight highlight) {
    if (highlight == PileHighlight::HIGHLIGHTED && pileType == CardPileType::Foundation) return;
    // Setting the current state again publishes nothing.
    if (highlight == _pileHighlight) return;
    pileHighlightChanged->oldValue = _pileHighlight;
    pileHighlightChanged->newValue = highlight;
    // Set before publishing, so a listener that asks IsHighlighted gets the new state. Listeners
    // that need the values later must copy them, since the next change overwrites the event.
    _pileHighlight = highlight;
    pileBus->Publish(*pileHighlightChanged);
  }
  bool IsHighlighted() const { return _pileHighlight == PileHighlight::HIGHLIGHTED; }

  void SetInteractableToAll(bool state) {
    // Cards flagged with ignoreArrangeCardForMagicCard keep their present state.
    for (Card* card : cards)
      if (!card->ignoreArrangeCardForMagicCard) card->IsInteractable(state);
  }
  // Travelling cards are set but not counted.
  void SetInteractableToLast(int count, bool state) {
    // With count 1 and a travelling top card, the top card is set without counting, then the next
    // one is set and ends the loop: two cards changed.
    int set = 0;
    for (auto at = cards.rbegin(); at != cards.rend() && set < count; ++at) {
      (*at)->IsInteractable(state);
      if (!(*at)->hasViewInTransit) ++set;
    }
  }

  std::string LogCards() const {
    std::string text = std::string(CardPileTypeName(pileType)) + " ";
    for (const Card* card : cards)
      text += std::string(RAVazuruzud::CardDebug::CardValueText(card->Value())) +
              RAVazuruzud::CardDebug::CardSuitText(card->Suit()) + ",";
    return text;
  }

  CardPileType pileType;
  std::shared_ptr<IEventBus> pileBus;
  std::shared_ptr<PrivateChannel::PropertyUpdate<PileHighlight>> pileHighlightChanged;
  PileHighlight _pileHighlight = PileHighlight::NOT_HIGHLIGHTED;
  // Bottom first; the last card is the top card.
  CardList cards;

 protected:
  void CheckMovingAdd(const CardList& toAdd) const {
    // A moving pile is meant to be filled by one call while empty; a second load is logged, not
    // refused.
    if (IsMovingPile() && !cards.empty() && !toAdd.empty() && toAdd.front() != nullptr)
      Logger::Error("Adding cards to moving pile, but already has cards " + cards.front()->ToString() +
                    " and  now " + toAdd.front()->ToString() + " name " + ToString());
  }

 private:
  template <class F>
  CardList Where(F&& test) const {
    // Keeps the pile's order, bottom first.
    CardList found;
    for (Card* card : cards)
      if (test(card)) found.push_back(card);
    return found;
  }
};

}  // namespace Quenfold
