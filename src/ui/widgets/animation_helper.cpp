/*
 * Starts, stops, completes and rebuilds the animations on a scene object and below it. The string
 * passed in selects what is touched: it is compared with a tween component's id or a
 * TriggerCustom's ID, and for animators it names a trigger parameter. The walks over children go
 * through Under, which lends lists from static pools so that a callback may re-enter these
 * functions. The pools have no locking, so the calls must stay on one thread.
 */
#include "ui/widgets/animation_helper.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "core/util/logger.h"
#include "platform/animation/particle_system.h"
#include "platform/animation/tween_animation.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "ui/widgets/button_animator.h"
#include "ui/widgets/trigger_custom.h"

namespace Quenfold {
namespace {

// Every active such component under the object, gathered into a list kept for reuse, one per
// nesting level: what is done with one may start animations again, which take the next level's list.
template <class T>
class Under {
 public:
  // A null object leaves the borrowed list empty, so the loops below run zero times and need no
  // null check of their own.
  explicit Under(platform::SceneObject* object) : list_(Take()) {
    if (object) object->GetComponentsInChildren(list_);
  }
  // Clearing keeps the vector's capacity for the next walk. The depth counter is the only record
  // of which lists are lent out, so instances must end in reverse order of creation; as
  // temporaries of range-for loops they do.
  ~Under() {
    list_.clear();
    --Depth();
  }
  // A copy would lower the depth twice for a single Take and hand an outer loop's list to someone
  // else.
  Under(const Under&) = delete;
  Under& operator=(const Under&) = delete;
  auto begin() const { return list_.begin(); }
  auto end() const { return list_.end(); }

 private:
  // Being static in a class template, the counter and the lists exist once per component type: a
  // walk over animators inside a walk over tweens starts at its own level 0.
  static std::size_t& Depth() {
    static std::size_t depth = 0;
    return depth;
  }
  // The lists sit behind unique_ptr because an outer walk holds a reference to its list while a
  // nested one may grow the pool. Example: the first walk takes lists[0] and raises the depth to
  // 1; a nested one finds size 1, adds lists[1] and raises it to 2.
  static std::vector<T*>& Take() {
    static std::vector<std::unique_ptr<std::vector<T*>>> lists;
    if (Depth() == lists.size()) lists.push_back(std::make_unique<std::vector<T*>>());
    return *lists[Depth()++];
  }

