#pragma once

#include <cstdint>

namespace Quenfold::MagicPowerUp {

// The magic button's states, shared by the classic magic power-up and the hint engine.
enum class MagicState : std::int32_t { Disabled = 0, Enabled = 1 };

}  // namespace Quenfold::MagicPowerUp
