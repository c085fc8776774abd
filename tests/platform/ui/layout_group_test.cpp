/*
 * Checks where row, column and grid groups put their children, and when a group lays out at all.
 * The placement tests call ApplyLayout directly on a group with no canvas, while the pass tests
 * step whole frames and count the runs of a column in a canvas. A group is expected to run once
 * after a change that matters to it and to rest in steady frames. The pass itself belongs after
 * LateUpdate and before drawing, with parents ahead of their children.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/screen.h"
#include "platform/scene/component.h"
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

// World space has y pointing up, so the top edge is YMax. The row and the grid have no parent and
// sit at the origin unturned and unscaled, which makes world coordinates the same as their own
// space.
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
  // One entry for each of the three children, in child order; the test indexes this list by child,
  // so a case must give all three.
  std::vector<Placed> expected;
  // googletest prints a parameter through this operator, so a failure shows the case's name
  // instead of raw bytes.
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
  // The row has no canvas to run its layout, so the test calls it directly and needs no frame.
  layout->ApplyLayout();
  for (std::size_t i = 0; i < children.size(); ++i) ExpectPlaced(children[i], c.expected[i], "child " + std::to_string(i));
}

// In the first case the first child starts at -200 + 5 = -195 and the next ones 100 + 10 further
// on, with tops at 50 - 5 = 45. Centring adds 75 / 2 = 37.5 across, giving -157.5, and (95 - 50) /
// 2 = 22.5 down. Expanding shares 400 - 5 - 20 = 375 as three slots of 125; a child that keeps its
// 100 is centred 12.5 into its slot, at -182.5.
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
  // Without this the column could share its spare height among the children, and the second box
  // would not start exactly one box and one spacing below the first.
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
  // One box of 50 and one spacing of 5. Had the hidden or the ignored box taken a slot, the
  // distance would be 110 or more.
  EXPECT_NEAR(PlacedOf(second).top, top - 55, 1e-3f);
  EXPECT_EQ(Rt(ignored)->AnchoredPosition(), (Vector2{33, 44}));
}

// Counts its runs.
class CountingColumn : public platform::VerticalLayoutGroup {
 public:
  int runs = 0;
  // Counts the call and then lays out as the base does, so placement can be checked along with the
  // number of runs.
  void ApplyLayout() override {
    ++runs;
    VerticalLayoutGroup::ApplyLayout();
  }
};

// A column of three boxes in a canvas, laid out once.
class LayoutPassTest : public UiTest {
 public:
  LayoutPassTest() {
    canvas = MakeCanvas();
    column = platform::CreateUiObject("column", canvas);
    Rt(column)->SetSizeDelta({200, 400});
    layout = column->AddComponent<CountingColumn>();
    layout->SetChildForceExpand(false, false);
    // The column sets the heights, from the preferred height of each box's LayoutElement, and
    // leaves the widths alone. Tests that change a preferred height depend on this.
    layout->SetChildControlSize(false, true);
    for (int i = 0; i < 3; ++i) {
      SceneObject* box = MakeBox("box" + std::to_string(i), column, {0, 0}, {80, 50});
      box->AddComponent<platform::LayoutElement>()->SetPreferredHeight(50);
      boxes.push_back(box);
    }
    Step();
    // The step above did the first layout of the new tree; clearing the count keeps that run out
    // of what the tests measure.
    layout->runs = 0;
  }
  // How far below the column's top edge a box starts.
  float DepthOf(SceneObject* box) { return -(Rt(box)->AnchoredPosition().y + Rt(box)->Size().y / 2); }

  // A rectangle of this size in the canvas.
  SceneObject* Holder(Vector2 size) {
    SceneObject* holder = platform::CreateUiObject("holder", canvas);
    Rt(holder)->SetSizeDelta(size);
    return holder;
  }

  SceneObject* canvas = nullptr;
  SceneObject* column = nullptr;
  CountingColumn* layout = nullptr;
  // The boxes in the column as the tests know them. Cases that add, remove or move a child update
  // this list too, so that later cases do not touch a destroyed or departed box.
  std::vector<SceneObject*> boxes;
};

TEST_F(LayoutPassTest, AGroupRunsOnlyInTheFrameAfterSomethingItPlacesChanged) {
  // A change, and how many times the column should run in the frame that follows it. The count is
  // the same after a second frame, since a finished layout must not ask for another.
  struct Case {
    std::string name;
    std::function<void(LayoutPassTest&)> change;
    int runs;
  };
  // The cases run in order on one tree and build on each other: a box is hidden before it is
  // shown, and the last case needs the 250 x 450 size that the case before it gave the column. The
  // screen resize costs no run because the column's own size does not follow the canvas.
  const Case cases[] = {
      {"nothing", [](LayoutPassTest&) {}, 0},
      {"the same spacing again", [](LayoutPassTest& t) { t.layout->SetSpacing(0); }, 0},
      {"a child moved by hand", [](LayoutPassTest& t) { Rt(t.boxes[0])->SetAnchoredPosition({5, 5}); }, 0},
      {"spacing", [](LayoutPassTest& t) { t.layout->SetSpacing(7); }, 1},
      {"a preferred height", [](LayoutPassTest& t) { t.boxes[1]->GetComponent<platform::LayoutElement>()->SetPreferredHeight(60); }, 1},
      {"a child hidden", [](LayoutPassTest& t) { t.boxes[1]->SetActive(false); }, 1},
      {"a child shown", [](LayoutPassTest& t) { t.boxes[1]->SetActive(true); }, 1},
      {"a child added", [](LayoutPassTest& t) { t.boxes.push_back(t.MakeBox("new", t.column, {0, 0}, {80, 50})); }, 1},
      {"siblings reordered", [](LayoutPassTest& t) { t.boxes[0]->SetAsLastSibling(); }, 1},
      {"a child destroyed", [](LayoutPassTest& t) { SceneObject::Destroy(t.boxes.back()); t.boxes.pop_back(); }, 1},
      {"the group resized", [](LayoutPassTest& t) { Rt(t.column)->SetSizeDelta({200, 500}); }, 1},
      {"the screen resized", [](LayoutPassTest&) { platform::Screen::SetSize(1000, 1800); }, 0},
      {"many changes at once", [](LayoutPassTest& t) {
         // Three reasons to lay out within one frame must still add up to a single run.
         t.layout->SetSpacing(3);
         Rt(t.column)->SetSizeDelta({210, 500});
         t.boxes[0]->SetAsLastSibling();
       }, 1},
      {"a child moved out", [](LayoutPassTest& t) {
         t.boxes.back()->SetParent(t.canvas);
         t.boxes.pop_back();
       }, 1},
      {"a child moved in", [](LayoutPassTest& t) {
         t.boxes.push_back(t.MakeBox("from elsewhere", t.canvas, {0, 0}, {80, 50}));
         // Keeping the world place on the way in must not spare the column its run: it has gained
         // a child to place.
         t.boxes.back()->SetParent(t.column, true);
       }, 1},
      {"the group moved, its size kept", [](LayoutPassTest& t) { t.column->SetParent(t.Holder({300, 300}), true); }, 0},
      {"the group stretched", [](LayoutPassTest& t) { Rt(t.column)->Stretch(); }, 1},
      {"the group moved into another size", [](LayoutPassTest& t) { t.column->SetParent(t.Holder({250, 450})); }, 1},
      {"the group moved into the same size", [](LayoutPassTest& t) { t.column->SetParent(t.Holder({250, 450})); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layout->runs = 0;
    c.change(*this);
    Step();
    EXPECT_EQ(layout->runs, c.runs);
    // A second frame with no change catches a layout that wakes itself up again, and for the cases
    // expecting 0 it catches a run that merely came late.
    Step();
    EXPECT_EQ(layout->runs, c.runs) << "and not again";
  }
  // The child moved by hand went back to its place with the runs that followed.
  EXPECT_EQ(Rt(boxes[0])->AnchoredPosition().x, Rt(boxes[1])->AnchoredPosition().x);
}

// The pass of a steady frame sleeps; a change made anywhere in a frame finds it awake where the
// pass has not run yet (Update, LateUpdate), and in the next frame once it has (drawing).
TEST_F(LayoutPassTest, AChangeInsideAFrameIsLaidOutAsIfThePassHadNeverSlept) {
  // Carries at most one waiting action for Update and one for LateUpdate, so a test can make a
  // change from inside a chosen phase of the frame.
  struct Changer : platform::Component {
    std::function<void()> update, late;
    void Update() override {
      // The exchange empties the slot and hands back the action, which then runs. Later frames
      // find the slot empty, so the change happens in a single frame.
      if (update) std::exchange(update, nullptr)();
    }
    void LateUpdate() override {
      if (late) std::exchange(late, nullptr)();
    }
  };
  auto* changer = canvas->AddComponent<Changer>();
  std::function<void()> draw;
  // Drawing has no component callback here, so the third phase goes through an engine hook with
  // the same one-shot slot.
  engine().AddDrawHook([&] {
    if (draw) std::exchange(draw, nullptr)();
  });
  Step();
  Step();  // steady: the pass sleeps
  struct Case {
    std::string name;
    // A pointer to a member picks the slot of the changer to fill; null stands for the local draw
    // slot.
    std::function<void()> Changer::*phase;  // none: in the draw hook
    int runsInTheFrame;
  };
  const Case cases[] = {
      {"spacing in Update", &Changer::update, 1},
      {"spacing in LateUpdate", &Changer::late, 1},
      {"spacing while drawing", nullptr, 0},
  };
  int spacing = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layout->runs = 0;
    // The spacing starts at 0 and each case takes the next value, 1, 2 and 3. A repeated value
    // would be no change and cause no run.
    auto change = [this, value = spacing++] { layout->SetSpacing(static_cast<float>(value)); };
    (c.phase != nullptr ? changer->*c.phase : draw) = change;
    Step();
    // Over the three frames the count reads 1, 1, 1 for a change in Update or LateUpdate, and 0,
    // 1, 1 for one made while drawing, when that frame's pass is already over.
    EXPECT_EQ(layout->runs, c.runsInTheFrame);
    Step();
    EXPECT_EQ(layout->runs, 1) << "once in all";
    Step();
    EXPECT_EQ(layout->runs, 1) << "and asleep again";
  }
  // A screen resized by an Update: the canvas fits it in the layout phase of that frame.
  changer->update = [] { platform::Screen::SetSize(640, 960); };
  Vector2 canvasWhenDrawn;
  // This time the draw slot only looks: it records the canvas size as drawing finds it, in the
  // same frame as the resize in Update.
  draw = [&] { canvasWhenDrawn = Rt(canvas)->Size(); };
  Step();
  EXPECT_EQ(canvasWhenDrawn, (Vector2{640, 960}));
}

TEST_F(LayoutPassTest, TheLayoutIsDoneAfterLateUpdateAndBeforeDrawing) {
  struct LateGrower : platform::Component {
    SceneObject* box = nullptr;
    // Sets the height as late as a component can before the layout. From the second frame on the
    // value is the same and changes nothing.
    void LateUpdate() override { box->GetComponent<platform::LayoutElement>()->SetPreferredHeight(100); }
  };
  column->AddComponent<LateGrower>()->box = boxes[0];
  float secondWhenDrawn = 0;
  // The boxes were laid out 50 high with no spacing, so the second one started at 50. A reading of
  // 50 here would mean that drawing came before the layout.
  engine().AddDrawHook([&] { secondWhenDrawn = DepthOf(boxes[1]); });
  Step();
  EXPECT_FLOAT_EQ(secondWhenDrawn, 100) << "the first box is 100 high by the time the frame draws";
}

TEST_F(LayoutPassTest, NestedGroupsSettleInOnePassParentsFirst) {
  // A row inside the column, given its height by the column; its cells take the row's height.
  SceneObject* row = platform::CreateUiObject("row", column);
  row->AddComponent<platform::LayoutElement>()->SetPreferredHeight(40);
  auto* rowLayout = row->AddComponent<platform::HorizontalLayoutGroup>();
  // The row sets the height of its cells and, with the line below, stretches them to its full
  // height, so the cell made 10 high becomes 40 along with the row.
  rowLayout->SetChildControlSize(false, true);
  rowLayout->SetChildForceExpand(false, true);
  SceneObject* cell = MakeBox("cell", row, {0, 0}, {30, 10});
  Step();
  EXPECT_EQ(Rt(row)->Size().y, 40);
  EXPECT_EQ(Rt(cell)->Size().y, 40);

  // Only the row's wish changes. The column must run first and resize the row, and the row after
  // it; in the reverse order the cell would still be 40 high at the end of the frame.
  row->GetComponent<platform::LayoutElement>()->SetPreferredHeight(90);
  Step();
  EXPECT_EQ(Rt(row)->Size().y, 90);
  EXPECT_EQ(Rt(cell)->Size().y, 90) << "the row, resized by the column, laid its cell out in the same pass";
}

struct GridCase {
  std::string name;
  // Changes the settings the case is about; it runs before the children are made and before the
  // layout.
  std::function<void(platform::GridLayoutGroup&)> setup;
  // Index of the one child checked, 0 to 4.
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
  // The children are made 20 x 30 but expected at 100 x 100, since the grid gives its children the
  // cell size. Three cells need 3 * 100 + 2 * 10 = 320 of the 350 units; a fourth would need 430.
  layout->SetCellSize({100, 100});
  layout->SetSpacing({10, 10});
  c.setup(*layout);
  std::vector<platform::RectTransform*> children;
  for (int i = 0; i < 5; ++i) children.push_back(Rt(MakeBox("c" + std::to_string(i), grid, {0, 0}, {20, 30})));
  layout->ApplyLayout();
  ExpectPlaced(children[static_cast<std::size_t>(c.child)], c.expected, c.name);
}

using Grid = platform::GridLayoutGroup;
// Steps between cells are 110. Child 4 in rows of three is in the second row and column: -175 +
// 110 = -65 and 200 - 110 = 90. From the upper right, child 0 takes the third column at -175 + 220
// = 45, not the grid's right edge, because the block of cells stays aligned left. Going down
// first, the 400 of height holds three rows, so child 2 ends the first column at 200 - 220 = -20.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridLayoutTest,
    ::testing::Values(
        GridCase{"RowMajorSecondRow", [](Grid&) {}, 4, {-65, 90, 100, 100}},
        GridCase{"FromUpperRight", [](Grid& g) { g.SetStartCorner(Grid::Corner::UpperRight); }, 0, {45, 200, 100, 100}},
        GridCase{"TwoColumns",
                 [](Grid& g) {
                   // With two columns instead of the three that fit, child 4 opens the third row,
                   // at 200 - 220 = -20.
                   g.SetConstraint(Grid::Constraint::FixedColumnCount);
                   g.SetConstraintCount(2);
                 },
                 4, {-175, -20, 100, 100}},
        GridCase{"ColumnMajor", [](Grid& g) { g.SetStartAxis(Grid::StartAxis::Vertical); }, 2, {-175, -20, 100, 100}},
        // Two rows of three columns are 320 x 210: centred, 15 and 95 units in.
        GridCase{"Centred", [](Grid& g) { g.SetChildAlignment(TextAnchor::MiddleCenter); }, 0, {-160, 105, 100, 100}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
