#include "core/base/game_object_helper.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

void GameObjectHelper::ResetLocalPositionScaleRotation(platform::SceneObject* object, bool resetOffsets) {
  if (object == nullptr) return;
  platform::Transform& transform = object->GetTransform();
  transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
  transform.SetLocalScale({1.0f, 1.0f, 1.0f});
  transform.SetLocalRotationZ(0.0f);
  if (auto* rect = object->GetComponent<platform::RectTransform>()) {
    rect->SetAnchoredPosition({0.0f, 0.0f});
    if (resetOffsets) {
      rect->SetOffsetMin({0.0f, 0.0f});
      rect->SetOffsetMax({0.0f, 0.0f});
    }
  }
}

void GameObjectHelper::SetStretched(platform::SceneObject* object) {
  ResetLocalPositionScaleRotation(object, true);
  if (auto* rect = object ? object->GetComponent<platform::RectTransform>() : nullptr) {
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
  }
}

}  // namespace Quenfold
