/*
 * Destroys, resets, copies, reparents and stretches scene objects, with extra steps for those that
 * carry an interface rectangle. The methods keep no state and build on one another: SetStretched
 * resets and then stretches, and a template copy goes through the same reset. Null objects are
 * ignored or answered with null or false, as is a missing rectangle where one is needed.
 */
#include "core/base/game_object_helper.h"

#include <vector>

#include "core/util/rect_transform_extension.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {
namespace {

// Null for a null object as well as for one without a rectangle, so callers test a single result.
platform::RectTransform* RectOf(const platform::SceneObject* object) {
  return object != nullptr ? object->GetComponent<platform::RectTransform>() : nullptr;
}

}  // namespace

void GameObjectHelper::Clear(platform::SceneObject* object, bool forceDestroyImmediately) {
  if (object == nullptr) return;
  if (forceDestroyImmediately) {
    platform::SceneObject::DestroyImmediate(object);
  } else {
    // The object stays in the scene for the rest of the frame, so later code in the same frame may
    // still find it.
    platform::SceneObject::Destroy(object);
  }
}

void GameObjectHelper::ClearChildren(platform::SceneObject* parent, bool forceDestroyImmediately) {
  if (parent == nullptr) return;
  // The pointers are gathered first, because destroying a child at once can change the list that
  // would otherwise be walked.
  std::vector<platform::SceneObject*> children;
  for (const auto& child : parent->Children()) children.push_back(child.get());
  for (platform::SceneObject* child : children) Clear(child, forceDestroyImmediately);
}

void GameObjectHelper::ResetLocalPositionScaleRotation(platform::SceneObject* object, bool resetOffsets) {
  if (object == nullptr) return;
  object->GetTransform().ResetLocal();
  if (auto* rect = RectOf(object)) {
    rect->SetAnchoredPosition({0.0f, 0.0f});
    if (resetOffsets) {
      rect->SetOffsetMin({0.0f, 0.0f});
      rect->SetOffsetMax({0.0f, 0.0f});
    }
  }
}

platform::SceneObject* GameObjectHelper::InstantiateGOFromPrefabAndAddToParent(std::string_view templateName,
                                                                               platform::SceneObject* parent) {
  platform::SceneObject* copy = platform::TemplateRegistry::Instantiate(templateName, parent);
  if (copy == nullptr) return nullptr;
  ResetLocalPositionScaleRotation(copy, false);
  copy->SetParent(parent);
  // The scale is set last, so the copy ends at one whatever the attachment does to it.
  copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  return copy;
}

void GameObjectHelper::SetParentKeepScale(platform::SceneObject* object, platform::SceneObject* newParent) {
  if (object == nullptr) return;
  // Read before the move and written back after it: a local scale of 2 stays 2 under the new
  // parent, so the size seen on screen may change.
  platform::Vector3 scale = object->GetTransform().LocalScale();
  object->SetParent(newParent);
  object->GetTransform().SetLocalScale(scale);
}

void GameObjectHelper::SetStretched(platform::SceneObject* object) {
  // The reset also clears position, scale and rotation, which StretchToParent leaves untouched.
  ResetLocalPositionScaleRotation(object, true);
  StretchToParent(object);
}

void GameObjectHelper::ResetAnchoredPositionIfStretched(platform::SceneObject* object) {
  platform::RectTransform* rect = RectOf(object);
  if (rect == nullptr) return;
  // Both corners must match: anchors from (0, 0) to (1, 0.5) leave the offsets as they are.
  if (rect->AnchorMin() == platform::Vector2{0.0f, 0.0f} && rect->AnchorMax() == platform::Vector2{1.0f, 1.0f}) {
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
  }
}

void GameObjectHelper::SetCenterd(platform::SceneObject* object) {
  if (platform::RectTransform* rect = RectOf(object)) rect->SetAnchorsAndPivot({0.5f, 0.5f});
}

bool GameObjectHelper::CopyRectTransform(const platform::SceneObject* source, platform::SceneObject* destination) {
  platform::RectTransform* from = RectOf(source);
  platform::RectTransform* to = RectOf(destination);
  if (from == nullptr || to == nullptr) return false;
  // Only the size is taken from the source, not its anchors, pivot or position.
  RectTransformExtension::SetWidth(to, from->Size().x);
  RectTransformExtension::SetHeight(to, from->Size().y);
  return true;
}

platform::SceneObject* GameObjectHelper::FindChildRecursive(const platform::SceneObject* object,
                                                            std::string_view name) {
  if (object == nullptr) return nullptr;
  for (const auto& child : object->Children()) {
    if (child->Name() == name) return child.get();
    // A child's whole branch is searched before its next sibling: if the first child A holds a B
    // and the second child is also named B, the one under A is returned.
    if (platform::SceneObject* found = FindChildRecursive(child.get(), name)) return found;
  }
  return nullptr;
}

void GameObjectHelper::StretchToParent(platform::SceneObject* object) {
  if (platform::RectTransform* rect = RectOf(object)) rect->Stretch();
}

}  // namespace Quenfold
