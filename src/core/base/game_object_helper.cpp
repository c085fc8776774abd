#include "core/base/game_object_helper.h"

#include <vector>

#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

void GameObjectHelper::ResetLocalPositionScaleRotation(platform::SceneObject* view, bool offsetsToo) {
  if (view == nullptr) return;
  view->GetTransform().ResetLocal();
  if (platform::RectTransform* rect = platform::RectTransform::Of(view)) {
    rect->SetAnchoredPosition({0.0f, 0.0f});
    if (offsetsToo) {
      rect->SetOffsetMin({0.0f, 0.0f});
      rect->SetOffsetMax({0.0f, 0.0f});
    }
  }
}

void GameObjectHelper::SetStretched(platform::SceneObject* view) {
  ResetLocalPositionScaleRotation(view, true);
  if (platform::RectTransform* rect = platform::RectTransform::Of(view)) rect->Stretch();
}

void GameObjectHelper::SetCenterd(platform::SceneObject* view) {
  if (platform::RectTransform* rect = platform::RectTransform::Of(view)) rect->SetAnchorsAndPivot({0.5f, 0.5f});
}

void GameObjectHelper::CopyRectTransform(const platform::SceneObject* from, platform::SceneObject* to) {
  platform::RectTransform* source = platform::RectTransform::Of(from);
  platform::RectTransform* target = platform::RectTransform::Of(to);
  if (source == nullptr || target == nullptr) return;
  const platform::Vector2 size = source->Size();
  target->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Horizontal, size.x);
  target->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical, size.y);
}

void GameObjectHelper::ClearChildren(platform::SceneObject* parent, bool immediately) {
  if (parent == nullptr) return;
  std::vector<platform::SceneObject*> children;
  for (const auto& child : parent->Children()) children.push_back(child.get());
  for (platform::SceneObject* child : children) Clear(child, immediately);
}

void GameObjectHelper::Clear(platform::SceneObject* object, bool immediately) {
  if (immediately) {
    platform::SceneObject::DestroyImmediate(object);
  } else {
    platform::SceneObject::Destroy(object);
  }
}

}  // namespace Quenfold
