// One frame of the shipped game's Orlun screen at rest, headless in this process: the round dealt
// and waiting for the player, who has switched the automatic hints off, so no animation runs.
// Beside it, one frame of an engine with nothing in it, driven by the same harness.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "game_run.h"
#include "platform/scene/engine.h"
#include "platform/tween/tween_system.h"
#include "ui/widgets/user_profile_settings.h"

namespace {

// Far more frames than the start-up takes.
constexpr long kStartLimit = 20000;
// Ten seconds: the deal's animations are over, and no hint comes with the hints off.
constexpr long kSettleFrames = 600;
// More than the longest interval a store's saves keep on the disk's clock.
constexpr std::chrono::milliseconds kDiskSettle{600};

std::unique_ptr<GameBench::Game> game;

// The measured frames apart from the start-up, so an instruction count (callgrind's
// --toggle-collect=*AtRestFrames*) takes in only them.
[[gnu::noinline]] void AtRestFrames(benchmark::State& state, GameBench::Game& at) {
  for (auto _ : state) at.Frame(1.0f);
}

// The same for the empty engine (--toggle-collect=*EmptyEngineFrames*).
[[gnu::noinline]] void EmptyEngineFrames(benchmark::State& state, platform::Engine& engine,
                                         GameBench::FrameHarness& harness) {
  for (auto _ : state) {
    harness.Tick(engine, 1.0f);
    harness.CountLog();
  }
}

void BM_ReferenceEmptyEngineFrame(benchmark::State& state) {
  GameBench::FrameHarness harness;
  platform::Engine engine;
  EmptyEngineFrames(state, engine, harness);
}
BENCHMARK(BM_ReferenceEmptyEngineFrame)->Unit(benchmark::kNanosecond);

void BM_OrlunScreenAtRestFrame(benchmark::State& state) {
  if (!game) {
    game = std::make_unique<GameBench::Game>(std::vector<std::string>{});
    if (game->StartFirstRound(kStartLimit) == 0) {
      state.SkipWithError(("no playable round: " + game->Failure()).c_str());
      return;
    }
    Quenfold::RAVazuruzud::UserProfileSettings::ChangeAutoHintSetting(false);
    for (long frame = 0; frame < kSettleFrames; ++frame) game->Frame(1.0f);
    // The saves the start-up left wait for the disk's clock, which these frames outrun by far; a
    // player ten seconds at rest would find them written.
    std::this_thread::sleep_for(kDiskSettle);
    for (long frame = 0; frame < kSettleFrames / 10; ++frame) game->Frame(1.0f);
  }
  AtRestFrames(state, *game);
  // What the tween system still holds at rest: timers, and finished tweens kept to be played again.
  state.counters["live_tweens"] = game->Engine().Tweens().ActiveCount();
}
BENCHMARK(BM_OrlunScreenAtRestFrame)->Unit(benchmark::kNanosecond);

// The empty engine again, once the game is gone (one engine at a time): this machine's speed can
// change from one benchmark to the next, and a ratio is only worth reading when both references
// agree.
void BM_ReferenceEmptyEngineFrameAfterTheGame(benchmark::State& state) {
  game.reset();
  BM_ReferenceEmptyEngineFrame(state);
}
BENCHMARK(BM_ReferenceEmptyEngineFrameAfterTheGame)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) { return GameBench::RunBenchmarks(argc, argv, game); }
