#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "board/cards/card.h"
#include "board/cards/pile.h"
#include "board/cards/playing_card.h"

namespace Quenfold {
template <class T>
class Shuffler;
}

namespace Quenfold::BoardV2 {

// All piles and cards of one board. Made through Create<Kind>(), which also lays out the piles
// of that kind.
class BoardState {
 public:
  using PileMap = std::vector<std::pair<Pile::Type, std::vector<PilePtr>>>;

  // Suit of each foundation from left to right.
  static const std::array<PlayingCard::Suit, 4> leftToRightOrder;

  template <class Kind = BoardState>
  static std::unique_ptr<Kind> Create(int foundationPileCount, int tableauPileCount) {
    std::unique_ptr<Kind> state(new Kind(foundationPileCount, tableauPileCount));
    state->CreatePiles();
    return state;
  }

  virtual ~BoardState();
  BoardState(const BoardState&) = delete;
  BoardState& operator=(const BoardState&) = delete;

  // A fresh state of the same kind and counts, with empty piles.
  virtual std::unique_ptr<BoardState> GetNewInstance() const;
  virtual std::unique_ptr<BoardState> Clone() const;
  // Makes `copy` what Clone() would give, reusing its piles and card objects where the kinds
  // allow; a copy of another kind or shape is rebuilt. Used for the per-move copies.
  void CloneInto(std::unique_ptr<BoardState>& copy) const;

  // Appends to the card list; Initial with a shuffler shuffles the whole list and deals it into
  // the Initial pile, LightDeck/TreasureHuntDeck without one fill that deck.
  void AddCards(const CardList& newCards, Pile::Type pileType, Shuffler<CardPtr>* shuffler);

  const CardList& GetAllCards() const { return cards; }
  // Cached on the first request per kind and never refreshed.
  const CardList& GetAllCards(Card::Type cardType);

  const std::vector<PilePtr>& GetFoundations() const { return PilesOf(Pile::Type::Foundation); }
  Pile::Foundation& GetFoundation(PlayingCard::Suit suit) const;
  const std::vector<PilePtr>& GetTableauPiles() const { return PilesOf(Pile::Type::Tableau); }
  Pile& GetDiscardPile() const { return *PilesOf(Pile::Type::DeckDiscard).front(); }
  Pile& GetDrawPile() const { return *PilesOf(Pile::Type::DeckDraw).front(); }
  Pile& GetInitialPile() const { return *PilesOf(Pile::Type::Initial).front(); }
  // None when the kind is absent or the position outside its list.
  PilePtr GetPile(Pile::Type pileType, int index) const;
  // This board's pile that a (decoded) description names; none for none.
  PilePtr GetPile(const Pile* description) const;
  PilePtr GetPileForCard(const Card* card) const;
  // The same, with where in that pile the card was found (-1 when in none).
  PilePtr GetPileForCard(const Card* card, int& index) const;
  bool CardInDrawPile(const Card* card) const;
  int GetDiscardPileCardsCount() const { return GetDiscardPile().Count(); }
  int GetDrawPileCardsCount() const { return GetDrawPile().Count(); }

  // Every face-down tableau card, valid or not.
  bool HasFaceDownCards() const { return NumberOfFaceDownCards() > 0; }
  int NumberOfFaceDownCards() const;
  // Valid tableau cards only.
  int TableauCardCount(Card::Face face) const;
  int TableauCardCount(Card::Face face, Card::Type cardType) const;

  // The one card of the board matching the given one; none or several is an error.
  CardPtr GetCard(const Card* card) const;
  CardList GetCards(const CardList& list) const;

  void CopyFrom(const BoardState& copy);
  // Empties and drops the piles and the card list.
  void Clear();

  const PileMap& Piles() const { return pileDictionary; }
  int FoundationPileCount() const { return foundationPileCount; }
  int TableauPileCount() const { return tableauPileCount; }

 protected:
  BoardState(int foundations, int tableaus);
  // Lays out the piles of this kind; the factory calls it once.
  virtual void CreatePiles();
  void AddPile(Pile::Type type, PilePtr pile);
  const std::vector<PilePtr>& PilesOf(Pile::Type type) const;

  PileMap pileDictionary;
  int foundationPileCount;
  int tableauPileCount;
  CardList cards;
  std::array<CardList, 3> cachedCards;
  std::array<bool, 3> cachedCardsFilled{};
};

// The Orlun board's state: adds the light deck and the treasure-hunt deck.
class DashboardEventsBoardState : public BoardState {
 public:
  std::unique_ptr<BoardState> GetNewInstance() const override;
  Pile& GetLightDeckPile() const { return *PilesOf(Pile::Type::LightDeck).front(); }
  Pile& GetTreasureHuntDeckPile() const { return *PilesOf(Pile::Type::TreasureHuntDeck).front(); }

 protected:
  friend class BoardState;
  using BoardState::BoardState;
  void CreatePiles() override;
};

// The basement board's state: adds the light deck only.
class BasementBoardState : public BoardState {
 public:
  std::unique_ptr<BoardState> GetNewInstance() const override;
  Pile& GetLightDeckPile() const { return *PilesOf(Pile::Type::LightDeck).front(); }

 protected:
  friend class BoardState;
  using BoardState::BoardState;
  void CreatePiles() override;
};

}  // namespace Quenfold::BoardV2
