// The Orlun floor generator: every choice of floors 1 to 10,000 of one run (new item, layout, item,
// architecture and boxes collections, palette, stair), as the view makes them when it builds a
// floor. Reported as time per floor (us_per_floor).
#include <benchmark/benchmark.h>

#include <cstddef>

#include "orlun/floors/orlun_manager_office.h"
#include "orlun/level/orlun_level_data.h"
#include "orlun_run.h"

namespace {

using namespace Quenfold;
using OrlunBench::Run;

void BM_GenerateFloors1To10000(benchmark::State& state) {
  Run run;
  OrlunManagerOffice& office = *run.office;
  constexpr int kSeed = 4242;
  constexpr int kFloors = 10'000;
  std::size_t chosen = 0;
  for (auto _ : state) {
    for (int n = 1; n <= kFloors; ++n) {
      office.ShuffleNewItems(n, kSeed);
      const OrlunLayout* layout = n == 1 ? office.GetRandomGroundLayoutPrefabBasedOnWeight(n, kSeed)
                                         : office.GetRandomFloorLayoutPrefabBasedOnWeight(n, kSeed);
      const OrlunCollectionKeeper* items = office.GetRandomCollectionBasedOnWeight(n, kSeed);
      const OrlunCollectionKeeper* architecture = office.GetRandomArchitectureCollectionBasedOnWeight(n, kSeed);
      const OrlunCollectionKeeper* boxes = office.GetRandomBoxesCollectionBasedOnWeight(n + kSeed, layout);
      const OrlunColorPalette* palette = office.GetRandomColorPaletteBasedOnWeight(n + kSeed);
      chosen += (layout != nullptr) + (items != nullptr) + (architecture != nullptr) + (boxes != nullptr) + (palette != nullptr);
      benchmark::DoNotOptimize(office.GetStairPositionForFloor(kSeed, n));
    }
  }
  benchmark::DoNotOptimize(chosen);
  // Floors per microsecond, inverted: microseconds per floor.
  state.counters["us_per_floor"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFloors / 1e6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GenerateFloors1To10000)->Unit(benchmark::kMillisecond);

}  // namespace
