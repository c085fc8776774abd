/*
 * Fades a button's graphics by running one alpha tween per live graphic inside a single sequence.
 * FadeIn and FadeOut only choose the target alpha and the stagger; AnimateAlpha replaces
 * activeAnimation and builds the new one. SetAlpha writes the colours directly and leaves a
 * running sequence alone, so that sequence can overwrite it on its next step.
 */
#include "ui/widgets/button_animator.h"

#include <utility>

#include "platform/scene/scene_object.h"

namespace Quenfold {
namespace {

// The part of a fade the background takes. In a fade in of 1 second it runs from 0.3 to 1; in a
// fade out, from 0 to 0.7.
constexpr float kBackgroundShare = 0.7f;

void SetGraphicAlpha(platform::Graphic* graphic, float alpha) {
  platform::Color color = graphic->GetColor();
  color.a = alpha;
  graphic->SetColor(color);
}

// The lambdas hold a handle instead of the raw pointer, so a graphic destroyed during the fade
// reads as 0 and is no longer written.
platform::Tween AlphaTween(platform::Graphic* graphic, float alpha, float duration) {
  platform::Handle<platform::Graphic> target(graphic);
  return platform::To<float>(
             [target] { return target ? target->GetColor().a : 0.0f; },
             [target](float value) {
               if (platform::Graphic* live = target.Get()) SetGraphicAlpha(live, value);
             },
             alpha, duration)
      .SetTarget(graphic);
}

}  // namespace

void ButtonAnimator::Show(platform::SceneObject* object) {
  if (ButtonAnimator* animator = object ? object->GetComponent<ButtonAnimator>() : nullptr) animator->SetAlpha(1.0f);
}

void ButtonAnimator::Hide(platform::SceneObject* object) {
  if (ButtonAnimator* animator = object ? object->GetComponent<ButtonAnimator>() : nullptr) animator->SetAlpha(0.0f);
}

void ButtonAnimator::SetAlpha(float alpha) {
  for (const auto& graphic : foreground) {
    if (platform::Graphic* live = graphic.Get()) SetGraphicAlpha(live, alpha);
  }
  for (const auto& graphic : background) {
    if (platform::Graphic* live = graphic.Get()) SetGraphicAlpha(live, alpha);
  }
}

void ButtonAnimator::FadeIn(float duration, std::function<void()> callback) {
  AnimateAlpha(1.0f, duration, std::move(callback), true);
}

void ButtonAnimator::FadeOut(float duration, std::function<void()> callback) {
  AnimateAlpha(0.0f, duration, std::move(callback), false);
}

void ButtonAnimator::AnimateAlpha(float alpha, float duration, std::function<void()> callback, bool foregroundFirst) {
  if (activeAnimation.IsPlaying()) activeAnimation.Kill();
  activeAnimation = platform::CreateSequence();
  activeAnimation.SetTarget(this);
  const float backgroundStart = foregroundFirst ? duration * (1.0f - kBackgroundShare) : 0.0f;
  for (const auto& graphic : foreground) {
    if (platform::Graphic* live = graphic.Get()) activeAnimation.Insert(0.0f, AlphaTween(live, alpha, duration));
  }
  for (const auto& graphic : background) {
    if (platform::Graphic* live = graphic.Get()) {
      activeAnimation.Insert(backgroundStart, AlphaTween(live, alpha, duration * kBackgroundShare));
    }
  }
  // Calling an empty std::function throws, so one is not registered.
  if (callback) activeAnimation.OnComplete(std::move(callback));
  activeAnimation.Play();
}

void ButtonAnimator::OnDestroy() { activeAnimation.Kill(); }

}  // namespace Quenfold
