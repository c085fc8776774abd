#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/scene_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "support/ui_fixture.h"

namespace {

using platform::Rect;
using platform::SceneObject;
using platform::TextAnchor;
using platform::Vector2;

// Where a child ended up: its left and top edges and its size, in the parent's space.
struct Placed {
  float left;
  float top;
  float width;
  float height;
};

Placed PlacedOf(platform::RectTransform* rt) {
  const Rect r = rt->WorldRect();
  return {r.XMin(), r.YMax(), r.width, r.height};
}

void ExpectPlaced(platform::RectTransform* rt, const Placed& want, const std::string& what) {
  const Placed got = PlacedOf(rt);
  EXPECT_NEAR(got.left, want.left, 1e-3f) << what;
  EXPECT_NEAR(got.top, want.top, 1e-3f) << what;
  EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
  EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

struct RowCase {
  std::string name;
  TextAnchor alignment;
  bool controlWidth;
  bool forceExpandWidth;
  std::vector<Placed> expected;
  friend std::ostream& operator<<(std::ostream& os, const RowCase& c) { return os << c.name; }
};

class RowLayoutTest : public UiTest, public ::testing::WithParamInterface<RowCase> {};

// Three 100 x 50 children in a 400 x 100 row (top-left corner at (-200, 50)), spacing 10,
// padding 5 on the left and the top.
TEST_P(RowLayoutTest, PlacesChildrenLeftToRight) {
  const RowCase& c = GetParam();
  SceneObject* row = platform::CreateUiObject("row");
  Rt(row)->SetSizeDelta({400, 100});
  auto* layout = row->AddComponent<platform::HorizontalLayoutGroup>();
  layout->SetSpacing(10);
  layout->SetPadding({5, 0, 5, 0});
  layout->SetChildAlignment(c.alignment);
  layout->SetChildControlSize(c.controlWidth, false);
  layout->SetChildForceExpand(c.forceExpandWidth, false);
  std::vector<platform::RectTransform*> children;
  for (int i = 0; i < 3; ++i) {
    children.push_back(Rt(MakeBox("c" + std::to_string(i), row, {0, 0}, {100, 50})));
  }
  layout->ApplyLayout();
  for (std::size_t i = 0; i < children.size(); ++i) ExpectPlaced(children[i], c.expected[i], "child " + std::to_string(i));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowLayoutTest,
    ::testing::Values(
        RowCase{"UpperLeft", TextAnchor::UpperLeft, false, false,
                {{-195, 45, 100, 50}, {-85, 45, 100, 50}, {25, 45, 100, 50}}},
        // The 320 units of content and 5 of padding leave 75 to split around the row.
        RowCase{"MiddleCenter", TextAnchor::MiddleCenter, false, false,
                {{-157.5f, 22.5f, 100, 50}, {-47.5f, 22.5f, 100, 50}, {62.5f, 22.5f, 100, 50}}},
        RowCase{"ControlledAndExpanded", TextAnchor::UpperLeft, true, true,
                {{-195, 45, 125, 50}, {-60, 45, 125, 50}, {75, 45, 125, 50}}},
        // Expanded without control: the slots grow, the children keep their size in them.
        RowCase{"ExpandedSlotsCentred", TextAnchor::MiddleCenter, false, true,
                {{-182.5f, 22.5f, 100, 50}, {-47.5f, 22.5f, 100, 50}, {87.5f, 22.5f, 100, 50}}}),
    [](const auto& info) { return info.param.name; });

using LayoutGroupTest = UiTest;

TEST_F(LayoutGroupTest, ColumnSkipsInactiveAndIgnoredChildrenAndRunsBeforeDrawing) {
  SceneObject* column = platform::CreateUiObject("column");
  Rt(column)->SetSizeDelta({200, 400});
  auto* layout = column->AddComponent<platform::VerticalLayoutGroup>();
  layout->SetSpacing(5);
  layout->SetChildForceExpand(false, false);
  SceneObject* canvas = MakeCanvas();
  column->SetParent(canvas);
  auto* first = Rt(MakeBox("first", column, {0, 0}, {80, 50}));
  MakeBox("hidden", column, {0, 0}, {80, 50})->SetActive(false);
  SceneObject* ignored = MakeBox("ignored", column, {33, 44}, {80, 50});
  ignored->AddComponent<platform::LayoutElement>()->SetIgnoreLayout(true);
  auto* second = Rt(MakeBox("second", column, {0, 0}, {80, 50}));

  Step();  // the canvas lays its tree out at the end of the frame

  const float top = Rt(column)->WorldRect().YMax();
  const float left = Rt(column)->WorldRect().XMin();
  EXPECT_NEAR(PlacedOf(first).top, top, 1e-3f);
  EXPECT_NEAR(PlacedOf(first).left, left, 1e-3f);
  EXPECT_NEAR(PlacedOf(second).top, top - 55, 1e-3f);
  EXPECT_EQ(Rt(ignored)->AnchoredPosition(), (Vector2{33, 44}));
}

struct GridCase {
  std::string name;
  std::function<void(platform::GridLayoutGroup&)> setup;
  int child;
  Placed expected;
  friend std::ostream& operator<<(std::ostream& os, const GridCase& c) { return os << c.name; }
};

class GridLayoutTest : public UiTest, public ::testing::WithParamInterface<GridCase> {};

// Five children in a 350 x 400 grid (top-left corner at (-175, 200)), cells of 100 and spacing
// 10: three cells fit across.
TEST_P(GridLayoutTest, FillsCellsFromTheStartCorner) {
  const GridCase& c = GetParam();
  SceneObject* grid = platform::CreateUiObject("grid");
  Rt(grid)->SetSizeDelta({350, 400});
  auto* layout = grid->AddComponent<platform::GridLayoutGroup>();
  layout->SetCellSize({100, 100});
  layout->SetSpacing({10, 10});
  c.setup(*layout);
  std::vector<platform::RectTransform*> children;
  for (int i = 0; i < 5; ++i) children.push_back(Rt(MakeBox("c" + std::to_string(i), grid, {0, 0}, {20, 30})));
  layout->ApplyLayout();
  ExpectPlaced(children[static_cast<std::size_t>(c.child)], c.expected, c.name);
}

using Grid = platform::GridLayoutGroup;
INSTANTIATE_TEST_SUITE_P(
    Cases, GridLayoutTest,
    ::testing::Values(
        GridCase{"RowMajorSecondRow", [](Grid&) {}, 4, {-65, 90, 100, 100}},
        GridCase{"FromUpperRight", [](Grid& g) { g.SetStartCorner(Grid::Corner::UpperRight); }, 0, {45, 200, 100, 100}},
        GridCase{"TwoColumns",
                 [](Grid& g) {
                   g.SetConstraint(Grid::Constraint::FixedColumnCount);
                   g.SetConstraintCount(2);
                 },
                 4, {-175, -20, 100, 100}},
        GridCase{"ColumnMajor", [](Grid& g) { g.SetStartAxis(Grid::StartAxis::Vertical); }, 2, {-175, -20, 100, 100}},
        // Two rows of three columns are 320 x 210: centred, 15 and 95 units in.
        GridCase{"Centred", [](Grid& g) { g.SetChildAlignment(TextAnchor::MiddleCenter); }, 0, {-160, 105, 100, 100}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
