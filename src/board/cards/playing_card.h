#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <typeinfo>

#include "board/cards/card.h"

namespace Quenfold::BoardV2 {

// One of the 52 cards of a French deck.
class PlayingCard final : public Card {
 public:
  enum class Suit : std::int32_t { Spade = 0, Diamond = 1, Heart = 2, Club = 3 };
  enum class Value : std::int32_t {
    Ace = 0, Two, Three, Four, Five, Six, Seven, Eight, Nine, Ten, Jack, Queen, King
  };

  static constexpr std::string_view kSerializedType = "playing_card";
  // Every suit and every value in enum order.
  static const std::array<Suit, 4> Suits;
  static const std::array<Value, 13> Values;

  Suit suit;
  Value value;

  PlayingCard(SolitaireBoardModel* board, Suit suit, Value value);

  // Card::AsPlayingCard without the call, for the walks over piles and the placement rules.
  static const PlayingCard* Of(const Card& card) {
    return &typeid(card) == &typeid(PlayingCard) ? static_cast<const PlayingCard*>(&card) : nullptr;
  }

  bool Matches(const Card* card) const override;
  std::shared_ptr<Card> Clone() const override;
  bool IsValid() const override { return true; }
  void PrepareForSerialization() override;
  void PrepareAfterSerialization() override;
  // Suit name directly followed by value name: "HeartQueen".
  std::string ToString() const override;
  void AssignFrom(const Card& other) override;

  static const char* SuitName(Suit suit);
  static const char* ValueName(Value value);
  static bool IsRed(Suit suit) { return suit == Suit::Diamond || suit == Suit::Heart; }

  static bool TryParseSuit(std::string_view text, Suit& suit);
  static Suit ParseSuit(std::string_view text);
  static bool TryParseValue(std::string_view text, Value& value);
  static Value ParseValue(std::string_view text);
};

}  // namespace Quenfold::BoardV2
