// The layout pass over a large UI tree in which one node changed, and a size query at the bottom
// of a deep tree. A frame with one change should cost about one group's layout, not the tree's.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/log_sink.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRowsPerColumn = 50;

// `columns` vertical groups side by side in a row group, each with 50 rows that have a preferred
// height; one row's height changes every frame. With `frame` set a whole engine frame runs (its
// updates walk every component), otherwise only the layout pass.
void LayoutWithOneChange(benchmark::State& state, bool frame) {
  LogSink::Capture quiet;
  Screen::SetSize(1080, 1920);
  Engine engine;
  SceneObject* canvas = CreateUiObject("canvas");
  canvas->AddComponent<Canvas>();
  SceneObject* row = CreateUiObject("row", canvas);
  row->GetComponent<RectTransform>()->Stretch();
  row->AddComponent<HorizontalLayoutGroup>();
  const auto columns = static_cast<int>(state.range(0));
  std::vector<LayoutElement*> rows;
  for (int c = 0; c < columns; ++c) {
    SceneObject* column = CreateUiObject("column", row);
    auto* layout = column->AddComponent<VerticalLayoutGroup>();
    layout->SetChildControlSize(true, true);
    layout->SetChildForceExpand(false, false);
    for (int r = 0; r < kRowsPerColumn; ++r) {
      auto* element = CreateUiObject("cell", column)->AddComponent<LayoutElement>();
      element->SetPreferredHeight(20);
      element->SetPreferredWidth(10);
      rows.push_back(element);
    }
  }
  engine.Tick(kFrame);
  LayoutElement* changing = rows[rows.size() / 2];
  float height = 20;
  for (auto _ : state) {
    height = height == 20 ? 30 : 20;
    changing->SetPreferredHeight(height);
    if (frame) {
      engine.Tick(kFrame);
    } else {
      UiSystem::UpdateLayout();
    }
  }
  state.counters["nodes"] = static_cast<double>(rows.size() + static_cast<std::size_t>(columns) + 2);
  Screen::ResetForTests();
}

void BM_LayoutPassWithOneChange(benchmark::State& state) { LayoutWithOneChange(state, false); }
void BM_LayoutFrameWithOneChange(benchmark::State& state) { LayoutWithOneChange(state, true); }
BENCHMARK(BM_LayoutPassWithOneChange)->Arg(10)->Arg(100);
BENCHMARK(BM_LayoutFrameWithOneChange)->Arg(10)->Arg(100);

// The size of the innermost of `depth` nested stretched rectangles.
void BM_SizeQueryDeepInTheTree(benchmark::State& state) {
  LogSink::Capture quiet;
  Engine engine;
  SceneObject* at = CreateUiObject("root");
  at->GetComponent<RectTransform>()->SetSizeDelta({1000, 1000});
  for (int i = 0; i < state.range(0); ++i) {
    at = CreateUiObject("nested", at);
    auto* rt = at->GetComponent<RectTransform>();
    rt->Stretch();
    rt->SetSizeDelta({-2, -2});
  }
  const RectTransform* leaf = at->GetComponent<RectTransform>();
  for (auto _ : state) benchmark::DoNotOptimize(leaf->Size());
}
BENCHMARK(BM_SizeQueryDeepInTheTree)->Arg(4)->Arg(32);

}  // namespace
