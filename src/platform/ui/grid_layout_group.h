/*
 * Holds the settings of a grid layout, which the setters store through the inherited Set and
 * ApplyLayout reads together when it places the children.
 */
#pragma once

#include "platform/maths/vector.h"
#include "platform/ui/layout_group.h"

namespace platform {

// Children in a grid of equal cells, filled row by row (or column by column) from a corner.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class StartAxis { Horizontal, Vertical };
  // Flexible takes as many cells as fit the rectangle; the fixed kinds take the constraint count
  // for one direction and work out the other from the number of children.
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 CellSize() const { return cellSize_; }
  void SetCellSize(Vector2 size) { Set(cellSize_, size); }
  Vector2 Spacing() const { return spacing_; }
  void SetSpacing(Vector2 spacing) { Set(spacing_, spacing); }
  Corner StartCorner() const { return startCorner_; }
  void SetStartCorner(Corner corner) { Set(startCorner_, corner); }
  StartAxis GetStartAxis() const { return startAxis_; }
  void SetStartAxis(StartAxis axis) { Set(startAxis_, axis); }
  Constraint GetConstraint() const { return constraint_; }
  void SetConstraint(Constraint constraint) { Set(constraint_, constraint); }
  int ConstraintCount() const { return constraintCount_; }
  // Kept at 1 or more, since ApplyLayout may divide child indices by it: 0 and -3 are both stored
  // as 1.
  void SetConstraintCount(int count) { Set(constraintCount_, count < 1 ? 1 : count); }

  void ApplyLayout() override;

 private:
  Vector2 cellSize_{100.0f, 100.0f};
  Vector2 spacing_{0.0f, 0.0f};
  Corner startCorner_ = Corner::UpperLeft;
  StartAxis startAxis_ = StartAxis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  // Has no effect while the constraint is Flexible.
  int constraintCount_ = 2;
};

}  // namespace platform
