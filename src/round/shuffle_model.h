#pragma once

#include <cstdint>
#include <string>

namespace Quenfold {

// Stand-in: one deal, its seed and its scenario letter (may be empty); deal selection grows it.
struct ShuffleModel {
  std::int32_t value = 0;
  std::string scenario;
};

}  // namespace Quenfold
