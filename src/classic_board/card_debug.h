/*
 * Turns suits and values into short strings, with "?" for any number outside the enums.
 */
#pragma once

#include <string>

#include "classic_board/card_enums.h"

namespace Quenfold::RAVazuruzud {

// Short card texts of the classic board's log lines.
struct CardDebug {
  static const char* CardSuitText(CardSuit suit) {
    switch (suit) {
      case CardSuit::SPADE: return "\u2660";
      case CardSuit::DIAMOND: return "\u2666";
      case CardSuit::HEART: return "\u2665";
      case CardSuit::CLUB: return "\u2663";
    }
    // Reached when a number outside the enum, such as 7, was cast to a suit.
    return "?";
  }
  static const char* CardSuitVerbose(CardSuit suit) {
    switch (suit) {
      case CardSuit::SPADE: return "spade";
      case CardSuit::DIAMOND: return "diamond";
      case CardSuit::HEART: return "heart";
      case CardSuit::CLUB: return "club";
    }
    return "?";
  }
  static const char* CardValueText(CardValue value) {
    static const char* const kTexts[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    const auto i = static_cast<int>(value);
    // The table is indexed by the enum number: TEN is 9 and gives "10", while 13 or a negative
    // number gives "?".
    return i >= 0 && i < 13 ? kTexts[i] : "?";
  }
};

}  // namespace Quenfold::RAVazuruzud
