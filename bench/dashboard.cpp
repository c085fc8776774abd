// The focus dashboard's neighbour search: 200 dashboard buttons of one modal in a 20 x 10 grid;
// one iteration is one step of the focus along the middle row, a search over every button of the
// modal. Reports microseconds per move.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "navigation/core/modal_insertable.h"
#include "platform/input/move_direction.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/dashboard/button_dashboard.h"

namespace {

using namespace platform;
using Quenfold::ButtonDashboard;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kColumns = 20;
constexpr int kRows = 10;

void BM_DashboardMove(benchmark::State& state) {
  Screen::SetSize(1080, 1920);
  auto engine = std::make_unique<Engine>();
  SceneObject* canvas = CreateUiObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<Quenfold::Modals::ModalInsertable>()->labels = std::vector<std::string>{"grid"};
  std::vector<ButtonDashboard*> buttons;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      SceneObject* o = CreateUiObject("Button", canvas);
      auto* rt = o->GetComponent<RectTransform>();
      rt->SetSizeDelta({48.0f, 48.0f});
      rt->SetAnchoredPosition({-500.0f + 52.0f * static_cast<float>(column), -300.0f + 64.0f * static_cast<float>(row)});
      o->AddComponent<Image>();
      buttons.push_back(o->AddComponent<ButtonDashboard>());
    }
  }
  for (int i = 0; i < 12; ++i) engine->Tick(kFrame);  // the buttons find their modal
  // Along the middle row and back: every move finds a neighbour among all 200.
  ButtonDashboard* at = buttons[kColumns * (kRows / 2)];
  bool right = true;
  for (auto _ : state) {
    ButtonDashboard* next = at->GetNextInDirection(right ? MoveDirection::Right : MoveDirection::Left);
    if (next == nullptr) {
      right = !right;
      continue;
    }
    at = next;
    benchmark::DoNotOptimize(at);
  }
  engine.reset();
  ButtonDashboard::ResetForTests();
  Screen::ResetForTests();
}
BENCHMARK(BM_DashboardMove)->Unit(benchmark::kMicrosecond);

}  // namespace
