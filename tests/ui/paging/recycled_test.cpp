/*
 * Drives a pager of five recycled cells with pointer drags and direct calls, then checks which
 * pages the cells show, which cell is in view and what the listeners heard. The fixture builds the
 * view and steps past its set-up delay before a test body runs, because the view fills in its
 * content only then. Tests read the pages from the cells in sibling order, and the scroll position
 * as a multiple of the cell width. Page changes arrive by two routes, the view's own event and the
 * event bus, and are recorded side by side.
 */
#include "ui/paging/horizontal_scroll_snap_recycled.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/bus/event_bus.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "support/ui_fixture.h"
#include "ui/horizontal_scroll_snap_channel.h"
#include "ui/paging/horizontal_scroll_snap_page.h"

namespace Quenfold {
namespace {

using platform::SceneObject;
using platform::Vector2;

constexpr int kMouse = platform::PointerEventData::kMousePointerId;
// As wide as the scroll area, so cell i fills the view when the content's x is -1000 * i.
constexpr float kCell = 1000.0f;

// A page that shows its number, as a feature's page sets it.
class NumberedPage : public HorizontalScrollSnapPage {
 public:
  // All three callbacks store the number, so a cell reports the page it was last given, whichever
  // of them the view used.
  void Init(std::int32_t page) override { pageNumber = page; }
  void Clear(std::int32_t page) override { pageNumber = page; }
  void FillWithDataIfNotLoaded(std::int32_t page) override { pageNumber = page; }
};

// Five cells of 1000 x 600 in a scroll area as wide as one, in the middle of the screen.
class RecycledTest : public UiTest {
 protected:
  RecycledTest() {
    // The resets come first, so that the view and the subscription below are made on a clean bus.
    EventBus::ResetForTests();
    QFBehaviour::ResetForTests();
    canvas = MakeCanvas();
    view = MakeView();
    area = view->GetSceneObject();
    view->onPageChanged.AddListener([this](std::int32_t page) { told.push_back(page); });
    EventBus::Instance().AddListener<HorizontalScrollSnapChannel::PageChangeStarted>(
        this, [this](HorizontalScrollSnapChannel::PageChangeStarted& e) { published.push_back(e.pageNumber); });
    // MakeView leaves `content` unset, so it may be read only after the set-up delay has passed.
    RunFor(HorizontalScrollSnapRecycled::kSetUpDelay + 0.05f);
    content = view->content.Get();
  }
  // A view before its first frame, as a screen's template makes it.
  HorizontalScrollSnapRecycled* MakeView() {
    SceneObject* made = MakeBox("Area", canvas, {}, {kCell, 600});
    auto* scroll = made->AddComponent<platform::ScrollRect>();
    scroll->SetAxes(true, false);
    // Without inertia or limits on movement, where the content goes after a release is left to the
    // view.
    scroll->SetInertia(false);
    scroll->SetMovementType(platform::ScrollRect::MovementType::Unrestricted);
    made->AddComponent<platform::CanvasGroup>();
    SceneObject* contentObject = platform::CreateUiObject("Content", made);
    auto* rect = Rt(contentObject);
    // With anchors and pivot at the top left, an x of 0 puts cell 0 at the area's left edge.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({kCell * 5, 600});
    scroll->SetContent(rect);
    auto* cells = contentObject->AddComponent<platform::GridLayoutGroup>();
    // One row keeps the cells left to right in sibling order, which ShownBy relies on.
    cells->SetConstraint(platform::GridLayoutGroup::Constraint::FixedRowCount);
    cells->SetConstraintCount(1);
    for (int i = 0; i < 5; ++i) {
      SceneObject* cell = MakeBox("Cell" + std::to_string(i), contentObject, {}, {kCell, 600});
      cell->AddComponent<platform::LayoutElement>();
      cell->AddComponent<NumberedPage>();
    }
    auto* madeView = made->AddComponent<HorizontalScrollSnapRecycled>();
    // This is the area's own rectangle, not the root canvas: its width is that of one cell.
    madeView->canvas = Rt(made);
    madeView->gridLayoutGroup = cells;
    return madeView;
  }
  // The bus outlives the fixture and its listener captures `this`, so it must go before the
  // fixture does.
  ~RecycledTest() override { EventBus::Instance().RemoveAllListeners(this); }

