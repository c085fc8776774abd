// Weighted choice over 1,000 weights: one seeded draw and the walk over the ranges.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/random/weight_utils.h"

namespace {

struct Item : Quenfold::IWeight {
  explicit Item(std::int32_t weight) : weight(weight) {}
  std::int32_t GetWeight() const override { return weight; }
  void SetWeight(std::int32_t value) override { weight = value; }
  std::int32_t weight;
};

// Weights run 1 to 17 over and over: 58 full rounds of 153 and a last 1 to 14 (105) give a total
// of 8,979. The pointers are taken after `items` is filled, so none is left behind by a
// reallocation.
void BM_GetRandomBasedOnWeight(benchmark::State& state) {
  std::vector<Item> items;
  items.reserve(1000);
  for (int i = 0; i < 1000; ++i) items.emplace_back(1 + i % 17);
  std::vector<Quenfold::IWeight*> list;
  for (auto& item : items) list.push_back(&item);
  std::int32_t seed = 1;
  for (auto _ : state) {
    // A new seed each time spreads the draws over the list, so the result is not the cost of one
    // fixed pick.
    benchmark::DoNotOptimize(Quenfold::WeightUtils::GetRandomBasedOnWeight(list, seed++));
  }
}
BENCHMARK(BM_GetRandomBasedOnWeight)->Unit(benchmark::kNanosecond);

}  // namespace
