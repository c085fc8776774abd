/*
 * Builds the badge looks and registers them while static initialisers run. RegisterTemplates
 * stores one builder per template; running it calls BuildBadge, which makes the button root, has
 * Face draw an animated and a greyed copy of the same text, and hands both to an AlertIconView.
 * From then on a press goes from the button to that view, and the view decides which copy shows.
 */
#include "ui/alert_icon/alert_icon_templates.h"

#include <string>
#include <vector>

#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/animation/tween_animation.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/alert_icon/alert_icon_attacher.h"
#include "ui/alert_icon/alert_icon_view.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold::AlertIcon {

namespace {

using platform::Color;
using platform::SceneObject;

constexpr Color kRim = Color::FromBytes(255, 244, 206);
constexpr Color kGrey = Color::FromBytes(128, 128, 128);
constexpr Color kGreyRim = Color::FromBytes(190, 190, 190);

// A framed face with one or two lines of text.
SceneObject* Face(const std::string& name, SceneObject* parent, Color rim, Color face, const std::string& top,
                  const std::string& bottom) {
  // The face is inset by 6 on each side, so the frame shows as a rim around it. The sprites match
  // that: 150 - 2 * 6 = 138.
  SceneObject* frame = platform::Stretched(name, parent);
  auto* frameImage = frame->AddComponent<platform::Image>();
  frameImage->SetSprite(ShapeSprites::RoundedBox("alert_icon_frame", 150, 150, 30.0f));
  frameImage->SetColor(rim);
  SceneObject* inner = platform::Stretched("Face", frame);
  platform::RectTransform::Of(inner)->SetOffsetMin({6.0f, 6.0f});
  platform::RectTransform::Of(inner)->SetOffsetMax({-6.0f, -6.0f});
  auto* faceImage = inner->AddComponent<platform::Image>();
  faceImage->SetSprite(ShapeSprites::RoundedBox("alert_icon_face", 138, 138, 25.0f));
  faceImage->SetColor(face);
  SceneObject* upper = platform::CreateUiObject("Top", inner);
  platform::RectTransform::Of(upper)->SetSizeDelta({130.0f, 60.0f});
  platform::RectTransform::Of(upper)->SetAnchoredPosition({0.0f, 18.0f});
  ScreenArt::Label("Text", upper, top, 44, ScreenArt::kCream, true);
  SceneObject* lower = platform::CreateUiObject("Bottom", inner);
  platform::RectTransform::Of(lower)->SetSizeDelta({130.0f, 40.0f});
  platform::RectTransform::Of(lower)->SetAnchoredPosition({0.0f, -30.0f});
  ScreenArt::Label("Text", lower, bottom, 26, ScreenArt::kCream, true);
  return frame;
}

// The badge: a button whose animated look swells gently while it can be pressed.
SceneObject* BuildBadge(SceneObject* parent, Color color, const std::string& top, const std::string& bottom) {
  SceneObject* root = platform::Stretched("AlertIcon", parent);
  root->AddComponent<Insertable>(std::vector<std::string>{AlertIconAttacher::kSlotName});
  // Alpha 0: the root itself shows nothing, and what the player sees are its two children.
  root->AddComponent<platform::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  auto* button = root->AddComponent<platform::Button>();
  SceneObject* animated = Face("Animated", root, kRim, color, top, bottom);
  // The tween sits on the animated child, not on the root, so the button's own object is not
  // scaled while the look swells to 1.08 in 0.6 seconds and returns in another 0.6.
  auto* pulse = animated->AddComponent<platform::TweenAnimation>();
  pulse->kind = platform::TweenAnimation::Kind::Scale;
  pulse->endFloat = 1.08f;
  pulse->duration = 0.6f;
  pulse->loops = -1;
  pulse->loopType = platform::LoopType::Yoyo;
  SceneObject* disabled = Face("Disabled", root, kGreyRim, kGrey, top, bottom);
  // Matches the view's starting state, which is interactable; SetInteractable later switches the
  // two looks in opposite directions.
  disabled->SetActive(false);
  auto* view = root->AddComponent<AlertIconView>();
  view->animationContainer = animated;
  view->disabledStateContainer = disabled;
  // The listener holds a handle, not the raw pointer, so a press after the view is gone finds null
  // and does nothing.
  button->OnClick().AddListener([self = platform::Handle<AlertIconView>(view)] {
    if (AlertIconView* badge = self.Get()) badge->OnClick();
  });
  return root;
}

// Only the initialiser's side effect counts; the flag itself is never read.
[[maybe_unused]] const bool alertIconTemplatesRegistered = [] {
  RegisterTemplates(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void RegisterTemplates(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(AlertIconAttacher::kFeatureSlug, "default", AlertIconAttacher::kDefaultTemplate,
                     [](SceneObject* parent) { return BuildBadge(parent, ScreenArt::kGo, "GIFT", "for you"); });
  bundle.AddTemplate(AlertIconAttacher::kFeatureSlug, "default", AlertIconAttacher::kSpecialSaleTemplate,
                     [](SceneObject* parent) { return BuildBadge(parent, ScreenArt::kStop, "SALE", "now on"); });
}

}  // namespace Quenfold::AlertIcon
