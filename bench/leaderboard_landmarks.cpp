// The Orlun landmark list bound to 1,000 ranks replies in turn (each a climb past a landmark), and
// each reply's landmark climb run to its end. Reports microseconds per binding, microseconds per
// frame of the climb and heap allocations per frame of the climb.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/base/orlun_leaderboard_ranks_server_data.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/views/orlun_leaderboard_landmarks_ranks_view_model.h"
#include "leaderboards/views/leaderboard_view_templates.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/slot_channel.h"
#include "navigation/core/slot_manager.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/log_sink.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/allocation_counter.h"
#include "ui/widgets/custom_canvas_scaler.h"

namespace {

using namespace Quenfold;
using platform::SceneObject;
using Types = LeaderboardTypes::Types;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kReplies = 1000;

// Answers from currentRank, which Scene::Bind fills, without sending a request. A type that has no
// entry, or a null one, counts as having no ranks.
class HeldBoard : public LeaderboardBase {
 public:
  HeldBoard() { connectionEstablished = true; }
  std::shared_ptr<LeaderboardRanksServerData> GetLatestRank(Types type) override {
    // find leaves the map as it is, where operator[] would add a null entry for a type that was
    // merely asked about.
    auto it = currentRank.find(type);
    return it != currentRank.end() ? it->second : nullptr;
  }
  bool HasRanksFor(Types type) override { return GetLatestRank(type) != nullptr; }
};

class Kind : public ILeaderboardTypes {
 public:
  // This must be the type that Bind stores and announces, or the list would be asking for ranks
  // the board does not hold.
  Types GetCurrentLeaderboardType() const override { return Types::ORLUN_DAILY; }
};

Json Row(int rank, long long points, bool me = false, int oldRank = 0) {
  Json row = {{"rank", rank}, {"points", points}, {"name", "Player " + std::to_string(rank)}, {"fbid", "0"},
              {"country", 0}, {"isMe", me}, {"ldbid", "id" + std::to_string(rank)}};
  // The key is left out when oldRank is 0, so a row without a former rank differs from one that
  // moved.
  if (oldRank > 0) row["oldRank"] = oldRank;
  return row;
}

// Reply i: the user climbs from rank 40 + i to 30 + i past the landmark at 35 + i.
Json Reply(int i) {
  // For i = 0, at is 30: players holds ranks 28 to 31 with the user at 30 and oldRank 36, the
  // landmark is at 35, and players_old holds 34 to 36 with the user last. The user's points go
  // from 7900 to 8800, past the landmark's 8000. Each further reply shifts the ranks by one and
  // leaves the points alone.
  const int at = 30 + i;
  return {{"status", 200},
          {"data",
           {{"players", {Row(at - 2, 9000), Row(at - 1, 8900), Row(at, 8800, true, at + 6), Row(at + 1, 8700)}},
            {"version_payload", {{"reset_at", 86400}, {"version", 3}}},
            {"top_player", Row(1, 90000)},
            {"top_landmark", Row(1, 90000)},
            {"landmarks", {Row(at + 5, 8000)}},
            {"players_old", {Row(at + 4, 8100), Row(at + 5, 8000), Row(at + 6, 7900, true)}}}}};
}

struct Scene {
  Scene() {
    platform::Screen::SetSize(1080, 1920);
    // The bus is emptied before the engine and its components exist, so nothing left from an
    // earlier benchmark reaches them.
    EventBus::ResetForTests();
    engine = std::make_unique<platform::Engine>();
    auto bundle = std::make_shared<RuntimeFeatureBundle>();
    RegisterLeaderboardViewTemplates(*bundle);
    SceneObject* root = platform::CreateUiObject(SlotManager::kNavManagerName);
    root->AddComponent<platform::Canvas>();
    auto* scaler = root->AddComponent<UI::CustomCanvasScaler>();
    scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    SceneObject* host = platform::CreateUiObject("Host", scaler->GetScaledHolder());
    platform::RectTransform::Of(host)->SetSizeDelta({800.0f, 1000.0f});
    // The slot's name has to match the one given to AttachPrefab below, which also names host as
    // the place to look.
    host->AddComponent<Slot>(std::vector<std::string>{"leaderboard_ranks_win"});
    SceneObject* services = SceneObject::Create("Navigation");
    services->AddComponent<ResourceLoader>(nullptr, bundle);
    services->AddComponent<SlotManager>();
    IEventBus& bus = EventBus::Instance();
    // The bus is given plain pointers to the members kind and board, so both must outlive its use
    // of them. They are published before the prefab is attached, so the list finds its providers
    // when it starts.
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(&kind));
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(&board));
    engine->Tick(kFrame);
    SceneObject* made = nullptr;
    // made is read right after Publish, so the prefab has to be attached within that call.
    // Otherwise view stays null, which both benchmarks check before they bind anything.
    bus.Publish(SlotChannel::AttachPrefab("OrlunLeaderboardRanks", "Ranks", "leaderboard_ranks_win",
                                          [&made](SceneObject* o) { made = o; }, host));
    view = made ? made->GetComponent<OrlunLeaderboardLandmarksRanksViewModel>() : nullptr;
    if (view != nullptr) view->Init();
    // The replies are built up front, so the timed code parses them but does not build them. Bind
    // passes pointers into this vector, which must not grow afterwards.
    for (int i = 0; i < kReplies; ++i) replies.push_back(Reply(i));
  }
  ~Scene() {
    // The engine goes first, while the bus, kind and board are still there for components that use
    // them as they are destroyed. The bus is reset next, before the members it points to
    // disappear.
    engine.reset();
    EventBus::ResetForTests();
  }
  // Holds reply i, freshly parsed, and binds it.
  void Bind(int i) {
    // The board must hold the new ranks before the event goes out, or a listener that asks it for
    // the latest rank would get the previous reply.
    board.currentRank[Types::ORLUN_DAILY] = std::make_shared<OrlunLeaderboardLandmarksRanksServerData>(Types::ORLUN_DAILY, &replies[i]);
    EventBus::Instance().Publish(LeaderboardChannel::RankUpdate(Types::ORLUN_DAILY, nullptr));
  }

  HeldBoard board;
  Kind kind;
  std::unique_ptr<platform::Engine> engine;
  OrlunLeaderboardLandmarksRanksViewModel* view = nullptr;
  std::vector<Json> replies;
};

