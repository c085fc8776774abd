#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/util/i_weight.h"
#include "core/util/logger.h"
#include "core/util/qf_random.h"

namespace Quenfold {

// Weighted choice among IWeight entries, reproducible from the seed.
class WeightUtils {
 public:
  static constexpr const char* kFlawedMessage = "GetRandomBasedOnWeight algorithm is flawed or weights are wrong";

  // Entry k of positive weight w owns [S, S + w], S the weights before it; one integer from 0 to
  // the total (both included) picks the first entry whose range holds it. Weightless entries are
  // skipped with a warning; none qualifies: nullptr and the error. T needs GetWeight() and a
  // DebugName() for the warning.
  template <class T>
  static T* GetRandomBasedOnWeight(const std::vector<T*>& list, int seed) {
    // An entry listed twice keeps its first place with its later range.
    std::vector<std::pair<T*, std::pair<int, int>>> ranges;
    int total = 0;
    for (T* item : list) {
      if (item == nullptr) continue;
      const int weight = item->GetWeight();
      if (weight <= 0) {
        Logger::Warn("Ignoring " + item->DebugName() + " because no weight");
        continue;
      }
      std::pair<int, int> range{total, total + weight};
      total += weight;
      bool found = false;
      for (auto& [known, knownRange] : ranges) {
        if (known == item) {
          knownRange = range;
          found = true;
        }
      }
      if (!found) ranges.emplace_back(item, range);
    }
    if (!ranges.empty()) {
      const int r = QFRandom(seed).Range(0, total);
      for (auto& [item, range] : ranges) {
        if (range.first <= r && r <= range.second) return item;
      }
    }
    Logger::Error(kFlawedMessage);
    return nullptr;
  }

  static int GetRandomIndex_MersenneTwister(int min, int max, int seed) { return QFRandom(seed).Range(min, max); }
  static int GetRandomIndex_EngineRandom(int min, int max, int seed) { return RandomUtils::Range(min, max, seed); }
};

}  // namespace Quenfold
