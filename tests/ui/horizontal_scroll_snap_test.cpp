/*
 * Builds a paged scroll area of one to three slides and checks where it comes to rest after drags,
 * swipes and button steps. Make lays out the canvas, scroll area, slides and pagination bullets
 * and attaches the snap; Drag plays a pointer gesture and Settle gives the movement time to
 * finish. The snap's callbacks write into `changed` and `started`, which gather over a whole test
 * unless it clears them. Make may be called again within a test, and `snap` then points to the
 * newest area.
 */
#include "ui/widgets/horizontal_scroll_snap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/bus/event_bus.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/toggle.h"
#include "support/ui_fixture.h"
#include "ui/widgets/custom_canvas_scaler.h"

namespace Quenfold {
namespace {

using platform::SceneObject;

constexpr int kSnapMouse = platform::PointerEventData::kMousePointerId;

// Slides in a full-screen scroll area under the game's canvas scaler (holder 1080 wide).
class HorizontalScrollSnapTest : public UiTest {
 protected:
  HorizontalScrollSnapTest() {
    EventBus::ResetForTests();
    QFBehaviour::ResetForTests();
  }

  // The order matters: the holder needs a frame to take its size before slides are stretched into
  // it, and the slides and bullets exist before the snap is added.
  HorizontalScrollSnap* Make(int slides) {
    SceneObject* canvas = MakeCanvas();
    auto* scaler = canvas->AddComponent<UI::CustomCanvasScaler>();
    scaler->SetUiScaleMode(platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    Step();  // the holder takes its size
    SceneObject* area = platform::CreateUiObject("Slides", scaler->GetScaledHolder());
    Rt(area)->Stretch();
    auto* scroll = area->AddComponent<platform::ScrollRect>();
    // Sideways only, without inertia or limits, so what brings the content to rest after a drag is
    // the snap and not the scroll area.
    scroll->SetAxes(true, false);
    scroll->SetInertia(false);
    scroll->SetMovementType(platform::ScrollRect::MovementType::Unrestricted);
    SceneObject* content = platform::CreateUiObject("Content", area);
    Rt(content)->Stretch();
    scroll->SetContent(Rt(content));
    scroll->SetViewport(Rt(area));
    SceneObject* bullets = platform::CreateUiObject("Bullets", area);
    for (int i = 0; i < slides; ++i) {
      SceneObject* slide = MakeBox("Slide" + std::to_string(i), content, {}, {100, 100});
      Rt(slide)->Stretch();
      // One toggle for each slide, in the same order, so that child i of the bullets stands for
      // slide i.
      platform::CreateUiObject("Bullet", bullets)->AddComponent<platform::Toggle>();
    }
    snap = area->AddComponent<HorizontalScrollSnap>();
    snap->pagination = bullets;
    // Set before the first frame, because that frame already reports screen 0.
    snap->screenChangedCallback = [this](std::int32_t s) { changed.push_back(s); };
    snap->screenChangeStartedCallback = [this](std::int32_t from, std::int32_t to) { started.emplace_back(from, to); };
    Step();
    return snap;
  }

  // In the same local space as snap->positions, so the two can be compared directly.
  float ContentX() const { return snap->screensContainer.Get()->GetSceneObject()->GetTransform().LocalPosition().x; }
  std::vector<bool> Bullets() const {
    std::vector<bool> on;
    for (const auto& child : snap->pagination.Get()->Children()) on.push_back(child->GetComponent<platform::Toggle>()->IsOn());
    return on;
  }
  // A pointer drag from the screen's centre, `pixels` to the left over `frames` frames.
  void Drag(float pixels, int frames) {
    // The last move already reaches the end point, so the release adds no distance. Negative
    // `pixels` drag to the right, towards the previous slide.
    events.PointerDown(kSnapMouse, At(0, 0));
    for (int i = 1; i <= frames; ++i) {
      Step();
      events.PointerMove(kSnapMouse, At(-pixels * static_cast<float>(i) / static_cast<float>(frames), 0));
    }
    events.PointerUp(kSnapMouse, At(-pixels, 0));
  }
  void Settle() { Step(120); }

  HorizontalScrollSnap* snap = nullptr;
  std::vector<std::int32_t> changed;
  std::vector<std::pair<std::int32_t, std::int32_t>> started;
};

TEST_F(HorizontalScrollSnapTest, ThreeSlidesLieOneHolderWidthApart) {
  Make(3);
  EXPECT_EQ(snap->screens, 3);
  // The way from the first slide to the last: two steps of 1080. Slide i rests at -1080 * i from
  // the first, as the content moves left to show later slides.
  EXPECT_EQ(snap->containerSize, 2160);
  ASSERT_EQ(snap->positions.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(snap->positions[i].x - snap->positions[0].x, -1080.0f * i, 0.5f) << i;
  EXPECT_EQ(snap->CurrentScreen(), 0);
  EXPECT_EQ(changed, std::vector<std::int32_t>{0});
  EXPECT_EQ(Bullets(), (std::vector<bool>{true, false, false}));
}

TEST_F(HorizontalScrollSnapTest, AQuickDragMovesOnAndASlowOneSettlesBack) {
  struct Case {
    float pixels;
    int frames;
    std::int32_t rest;
    bool startReported;
  };
  // 150 px in 20 frames is quick enough to turn the page, in 40 it is not. The quick drag to the
  // right has no slide before the first to go to. 700 px is slow, but past half of the 1080, so
  // the next slide is the nearer one; it is reached by settling, without a reported start.
  for (const Case& c : {Case{150, 20, 1, true}, Case{150, 40, 0, false}, Case{-150, 20, 0, false},
                        Case{700, 40, 1, false}}) {
    SCOPED_TRACE(std::to_string(c.pixels) + " in " + std::to_string(c.frames));
    changed.clear();
    started.clear();
    Make(3);
    // Make has just reported screen 0, which does not belong to the drag.
    changed.clear();
    Drag(c.pixels, c.frames);
    Settle();
    EXPECT_EQ(snap->CurrentScreen(), c.rest);
    EXPECT_NEAR(ContentX(), snap->positions[c.rest].x, 0.01f);
    EXPECT_EQ(!started.empty(), c.startReported);
    EXPECT_EQ(snap->currentScreen, c.rest);
  }
}

TEST_F(HorizontalScrollSnapTest, AFastSwipePastTheLastSlideRecentresAndReportsItAgain) {
  Make(3);
  snap->NextScreen();
  Settle();
  snap->NextScreen();
  Settle();
  EXPECT_EQ(changed, (std::vector<std::int32_t>{0, 1, 2}));
  started.clear();
  // Quick enough to turn the page, but there is none after the last slide: no start is reported,
  // yet coming to rest reports screen 2 a second time.
  Drag(150, 10);
  Settle();
  EXPECT_EQ(snap->CurrentScreen(), 2);
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(changed.back(), 2);
  EXPECT_EQ(changed.size(), 4u) << "recentred on the last slide";
  EXPECT_EQ(Bullets(), (std::vector<bool>{false, false, true}));
}

// The next and previous buttons show only where there is a slide to go to.
TEST_F(HorizontalScrollSnapTest, TheButtonsShowOnlyWhereTheyLead) {
  SceneObject* holder = platform::CreateUiObject("Buttons", nullptr);
  SceneObject* next = platform::CreateUiObject("Next", holder);
  next->AddComponent<platform::Button>();
  SceneObject* prev = platform::CreateUiObject("Prev", holder);
  prev->AddComponent<platform::Button>();
  Make(3);
  snap->nextButton = next;
  snap->prevButton = prev;
  // This local type hides the fixture's Step() within the test, so frames are run through
  // Settle().
  struct Step {
    bool forward;
    std::int32_t rest;
    bool nextShown, prevShown;
  };
  for (const Step& s : {Step{true, 1, true, true}, Step{true, 2, false, true}, Step{false, 1, true, true},
                        Step{false, 0, true, false}}) {
    s.forward ? snap->NextScreen() : snap->PreviousScreen();
    Settle();
    SCOPED_TRACE(s.rest);
    EXPECT_EQ(snap->CurrentScreen(), s.rest);
    EXPECT_EQ(next->ActiveSelf(), s.nextShown);
    EXPECT_EQ(prev->ActiveSelf(), s.prevShown);
  }
}

TEST_F(HorizontalScrollSnapTest, ATinyDragLeavesTheContentAndOneSlideHasOneRest) {
  Make(3);
  const float before = ContentX();
  platform::PointerEventData begin;
  // The handlers are called directly, because a shift of exactly 0.0005 could not be set through
  // pointer events. So small a shift must not start a movement back.
  snap->OnBeginDrag(begin);
  snap->screensContainer.Get()->GetSceneObject()->GetTransform().SetLocalPosition(
      {before - 0.0005f, snap->positions[0].y, snap->positions[0].z});
  snap->OnEndDrag(begin);
  EXPECT_FALSE(snap->isLerping);

  Make(1);
  EXPECT_EQ(snap->CurrentScreen(), 0);
  EXPECT_EQ(snap->positions.size(), 1u);
  // With a single slide neither command nor a quick drag has anywhere to go.
  snap->NextScreenCommand();
  snap->PrevScreenCommand();
  Drag(300, 10);
  Settle();
  EXPECT_EQ(snap->CurrentScreen(), 0);
}

}  // namespace
}  // namespace Quenfold
