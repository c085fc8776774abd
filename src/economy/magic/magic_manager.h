#pragma once

#include <cstdint>

#include "core/bus/listener_owner.h"

namespace Quenfold {

// Stand-in: keeps the magic balance in memory; the currencies grow it into the stored, refilled balance keeper.
// Answers the balance queries and requests of the master bus and announces every stored change. Without
// magic left, a check opens the magic shop and answers false. Announced with
// StickyChannel::ProviderRequestAsync<MagicManager>.
class MagicManager : public ListenerOwner {
 public:
  explicit MagicManager(int startingAmount = 0);
  ~MagicManager();
  MagicManager(const MagicManager&) = delete;
  MagicManager& operator=(const MagicManager&) = delete;

  int Balance() const { return balance_; }
  std::int64_t Timestamp() const { return timestamp_; }

 private:
  int balance_;
  std::int64_t timestamp_;
};

}  // namespace Quenfold
