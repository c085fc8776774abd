#pragma once

namespace Quenfold {

// A classic player's scorer, held by the player's managers.
class IPlayerScore {
 public:
  virtual ~IPlayerScore() = default;
};

}  // namespace Quenfold
