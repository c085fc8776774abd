#pragma once

#include <cstdint>

namespace Quenfold {

// A board's scorer, found among the board's components by whoever shows or reports its score.
class IBoardScoreManager {
 public:
  virtual ~IBoardScoreManager() = default;
  virtual std::int64_t GetScore() const = 0;
};

}  // namespace Quenfold
