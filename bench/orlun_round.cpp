// A headless Orlun round of the shipped game, autoplayed at time-scale 100 in this process: the
// CPU of the whole process (the save workers too) from one round's result to the next. Beside
// it, the same count of frames driving an engine with nothing in it, cut into the same steps.
#include <benchmark/benchmark.h>

#include <memory>

#include "game_run.h"
#include "platform/scene/engine.h"
#include "platform/scene/stepped_tick.h"

namespace {

constexpr float kTimeScale = 100.0f;
// Far more frames than any round takes at this scale.
constexpr long kRoundLimit = 100000;

std::unique_ptr<GameBench::Game> game;
// Frames per round, as the round benchmark measured them.
double framesPerRound = 0.0;

void BM_OrlunRoundTimeScale100(benchmark::State& state) {
  if (!game) {
    game = std::make_unique<GameBench::Game>(std::vector<std::string>{"Game/AutoPlay/ON"});
    // The first round also loads the game: it is not one of the measured ones.
    if (game->PlayRound(kTimeScale, kRoundLimit) == 0) {
      state.SkipWithError(("no first round: " + game->Failure()).c_str());
      return;
    }
  }
  const std::size_t errorsBefore = game->Errors();
  long frames = 0;
  for (auto _ : state) {
    const long played = game->PlayRound(kTimeScale, kRoundLimit);
    if (played == 0) {
      state.SkipWithError("a round did not end");
      return;
    }
    frames += played;
  }
  framesPerRound = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["frames"] = framesPerRound;
  state.counters["errors"] = static_cast<double>(game->Errors() - errorsBefore);
}
BENCHMARK(BM_OrlunRoundTimeScale100)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(30);

void BM_ReferenceEmptyEngineRoundFrames(benchmark::State& state) {
  // One engine at a time: the game's goes first.
  game.reset();
  if (framesPerRound == 0.0) {
    state.SkipWithError("needs the frames per round of BM_OrlunRoundTimeScale100, run before it");
    return;
  }
  platform::Engine engine;
  const auto frames = static_cast<long>(framesPerRound + 0.5);
  for (auto _ : state) {
    for (long i = 0; i < frames; ++i) platform::TickInSteps(engine, GameBench::kFrameStep * kTimeScale);
  }
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_ReferenceEmptyEngineRoundFrames)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) { return GameBench::RunBenchmarks(argc, argv, game); }
