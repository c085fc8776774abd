/*
 * Defines the numbers behind a card's suit, value and visual states, plus suit names for text.
 */
#pragma once

#include <cstdint>

namespace Quenfold::RAVazuruzud {

// The numbers are stored in saved rounds and move records: never renumber.
enum class CardSuit : std::int32_t { SPADE = 0, DIAMOND = 1, HEART = 2, CLUB = 3 };
enum class CardValue : std::int32_t {
  // Each number is one below the card's rank, so FIVE is 4.
  ACE = 0, TWO, THREE, FOUR, FIVE, SIX, SEVEN, EIGHT, NINE, TEN, JACK, QUEEN, KING = 12,
};
enum class CardFace : std::int32_t { FACEDOWN = 0, FACEUP = 1 };
// Zero means highlighted, so a zero-filled value is switched on; the same holds for the trail
// below.
enum class CardHighlight : std::int32_t { HIGHLIGHTED = 0, NOT_HIGHLIGHTED = 1 };
enum class CardStarsTrail : std::int32_t { STARS_TRAIL_ENABLED = 0, STARS_TRAIL_DISABLED = 1 };

// Listed in numeric order, so the index equals the suit's number.
inline constexpr CardSuit kCardSuits[] = {CardSuit::SPADE, CardSuit::DIAMOND, CardSuit::HEART, CardSuit::CLUB};

inline const char* CardSuitName(CardSuit suit) {
  switch (suit) {
    case CardSuit::SPADE: return "SPADE";
    case CardSuit::DIAMOND: return "DIAMOND";
    case CardSuit::HEART: return "HEART";
    case CardSuit::CLUB: return "CLUB";
  }
  return "?";
}

}  // namespace Quenfold::RAVazuruzud
