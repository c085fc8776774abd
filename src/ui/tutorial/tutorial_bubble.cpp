/*
 * Carries a pooled speech bubble from spawning to its return to the pool. Create sets text, tail
 * and callbacks, and Show must follow, because it clears released, which the ends of the
 * animations and Release check. The in animation leads to ShowAnimationFinished, which arms taps
 * and the auto-close; closing plays the out animation, whose end runs the hide callbacks and then
 * Release. timers collects the tweens and delays of one showing so that Release can stop them
 * together.
 */
#include "ui/tutorial/tutorial_bubble.h"

#include <utility>

#include "navigation/core/feature_inventory.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/localization/localized_string.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

TutorialBubble* TutorialBubble::Create(const std::string& textKey, platform::Vector3 position,
                                       platform::SceneObject* parent, bool closeAtClick,
                                       std::function<void()> onClick, bool hides, std::function<void()> onHide) {
  platform::SceneObject* object = platform::ObjectPool::Instance().Spawn(kTemplate, parent);
  if (object == nullptr) return nullptr;
  auto* bubble = object->GetComponent<TutorialBubble>();
  object->GetTransform().SetLocalPosition(position);
  if (auto* rect = object->GetComponent<platform::RectTransform>()) rect->Stretch();
  auto* slot = parent != nullptr ? parent->GetComponent<TutorialBubbleSlot>() : nullptr;
  if (platform::SceneObject* tail = bubble->tailObject.Get()) {
    // A parent without a TutorialBubbleSlot gets a centred tail. Both the visibility and the x are
    // written at each use, since the pooled object still has those of its last place.
    tail->SetActive(slot == nullptr || slot->tail);
    platform::RectTransform* rect = platform::RectTransform::Of(tail);
    rect->SetAnchoredPosition({slot != nullptr ? slot->tailX : 0.0f, rect->AnchoredPosition().y});
  }
  // Only a bubble that closes on a tap takes touches; the others leave the board under them playable.
  for (platform::Image* image : object->GetComponentsInChildren<platform::Image>(true)) image->SetRaycastTarget(closeAtClick);
  if (platform::Text* text = bubble->textComponent.Get()) UITextExtension::SetLocalizedText(text, LocalizedString::Get(textKey));
  bubble->closeOnClick = closeAtClick;
  bubble->autoHide = hides;
  // The callbacks are appended, so this relies on Release having emptied both lists after the
  // previous use.
  if (onClick) bubble->clickCallback.push_back(std::move(onClick));
  if (onHide) bubble->hideCallback.push_back(std::move(onHide));
  return bubble;
}

void TutorialBubble::Show() {
  released = false;
  ++showings;
  PlayAnimation(inAnimationKey);
}

void TutorialBubble::Hide() {
  canClick = false;
  PlayAnimation(outAnimationKey);
}

// The template's in and out animations: a quick pop of the bubble's scale.
void TutorialBubble::PlayAnimation(const std::string& key) {
  // A key other than inAnimationKey counts as the out animation: in scales from 0.6 to 1, out from
  // 1 to 0.
  const bool in = key == inAnimationKey;
  platform::Handle<TutorialBubble> self = this;
  timers.push_back(platform::Float(in ? 0.6f : 1.0f, in ? 1.0f : 0.0f, 0.25f,
                                   [self](float scale) {
                                     if (TutorialBubble* bubble = self.Get())
                                       bubble->GetSceneObject()->GetTransform().SetLocalScale({scale, scale, 1.0f});
                                   })
                       .OnComplete([self, in] {
                         TutorialBubble* bubble = self.Get();
                         // A bubble released before its animation ended must not run the end step,
                         // or it would go on acting after its return to the pool.
                         if (bubble == nullptr || bubble->released) return;
                         if (in) bubble->ShowAnimationFinished();
                         else bubble->HideAnimationFinished();
                       }));
}

void TutorialBubble::ShowAnimationFinished() {
  // With the default delays, and the in animation taking 0.25 s, taps count from about 1.25 s
  // after Show and the auto-close starts at about 7.25 s.
  timers.push_back(DelayedCall(tapEnableDelay, [this] { canClick = true; }));
  if (autoHide) {
    timers.push_back(DelayedCall(autoCloseDelay, [this] {
      canClick = false;
      PlayAnimation(outAnimationKey);
    }));
  }
}

void TutorialBubble::HideAnimationFinished() {
  // Iterates over a copy, because a callback may call Release, which clears hideCallback.
  auto callbacks = hideCallback;
  for (auto& callback : callbacks) callback();
  Release();
}

void TutorialBubble::OnPointerClick(platform::PointerEventData& /*eventData*/) { Click(); }

// One tap per showing gets through: canClick drops before the callbacks run, so a click made from
// inside one of them is ignored.
void TutorialBubble::Click() {
  if (!canClick) return;
  canClick = false;
  auto callbacks = clickCallback;
  for (auto& callback : callbacks) callback();
  // A callback may already have released the bubble, and the out animation must not start on an
  // object that is back in the pool.
  if (closeOnClick && !released) PlayAnimation(outAnimationKey);
}

// Does not run the hide callbacks; HideAnimationFinished does that before it calls this. The lists
// and timers are emptied before the object is handed back, so nothing of this showing reaches the
// next user.
void TutorialBubble::Release() {
  if (released) return;
  released = true;
  if (platform::Text* text = textComponent.Get()) text->SetText("");
  canClick = false;
  clickCallback.clear();
  hideCallback.clear();
  for (platform::Tween& timer : timers) timer.Kill();
  timers.clear();
  platform::ObjectPool::Instance().Release(GetSceneObject());
}

namespace {

constexpr platform::Vector2 kBubbleSize = TutorialBubble::kSize;

platform::SceneObject* BuildBubble(platform::SceneObject* parent) {
  platform::SceneObject* root = platform::Stretched("TutorialBubble", parent);
  auto* bubble = root->AddComponent<TutorialBubble>();
  platform::SceneObject* frame = ScreenArt::Box("Frame", root, kBubbleSize, ScreenArt::kGold);
  // Under the panel, so only its lower corner shows below the rim.
  platform::SceneObject* tail = ScreenArt::Box("Tail", frame, {40.0f, 40.0f}, ScreenArt::kGold, {0.0f, -kBubbleSize.y / 2});
  tail->GetTransform().SetLocalRotationZ(45.0f);
  bubble->tailObject = tail;
  // 744 by 164 inside a frame of 760 by 180, which leaves 8 units of gold on each side as the rim.
  platform::SceneObject* panel = ScreenArt::Box("Panel", frame, {kBubbleSize.x - 16.0f, kBubbleSize.y - 16.0f}, ScreenArt::kCream);
  platform::Text* text = ScreenArt::Label("Text", panel, "", 40, ScreenArt::kInk, true);
  // Clear of the rim, and smaller rather than cut when a language's sentence runs long.
  auto* rect = platform::RectTransform::Of(text->GetSceneObject());
  rect->SetOffsetMin({28.0f, 12.0f});
  rect->SetOffsetMax({-28.0f, -12.0f});
  text->SetBestFit(true);
  text->SetBestFitSizes(28, 40);
  text->SetBalancedLines(true);
  bubble->textComponent = text;
  return root;
}

[[maybe_unused]] const bool tutorialBubbleRegistered = [] {
  TutorialBubble::RegisterTemplates(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void TutorialBubble::RegisterTemplates(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate("TutorialModal", "default", "TutorialBubble", BuildBubble);
}

}  // namespace Quenfold
