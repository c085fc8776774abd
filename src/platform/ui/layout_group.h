#pragma once

#include <cstddef>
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
  friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// Places the active children of its object (those with a rectangle that do not ignore layout),
// in sibling order. A group runs in the frame's layout pass after something it depends on changed
// (see LayoutRebuilder), parents first; ApplyLayout does it at once. Children placed by a group
// are anchored at its top-left corner.
class LayoutGroup : public Component {
 public:
  ~LayoutGroup() override;

  RectOffset Padding() const { return padding_; }
  void SetPadding(RectOffset padding);
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment);

  virtual void ApplyLayout() = 0;
  // Runs this group in the next layout pass.
  void SetDirty();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformChildrenChanged() override;
  // Stores a setting and marks the group when it changed.
  template <class T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }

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
  friend class LayoutRebuilder;
  enum class MarkedIn : unsigned char { None, Queue, Batch };
  MarkedIn markedIn_ = MarkedIn::None;
  std::size_t markIndex_ = 0;

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  std::vector<RectTransform*> children_;
};

// Children in a row (horizontal) or a column (vertical), `Spacing()` apart.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { Set(spacing_, spacing); }
  bool ChildForceExpandWidth() const { return forceExpand_[kX]; }
  bool ChildForceExpandHeight() const { return forceExpand_[kY]; }
  void SetChildForceExpand(bool width, bool height) {
    Set(forceExpand_[kX], width);
    Set(forceExpand_[kY], height);
  }
  bool ChildControlWidth() const { return control_[kX]; }
  bool ChildControlHeight() const { return control_[kY]; }
  void SetChildControlSize(bool width, bool height) {
    Set(control_[kX], width);
    Set(control_[kY], height);
  }
  bool ReverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool reverse) { Set(reverse_, reverse); }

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
