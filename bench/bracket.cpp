// The bracket before round 2 opened and closed 100 times: each cycle builds the bracket from its
// template, plays the winners' flights to the end on the stepped clock (the faster timings), lets
// its avatars go one frame apart and destroys it. Reports the time of one cycle, and fails when
// the avatar pool or the players' and the bus's subscribers do not come back to what they held.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/private_channel.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/resource_loader.h"
#include "platform/scene/engine.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/system/log_sink.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "round/levels/single_player_helper_qf_module.h"
#include "round/players/player.h"
#include "support/test_module_manager.h"
#include "temp_data_folder.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/manager/tournament_model.h"
#include "tournaments/tournament_tree_channel.h"
#include "tournaments/tree/sample_bracket.h"
#include "tournaments/tree/tree_modal.h"
#include "tournaments/tree/tree_view_model.h"
#include "ui/avatars/avatar_view.h"
#include "ui/i_avatar_view.h"

namespace {

using namespace Quenfold;

// One benchmark iteration runs this many cycles, and the time and frame counters are divided by
// the cycles actually run, so changing the number keeps them per cycle.
constexpr int kCycles = 100;
constexpr float kFrame = 1.0f / 60.0f;

// Adds up the listeners of four event types: two on the global bus and two on each sample player's
// own bus. The benchmark compares two of these sums, so a subscription to another event type has
// to be added here before a leak of it can show.
int Subscribers(const SampleBracket& sample) {
  int count = EventBus::Instance().GetNumberOfListeners<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>() +
              EventBus::Instance().GetNumberOfListeners<TournamentTreeChannel::LocalPlayerAvatarAnimationFinished>();
  for (const auto& player : sample.players) {
    count += player->myBus->GetNumberOfListeners<PrivateChannel::PropertyUpdate<std::string>>() +
             player->myBus->GetNumberOfListeners<PrivateChannel::PropertyUpdate<std::int32_t>>();
  }
  return count;
}

void BM_OpenAndCloseTheBracketBeforeRoundTwo(benchmark::State& state) {
  platform::LogSink::Capture quiet;
  TempDataFolder folder;
  // Starts from a fresh bus, so listeners and sticky events left by an earlier benchmark in the
  // same process do not enter the counts.
  EventBus::ResetForTests();
  {
    // Declared first in the block and so destroyed last: the objects below are torn down while the
    // engine still exists.
    platform::Engine engine;
    TestModuleManager modules;
    SinglePlayerHelperQFModule faster;
    modules.Add(&faster);
    platform::SceneObject* services = platform::SceneObject::Create("Services");
    services->AddComponent<ResourceLoader>(nullptr, RuntimeFeatureBundle::InBuild());
    platform::SceneObject* canvas = platform::CreateUiObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    platform::RectTransform::Of(canvas)->SetSizeDelta({1080.0f, 1920.0f});
    // Owns the model that the manager below points to through a raw pointer, so it has to be
    // declared before the manager and outlive it.
    SampleBracket sample(2);
    TournamentManager tournaments;
    tournaments.tournamentModel = sample.model.get();
    // The event carries the address of a local manager and, being sticky, stays on the bus for
    // brackets created later. That is why it is removed again before the block ends.
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournaments));
    auto prefab = ResourceLoader::LoadPrefab(std::string(TreeModal::kFeatureSlug), std::string(TreeModal::kResourceSlug));
    if (!prefab) {
      state.SkipWithError("the build has no bracket template");
      return;
    }
    auto& pool = platform::ObjectPool::Instance();
    pool.WarmUp(IAvatarView::kTemplate, 40);
    int frames = 0;
    // Runs one bracket from template to destruction and returns false if it does not report its
    // end in time. It adds each tick to the shared frame count.
    const auto cycle = [&]() -> bool {
      platform::SceneObject* bracket = prefab->Instantiate(canvas);
      auto* view = bracket->GetComponent<TreeViewModel>();
      bool finished = false;
      // The callback writes to a local of this call, so it is set before the routine starts and
      // must not fire once the cycle has returned.
      view->onFinished = [&finished] { finished = true; };
      view->StartRoutine(view->Init());
      // The limit of 3000 frames is 50 s on the stepped clock (3000 / 60), so a bracket that never
      // finishes ends the benchmark instead of hanging it.
      for (int frame = 0; frame < 3000 && !finished; ++frame, ++frames) engine.Tick(kFrame);
      if (!finished) return false;
      // Each avatar gets a delay one longer than the one before, and the loop below outlasts the
      // longest. With 3 avatars the delays are 1, 2 and 3, delay ends at 4 and the loop ticks 5
      // times, so they are let go before the bracket is destroyed.
      int delay = 1;
      for (auto* avatar : bracket->GetComponentsInChildren<RAVazuruzud::AvatarView>(true)) avatar->ReleaseObjectDelayed(delay++);
      for (int frame = 0; frame <= delay; ++frame, ++frames) engine.Tick(kFrame);
      platform::SceneObject::Destroy(bracket);
      engine.Tick(kFrame);
      ++frames;
      return true;
    };
    // An untimed first cycle. The baselines are read after it, so whatever the first bracket
    // creates once and keeps is not taken for a leak.
    if (!cycle()) {
      state.SkipWithError("the bracket never closed");
      return;
    }
    const int idleBefore = pool.IdleCount(IAvatarView::kTemplate);
    const int spawnedBefore = pool.SpawnedCount(IAvatarView::kTemplate);
    const int subscribersBefore = Subscribers(sample);
    std::chrono::duration<double, std::micro> spent{0};
    std::int64_t cycles = 0;
    // Drops the frames of the warm-up cycle, which would otherwise raise frames_per_cycle.
    frames = 0;
    for (auto _ : state) {
      const auto started = std::chrono::steady_clock::now();
      for (int i = 0; i < kCycles; ++i) {
        if (!cycle()) {
          state.SkipWithError("the bracket never closed");
          return;
        }
      }
      spent += std::chrono::steady_clock::now() - started;
      cycles += kCycles;
    }
    const int idleAfter = pool.IdleCount(IAvatarView::kTemplate);
    // Both numbers must match: the idle count shows avatars missing from the pool or added to it,
    // the spawned count those still out.
    if (idleAfter != idleBefore || pool.SpawnedCount(IAvatarView::kTemplate) != spawnedBefore) {
      state.SkipWithError("the pool did not get every avatar back");
    }
    if (Subscribers(sample) != subscribersBefore) state.SkipWithError("a closed bracket still listens");
    state.counters["us_per_cycle"] = spent.count() / static_cast<double>(cycles);
    state.counters["frames_per_cycle"] = static_cast<double>(frames) / static_cast<double>(cycles);
    state.counters["pool_idle_before"] = idleBefore;
    state.counters["pool_idle_after"] = idleAfter;
    state.counters["subscribers_before"] = subscribersBefore;
    state.counters["subscribers_after"] = Subscribers(sample);
    // Done while the manager is still alive, so the bus does not keep a pointer to a destroyed
    // local.
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
    platform::ObjectPool::ResetForTests();
  }
  EventBus::ResetForTests();
}
// A single iteration already holds 100 cycles, so the library's own time column covers all of
// them; us_per_cycle is the figure for one.
BENCHMARK(BM_OpenAndCloseTheBracketBeforeRoundTwo)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
