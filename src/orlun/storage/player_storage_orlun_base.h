#pragma once

#include <cstdint>

#include "core/base/qf_model.h"

namespace Quenfold {

// Stand-in: the Orlun run's stored state as the round's scorer and end-of-round manager read it; the
// Orlun model grows it. Announced with StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>.
class PlayerStorageOrlunBase : public QFModel {
 public:
  virtual std::int64_t ScoreCurrentMemory() = 0;
  virtual void SetScoreCurrentMemory(std::int64_t value) = 0;
  virtual std::int64_t ScoreCurrentCache() = 0;
  virtual void SetScoreCurrentCache(std::int64_t value) = 0;
  virtual std::int64_t ScoreLifetimeSumCache() = 0;
  virtual void SetScoreLifetimeSumCache(std::int64_t value) = 0;
  virtual int RoundCurrent() = 0;
  virtual void SetRoundCurrent(int value) = 0;
  virtual int ScoreMultiplier() = 0;
  virtual void SetScoreMultiplier(int value) = 0;
  virtual std::int64_t ScoreThisRound() = 0;
  virtual void SetScoreThisRound(std::int64_t value) = 0;
};

}  // namespace Quenfold