  // Counts 60 frames a second, rounds down and adds one: half a second is 31 steps.
  void RunFor(float seconds) { Step(static_cast<int>(seconds * 60.0f) + 1); }
  // The pages the cells show, in their order.
  std::vector<std::int32_t> Shown() const { return ShownBy(*content); }
  // Static, so that a second view's cells can be read too. Each child must carry a NumberedPage.
  static std::vector<std::int32_t> ShownBy(const platform::RectTransform& cells) {
    std::vector<std::int32_t> pages;
    for (const auto& child : cells.GetSceneObject()->Children()) {
      pages.push_back(child->GetComponent<NumberedPage>()->pageNumber);
    }
    return pages;
  }
  float ContentX() const { return content->AnchoredPosition().x; }
  // Where the cell showing the page is on the screen.
  float ScreenXOf(std::int32_t page) const {
    for (const auto& child : content->GetSceneObject()->Children()) {
      if (child->GetComponent<NumberedPage>()->pageNumber == page) return Rt(child.get())->WorldRect().x;
    }
    // No cell shows the page.
    return -1.0f;
  }
  // A drag across the area from its centre, `pixels` to the left, in steps of `step` a frame.
  void Drag(float pixels, float step) {
    events.PointerDown(kMouse, At(0, 0));
    float moved = 0.0f;
    // A frame passes before each move, so `step` sets the speed: 100 pixels in a sixtieth of a
    // second is 6 a millisecond. Drag(300, 100) makes three moves.
    while (moved < pixels) {
      moved = std::min(moved + step, pixels);
      Step();
      events.PointerMove(kMouse, At(-moved, 0));
    }
    Step();
    events.PointerUp(kMouse, At(-moved, 0));
  }
  void Settle() { RunFor(0.5f); }