void BM_BindLandmarkReplies(benchmark::State& state) {
  platform::LogSink::Capture quiet;
  Scene scene;
  if (scene.view == nullptr) {
    state.SkipWithError("the list was not attached");
    return;
  }
  std::int64_t binds = 0;
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (int i = 0; i < kReplies; ++i) scene.Bind(i);
    binds += kReplies;
    // The areas a binding removes go at the end of the frame.
    scene.engine->Tick(kFrame);
  }
  // The clock covers the whole loop, so the one frame per 1,000 bindings is spread over them: 3
  // iterations give 3,000 bindings and 3 frames.
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - started;
  state.counters["us_per_bind"] = spent.count() / static_cast<double>(binds);
}
BENCHMARK(BM_BindLandmarkReplies)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LandmarkClimbToItsEnd(benchmark::State& state) {
  platform::LogSink::Capture quiet;
  Scene scene;
  if (scene.view == nullptr) {
    state.SkipWithError("the list was not attached");
    return;
  }
  std::int64_t frames = 0;
  std::int64_t allocations = 0;
  double frameMicros = 0.0;
  int reply = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The reply changes with each iteration, so every climb starts from freshly bound ranks, and
    // the modulo keeps the index inside replies for any iteration count. Binding and starting the
    // climb happen with the timer paused.
    scene.Bind(reply++ % kReplies);
    scene.engine->Tick(kFrame);
    if (!scene.view->HasLandmarkAnimation()) {
      state.SkipWithError("the reply has no landmark climb");
      break;
    }
    scene.view->TriggerSlotDragAnimation();
    // Without a running animation the frames below would be idle ones and would pull the averages
    // down.
    if (scene.view->RunningAnimations() == 0) {
      state.SkipWithError("the landmark climb did not start");
      break;
    }
    state.ResumeTiming();
    // The climb completes at 4.4 s and the passed rows show their ranks at 4.83 s.
    const int climbFrames = static_cast<int>(5.0f / kFrame);
    // The allocation count and the clock are read right around the frames, so the binding, the
    // checks and the benchmark's own pausing stay out of both figures.
    const std::int64_t before = AllocationCounter::Total();
    const auto started = std::chrono::steady_clock::now();
    for (int f = 0; f < climbFrames; ++f) scene.engine->Tick(kFrame);
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - started;
    allocations += AllocationCounter::Total() - before;
    frameMicros += spent.count();
    frames += climbFrames;
    // An animation still running here means the frames did not cover the whole climb, so the
    // result is rejected.
    if (scene.view->RunningAnimations() != 0) state.SkipWithError("the climb did not end");
  }
  // frames is still 0 when the first climb could not start, and dividing by it would give
  // meaningless counters.
  if (frames > 0) {
    state.counters["us_per_frame"] = frameMicros / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  }
}
BENCHMARK(BM_LandmarkClimbToItsEnd)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
