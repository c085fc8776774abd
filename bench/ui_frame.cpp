// One engine frame of a 200-widget scene (cards in a grid, buttons in a row, a list of labelled
// rows, a masked scroll view, badges) with 300 running tweens, drawn by the null renderer and by
// SDL's software renderer off screen. Also counts heap allocations (operator new) per frame once
// the caches are warm; the target is none.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "allocations_per_frame.h"
#include "platform/animation/transform_tweens.h"
#include "platform/display/canvas_presenter.h"
#include "platform/render/null_renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.0f / 60.0f;

// Tally that Box and Label raise as they create objects. Plain containers made straight with
// CreateUiObject are not in it unless BuildScene adds them by hand.
struct Scene {
  int widgets = 0;
};

// The Image is what gives the object something to draw, and its colour is set here once. Callers
// fetch it again with GetComponent when they need to fade it or give it a sprite.
SceneObject* Box(Scene& scene, const char* name, SceneObject* parent, Vector2 at, Vector2 size, Color color) {
  SceneObject* o = CreateUiObject(name, parent);
  auto* rt = o->GetComponent<RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  o->AddComponent<Image>()->SetColor(color);
  ++scene.widgets;
  return o;
}

Text* Label(Scene& scene, SceneObject* parent, std::string text, Vector2 size, int fontSize) {
  SceneObject* o = CreateUiObject("label", parent);
  o->GetComponent<RectTransform>()->SetSizeDelta(size);
  auto* label = o->AddComponent<Text>();
  label->SetText(std::move(text));
  label->SetFontSize(fontSize);
  label->SetAlignment(TextAnchor::MiddleCenter);
  ++scene.widgets;
  return label;
}

// Tweens that loop for ever, so their number stays put.
void Forever(Tween tween) { tween.SetLoops(-1, LoopType::Yoyo); }

// Swings the draw alpha between its value at the start and 0.3. Both lambdas keep the bare pointer
// `g`, so the graphic has to live as long as the tween, which never ends by itself.
void FadeForever(Graphic* g, float duration) {
  Forever(To([g] { return g->DrawAlpha(); }, [g](float a) { g->SetDrawAlpha(a); }, 0.3f, duration));
}

