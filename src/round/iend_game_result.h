#pragma once

namespace Quenfold {

// Stand-in: the settled or temporary result of a round; the round result grows its queries.
class IEndGameResult {
 public:
  virtual ~IEndGameResult() = default;
};

}  // namespace Quenfold
