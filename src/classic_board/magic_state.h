#pragma once

#include <cstdint>

namespace Quenfold::MagicPowerUp {

// Stand-in: the magic button's states shared with the classic magic power-up, which grows this file.
enum class MagicState : std::int32_t { Disabled = 0, Enabled = 1 };

}  // namespace Quenfold::MagicPowerUp
