// The tournament variant's round on the classic board: its set-up (frames and milliseconds from
// the game screen's attach to the round's start), and frames of a running round while the
// opponent plays its board and an idle hint keeps shaking and sliding on the user's, with no
// drawing and with SDL's software renderer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "account/user_manager.h"
#include "classic_board/game/game.h"
#include "classic_board/hint_power_up/auto_hint.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "core/base/model_animator.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/slot_manager.h"
#include "platform/display/canvas_presenter.h"
#include "platform/frame/clock.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/system/log_sink.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "support/test_module_manager.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/manager/player_match.h"
#include "tournaments/manager/tournament_model.h"

namespace {

using namespace Quenfold;

constexpr float kFrame = 1.0f / 60.0f;

// Serves the practice model it owns. Round() replaces that model, so a returned pointer holds only
// until the next round, and it is null before the first one.
class PracticeManager : public BaseTournamentManager {
 public:
  ITournament* GetPracticeGameModel() override { return practice.get(); }
  std::unique_ptr<PracticeGameModel> practice;
};

// The classic game screen on a 1080 x 1920 canvas with the user and one opponent.
struct ClassicScreen {
  // Has to succeed before Round() or Tick() is called. It fails only when drawing is wanted and no
  // renderer can be made; the state is then already marked as skipped, and the caller has to
  // return without entering its loop.
  bool Open(benchmark::State& state, bool draw) {
    platform::Screen::SetSize(1080, 1920);
    platform::Clock::SetForTests(1'700'000'000);
    if (draw) {
      renderer = platform::SdlRenderer::CreateOffscreen(1080, 1920);
      if (!renderer) {
        state.SkipWithError("no SDL software renderer");
        return false;
      }
    }
    engine = std::make_unique<platform::Engine>();
    if (renderer) presenter = std::make_unique<platform::CanvasPresenter>(*engine, *renderer);
    SolitaireBoardViewPrefabs::RegisterTemplates();
    RAVazuruzud::Game::RegisterTemplates(*RuntimeFeatureBundle::InBuild());
    platform::SceneObject::Create(QFModel::kRoutineHostName)->AddComponent<ModelAnimator>();
    platform::SceneObject* services = platform::SceneObject::Create("Services");
    services->AddComponent<ResourceLoader>(nullptr, RuntimeFeatureBundle::InBuild());
    services->AddComponent<SlotManager>();
    canvas = platform::CreateUiObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    auto* scaler = canvas->AddComponent<platform::CanvasScaler>();
    scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The reference matches the screen size set above, so the scale comes to 1080 / 1080 = 1 and
    // one canvas unit is one pixel.
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    UserManager::SetInstance(&users);
    user = UserPlayerOf(users);
    opponent = std::make_unique<Player>("Rival");
    EventBus::Instance().AddListener<GameChannel::StartGame>(&listener, [this](auto&) { started = true; });
    EventBus::Instance().AddListener<GameChannel::TheGameHasFinished>(&listener, [this](auto&) { finished = true; });
    engine->Tick(kFrame);
    return true;
  }
  // The listeners capture this object, so they go first. The screen is destroyed while the engine
  // still exists, and the user manager's instance is cleared before the member it points to dies.
  // After a failed Open() the screen and the engine are null.
  ~ClassicScreen() {
    EventBus::Instance().RemoveAllListeners(&listener);
    if (screen != nullptr) platform::SceneObject::Destroy(screen);
    engine.reset();
    UserManager::SetInstance(nullptr);
  }
  // A new round on the deal; the frames its set-up took until the round started.
  int Round(std::int32_t deal) {
    if (screen != nullptr) {
      platform::SceneObject::Destroy(screen);
      engine->Tick(kFrame);
    }
    // A sticky event stays on the bus after it is published, so the previous round's provider is
    // taken off before the new one goes up.
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
    // This frees the previous round's model, which is why the old screen is destroyed and given a
    // frame first. That frame is not part of the returned count.
    manager.practice = std::make_unique<PracticeGameModel>(ShuffleModel(deal, false));
    manager.practice->SetTournamentPlayerMatches(std::make_shared<PlayerMatch>(user, opponent.get()));
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&manager));
    // Cleared after the old screen is gone and before the new game starts, so that an event of the
    // previous round cannot pass for one of this round.
    started = finished = false;
    screen = platform::TemplateRegistry::Instantiate("GameModal/default/GameModal", canvas);
    game = screen->GetComponent<RAVazuruzud::Game>();
    game->StartGame();
    int frames = 0;
    // The cap of 1000 frames, about 16.7 s of stepped time, keeps a round that never starts from
    // hanging the benchmark; the result is then 1000. A start announced inside StartGame() itself
    // gives 0.
    while (!started && frames < 1000) {
      engine->Tick(kFrame);
      ++frames;
    }
    return frames;
  }
  void Tick() {
    // The engine's frames are 1/60 s long, so the platform clock takes one step of a second for
    // every 60 of them. Round() ticks the engine directly, which leaves this clock standing still
    // during a set-up.
    if (++frame % 60 == 0) platform::Clock::Advance(1);
    engine->Tick(kFrame);
  }

