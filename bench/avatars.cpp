// 1,000 avatars spawned from the pool, each bound to a computer opponent whose picture comes
// from the "avatars" bundle, then all given back. Reports the time of one bind, and fails when
// the pool or the players' buses do not come back to what they held before.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/private_channel.h"
#include "platform/scene/engine.h"
#include "platform/scene/object_pool.h"
#include "platform/system/log_sink.h"
#include "round/players/player.h"
#include "support/test_module_manager.h"
#include "temp_data_folder.h"
#include "tournaments/opponents/auto_opponent_qf_module.h"
#include "ui/avatars/avatar_view.h"
#include "ui/i_avatar_view.h"

namespace {

using namespace Quenfold;

constexpr int kAvatars = 1000;
// The opponents share the avatars unevenly: 1000 = 16 * 62 + 8, so the first 8 players carry 63
// views each in a cycle and the other 8 carry 62.
constexpr int kOpponents = 16;

// Adds up the listeners on every player's own bus, for string and int32 property updates only. The
// benchmark calls it with all avatars released, before and after the measured cycles, so a view
// that stays subscribed shows up as a difference.
int Subscribers(const std::vector<std::unique_ptr<Player>>& players) {
  int count = 0;
  for (const auto& player : players) {
    count += player->myBus->GetNumberOfListeners<PrivateChannel::PropertyUpdate<std::string>>() +
             player->myBus->GetNumberOfListeners<PrivateChannel::PropertyUpdate<std::int32_t>>();
  }
  return count;
}

void BM_BindAndReleasePooledAvatars(benchmark::State& state) {
  platform::LogSink::Capture quiet;
  TempDataFolder folder;
  EventBus::ResetForTests();
  {
    platform::Engine engine;
    TestModuleManager modules;
    AutoOpponentQFModule autoOpponent;
    modules.Add(&autoOpponent);
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < kOpponents; ++i) {
      players.push_back(std::make_unique<Player>("Opponent " + std::to_string(i)));
      players.back()->SetFacebookId(std::to_string(i + 1));
      players.back()->SetCountry(40);
    }
    auto& pool = platform::ObjectPool::Instance();
    // A cycle has all 1,000 avatars out before it releases the first, so the pool is warmed for
    // that many.
    pool.WarmUp(IAvatarView::kTemplate, kAvatars);
    std::vector<IAvatarView*> views(kAvatars);
    // One round: spawn and bind every avatar, then release them all.
    const auto cycle = [&](std::chrono::duration<double, std::micro>* binding) {
      const auto started = std::chrono::steady_clock::now();
      for (int i = 0; i < kAvatars; ++i) {
        views[i] = pool.Spawn(IAvatarView::kTemplate)->GetComponent<IAvatarView>();
        // Avatar 17 goes to player 17 % 16 = 1, next to avatar 1, so one player's bus serves many
        // views at a time.
        views[i]->AttachModel(players[i % kOpponents].get());
      }
      // The clock stops before the releases and the frame, so the sum covers the spawn, the
      // component lookup and the binding. The warm-up cycle passes null and is not timed.
      if (binding) *binding += std::chrono::steady_clock::now() - started;
      for (IAvatarView* view : views) view->ReleaseObject();
      engine.Tick(1.0f / 60.0f);
    };
    // The baselines below are read after one full cycle. Whatever a first bind leaves behind for
    // good is then in both the before and the after counts and is not taken for a leak.
    cycle(nullptr);
    const int idleBefore = pool.IdleCount(IAvatarView::kTemplate);
    const int subscribersBefore = Subscribers(players);
    std::chrono::duration<double, std::micro> binding{0};
    std::int64_t binds = 0;
    for (auto _ : state) {
      cycle(&binding);
      binds += kAvatars;
    }
    const int idleAfter = pool.IdleCount(IAvatarView::kTemplate);
    // Two separate conditions: the idle count must match the baseline, and no avatar may still be
    // counted as spawned.
    if (idleAfter != idleBefore || pool.SpawnedCount(IAvatarView::kTemplate) != 0) {
      state.SkipWithError("the pool did not get every avatar back");
    }
    if (Subscribers(players) != subscribersBefore) state.SkipWithError("released avatars still listen to their players");
    // Three iterations give 3,000 binds. The benchmark's own time per iteration also holds the
    // releases and the frame, so it is more than 1,000 times this figure.
    state.counters["us_per_bind"] = binding.count() / static_cast<double>(binds);
    state.counters["pool_idle_before"] = idleBefore;
    state.counters["pool_idle_after"] = idleAfter;
    state.counters["subscribers_before"] = subscribersBefore;
    state.counters["subscribers_after"] = Subscribers(players);
    platform::ObjectPool::ResetForTests();
  }
  // The block has ended, so the players, the module and the engine are already destroyed when the
  // bus is reset.
  EventBus::ResetForTests();
}
BENCHMARK(BM_BindAndReleasePooledAvatars)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
