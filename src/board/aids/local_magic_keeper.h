#pragma once

#include <cstdint>

#include "core/bus/listener_owner.h"

namespace Quenfold {

// Keeps the player's magic balance until the currency subsystem's keeper exists: answers the
// balance queries and requests of the master bus and announces every stored change. Without
// magic left, a check opens the magic shop and answers false.
class LocalMagicKeeper : public ListenerOwner {
 public:
  explicit LocalMagicKeeper(int startingAmount = 0);
  ~LocalMagicKeeper();
  LocalMagicKeeper(const LocalMagicKeeper&) = delete;
  LocalMagicKeeper& operator=(const LocalMagicKeeper&) = delete;

  int Balance() const { return balance_; }
  std::int64_t Timestamp() const { return timestamp_; }

 private:
  int balance_;
  std::int64_t timestamp_;
};

}  // namespace Quenfold
