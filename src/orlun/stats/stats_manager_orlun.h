#pragma once

namespace Quenfold {

// Stand-in: the Orlun statistics as the run's deal choice reads them; the Orlun statistics grow it.
// Announced with StickyChannel::ProviderRequestAsync<StatsManagerOrlun>.
class StatsManagerOrlun {
 public:
  virtual ~StatsManagerOrlun() = default;
  virtual int TotalRoundsPlayed() const = 0;
};

}  // namespace Quenfold
