#include "ui/tutorial/tutorial_bubble.h"

#include <utility>

#include "navigation/core/feature_inventory.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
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
  if (platform::Text* text = bubble->textComponent.Get()) UITextExtension::SetLocalizedText(text, LocalizedString::Get(textKey));
  bubble->closeOnClick = closeAtClick;
  bubble->autoHide = hides;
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
  const bool in = key == inAnimationKey;
  platform::Handle<TutorialBubble> self = this;
  timers.push_back(platform::Float(in ? 0.6f : 1.0f, in ? 1.0f : 0.0f, 0.25f,
                                   [self](float scale) {
                                     if (TutorialBubble* bubble = self.Get())
                                       bubble->GetSceneObject()->GetTransform().SetLocalScale({scale, scale, 1.0f});
                                   })
                       .OnComplete([self, in] {
                         TutorialBubble* bubble = self.Get();
                         if (bubble == nullptr || bubble->released) return;
                         if (in) bubble->ShowAnimationFinished();
                         else bubble->HideAnimationFinished();
                       }));
}

void TutorialBubble::ShowAnimationFinished() {
  timers.push_back(DelayedCall(tapEnableDelay, [this] { canClick = true; }));
  if (autoHide) {
    timers.push_back(DelayedCall(autoCloseDelay, [this] {
      canClick = false;
      PlayAnimation(outAnimationKey);
    }));
  }
}

void TutorialBubble::HideAnimationFinished() {
  auto callbacks = hideCallback;
  for (auto& callback : callbacks) callback();
  Release();
}

void TutorialBubble::OnPointerClick(platform::PointerEventData& /*eventData*/) { Click(); }

void TutorialBubble::Click() {
  if (!canClick) return;
  canClick = false;
  auto callbacks = clickCallback;
  for (auto& callback : callbacks) callback();
  if (closeOnClick && !released) PlayAnimation(outAnimationKey);
}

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

platform::SceneObject* BuildBubble(platform::SceneObject* parent) {
  platform::SceneObject* root = platform::Stretched("TutorialBubble", parent);
  auto* bubble = root->AddComponent<TutorialBubble>();
  platform::SceneObject* frame = ScreenArt::Box("Frame", root, {640.0f, 190.0f}, ScreenArt::kGold);
  platform::SceneObject* panel = ScreenArt::Box("Panel", frame, {620.0f, 170.0f}, ScreenArt::kCream);
  ScreenArt::Box("Tail", frame, {44.0f, 44.0f}, ScreenArt::kGold, {0.0f, -104.0f})->GetTransform().SetLocalRotationZ(45.0f);
  bubble->textComponent = ScreenArt::Label("Text", panel, "", 44, ScreenArt::kInk, true);
  return root;
}

[[maybe_unused]] const bool registered = [] {
  TutorialBubble::RegisterTemplates(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void TutorialBubble::RegisterTemplates(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate("TutorialModal", "default", "TutorialBubble", BuildBubble);
}

}  // namespace Quenfold