  std::vector<T*>& list_;
};

bool HasTrigger(const platform::AnimationController* animator, std::string_view id) {
  return AnimatorExtensions::HasParameterOfType(animator, id, platform::AnimatorParameterType::Trigger);
}

bool Playing(const platform::TweenAnimation* component) { return component->GetTween().IsPlaying(); }

// With the flag set, an animator is skipped unless its current state bears the same name as the
// trigger; without it the state does not matter.
void ResetTriggers(platform::SceneObject* object, std::string_view id, bool onlyInStateOfThatName) {
  for (platform::AnimationController* animator : Under<platform::AnimationController>(object)) {
    if (onlyInStateOfThatName && animator->CurrentStateName() != id) continue;
    if (HasTrigger(animator, id)) animator->ResetTrigger(id);
  }
}

// Writes the new settings into the component before CreateTween, which builds from them. The type
// of the end value picks the field, endFloat or endValue. Play is not called here. The result is
// true throughout, so that callers can join it to their null check.
template <class Value>
bool Rebuild(platform::TweenAnimation* tween, Value endValue, float duration, platform::Ease ease,
             std::optional<bool> isFrom, std::function<void()> onComplete) {
  if constexpr (std::is_same_v<Value, float>) {
    tween->endFloat = endValue;
  } else {
    tween->endValue = endValue;
  }
  tween->ForgetTween();
  tween->duration = duration;
  tween->ease = ease;
  // An empty optional keeps the component's present direction, which is not the same as passing
  // false.
  if (isFrom) tween->isFrom = *isFrom;
  // Appended rather than assigned, so callbacks still held by the component stay ahead of the new
  // one.
  if (onComplete) tween->onComplete.push_back(std::move(onComplete));
  tween->CreateTween();
  return true;
}

// When no component has the id, onComplete is dropped without being called, so the returned false
// is the caller's only sign that it will not come.
template <class Value>
bool RebuildById(platform::SceneObject* object, std::string_view id, Value endValue, float duration,
                 platform::Ease ease, std::optional<bool> isFrom, std::function<void()> onComplete) {
  platform::TweenAnimation* tween = AnimationHelper::GetTweenAnimation(object, id);
  if (tween == nullptr) {
    Logger::Warn("Could not update " + std::string(id) + " tween. Tween not found!");
    return false;
  }
  return Rebuild(tween, endValue, duration, ease, isFrom, std::move(onComplete));
}

}  // namespace

// The result is in the units of Screen, with no camera or canvas conversion: a screen of 1080 by
// 1920 gives (540, 960, 0).
platform::Vector3 AnimationHelper::GetWorldPositionOfCenterScreen() {
  return {platform::Screen::Width() * 0.5f, platform::Screen::Height() * 0.5f, 0.0f};
}

platform::Vector3 AnimationHelper::GetCanvasPositionOfCenterScreen(const platform::Canvas* canvas) {
  const platform::RectTransform* rect = canvas ? canvas->GetRectTransform() : nullptr;
  if (rect == nullptr) return {};
  platform::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  // Corners run bottom-left, top-left, top-right, bottom-right.
  const platform::Vector3 bottomLeft = corners[0];
  const platform::Vector3 topRight = corners[2];
  // Two opposite corners are enough for the midpoint: (100, 50) and (500, 250) give (300, 150).
  // Depth is dropped, z is 0 wherever the canvas lies.
  return {bottomLeft.x + (topRight.x - bottomLeft.x) * 0.5f, bottomLeft.y + (topRight.y - bottomLeft.y) * 0.5f, 0.0f};
}

void AnimationHelper::FadeCanvasObjectAndChilds(platform::SceneObject* object, float toAlpha, float duration) {
  for (platform::Graphic* graphic : Under<platform::Graphic>(object)) graphic->CrossFadeAlpha(toAlpha, duration, false);
}

void AnimationHelper::FadeCanvasObjectsAndChilds(const std::vector<platform::SceneObject*>& objects, float toAlpha,
                                                 float duration) {
  for (platform::SceneObject* object : objects) FadeCanvasObjectAndChilds(object, toAlpha, duration);
}

// Runs in three passes: tween components, then animators, then custom triggers. A tween component
// is served by the first source that has something: its own tween, the tween system's tweens for
// its object, or a newly created one. Components with isActive off are passed over.
void AnimationHelper::StartAllAnimationsInChildren(platform::SceneObject* object, std::string_view id) {
  for (platform::TweenAnimation* component : Under<platform::TweenAnimation>(object)) {
    if (component->id != id || !component->isActive) continue;
    if (platform::Tween tween = component->GetTween()) {
      tween.Restart(true);
      tween.Play();
      continue;
    }
    // Not built by the component itself: the package's tweens of that object and id; with none,
    // the component builds its tween from its settings now.
    bool found = false;
    if (platform::TweenSystem* tweens = platform::TweenSystem::CurrentOrNull()) {
      const platform::SceneObject* target = component->GetSceneObject();
      auto restart = [&](platform::Tween tween) {
        tween.Restart(true);
        tween.Play();
        found = true;
      };
      // One buffer per nesting level: a restarted tween's callbacks may start animations again.
      static std::vector<std::unique_ptr<std::vector<platform::Tween>>> buffers;
      // Separate from the depth in Under, since this buffer is lent only while the found tweens
      // are being restarted.
      static std::size_t depth = 0;
      if (depth == buffers.size()) buffers.push_back(std::make_unique<std::vector<platform::Tween>>());
      std::vector<platform::Tween>& candidates = *buffers[depth];
      // With an id, the few tweens aimed at the object rather than every pooled view's tween of
      // the id: the same tweens in the same order.
      if (!id.empty()) {
        tweens->FindByTarget(target, candidates);
      } else {
        tweens->Find(id, candidates);
      }
      // Raised before the first restart, so a nested call fills buffers[1] while this loop still
      // reads buffers[0]. Leave lowers it again when the block ends, even if a callback throws.
      ++depth;
      struct Leave {
        std::size_t& depth;
        ~Leave() { --depth; }
      } leave{depth};
      for (platform::Tween tween : candidates) {
        // Each lookup narrows by one key only, so the other is checked here. If an object has
        // tweens "show" and "hide" and "show" is asked for, FindByTarget brings both and only the
        // first restarts.
        if (tween.Target() == target && (id.empty() || tween.Id() == id)) restart(tween);
      }
    }
    if (!found) component->CreateTween().Play();
  }
  StartAllAnimatorAnimationsInChildren(object, id);
  for (TriggerCustom* trigger : Under<TriggerCustom>(object)) {
    if (trigger->ID == id) trigger->TriggerCustomEvent();
  }
}

void AnimationHelper::StartAllAnimatorAnimationsInChildren(platform::SceneObject* object, std::string_view id) {
  for (platform::AnimationController* animator : Under<platform::AnimationController>(object)) {
    if (HasTrigger(animator, id)) animator->SetTrigger(id);
  }
}

// Animators without a trigger of this name keep running. The trigger is reset too, so that an
// earlier start request does not stay set.
void AnimationHelper::StopAllAnimatorAnimationsInChildren(platform::SceneObject* object, std::string_view id) {
  for (platform::AnimationController* animator : Under<platform::AnimationController>(object)) {
    if (!HasTrigger(animator, id)) continue;
    animator->StopPlayback();
    animator->ResetTrigger(id);
  }
}

// With kill, the complete flag is handed on to Kill; without kill, it decides between Complete and
// doing nothing, so false for both changes nothing. Tweens that are not playing are left alone in
// each case.
void AnimationHelper::StopTweenAnimationsInChildren(platform::SceneObject* object, bool kill, bool complete) {
  for (platform::TweenAnimation* component : Under<platform::TweenAnimation>(object)) {
    platform::Tween tween = component->GetTween();
    if (!tween.IsPlaying()) continue;
    if (kill) {
      tween.Kill(complete);
    } else if (complete) {
      tween.Complete();
    }
  }
}

// Here complete replaces the kill instead of being passed to it: a playing tween gets either
// Complete or a plain Kill.
void AnimationHelper::KillTweenAnimationsInChildren(platform::SceneObject* object, bool complete) {
  for (platform::TweenAnimation* component : Under<platform::TweenAnimation>(object)) {
    platform::Tween tween = component->GetTween();
    if (!tween.IsPlaying()) continue;
    if (complete) {
      tween.Complete();
    } else {
      tween.Kill();
    }
  }
}

// Playing tweens with the id are completed, not killed. The trigger is then reset just on
// animators whose current state is named like the id.
void AnimationHelper::KillTweenAnimationsInChildren(platform::SceneObject* object, std::string_view id) {
  for (platform::TweenAnimation* component : Under<platform::TweenAnimation>(object)) {
    if (component->id == id && Playing(component)) component->GetTween().Complete();
  }
  ResetTriggers(object, id, true);
}

// The names serve twice: first as names of the scene objects whose playing tweens are completed,
// then as trigger names to reset on the animators below, in whatever state they are.
void AnimationHelper::KillTweenAnimationsInChildren(platform::SceneObject* object,
                                                    const std::vector<std::string>& names) {
  for (platform::TweenAnimation* component : Under<platform::TweenAnimation>(object)) {
    const std::string& owner = component->GetSceneObject()->Name();
    if (std::find(names.begin(), names.end(), owner) != names.end() && Playing(component)) {
      component->GetTween().Complete();
    }
  }
  for (const std::string& name : names) ResetTriggers(object, name, false);
}

// The first match in the order of the walk wins, and isActive is not looked at. The pointer
// remains the scene's own; it does not depend on the borrowed list, which is given back on return.
platform::TweenAnimation* AnimationHelper::GetTweenAnimation(platform::SceneObject* object, std::string_view id) {
  for (platform::TweenAnimation* component : Under<platform::TweenAnimation>(object)) {
    if (component->id == id) return component;
  }
  return nullptr;
}

// A null tween gives false without a log line, unlike the overloads that search by id.
bool AnimationHelper::UpdateAnimation(platform::TweenAnimation* tween, float endValue, float duration,
                                      platform::Ease ease, std::optional<bool> isFrom,
                                      std::function<void()> onComplete) {
  return tween && Rebuild(tween, endValue, duration, ease, isFrom, std::move(onComplete));
}

bool AnimationHelper::UpdateAnimation(platform::TweenAnimation* tween, platform::Vector3 endValue, float duration,
                                      platform::Ease ease, std::optional<bool> isFrom,
                                      std::function<void()> onComplete) {
  return tween && Rebuild(tween, endValue, duration, ease, isFrom, std::move(onComplete));
}

bool AnimationHelper::UpdateAnimation(platform::SceneObject* object, std::string_view id, float endValue,
                                      float duration, platform::Ease ease, std::optional<bool> isFrom,
                                      std::function<void()> onComplete) {
  return RebuildById(object, id, endValue, duration, ease, isFrom, std::move(onComplete));
}

bool AnimationHelper::UpdateAnimation(platform::SceneObject* object, std::string_view id,
                                      platform::Vector3 endValue, float duration, platform::Ease ease,
                                      std::optional<bool> isFrom, std::function<void()> onComplete) {
  return RebuildById(object, id, endValue, duration, ease, isFrom, std::move(onComplete));
}

void AnimationHelper::StartAllParticleSystemsInChildren(platform::SceneObject* object) {
  for (platform::ParticleSystem* particles : Under<platform::ParticleSystem>(object)) {
    particles->Play();
    // Undoes the switch made by StopAllParticleSystemsInChildren, which turns emission off as well
    // as stopping the system.
    particles->SetEmissionEnabled(true);
  }
}

void AnimationHelper::StopAllParticleSystemsInChildren(platform::SceneObject* object) {
  for (platform::ParticleSystem* particles : Under<platform::ParticleSystem>(object)) {
    particles->Stop();
    particles->SetEmissionEnabled(false);
  }
}

// Looks at the object itself, not its children. Without a ButtonAnimator there the callback is
// never called, so a step that must happen cannot hang on it alone; the fade-out below behaves the
// same way.
void AnimationHelper::DoButtonFadeInAnimation(platform::SceneObject* object, float duration,
                                              std::function<void()> callback) {
  if (ButtonAnimator* animator = object ? object->GetComponent<ButtonAnimator>() : nullptr) {
    animator->FadeIn(duration, std::move(callback));
  }
}

void AnimationHelper::DoButtonFadeOutAnimation(platform::SceneObject* object, float duration,
                                               std::function<void()> callback) {
  if (ButtonAnimator* animator = object ? object->GetComponent<ButtonAnimator>() : nullptr) {
    animator->FadeOut(duration, std::move(callback));
  }
}

bool AnimatorExtensions::HasParameterOfType(const platform::AnimationController* animator, std::string_view name,
                                            platform::AnimatorParameterType type) {
  return animator != nullptr && animator->HasParameter(name, type);
}

}  // namespace Quenfold
