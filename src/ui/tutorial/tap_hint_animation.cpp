/*
 * Shows a pooled finger that waits, pulses over a spot and goes back to the object pool by itself.
 * Create takes the object from the pool and starts the delay, the delay starts the pulse, and the
 * pulse's end runs the caller's callback and then Release. routine_ holds whichever of the delay
 * or the pulse is current, so a Release from outside stops the chain at either stage, and the
 * callback is then dropped unrun.
 */
#include "ui/tutorial/tap_hint_animation.h"

#include <utility>

#include "navigation/core/feature_inventory.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

TapHintAnimation* TapHintAnimation::Create(platform::Vector3 position, platform::SceneObject* parent,
                                           std::function<void()> onEnd) {
  platform::SceneObject* object = platform::ObjectPool::Instance().Spawn(kTemplate, parent);
  if (object == nullptr) return nullptr;
  auto* tap = object->GetComponent<TapHintAnimation>();
  object->GetTransform().ResetLocal();
  object->GetTransform().SetLocalPosition(position);
  tap->callback = std::move(onEnd);
  tap->StartAfterDelay();
  return tap;
}

void TapHintAnimation::StartAfterDelay() {
  released = false;
  if (delay <= 0.0f) {
    StartTap();
    return;
  }
  GetSceneObject()->SetActive(false);
  routine_ = DelayedCall(delay, [this] {
    GetSceneObject()->SetActive(true);
    StartTap();
  });
}

// The template's "Tap" animation: the finger presses twice, then ends.
void TapHintAnimation::StartTap() {
  platform::Handle<TapHintAnimation> self = this;
  routine_ = platform::Float(0.0f, 2.0f, kTapDuration, [self](float t) {
               TapHintAnimation* tap = self.Get();
               if (tap == nullptr) return;
               const float phase = t - static_cast<float>(static_cast<int>(t));
               // The fraction of t gives one press per unit: at t = 0.5 the scale is 0.9, at t = 1
               // it is back to 1, and the second unit repeats it.
               const float scale = 1.0f - 0.2f * (phase < 0.5f ? phase : 1.0f - phase);
               tap->GetSceneObject()->GetTransform().SetLocalScale({scale, scale, 1.0f});
             }).OnComplete([self] {
    if (TapHintAnimation* tap = self.Get(); tap != nullptr && !tap->released) tap->OnAnimationFinished();
  });
}

void TapHintAnimation::OnAnimationFinished() {
  // Moved to a local so that a Release inside the callback cannot destroy the function while it
  // runs. The object is still out of the pool at this point, so a new tap created by the callback
  // gets a different object.
  auto onEnd = std::move(callback);
  callback = nullptr;
  if (onEnd) onEnd();
  Release();
}

void TapHintAnimation::Release() {
  if (released) return;
  released = true;
  callback = nullptr;
  routine_.Kill();
  platform::ObjectPool::Instance().Release(GetSceneObject());
}

namespace {

platform::SceneObject* BuildTap(platform::SceneObject* parent) {
  platform::SceneObject* root = platform::SceneObject::Create("TapHintAnimation", parent);
  root->AddComponent<platform::RectTransform>()->SetSizeDelta({150.0f, 150.0f});
  root->AddComponent<TapHintAnimation>();
  ScreenArt::Box("Ring", root, {150.0f, 150.0f}, {1.0f, 1.0f, 1.0f, 0.35f});
  platform::SceneObject* finger = ScreenArt::Box("Finger", root, {54.0f, 120.0f}, ScreenArt::kCream, {36.0f, -70.0f});
  finger->GetTransform().SetLocalRotationZ(20.0f);
  ScreenArt::Box("Tip", finger, {54.0f, 30.0f}, ScreenArt::kGold, {0.0f, 45.0f});
  return root;
}

[[maybe_unused]] const bool tapHintAnimationRegistered = [] {
  TapHintAnimation::RegisterTemplates(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void TapHintAnimation::RegisterTemplates(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate("TutorialModal", "default", "TapHintAnimation", BuildTap);
}

}  // namespace Quenfold
