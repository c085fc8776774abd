/*
 * Checks how layout follows the screen's height-to-width ratio: the row resizer sets the grid's
 * gaps, the row's width and the board's scale, and a wide cell sizes itself to its columns. The
 * fixture builds a small scene tree, and Launch sets the screen size, runs a frame and publishes
 * the message that triggers a pass. The cell has its own test, driven by a spacing message.
 */
#include "board_view/resizers/width_resizers.h"

#include <gtest/gtest.h>

#include "board/model/board_channel_classic.h"
#include "core/bus/event_bus.h"
#include "platform/render/screen.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "round/game_channel.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

// A classic game screen in small: a Scaler holding a grid, a resizable row and a wide cell.
class WidthResizersTest : public CoreTest {
 protected:
  WidthResizersTest() {
    scaler = platform::CreateUiObject("Scaler");
    // Starting at 0.9 instead of 1 shows whether a pass multiplies the existing scale or
    // overwrites it.
    scaler->GetTransform().SetLocalScale({0.9f, 0.9f, 1.0f});
    grid = platform::CreateUiObject("Grid", scaler)->AddComponent<platform::GridLayoutGroup>();
    grid->SetCellSize({140.0f, 196.0f});
    grid->SetSpacing({0.0f, 12.0f});
    row = platform::CreateUiObject("Row", scaler);
    row->AddComponent<WidthResizerRow>();
    platform::RectTransform::Of(row)->SetSizeDelta({1000.0f, 200.0f});
    resizer = platform::CreateUiObject("Resizer")->AddComponent<RowWidthResizer>();
  }
  // The screen size is shared by the whole process, so it is put back for later tests.
  ~WidthResizersTest() override { platform::Screen::SetSize(1080, 1920); }

  void Launch(int width, int height) {
    platform::Screen::SetSize(width, height);
    Step();  // started, and the first visible frame's pass ran
    EventBus::Instance().Publish(GameChannel::RowResizerLaunch());
  }
  float Scale() const { return scaler->GetTransform().LocalScale().x; }
  float RowWidth() const { return platform::RectTransform::Of(row)->SizeDelta().x; }

  platform::SceneObject* scaler = nullptr;
  platform::GridLayoutGroup* grid = nullptr;
  platform::SceneObject* row = nullptr;
  RowWidthResizer* resizer = nullptr;
};

TEST_F(WidthResizersTest, SpacingWidthAndScaleFollowTheScreensRatio) {
  struct Case {
    int width, height;
    float ratio, spacing, rowWidth, factor;
  };
  const Case cases[] = {
      {1080, 1500, 1.39f, 39.0f, 1564.0f, 1.0f},    // at most 1.5: the low values
      {1000, 1640, 1.64f, 24.0f, 1474.0f, 1.0f},    // between: interpolated
      {1080, 1920, 1.78f, 9.0f, 1384.0f, 1.0f},     // the high ratio
      {1080, 2340, 2.17f, 9.0f, 1384.0f, 0.8203f},  // taller: the whole board shrinks
  };
  // The expected ratio is height over width to two decimals: 2340 / 1080 gives 2.17, and 1.78 /
  // 2.17 gives the factor 0.8203. The ratio 1.64 lies halfway between 1.5 and 1.78, hence the gap
  // of 24 between 39 and 9.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    Launch(c.width, c.height);
    EXPECT_FLOAT_EQ(resizer->aspectRatio, c.ratio);
    EXPECT_NEAR(grid->Spacing().x, c.spacing, 0.01f);
    EXPECT_FLOAT_EQ(grid->Spacing().y, 12.0f);
    EXPECT_NEAR(RowWidth(), c.rowWidth, 0.01f);
    EXPECT_NEAR(resizer->scaleFactor, c.factor, 0.0001f);
    EXPECT_NEAR(Scale(), 0.9f * c.factor, 0.0001f);
  }
}

TEST_F(WidthResizersTest, ASecondPassOnATallScreenDoesNotShrinkTwice) {
  Launch(1080, 2340);
  EventBus::Instance().Publish(GameChannel::RowResizerLaunch());
  Step(3);
  // Shrinking the already shrunk board again would leave about 0.61 instead of 0.74.
  EXPECT_NEAR(Scale(), 0.9f * 0.8203f, 0.0001f);
  // The round's end stops it listening.
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  platform::Screen::SetSize(1080, 1500);
  // A pass at this size would bring the scale back to 0.9, so an unchanged value shows the
  // listener is gone.
  EventBus::Instance().Publish(GameChannel::RowResizerLaunch());
  EXPECT_NEAR(Scale(), 0.9f * 0.8203f, 0.0001f);
}

TEST_F(WidthResizersTest, AWideCellSpansItsColumnsAndTheirGaps) {
  struct Case {
    bool extraSpace;
    float right;
  };
  // Two columns of 140 and one gap of 24 make 304; extra space adds a second gap for 328. With
  // gaps of 9 the same sums give 289 and 298.
  for (const Case& c : {Case{false, 304.0f}, Case{true, 328.0f}}) {
    SCOPED_TRACE(c.extraSpace);
    grid->SetSpacing({24.0f, 0.0f});
    platform::SceneObject* cell = platform::CreateUiObject("Cell", scaler);
    auto* resizer = cell->AddComponent<CellWidthResizer>();
    resizer->columnsSpan = 2;
    resizer->extraSpace = c.extraSpace;
    Step();
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(cell)->OffsetMax().x, c.right);
    // It follows the spacing the row resizer announces.
    EventBus::Instance().Publish(BoardChannel::GridLayoutGroupUpdatedSpacing(9.0f));
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(cell)->OffsetMax().x, c.right - 15.0f * (c.extraSpace ? 2.0f : 1.0f));
  }
}

}  // namespace
}  // namespace Quenfold
