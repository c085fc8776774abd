#pragma once

#include <cstdint>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// The free-tournament tickets' balance keeper: one stored count, never below 0, that answers the
// currency messages of the ticket currency only. Announced with
// StickyChannel::ProviderRequestAsync<TournamentWithoutCooldownManager>.
class TournamentWithoutCooldownManager : public QFBehaviour {
 public:
  static constexpr const char* kQuantityKey = "ppKeyTournamentWithoutCooldownQuantity";

  ~TournamentWithoutCooldownManager() override;

  // The stored balance; an absent key is stored as 0 on this first read.
  int GetAvailableFreeTournaments() const;
  bool CheckAvailableFreeTournaments() const { return GetAvailableFreeTournaments() > 0; }
  // quantity may be negative; the balance floors at 0.
  void AddFreeTournaments(int quantity);
  std::int64_t GetCurrentTimestamp() const;

 protected:
  void Start() override;
};

// The ticket commands of the debug menu, in development builds only.
class TournamentWithoutCooldownDebug : public QFBehaviour {
 protected:
  void Start() override;
};

}  // namespace Quenfold
