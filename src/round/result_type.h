#pragma once

#include <cstdint>

namespace Quenfold {

// Stand-in: the round-result kinds, named only; the round result grows their values.
enum class ResultType : std::int32_t;

}  // namespace Quenfold
