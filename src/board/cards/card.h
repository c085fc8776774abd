#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "board/base/solitaire_board_component.h"
#include "core/util/json.h"
#include "core/util/serializable_dictionary.h"

namespace Quenfold::BoardV2 {

class PlayingCard;
class LightCard;
class TreasureHuntCard;

// One card of a live board. Cards of a board are shared between its board state, piles and the
// move payloads that carry them; a card knows its board (none for a decoded card).
class Card : public SolitaireBoardComponent {
 public:
  enum class Type : std::int32_t { PlayingCard = 0, LightCard = 1, TreasureHuntCard = 2 };
  enum class Face : std::int32_t { Up = 0, Down = 1 };

  // The stored form of a card: text to text.
  class CardSerializableData : public SerializableDictionary<std::string, std::string> {};
  class SerializedCard;

  Face face = Face::Down;
  bool interactable = true;
  Type cardType;
  std::shared_ptr<CardSerializableData> myData;

  ~Card() override;

  void CustomRelease() override {}
  virtual bool Matches(const Card* card) const = 0;
  virtual std::shared_ptr<Card> Clone() const = 0;
  virtual bool IsValid() const = 0;
  virtual void PrepareForSerialization();
  virtual void PrepareAfterSerialization();
  virtual std::string ToString() const = 0;

  // Copies the card's own state from a card of the same kind; board-state copies reuse their card
  // objects this way instead of cloning on every move.
  virtual void AssignFrom(const Card& other) = 0;

  // The card as that kind when its exact class is that kind, else none.
  PlayingCard* AsPlayingCard();
  const PlayingCard* AsPlayingCard() const;
  LightCard* AsLightCard();
  const LightCard* AsLightCard() const;
  TreasureHuntCard* AsTreasureHuntCard();
  const TreasureHuntCard* AsTreasureHuntCard() const;
  bool IsPlayingCard() const { return AsPlayingCard() != nullptr; }

  // "Queen : Heart"; other kinds give their own text.
  std::string ToStringAsPlayingCard() const;

  static bool TryParseFace(std::string_view text, Face& face);
  static Face ParseFace(std::string_view text);
  static const char* FaceName(Face face);

 protected:
  Card(SolitaireBoardModel* board, Type type) : SolitaireBoardComponent(board), cardType(type) {}
  // Writes "face" and "interactable" into a fresh map.
  void BeginSerializedData();
  // Copies the state every kind shares: the board, the face and whether the card may be touched.
  void AssignCardFrom(const Card& other);
  // A copy of `card`: a new card of its class made from `args`, then given all its state.
  template <class C, class... Args>
  static std::shared_ptr<Card> CloneByAssigning(const C& card, Args&&... args) {
    auto copy = std::make_shared<C>(std::forward<Args>(args)...);
    copy->AssignFrom(card);
    return copy;
  }
};

using CardPtr = std::shared_ptr<Card>;
using CardList = std::vector<CardPtr>;

// The shape in which a card is stored inside a move payload: only the string map of its card.
class Card::SerializedCard : public Card {
 public:
  SerializedCard();
  explicit SerializedCard(Card& source);

  bool Matches(const Card* card) const override;
  std::shared_ptr<Card> Clone() const override;
  bool IsValid() const override;
  void CustomRelease() override;
  std::string ToString() const override;
  void AssignFrom(const Card& other) override;

  // Rebuilds a real card, without a board, from the stored map.
  CardPtr DecodeAfterSerialization() const;
};

void to_json(Json& j, const Card::SerializedCard& card);
void from_json(const Json& j, Card::SerializedCard& card);

}  // namespace Quenfold::BoardV2
