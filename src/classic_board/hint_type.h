#pragma once

#include <cstdint>

namespace Quenfold::HintPowerUp {

// Stand-in: the kinds and states of a hint shared with the classic hint power-up, which grows this file.
enum class HintType : std::int32_t { CardMove = 0, DrawCard = 1, ResetDeck = 2, Magic = 3 };
enum class HintState : std::int32_t { Disabled = 0, Lighted = 1, Off = 2 };

}  // namespace Quenfold::HintPowerUp
