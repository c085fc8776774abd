#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/cards/card.h"
#include "board/cards/pile_cards.h"
#include "board/cards/playing_card.h"
#include "core/util/json.h"
#include "core/util/serializable_dictionary.h"

namespace Quenfold::BoardV2 {

// One stack of cards of a board; index 0 is the lowest card, the last one the top. Piles hold the
// board's own card objects.
class Pile {
 public:
  enum class Type : std::int32_t {
    Tableau = 0, Foundation = 1, DeckDiscard = 2, DeckDraw = 3, Initial = 4, LightDeck = 5, TreasureHuntDeck = 6
  };
  class PileSerializableData : public SerializableDictionary<std::string, std::string> {};

  class InitialPile;
  class Foundation;
  class Tableau;
  class DeckDiscard;
  class DeckDraw;
  class LightDeck;
  class TreasureHuntDeck;
  class SerializedPile;

  static const std::array<Type, 7> Types;
  static const char* TypeName(Type type);

  Type type;
  PileCards cards;
  bool localCardPositionsAreDirty = true;
  bool heightIsDirty = true;
  std::shared_ptr<PileSerializableData> myData;

  virtual ~Pile();
  virtual std::string ToString() const = 0;
  virtual void PrepareForSerialization();
  virtual void PrepareAfterSerialization();

  int Count() const { return static_cast<int>(cards.size()); }
  int ValidCount() const;
  int FaceDownCount() const;
  int ValidFaceDownCount() const;

  // Lookups by Matches, so a decoded or cloned card finds the pile's own card; a miss is logged.
  // The top card itself is there without a walk (asked of nearly every move and hint).
  bool HasCard(const Card* card) const {
    return (!cards.empty() && cards.back().get() == card) || GetCardIndex(card) != -1;
  }
  int GetCardIndex(const Card* card) const;
  CardPtr GetCard(const Card* card) const;
  // The same without the log line, for callers that expect misses.
  int FindCardIndex(const Card* card) const;

  CardPtr GetLastCard() const { return cards.empty() ? nullptr : cards.back(); }
  CardPtr GetFirstCard(Card::Face face) const;
  CardPtr GetCardAbove(const Card* card) const;  // the card just under it
  CardPtr GetCardBelow(const Card* card) const;  // the card just over it
  // Inclusive: the card and every card over it; exclusive: only those over it. Empty stands for
  // "no list" (the top card asked exclusively, or a card the pile doesn't hold).
  CardList GetCardsBelow(const Card* card, bool inclusive) const;
  // The same into a caller's list, which keeps its capacity from move to move.
  void GetCardsBelow(const Card* card, bool inclusive, CardList& out) const;
  CardList GetBlockedCards() const { return GetCards(Card::Face::Down); }
  CardList GetCards(Card::Face face) const;
  CardList GetCards(Card::Face face, Card::Type cardType) const;
  CardList GetCards(Card::Type cardType) const;

  void AddCard(CardPtr card) { cards.push_back(std::move(card)); }
  void AddCards(const CardList& list) { cards.insert(cards.end(), list.begin(), list.end()); }
  void AddCardAtIndex(CardPtr card, int index);
  void AddCardsAtIndex(const CardList& list, int index);
  // By identity, not by Matches; a card that is not here is logged and skipped.
  void RemoveCard(const Card* card);
  void RemoveCards(const CardList& list);
  void RemoveCardAtIndex(int index);
  void RemoveCardsAtIndex(int index, int count);

  void LogCards() const;
  std::string GetLogCards() const;

  void MarkDirty() {
    localCardPositionsAreDirty = true;
    heightIsDirty = true;
  }

 protected:
  explicit Pile(Type pileType) : type(pileType) {}
  void BeginSerializedData();
};

using PilePtr = std::shared_ptr<Pile>;

class Pile::InitialPile final : public Pile {
 public:
  InitialPile() : Pile(Type::Initial) {}
  std::string ToString() const override { return "InitialPile"; }
};

class Pile::Foundation final : public Pile {
 public:
  explicit Foundation(PlayingCard::Suit pileSuit) : Pile(Type::Foundation), suit(pileSuit) {}
  PlayingCard::Suit suit;
  std::string ToString() const override;
  void PrepareForSerialization() override;
  void PrepareAfterSerialization() override;
};

class Pile::Tableau final : public Pile {
 public:
  explicit Tableau(int pileIndex) : Pile(Type::Tableau), index(pileIndex) {}
  int index;
  std::string ToString() const override { return "Tableau " + std::to_string(index); }
  void PrepareForSerialization() override;
  void PrepareAfterSerialization() override;
};

class Pile::DeckDiscard final : public Pile {
 public:
  DeckDiscard() : Pile(Type::DeckDiscard) {}
  std::string ToString() const override { return "DeckDiscard"; }
};

class Pile::DeckDraw final : public Pile {
 public:
  DeckDraw() : Pile(Type::DeckDraw) {}
  std::string ToString() const override { return "DeckDraw"; }
};

class Pile::LightDeck final : public Pile {
 public:
  LightDeck() : Pile(Type::LightDeck) {}
  std::string ToString() const override { return "LightDeck"; }
};

class Pile::TreasureHuntDeck final : public Pile {
 public:
  TreasureHuntDeck() : Pile(Type::TreasureHuntDeck) {}
  std::string ToString() const override { return "TreasureHuntDeck"; }
};

// The stored shape of a pile: only its string map. It names a pile; the board state turns the
// decoded description into the board's own pile.
class Pile::SerializedPile final : public Pile {
 public:
  SerializedPile() : Pile(Type::Initial) {}
  explicit SerializedPile(Pile& source);
  std::string ToString() const override { return "SerializedPile"; }
  // None for a map without "type"; an unknown type number is a decoding error.
  PilePtr DecodeAfterSerialization() const;
};

void to_json(Json& j, const Pile::SerializedPile& pile);
void from_json(const Json& j, Pile::SerializedPile& pile);

}  // namespace Quenfold::BoardV2
