/*
 * Walks a view's object tree and starts what carries the given name: tweens by id, animation
 * controllers by trigger.
 */
#include "ui/animation_helper.h"

#include <string>

#include "platform/animation/animation_controller.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {
namespace {

void Start(platform::SceneObject& object, std::string_view name) {
  for (platform::TweenAnimation* tween : object.GetComponents<platform::TweenAnimation>()) {
    if (tween->id == name) tween->CreateTween();
  }
  for (platform::AnimationController* animator : object.GetComponents<platform::AnimationController>()) {
    animator->SetTrigger(name);
  }
  // Depth first, each object before its children; inactive children are not skipped here.
  for (const auto& child : object.Children()) Start(*child, name);
}

}  // namespace

// A null view is ignored.
void AnimationHelper::StartAllAnimationsInChildren(platform::SceneObject* view, std::string_view name) {
  if (view != nullptr) Start(*view, name);
}

}  // namespace Quenfold
