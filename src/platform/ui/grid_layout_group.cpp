/*
 * Places the children of a layout group in equal cells. ApplyLayout first settles the columns and
 * rows, from the constraint or from how many cells fit the rectangle. It then trims both counts to
 * the children there are, so that the block is aligned without empty lines, and last turns each
 * child's index into a cell.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

// n cells have n - 1 gaps, so one spacing is added to the room: 320 wide without padding, cells of
// 100 and gaps of 10 give floor(330.001 / 110) = 3. The 0.001 keeps rounding from losing a cell
// that fits exactly.
int CellsThatFit(float size, float padding, float cell, float spacing) {
  if (cell + spacing <= 0.0f) return INT_MAX;
  return std::max(1, static_cast<int>(std::floor((size - padding + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

void GridLayoutGroup::ApplyLayout() {
  const RectTransform* own = Own();
  if (own == nullptr) return;
  const auto& children = LayoutChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const Vector2 size = own->Size();

  int cellsX = 1;
  int cellsY = 1;
  switch (constraint_) {
    case Constraint::FixedColumnCount:
      cellsX = constraintCount_;
      cellsY = CeilDiv(n, cellsX);
      break;
    case Constraint::FixedRowCount:
      cellsY = constraintCount_;
      cellsX = CeilDiv(n, cellsY);
      break;
    case Constraint::Flexible:
      cellsX = CellsThatFit(size.x, Padding().Horizontal(), cellSize_.x, spacing_.x);
      cellsY = CellsThatFit(size.y, Padding().Vertical(), cellSize_.y, spacing_.y);
      break;
  }

  int perMainAxis = 0;
  int usedX = 0;
  int usedY = 0;
  if (startAxis_ == StartAxis::Horizontal) {
    perMainAxis = cellsX;
    usedX = std::clamp(cellsX, 1, n);
    // 5 children in rows of 3 use CeilDiv(5, 3) = 2 rows even where 4 would fit.
    usedY = std::clamp(cellsY, 1, CeilDiv(n, perMainAxis));
  } else {
    perMainAxis = cellsY;
    usedY = std::clamp(cellsY, 1, n);
    usedX = std::clamp(cellsX, 1, CeilDiv(n, perMainAxis));
  }
  const float requiredX = usedX * cellSize_.x + (usedX - 1) * spacing_.x;
  const float requiredY = usedY * cellSize_.y + (usedY - 1) * spacing_.y;
  const float startX = StartOffset(kX, requiredX);
  const float startY = StartOffset(kY, requiredY);
  const bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
  const bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;

  for (int i = 0; i < n; ++i) {
    int x = startAxis_ == StartAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
    int y = startAxis_ == StartAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
    // Mirrored within the columns in use: with 3 of them, index 3 is column 0 of row 1 and moves
    // to column 2.
    if (fromRight) x = usedX - 1 - x;
    if (fromBottom) y = usedY - 1 - y;
    RectTransform* child = children[static_cast<std::size_t>(i)];
    SetChildAlongAxis(child, kX, startX + (cellSize_.x + spacing_.x) * x, cellSize_.x);
    SetChildAlongAxis(child, kY, startY + (cellSize_.y + spacing_.y) * y, cellSize_.y);
  }
}

}  // namespace platform
