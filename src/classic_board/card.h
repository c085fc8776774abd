#pragma once

#include <cstdint>
#include <string>

namespace Quenfold::RAVazuruzud {

enum class CardSuit : std::int32_t { SPADE = 0, DIAMOND = 1, HEART = 2, CLUB = 3 };
enum class CardValue : std::int32_t {
  ACE = 0, TWO, THREE, FOUR, FIVE, SIX, SEVEN, EIGHT, NINE, TEN, JACK, QUEEN, KING = 12,
};

// Stand-in: the classic card as board messages and card views carry it; the classic board grows it into
// its card model.
class Card {
 public:
  virtual ~Card() = default;
  virtual std::string ToString() const = 0;

  CardSuit cardSuit = CardSuit::SPADE;
  CardValue cardValue = CardValue::ACE;
  bool IsFaceUp = false;
  bool IsHighlighted = false;
};

}  // namespace Quenfold::RAVazuruzud
