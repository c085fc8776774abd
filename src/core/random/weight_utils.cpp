#include "core/random/weight_utils.h"

#include "core/random/qf_random.h"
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
  // One draw from 0 to the total, both included; seed 0 draws from a fresh system random.
  const std::int32_t draw = QFRandom(seed).Range(0, total);
  // Closed ranges whose neighbours share their end points: the first holding the draw wins.
  std::int32_t start = 0;
  for (IWeight* item : list) {
    if (!item || item->GetWeight() <= 0) continue;
    if (draw <= start + item->GetWeight()) return item;
    start += item->GetWeight();
  }
  Logger::Error(kFlawedMessage);
  return nullptr;
}

}  // namespace Quenfold
