#include "platform/ads/ad_placeholder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads/local_ad_network.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform::ads {

namespace {

Text* Line(const char* name, SceneObject* parent, const std::string& text, int size, float y) {
  SceneObject* holder = CreateUiObject(name, parent);
  RectTransform* rect = RectTransform::Of(holder);
  rect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  rect->SetSizeDelta({0.0f, static_cast<float>(size) * 1.6f});
  rect->SetAnchoredPosition({0.0f, y});
  auto* label = holder->AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(Color::White());
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetRaycastTarget(false);
  return label;
}

void PutUp(const Showing& showing) {
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr) return;
  if (SceneObject* old = engine->FindObject(AdPlaceholder::kObjectName)) SceneObject::DestroyImmediate(old);
  SceneObject* root = CreateUiObject(AdPlaceholder::kObjectName);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(AdPlaceholder::kSortingOrder);
  RectTransform::Of(root)->Stretch();
  root->AddComponent<Image>()->SetColor(Color::FromBytes(14, 16, 24, 240));
  const int unit = std::max(12, std::min(Screen::Width(), Screen::Height()) / 12);
  Line("Kind", root, showing.kind == "rewarded" ? "Rewarded video" : "Advertisement", unit, static_cast<float>(unit));
  auto* placeholder = root->AddComponent<AdPlaceholder>();
  placeholder->secondsLeft = showing.seconds;
  placeholder->countdown = Line("Countdown", root, "", unit * 2, -static_cast<float>(unit));
}

void TakeDown() {
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr) return;
  if (SceneObject* placeholder = engine->FindObject(AdPlaceholder::kObjectName)) SceneObject::Destroy(placeholder);
}

}  // namespace

void AdPlaceholder::Install() { LocalAdNetwork::Instance().SetShowingPresenter(PutUp, TakeDown); }

void AdPlaceholder::Update() {
  Engine& engine = Engine::Current();
  secondsLeft = std::max(0.0f, secondsLeft - engine.GetTime().DeltaTime());
  const int shown = static_cast<int>(std::ceil(secondsLeft));
  if (shown == shown_) return;
  shown_ = shown;
  if (Text* text = countdown.Get()) text->SetText(std::to_string(shown));
}

}  // namespace platform::ads
