#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_controller.h"
#include "platform/maths/vector.h"
#include "platform/tween/ease.h"

namespace platform {
class Canvas;
class SceneObject;
class TweenAnimation;
}  // namespace platform

namespace Quenfold {

// Plays, completes and stops the animations a view's template carries, by animation id. Under
// an object (the object itself and its active descendants; inactive objects are skipped) an id
// names every tween component with that id, the animation-controller trigger of that name and
// every TriggerCustom with that ID. Ids compare exactly.
class AnimationHelper {
 public:
  // The middle of the screen in world space, where UI objects live in screen points.
  static platform::Vector3 GetWorldPositionOfCenterScreen();
  // The middle of the canvas rectangle from its world corners, z 0.
  static platform::Vector3 GetCanvasPositionOfCenterScreen(const platform::Canvas* canvas);

  // Every graphic under the object fades its drawn alpha to toAlpha over duration seconds of
  // game time; the colours stay.
  static void FadeCanvasObjectAndChilds(platform::SceneObject* object, float toAlpha, float duration);
  static void FadeCanvasObjectsAndChilds(const std::vector<platform::SceneObject*>& objects, float toAlpha,
                                         float duration);

  // Restarts and plays the active tween components with the id, sets the triggers of that name
  // and raises the TriggerCustoms with that ID.
  static void StartAllAnimationsInChildren(platform::SceneObject* object, std::string_view id);
  static void StartAllAnimatorAnimationsInChildren(platform::SceneObject* object, std::string_view id);
  // Stops those animation controllers and resets the trigger.
  static void StopAllAnimatorAnimationsInChildren(platform::SceneObject* object, std::string_view id);

  // For every playing tween of a tween component under the object: complete (without kill), or
  // kill (completing it first when asked).
  static void StopTweenAnimationsInChildren(platform::SceneObject* object, bool kill, bool complete);
  // Every playing tween under the object completes, or is killed where it stands.
  static void KillTweenAnimationsInChildren(platform::SceneObject* object, bool complete);
  // Completes the playing tweens with the id, then resets the trigger id on the controllers whose
  // current state is named id.
  static void KillTweenAnimationsInChildren(platform::SceneObject* object, std::string_view id);
  // Completes the playing tweens on objects of these names, then resets those triggers.
  static void KillTweenAnimationsInChildren(platform::SceneObject* object, const std::vector<std::string>& names);

  // The first tween component under the object with the id, or nullptr.
  static platform::TweenAnimation* GetTweenAnimation(platform::SceneObject* object, std::string_view id);

  // Rebuilds a tween component with a new end value, duration and ease, the from flag when
  // given, and a completion action added to its listeners. The forms by object and id warn
  // "Could not update <id> tween. Tween not found!" and answer false when there is none.
  static bool UpdateAnimation(platform::TweenAnimation* tween, float endValue, float duration, platform::Ease ease,
                              std::optional<bool> isFrom = std::nullopt,
                              std::function<void()> onComplete = nullptr);
  static bool UpdateAnimation(platform::TweenAnimation* tween, platform::Vector3 endValue, float duration,
                              platform::Ease ease, std::optional<bool> isFrom = std::nullopt,
                              std::function<void()> onComplete = nullptr);
  static bool UpdateAnimation(platform::SceneObject* object, std::string_view id, float endValue, float duration,
                              platform::Ease ease, std::optional<bool> isFrom = std::nullopt,
                              std::function<void()> onComplete = nullptr);
  static bool UpdateAnimation(platform::SceneObject* object, std::string_view id, platform::Vector3 endValue,
                              float duration, platform::Ease ease, std::optional<bool> isFrom = std::nullopt,
                              std::function<void()> onComplete = nullptr);

  static void StartAllParticleSystemsInChildren(platform::SceneObject* object);
  static void StopAllParticleSystemsInChildren(platform::SceneObject* object);

  // The object's own ButtonAnimator fades in or out, then calls back; nothing without one.
  static void DoButtonFadeInAnimation(platform::SceneObject* object, float duration, std::function<void()> callback);
  static void DoButtonFadeOutAnimation(platform::SceneObject* object, float duration, std::function<void()> callback);
};

class AnimatorExtensions {
 public:
  // Whether the controller has a parameter of that name and type.
  static bool HasParameterOfType(const platform::AnimationController* animator, std::string_view name,
                                 platform::AnimatorParameterType type);
};

}  // namespace Quenfold
