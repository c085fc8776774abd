/*
 * Drives a paged horizontal ScrollRect with simulated mouse input and checks where its content
 * comes to rest. The fixture builds the view and content and records page changes in a list. The
 * parameterized test starts on a page, drags, lets the snap finish and compares page, offset and
 * events. A separate test turns snapping off to check the drag limits alone.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"
#include "support/ui_fixture.h"

namespace {

using platform::SceneObject;

constexpr int kScrollMouse = platform::PointerEventData::kMousePointerId;

struct SnapCase {
  std::string name;
  int startPage;
  float dragBy;    // pointer movement in x
  int steps;       // over this many frames
  int holdFrames;  // still before the release
  int expectedPage;
  friend std::ostream& operator<<(std::ostream& os, const SnapCase& c) { return os << c.name; }
};

// A 300 wide viewport over a content of three pages (900 wide), snapping to pages.
class ScrollSnapTest : public UiTest, public ::testing::WithParamInterface<SnapCase> {
 public:
  ScrollSnapTest() {
    SceneObject* canvas = MakeCanvas();
    view = MakeBox("view", canvas, {0, 0}, {300, 400});
    view->AddComponent<platform::RectMask2D>();
    content = platform::CreateUiObject("content", view);
    // Anchors and pivot both sit on the left edge, so the anchored x is the offset between the
    // left edges of content and view: page n rests at -300 * n. The height stretches with the
    // view, hence the 0 in the size.
    Rt(content)->SetAnchors({0, 0}, {0, 1});
    Rt(content)->SetPivot({0, 0.5f});
    Rt(content)->SetSizeDelta({900, 0});
    Rt(content)->SetAnchoredPosition({0, 0});
    scroll = view->AddComponent<platform::ScrollRect>();
    scroll->SetContent(Rt(content));
    scroll->SetAxes(true, false);
    scroll->SetSnapToPages(true);
    scroll->OnPageChanged().AddListener([this](int page) { pages.push_back(page); });
  }

  void Drag(float dx, int steps, int holdFrames) {
    events.PointerDown(kScrollMouse, At(0, 0));
    Step();
    for (int i = 1; i <= steps; ++i) {
      // Equal moves, one a frame, set the pointer's speed: -180 over 18 steps is 10 a frame, -60
      // in one step is 60. The last step lands exactly on dx.
      events.PointerMove(kScrollMouse, At(dx * i / steps, 0));
      Step();
    }
    Step(holdFrames);
    events.PointerUp(kScrollMouse, At(dx, 0));
    Step(30);  // half a second: the snap is over
  }

  float ContentX() { return Rt(content)->AnchoredPosition().x; }

  SceneObject* view;
  SceneObject* content;
  platform::ScrollRect* scroll;
  std::vector<int> pages;
};

TEST_P(ScrollSnapTest, ReleaseComesToRestOnAWholePage) {
  const SnapCase& c = GetParam();
  scroll->ScrollToPage(c.startPage, false);
  // Drops any change reported while moving to the start page, so the list holds only what the drag
  // caused.
  pages.clear();
  Drag(c.dragBy, c.steps, c.holdFrames);

  EXPECT_EQ(scroll->CurrentPage(), c.expectedPage);
  EXPECT_NEAR(ContentX(), -300.0f * c.expectedPage, 1e-3f);
  // The content can travel 900 - 300 = 600, two pages, so page 1 is 300 / 600 = 0.5.
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), c.expectedPage / 2.0f, 1e-4f);
  EXPECT_FALSE(scroll->IsSnapping());
  if (c.expectedPage == c.startPage) {
    EXPECT_TRUE(pages.empty());
  } else {
    EXPECT_EQ(pages, (std::vector<int>{c.expectedPage}));
  }
}

// Slow drags are held for 30 frames and settle by distance: 90 is under half a page and returns,
// 180 is over half and goes on. A flick of only 60, released at once, still turns the page.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollSnapTest,
                         ::testing::Values(SnapCase{"SlowShortDragReturns", 0, -90, 9, 30, 0},
                                           SnapCase{"SlowLongDragGoesOn", 0, -180, 18, 30, 1},
                                           SnapCase{"FlickGoesToTheNextPage", 0, -60, 1, 0, 1},
                                           SnapCase{"FlickBack", 1, 60, 1, 0, 0},
                                           SnapCase{"FlickPastTheLastPageStays", 2, -60, 1, 0, 2},
                                           SnapCase{"DragBeforeTheFirstPageStays", 0, 120, 12, 0, 0}),
                         [](const auto& info) { return info.param.name; });

// Runs once and without a parameter, so GetParam must not be called here.
TEST_F(ScrollSnapTest, ContentFollowsThePointerWithinItsLimits) {
  scroll->SetSnapToPages(false);
  events.PointerDown(kScrollMouse, At(0, 0));
  events.PointerMove(kScrollMouse, At(-100, 0));
  EXPECT_NEAR(ContentX(), -100.0f, 1e-3f);
  events.PointerMove(kScrollMouse, At(-800, 0));  // at most 600 to the left: the content still covers the view
  EXPECT_NEAR(ContentX(), -600.0f, 1e-3f);
  events.PointerMove(kScrollMouse, At(50, 0));
  EXPECT_NEAR(ContentX(), 0.0f, 1e-3f);
  events.PointerUp(kScrollMouse, At(50, 0));
  scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_NEAR(ContentX(), -300.0f, 1e-3f);
}

}  // namespace
