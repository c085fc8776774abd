#pragma once

#include <cstdint>

namespace Quenfold {

// Stand-in: the round-result kinds; the round result grows what goes with them.
enum class ResultType : std::int32_t { Won, Won4K, Draw, Lost, Lost4K, Abandon, Forfeit, LosePower };

}  // namespace Quenfold
