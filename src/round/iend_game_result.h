#pragma once

#include "round/result_type.h"

namespace Quenfold {

// Stand-in: the settled or temporary result of a round; the round result grows its queries.
class IEndGameResult {
 public:
  virtual ~IEndGameResult() = default;
  virtual ResultType GetResult() const = 0;
};

}  // namespace Quenfold