// The tween total is 104 on the cards, 20 on the list rows, 56 on the scroll lines and 120 on the
// badges, 300 in all. Changing a loop count below changes what the benchmark's name and counters
// stand for.
Scene BuildScene() {
  Scene scene;
  SceneObject* canvas = CreateUiObject("canvas");
  canvas->AddComponent<Canvas>();
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // The benchmarks set a 540 x 960 screen, which is half of this on both axes. Width and height
  // therefore ask for the same scale, and the match value does not tilt the result.
  scaler->SetReferenceResolution({1080, 1920});
  scaler->SetMatchWidthOrHeight(0.5f);
  // The one widget outside the groups below: 1 + 12 + 12 + 52 + 41 + 42 + 40 = 200.
  SceneObject* felt = Box(scene, "felt", canvas, {0, 0}, {0, 0}, Color::FromBytes(18, 72, 40));
  felt->GetComponent<RectTransform>()->Stretch();

  // A title and a status line of twelve labels: 12 widgets.
  SceneObject* status = CreateUiObject("status", canvas);
  // The status container has no Image and does not pass through Box, so only its twelve labels are
  // counted. The same holds for the bar and the board.
  status->GetComponent<RectTransform>()->SetSizeDelta({1000, 60});
  status->GetComponent<RectTransform>()->SetAnchoredPosition({0, 740});
  status->AddComponent<HorizontalLayoutGroup>()->SetChildControlSize(true, true);
  for (int i = 0; i < 12; ++i) Label(scene, status, std::to_string(i * 250), {80, 60}, 24);

  // A row of six buttons with labels: 12 widgets.
  SceneObject* bar = CreateUiObject("bar", canvas);
  bar->GetComponent<RectTransform>()->SetSizeDelta({1000, 120});
  bar->GetComponent<RectTransform>()->SetAnchoredPosition({0, 850});
  auto* row = bar->AddComponent<HorizontalLayoutGroup>();
  row->SetSpacing(10);
  row->SetChildControlSize(true, true);
  for (int i = 0; i < 6; ++i) {
    SceneObject* b = Box(scene, "button", bar, {0, 0}, {150, 100}, Color::FromBytes(240, 190, 50));
    b->AddComponent<Button>();
    // The label is a child of the button's own object, so each button adds two to the count.
    Label(scene, b, "Button " + std::to_string(i), {150, 100}, 28);
  }

  // 52 cards in a grid, half face up; each scales and fades for ever: 104 tweens.
  SceneObject* board = CreateUiObject("board", canvas);
  board->GetComponent<RectTransform>()->SetSizeDelta({1050, 1000});
  board->GetComponent<RectTransform>()->SetAnchoredPosition({0, 250});
  auto* grid = board->AddComponent<GridLayoutGroup>();
  grid->SetCellSize({140, 196});
  grid->SetSpacing({10, 10});
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  // Seven cells of 140 with six gaps of 10 take 1040 of the board's 1050 units. 52 cards fill
  // seven rows and leave three in an eighth.
  grid->SetConstraintCount(7);
  for (int i = 0; i < 52; ++i) {
    SceneObject* card = Box(scene, "card", board, {0, 0}, {140, 196}, Color::White());
    auto* image = card->GetComponent<Image>();
    // Even cards are face up. Card 14 becomes CardFace(2, 2), from 14 % 4 and 14 % 13 + 1. No pair
    // comes twice within 52 cards, so the 26 face-up cards show 26 different faces.
    image->SetSprite(i % 2 == 0 ? Sprite::CardFace(i % 4, i % 13 + 1) : Sprite::CardBack());
    // The duration grows with the index, from 0.4 s to 0.655 s, so the cards drift apart instead
    // of all turning round in the same frame.
    Forever(ScaleTo(card->GetTransform(), 1.1f, 0.4f + 0.005f * i));
    FadeForever(image, 0.5f + 0.01f * i);
  }

  // Twenty labelled rows in a column: 41 widgets, 20 tweens.
  SceneObject* list = Box(scene, "list", canvas, {-300, -550}, {420, 700}, Color::FromBytes(0, 0, 0, 90));
  auto* column = list->AddComponent<VerticalLayoutGroup>();
  // Twenty rows of 30 with nineteen gaps of 4 need 676 units, which fits the list's height of 700.
  column->SetSpacing(4);
  column->SetChildControlSize(true, true);
  for (int i = 0; i < 20; ++i) {
    SceneObject* r = Box(scene, "row", list, {0, 0}, {400, 30}, Color::FromBytes(255, 255, 255, 40));
    Label(scene, r, "Row " + std::to_string(i) + " of the list", {400, 30}, 20);
    FadeForever(r->GetComponent<Image>(), 0.3f + 0.02f * i);
  }

  // A masked scroll view of 40 lines: 42 widgets, 56 tweens on the line fades.
  SceneObject* view = Box(scene, "view", canvas, {250, -550}, {450, 700}, Color::FromBytes(0, 0, 0, 120));
  view->AddComponent<RectMask2D>();
  SceneObject* content = CreateUiObject("content", view);
  content->GetComponent<RectTransform>()->SetAnchors({0, 1}, {1, 1});
  content->GetComponent<RectTransform>()->SetPivot({0.5f, 1.0f});
  // Forty lines of 35 make 1400, twice the height of the view, so about half of the content lies
  // outside the mask.
  content->GetComponent<RectTransform>()->SetSizeDelta({0, 1400});
  // The content object is made without Box, so it is added by hand: view, content and 40 lines
  // make the 42.
  ++scene.widgets;
  content->AddComponent<VerticalLayoutGroup>()->SetChildControlSize(true, true);
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->SetContent(content->GetComponent<RectTransform>());
  scroll->SetAxes(false, true);
  for (int i = 0; i < 40; ++i) {
    Text* line = Label(scene, content, "Line " + std::to_string(i), {430, 35}, 22);
    FadeForever(line, 0.4f + 0.01f * i);
    // A second fade on the first 16 lines brings 40 tweens to 56. Both fades write the same draw
    // alpha, so the one updated later in a frame decides what is shown.
    if (i < 16) FadeForever(line, 0.7f);
  }

  // Forty badges that move, grow and fade: 120 tweens.
  for (int i = 0; i < 40; ++i) {
    // Runs from -500 to 475 in steps of 25. The badges are 40 wide, so neighbours overlap.
    const float x = -500.0f + 25.0f * i;
    SceneObject* badge = Box(scene, "badge", canvas, {x, -100}, {40, 40}, Color::FromBytes(200, 40, 40));
    auto* group = badge->AddComponent<CanvasGroup>();
    Forever(LocalMoveXY(badge->GetTransform(), {x, 0}, 0.6f + 0.01f * i));
    Forever(ScaleTo(badge->GetTransform(), 1.3f, 0.5f));
    // Fades through the CanvasGroup, not the image's own draw alpha as FadeForever does, so that
    // the group path has work each frame as well.
    Forever(To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.2f, 0.8f));
  }
  return scene;
}

// The widget count was fixed when the scene was built, but the tween count is read from the engine
// after the run, so a tween that had ended would show up as a number below 300.
void RunFrames(benchmark::State& state, Engine& engine, const Scene& scene) {
  RunFramesCountingAllocations(state, [&] { engine.Tick(kFrame); });
  state.counters["widgets"] = scene.widgets;
  state.counters["tweens"] = engine.Tweens().ActiveCount();
}

void BM_UiFrameNullRenderer(benchmark::State& state) {
  Screen::SetSize(540, 960);
  Engine engine;
  EventSystem events;
  const Scene scene = BuildScene();
  NullRenderer renderer(540, 960);
  // Only engine.Tick is called in the timed body, so the presenter has to stay in scope for the
  // whole run. Declared last, it is also destroyed first, while the engine and renderer it was
  // given still exist.
  CanvasPresenter presenter(engine, renderer);
  RunFrames(state, engine, scene);
  state.counters["draw_calls"] = renderer.FrameStats().drawCalls;
}
BENCHMARK(BM_UiFrameNullRenderer)->Unit(benchmark::kMicrosecond);

void BM_UiFrameSoftwareRenderer(benchmark::State& state) {
  Screen::SetSize(540, 960);
  auto renderer = SdlRenderer::CreateOffscreen(540, 960);
  // SkipWithError only marks the run and does not leave the function, hence the return. It comes
  // before the engine and scene are built, and keeps the null pointer from being used below.
  if (renderer == nullptr) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  Engine engine;
  EventSystem events;
  const Scene scene = BuildScene();
  CanvasPresenter presenter(engine, *renderer);
  RunFrames(state, engine, scene);
  state.counters["draw_calls"] = renderer->FrameStats().drawCalls;
}
BENCHMARK(BM_UiFrameSoftwareRenderer)->Unit(benchmark::kMicrosecond);

}  // namespace