  platform::LogSink::Capture quiet;
  // Declared ahead of the presenter that refers to it, so it is destroyed after the presenter. It
  // stays null when nothing is drawn.
  std::unique_ptr<platform::SdlRenderer> renderer;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<platform::CanvasPresenter> presenter;
  // Module lookups find none, as in a build without the optional features.
  TestModuleManager modules;
  UserManager users;
  Player* user = nullptr;
  std::unique_ptr<Player> opponent;
  PracticeManager manager;
  platform::SceneObject* canvas = nullptr;
  platform::SceneObject* screen = nullptr;
  RAVazuruzud::Game* game = nullptr;
  ListenerOwner listener;
  bool started = false;
  bool finished = false;
  int frame = 0;
};

void BM_ClassicRoundSetUp(benchmark::State& state) {
  ClassicScreen scene;
  if (!scene.Open(state, false)) return;
  std::int32_t deal = 0;
  double frames = 0.0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    // The deal is raised first and then wrapped into 1 to 500: the first iteration plays deal 2,
    // the 499th plays deal 500 and the 500th plays deal 1.
    frames += scene.Round(++deal % 500 + 1);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
  }
  state.counters["frames_to_start"] = benchmark::Counter(frames / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ClassicRoundSetUp)->UseManualTime()->Unit(benchmark::kMillisecond);

// Frames of a running round: the opponent moves at its level's pace and the user's idle hint
// repeats every second, so a shake or a slide runs in most frames.
void RunRoundFrames(benchmark::State& state, bool draw) {
  ClassicScreen scene;
  if (!scene.Open(state, draw)) return;
  std::int32_t deal = 1;
  auto prepare = [&] {
    scene.Round(deal++);
    // Each round instantiates a new screen with its own hint component, so the short delays have
    // to be set again after every Round().
    if (auto* autoHint = scene.screen->GetComponentInChildren<AutoHint>()) {
      autoHint->availableMovesFirstTime = autoHint->availableMovesSecondTime = 1;
      autoHint->noMovesFirstTime = autoHint->noMovesSecondTime = 1;
    }
  };
  prepare();
  for (auto _ : state) {
    // The flag is set during a tick, so the frame that ends a round is still timed, and the next
    // round is set up here before another frame is measured.
    if (scene.finished) {
      state.PauseTiming();
      prepare();
      state.ResumeTiming();
    }
    scene.Tick();
  }
}
void BM_ClassicRoundFrameNoDrawing(benchmark::State& state) { RunRoundFrames(state, false); }
void BM_ClassicRoundFrameSoftwareRenderer(benchmark::State& state) { RunRoundFrames(state, true); }
BENCHMARK(BM_ClassicRoundFrameNoDrawing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClassicRoundFrameSoftwareRenderer)->Unit(benchmark::kMillisecond);

}  // namespace
