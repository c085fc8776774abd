#include "core/random/weight_utils.h"

#include <chrono>
#include <random>

#include "core/util/logger.h"

namespace Quenfold {

IWeight* WeightUtils::GetRandomBasedOnWeight(const std::vector<IWeight*>& list, std::int32_t seed) {
  std::int32_t total = 0;
  for (IWeight* item : list) {
    if (item && item->GetWeight() > 0) {
      total += item->GetWeight();
    } else {
      Logger::Warn("Ignoring " + (item ? item->ToString() : std::string("null")) + " because no weight");
    }
  }
  // The reference MT19937, seeded as the seeded random source seeds it.
  std::mt19937 twister(seed != 0 ? static_cast<std::uint32_t>(seed)
                                 : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  const std::int32_t draw =
      total == 0 ? 0 : static_cast<std::int32_t>(static_cast<std::int64_t>(twister() % (static_cast<std::uint64_t>(total) + 1)));
  // Closed ranges whose neighbours share their end points: the first holding the draw wins.
  std::int32_t start = 0;
  for (IWeight* item : list) {
    if (!item || item->GetWeight() <= 0) continue;
    if (draw <= start + item->GetWeight()) return item;
    start += item->GetWeight();
  }
  Logger::Error("GetRandomBasedOnWeight algorithm is flawed or weights are wrong");
  return nullptr;
}

}  // namespace Quenfold
