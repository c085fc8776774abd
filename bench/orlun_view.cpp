// One engine frame of the Orlun screen during the elevator ride (the current floor and the one
// above moving together, standing on floor 5 of a fixed run), drawn by the null renderer and by
// SDL's software renderer off screen. Building the next floor happens before the ride and is not
// timed; each ride is followed by the next one.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/bus/event_bus.h"
#include "orlun/orlun_channel.h"
#include "orlun_run.h"
#include "orlun_view/floors/orlun_scenes.h"
#include "platform/display/canvas_presenter.h"
#include "platform/render/null_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_renderer.h"
#include "platform/scene/engine.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/event_system.h"

namespace {

using namespace Quenfold;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWidth = 540;
constexpr int kHeight = 960;

class Rides : public ListenerOwner {
 public:
  Rides() {
    EventBus::Instance().AddListener<OrlunChannel::ElevatorUpFinished>(this, [this](OrlunChannel::ElevatorUpFinished&) { riding = false; });
  }
  ~Rides() { EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this)); }
  void Next() {
    riding = true;
    EventBus::Instance().Publish(std::make_shared<OrlunChannel::BuildLastFloor>(false));
    EventBus::Instance().Publish(std::make_shared<OrlunChannel::StartElevatorUp>(false));
  }
  bool riding = false;
};

void RunRide(benchmark::State& state, platform::Renderer& renderer) {
  OrlunBench::Run run;
  platform::Engine engine;
  platform::EventSystem events;
  platform::CanvasPresenter presenter(engine, renderer);
  OrlunScenes::CreateOrlunScene(5, 4242);
  for (int i = 0; i < 5; ++i) engine.Tick(kFrame);
  Rides rides;
  for (auto _ : state) {
    if (!rides.riding) {
      state.PauseTiming();
      rides.Next();
      state.ResumeTiming();
    }
    engine.Tick(kFrame);
  }
  state.counters["tweens"] = engine.Tweens().ActiveCount();
}

void BM_OrlunRideFrameNullRenderer(benchmark::State& state) {
  platform::Screen::SetSize(kWidth, kHeight);
  platform::NullRenderer renderer(kWidth, kHeight);
  RunRide(state, renderer);
}
BENCHMARK(BM_OrlunRideFrameNullRenderer)->Unit(benchmark::kMicrosecond);

void BM_OrlunRideFrameSoftwareRenderer(benchmark::State& state) {
  platform::Screen::SetSize(kWidth, kHeight);
  auto renderer = platform::SdlRenderer::CreateOffscreen(kWidth, kHeight);
  if (renderer == nullptr) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  RunRide(state, *renderer);
}
BENCHMARK(BM_OrlunRideFrameSoftwareRenderer)->Unit(benchmark::kMicrosecond);

}  // namespace
