#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/text_anchor.h"

namespace platform {

class RectTransform;

struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
};

// Places the active children of its object (those with a rectangle that do not ignore layout),
// in sibling order. Every group is laid out at the end of each frame's updates, parents first;
// ApplyLayout does it at once. Children placed by a group are anchored at its top-left corner.
class LayoutGroup : public Component {
 public:
  RectOffset Padding() const { return padding_; }
  void SetPadding(RectOffset padding) { padding_ = padding; }
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment) { childAlignment_ = alignment; }

  virtual void ApplyLayout() = 0;

 protected:
  enum Axis { kX = 0, kY = 1 };

  RectTransform* Own() const;
  // The children to place (a buffer reused from call to call).
  const std::vector<RectTransform*>& LayoutChildren();
  // Offset from the top-left edge (axis x: from the left; axis y: from the top) at which content
  // of `required` size starts, after padding, by the child alignment.
  float StartOffset(int axis, float required) const;
  float AlignmentOnAxis(int axis) const;
  // Places a child `pos` from the top-left edge along an axis, with or without a new size.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
  // What a child asks for along an axis: from its layout element or image, or its current size
  // when the group does not control that size.
  struct ChildSizes {
    float min;
    float preferred;
    float flexible;
  };
  static ChildSizes SizesOf(RectTransform* child, int axis, bool controlSize, bool forceExpand);

 private:
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  std::vector<RectTransform*> children_;
};

// Children in a row (horizontal) or a column (vertical), `Spacing()` apart.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  bool ChildForceExpandWidth() const { return forceExpand_[kX]; }
  bool ChildForceExpandHeight() const { return forceExpand_[kY]; }
  void SetChildForceExpand(bool width, bool height) { forceExpand_[kX] = width; forceExpand_[kY] = height; }
  bool ChildControlWidth() const { return control_[kX]; }
  bool ChildControlHeight() const { return control_[kY]; }
  void SetChildControlSize(bool width, bool height) { control_[kX] = width; control_[kY] = height; }
  bool ReverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool reverse) { reverse_ = reverse; }

  void ApplyLayout() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  void AlongAxis(int axis, const std::vector<RectTransform*>& children);
  void AcrossAxis(int axis, const std::vector<RectTransform*>& children);

  bool vertical_;
  float spacing_ = 0.0f;
  bool forceExpand_[2] = {true, true};
  bool control_[2] = {false, false};
  bool reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace platform
