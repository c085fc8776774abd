#include "core/random/weight_utils.h"

#include <typeinfo>

#include "core/random/qf_random.h"
#include "core/random/random_utils.h"
#include "core/util/logger.h"
#include "core/util/type_name.h"

namespace Quenfold {

std::string IWeight::ToString() const { return FullTypeName(typeid(*this)); }

// Ranges are closed and neighbours share their end points; the first recorded item holding the
// draw wins. An item listed twice keeps its first place in that order but the range of its last
// appearance. The draw lies in at most two appearances' ranges, so only those are examined, and
// nothing is allocated per choice.
IWeight* WeightUtils::GetRandomBasedOnWeight(const std::vector<IWeight*>& list, std::int32_t seed) {
  std::int32_t total = 0;
  for (IWeight* item : list) {
    std::int32_t weight = item != nullptr ? item->GetWeight() : 0;
    if (weight > 0) {
      total += weight;
    } else {
      Logger::Warn("Ignoring " + (item != nullptr ? item->ToString() : std::string("null")) + " because no weight");
    }
  }
  QFRandom random(seed);
  std::int32_t draw = random.Range(0, total);

  const std::size_t count = list.size();
  auto weightAt = [&](std::size_t i) { return list[i] != nullptr ? list[i]->GetWeight() : 0; };
  auto isLastAppearance = [&](std::size_t i) {
    for (std::size_t j = i + 1; j < count; ++j) {
      if (list[j] == list[i] && weightAt(j) > 0) return false;
    }
    return true;
  };
  auto firstPlace = [&](std::size_t i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (list[j] == list[i] && weightAt(j) > 0) return j;
    }
    return i;
  };

  IWeight* chosen = nullptr;
  std::size_t chosenPlace = count;
  std::int32_t start = 0;
  for (std::size_t i = 0; i < count && start <= draw; ++i) {
    std::int32_t weight = weightAt(i);
    if (weight <= 0) continue;
    if (draw <= start + weight && isLastAppearance(i)) {
      std::size_t place = firstPlace(i);
      if (place < chosenPlace) {
        chosen = list[i];
        chosenPlace = place;
      }
    }
    start += weight;
  }
  if (chosen == nullptr) Logger::Error(kFlawedMessage);
  return chosen;
}

std::int32_t WeightUtils::GetRandomIndex_MersenneTwister(std::int32_t min, std::int32_t max, std::int32_t seed) {
  QFRandom random(seed);
  return random.Range(min, max);
}

std::int32_t WeightUtils::GetRandomIndex_EngineRandom(std::int32_t min, std::int32_t max, std::int32_t seed) {
  return RandomUtils::Range(min, max, seed);
}

}  // namespace Quenfold
