// One frame of an open shop panel whose three balances (magic, diamonds, piggy bank) count up at
// once with their coins flying in, drawn by SDL's software renderer off screen at 1080x1920. Each
// receipt starts again when it ends, so every measured frame has three running.
#include <benchmark/benchmark.h>

#include <array>

#include "allocations_per_frame.h"
#include "economy/currency.h"
#include "economy/shop/balance_templates.h"
#include "economy/views/base_currency_balance_vm.h"
#include "navigation/screens/screen_art.h"
#include "platform/display/canvas_presenter.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace {

using namespace platform;
using Quenfold::BaseCurrencyBalanceVM;
using Quenfold::CurrencyName;

constexpr float kFrame = 1.0f / 60.0f;

std::array<BaseCurrencyBalanceVM*, 3> BuildShop() {
  SceneObject* canvas = CreateUiObject("canvas");
  canvas->AddComponent<Canvas>();
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  scaler->SetMatchWidthOrHeight(0.5f);
  SceneObject* panel = Quenfold::ScreenArt::Box("Panel", canvas, {900.0f, 1200.0f}, Quenfold::ScreenArt::kCream);
  std::array<BaseCurrencyBalanceVM*, 3> counters{};
  const CurrencyName currencies[] = {CurrencyName::Magic, CurrencyName::Diamonds, CurrencyName::PiggyBank};
  for (int i = 0; i < 3; ++i) {
    SceneObject* pill = Quenfold::BalanceTemplates::BuildCounter(currencies[i], panel);
    RectTransform::Of(pill)->SetAnchoredPosition({-280.0f + 280.0f * static_cast<float>(i), 500.0f});
    counters[i] = pill->GetComponent<BaseCurrencyBalanceVM>();
    counters[i]->ForceSetCurrentAmount(100);
    counters[i]->startPosition = {540.0f, 400.0f + 200.0f * static_cast<float>(i), 0.0f};
  }
  return counters;
}

void Receive(BaseCurrencyBalanceVM* counter) {
  counter->ForceSetCurrentAmount(100);
  counter->StartRoutine(counter->AddToQuantityText(50, 150, false));
}

void BM_ShopFlyInSoftwareRenderer(benchmark::State& state) {
  Screen::SetSize(1080, 1920);
  auto renderer = SdlRenderer::CreateOffscreen(1080, 1920);
  if (renderer == nullptr) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  Engine engine;
  EventSystem events;
  const std::array<BaseCurrencyBalanceVM*, 3> counters = BuildShop();
  CanvasPresenter presenter(engine, *renderer);
  engine.Tick(kFrame);
  for (BaseCurrencyBalanceVM* counter : counters) Receive(counter);
  int flying = 0;
  // A receipt counts as running from its start; a new one starts once it has run and ended.
  std::array<bool, 3> counting{};
  RunFramesCountingAllocations(state, [&] {
    for (int i = 0; i < 3; ++i) {
      if (counters[i]->RunningAnimations() > 0) {
        counting[i] = true;
      } else if (counting[i]) {
        counting[i] = false;
        Receive(counters[i]);
      }
    }
    engine.Tick(kFrame);
    flying = counters[0]->FlyingIcons() + counters[1]->FlyingIcons() + counters[2]->FlyingIcons();
  });
  state.counters["flying_icons"] = flying;
  state.counters["draw_calls"] = renderer->FrameStats().drawCalls;
}
BENCHMARK(BM_ShopFlyInSoftwareRenderer)->Unit(benchmark::kMicrosecond);

}  // namespace
