#include "platform/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

float Component2(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

LayoutGroup::~LayoutGroup() { LayoutRebuilder::Forget(*this); }

void LayoutGroup::SetPadding(RectOffset padding) { Set(padding_, padding); }
void LayoutGroup::SetChildAlignment(TextAnchor alignment) { Set(childAlignment_, alignment); }
void LayoutGroup::SetDirty() { LayoutRebuilder::Mark(*this); }

void LayoutGroup::OnEnable() { SetDirty(); }
// The children stay where the group put them.
void LayoutGroup::OnDisable() { LayoutRebuilder::Forget(*this); }
void LayoutGroup::OnTransformChildrenChanged() { SetDirty(); }

RectTransform* LayoutGroup::Own() const { return RectTransform::Of(GetSceneObject()); }

const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() {
  children_.clear();
  for (const auto& child : GetSceneObject()->Children()) {
    if (!child->ActiveSelf()) continue;
    RectTransform* rt = RectTransform::Of(child.get());
    if (rt == nullptr) continue;
    const LayoutElement* element = rt->GetParts().element;
    if (element != nullptr && element->Enabled() && element->IgnoreLayout()) continue;
    children_.push_back(rt);
  }
  return children_;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  return axis == kX ? AnchorColumnFraction(childAlignment_) : AnchorRowFraction(childAlignment_);
}

float LayoutGroup::StartOffset(int axis, float required) const {
  const RectTransform* own = Own();
  const float available = own != nullptr ? Component2(own->Size(), axis) : 0.0f;
  const float padding = axis == kX ? padding_.Horizontal() : padding_.Vertical();
  const float surplus = available - (required + padding);
  return (axis == kX ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  Vector2 sizeDelta = child->SizeDelta();
  Vector2 anchorMin = child->AnchorMin();
  Vector2 anchorMax = child->AnchorMax();
  // Anchored at the group's top-left corner, so the size delta is the size.
  if (axis == kX) {
    anchorMin.x = anchorMax.x = 0.0f;
    sizeDelta.x = size;
  } else {
    anchorMin.y = anchorMax.y = 1.0f;
    sizeDelta.y = size;
  }
  if (!(child->AnchorMin() == anchorMin) || !(child->AnchorMax() == anchorMax)) child->SetAnchors(anchorMin, anchorMax);
  if (!(child->SizeDelta() == sizeDelta)) child->SetSizeDelta(sizeDelta);
  SetChildAlongAxis(child, axis, pos);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
  Vector2 anchorMin = child->AnchorMin();
  Vector2 anchorMax = child->AnchorMax();
  if (axis == kX) {
    anchorMin.x = anchorMax.x = 0.0f;
  } else {
    anchorMin.y = anchorMax.y = 1.0f;
  }
  if (!(child->AnchorMin() == anchorMin) || !(child->AnchorMax() == anchorMax)) child->SetAnchors(anchorMin, anchorMax);
  const Vector2 size = child->Size();
  Vector2 ap = child->AnchoredPosition();
  if (axis == kX) {
    ap.x = pos + size.x * child->Pivot().x;
  } else {
    ap.y = -pos - size.y * (1.0f - child->Pivot().y);
  }
  if (!(child->AnchoredPosition() == ap)) child->SetAnchoredPosition(ap);
}

LayoutGroup::ChildSizes LayoutGroup::SizesOf(RectTransform* child, int axis, bool controlSize, bool forceExpand) {
  const LayoutElement* element = child->GetParts().element;
  if (element != nullptr && !element->Enabled()) element = nullptr;
  ChildSizes s{};
  if (!controlSize) {
    s.min = s.preferred = Component2(child->Size(), axis);
  } else {
    const float min = element != nullptr ? (axis == kX ? element->MinWidth() : element->MinHeight()) : -1.0f;
    float preferred = element != nullptr ? (axis == kX ? element->PreferredWidth() : element->PreferredHeight()) : -1.0f;
    if (preferred < 0.0f) {
      const auto* image = dynamic_cast<const Image*>(child->GetParts().graphic);
      if (image != nullptr && image->GetSprite() != nullptr) preferred = Component2(image->GetSprite()->Size(), axis);
    }
    s.min = std::max(min, 0.0f);
    s.preferred = std::max(s.min, preferred);
  }
  const float flexible = element != nullptr ? (axis == kX ? element->FlexibleWidth() : element->FlexibleHeight()) : -1.0f;
  s.flexible = std::max(flexible, 0.0f);
  if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
  if (Own() == nullptr) return;
  const auto& children = LayoutChildren();
  if (children.empty()) return;
  const int along = vertical_ ? kY : kX;
  AlongAxis(along, children);
  AcrossAxis(1 - along, children);
}

void HorizontalOrVerticalLayoutGroup::AlongAxis(int axis, const std::vector<RectTransform*>& children) {
  const float size = Component2(Own()->Size(), axis);
  const float padding = axis == kX ? Padding().Horizontal() : Padding().Vertical();
  const auto n = static_cast<float>(children.size());
  float totalMin = padding + spacing_ * (n - 1.0f);
  float totalPreferred = totalMin;
  float totalFlexible = 0.0f;
  for (RectTransform* child : children) {
    const ChildSizes s = SizesOf(child, axis, control_[axis], forceExpand_[axis]);
    totalMin += s.min;
    totalPreferred += s.preferred;
    totalFlexible += s.flexible;
  }
  // Between min and preferred sizes when short of room; extra room goes to the flexible children.
  float minToPreferred = 0.0f;
  if (totalMin != totalPreferred) minToPreferred = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
  float perFlexible = 0.0f;
  if (size > totalPreferred && totalFlexible > 0.0f) perFlexible = (size - totalPreferred) / totalFlexible;

  float pos = axis == kX ? Padding().left : Padding().top;
  if (totalFlexible == 0.0f && totalPreferred < size) pos = StartOffset(axis, totalPreferred - padding);
  const float alignment = AlignmentOnAxis(axis);
  const std::size_t count = children.size();
  for (std::size_t k = 0; k < count; ++k) {
    RectTransform* child = children[reverse_ ? count - 1 - k : k];
    const ChildSizes s = SizesOf(child, axis, control_[axis], forceExpand_[axis]);
    const float childSize = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * perFlexible;
    if (control_[axis]) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      const float offset = (childSize - Component2(child->Size(), axis)) * alignment;
      SetChildAlongAxis(child, axis, pos + offset);
    }
    pos += childSize + spacing_;
  }
}

void HorizontalOrVerticalLayoutGroup::AcrossAxis(int axis, const std::vector<RectTransform*>& children) {
  const float size = Component2(Own()->Size(), axis);
  const float inner = size - (axis == kX ? Padding().Horizontal() : Padding().Vertical());
  const float alignment = AlignmentOnAxis(axis);
  for (RectTransform* child : children) {
    const ChildSizes s = SizesOf(child, axis, control_[axis], forceExpand_[axis]);
    const float required = std::clamp(inner, s.min, s.flexible > 0.0f ? std::max(size, s.min) : s.preferred);
    const float start = StartOffset(axis, required);
    if (control_[axis]) {
      SetChildAlongAxis(child, axis, start, required);
    } else {
      const float offset = (required - Component2(child->Size(), axis)) * alignment;
      SetChildAlongAxis(child, axis, start + offset);
    }
  }
}

}  // namespace platform
