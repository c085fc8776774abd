#pragma once

#include <cstdint>
#include <string>

namespace Quenfold::HintPowerUp {

// What a classic hint proposes, and the hint button's states.
enum class HintType : std::int32_t { CardMove = 0, DrawCard = 1, ResetDeck = 2, Magic = 3 };
enum class HintState : std::int32_t { Disabled = 0, Lighted = 1, Off = 2 };

// The member's name; a value outside the enum reads as its number.
inline std::string HintTypeName(HintType type) {
  switch (type) {
    case HintType::CardMove: return "CardMove";
    case HintType::DrawCard: return "DrawCard";
    case HintType::ResetDeck: return "ResetDeck";
    case HintType::Magic: return "Magic";
  }
  return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace Quenfold::HintPowerUp
