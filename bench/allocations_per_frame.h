#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "support/allocation_counter.h"

// Runs the benchmark loop, one frame an iteration, after `warmFrames` frames in which caches and
// first tween starts settle, and reports "allocs_per_frame": heap allocations a frame, which
// should be none. Further counters go in after this returns, since inserting one allocates.
template <class Frame>
void RunFramesCountingAllocations(benchmark::State& state, Frame frame, int warmFrames = 120) {
  for (int i = 0; i < warmFrames; ++i) frame();
  const std::int64_t before = AllocationCounter::Total();
  std::int64_t frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  const std::int64_t allocations = AllocationCounter::Total() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}