  SceneObject* canvas = nullptr;
  SceneObject* area = nullptr;
  platform::RectTransform* content = nullptr;
  HorizontalScrollSnapRecycled* view = nullptr;
  std::vector<std::int32_t> told, published;
};

TEST_F(RecycledTest, ARequestedPageIsLaidOutAroundWithTheViewOnItsCell) {
  struct Case {
    std::int32_t page;
    std::vector<std::int32_t> shown;
    std::int32_t cell;
  };
  // The five pages start at the page minus 2, held between 0 and 15 for 20 pages, and the cell is
  // the page minus that start. Page 9 starts at 7 and sits on cell 2; page 19 would start at 17,
  // is held to 15 and sits on cell 4.
  for (const Case& c : {Case{0, {0, 1, 2, 3, 4}, 0}, Case{2, {0, 1, 2, 3, 4}, 2}, Case{9, {7, 8, 9, 10, 11}, 2},
                        Case{17, {15, 16, 17, 18, 19}, 2}, Case{19, {15, 16, 17, 18, 19}, 4}}) {
    SCOPED_TRACE(c.page);
    view->SetScrollPosition(c.page, 20);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(view->cellIndex, c.cell);
    EXPECT_FLOAT_EQ(ContentX(), -kCell * static_cast<float>(c.cell));
    EXPECT_FALSE(view->isLerping);
  }
  EXPECT_EQ(view->cellSize, (Vector2{kCell, 600}));
  EXPECT_FALSE(view->lessPagesThanMax);
}

TEST_F(RecycledTest, PagesLaidOutBeforeTheFirstFrameAreShownOnceTheViewStarts) {
  HorizontalScrollSnapRecycled* early = MakeView();
  // No frame has run for this view, so it has to keep the request until its set-up is done.
  early->SetScrollPosition(9, 20);
  RunFor(HorizontalScrollSnapRecycled::kSetUpDelay + 0.05f);
  EXPECT_EQ(ShownBy(*early->content.Get()), (std::vector<std::int32_t>{7, 8, 9, 10, 11}));
  EXPECT_EQ(early->cellIndex, 2);
  EXPECT_FLOAT_EQ(early->content->AnchoredPosition().x, -2 * kCell);
}

TEST_F(RecycledTest, ASwipeSlidesToTheNextPageTellsItAndRecyclesTheCellsWithoutAJump) {
  view->SetScrollPosition(9, 20);
  std::vector<bool> lerping;
  view->scrollLerping.AddListener([&](bool on) { lerping.push_back(on); });
  Drag(300, 100);  // a flick
  EXPECT_TRUE(view->isLerping);
  EXPECT_FALSE(area->GetComponent<platform::CanvasGroup>()->BlocksRaycasts());
  // Listeners hear at the release, before the slide ends, and the number counts from one: cell 3
  // shows page 10, announced as 11.
  EXPECT_EQ(told, (std::vector<std::int32_t>{11}));
  EXPECT_EQ(published, told);
  Settle();
  EXPECT_EQ(lerping, (std::vector<bool>{true, false}));
  EXPECT_TRUE(area->GetComponent<platform::CanvasGroup>()->BlocksRaycasts());
  // Page 7 leaves and 12 comes in, so page 10 moves from cell 3 to cell 2. The content goes from
  // -3000 to -2000 with it, which keeps page 10 at the area's left edge.
  EXPECT_EQ(Shown(), (std::vector<std::int32_t>{8, 9, 10, 11, 12}));
  EXPECT_EQ(view->cellIndex, 2);
  EXPECT_FLOAT_EQ(ContentX(), -2 * kCell);
  EXPECT_FLOAT_EQ(ScreenXOf(10), Rt(area)->WorldRect().x);

  Drag(300, 100);
  Settle();
  EXPECT_EQ(Shown(), (std::vector<std::int32_t>{9, 10, 11, 12, 13}));
  EXPECT_EQ(told, (std::vector<std::int32_t>{11, 12}));
}

TEST_F(RecycledTest, ASlowDragChangesThePageOnlyPastItsTriggerShare) {
  struct Case {
    float pixels;
    // The cell the drag ends on before recycling; 3 stands for a change to page 10.
    std::int32_t cell;
  };
  // Of a 1000 wide cell these are 3 and 6 per cent, so the trigger share lies between them.
  for (const Case& c : {Case{30, 2}, Case{60, 3}}) {
    SCOPED_TRACE(c.pixels);
    view->SetScrollPosition(9, 20);
    told.clear();
    Drag(c.pixels, 5);  // 0.3 pixels a millisecond: no flick
    Settle();
    EXPECT_EQ(view->cellIndex, 2);  // a change recycles back to the middle cell
    EXPECT_EQ(Shown()[2], c.cell == 2 ? 9 : 10);
    EXPECT_FLOAT_EQ(ContentX(), -2 * kCell);
    EXPECT_EQ(told.size(), c.cell == 2 ? 0u : 1u);
  }
}

TEST_F(RecycledTest, WithFewerPagesThanCellsASwipePastTheLastSlidesBack) {
  // Page 2 is the last of three, so cell 3 has no page to slide to and nobody is told of a change.
  view->SetScrollPosition(2, 3);
  EXPECT_TRUE(view->lessPagesThanMax);
  EXPECT_EQ(view->maxNumberOfPages, 3);
  EXPECT_EQ(view->cellIndex, 2);
  Drag(300, 100);
  Settle();
  EXPECT_EQ(view->cellIndex, 2);
  EXPECT_FLOAT_EQ(ContentX(), -2 * kCell);
  EXPECT_TRUE(told.empty());
}

TEST_F(RecycledTest, TheIndicatorsNeighbourSlidesAFarPageIsLaidOutAnew) {
  view->SetScrollPosition(4, 20);  // cells 2..6, on cell 2
  view->ScrollToPositionFromPages(5, 20);
  EXPECT_TRUE(view->isLerping);
  Settle();
  EXPECT_EQ(Shown(), (std::vector<std::int32_t>{3, 4, 5, 6, 7}));
  EXPECT_EQ(view->cellIndex, 2);

  // Page 12 is not next to page 5, so the cells are laid out at once, without a slide or a frame
  // in between.
  view->ScrollToPositionFromPages(12, 20);
  EXPECT_FALSE(view->isLerping);
  EXPECT_EQ(Shown(), (std::vector<std::int32_t>{10, 11, 12, 13, 14}));
  EXPECT_FLOAT_EQ(ContentX(), -2 * kCell);
  EXPECT_TRUE(told.empty());  // the indicator already knows
}

TEST_F(RecycledTest, ASlideKeepsTimeWithTheGameClockStopped) {
  view->SetScrollPosition(9, 20);
  // With the time scale at zero a slide that counted scaled time would never end.
  engine().GetTime().SetTimeScale(0.0f);
  view->SnapToNext();
  Settle();
  EXPECT_FALSE(view->isLerping);
  EXPECT_FLOAT_EQ(ContentX(), -3 * kCell);
}

}  // namespace
}  // namespace Quenfold
