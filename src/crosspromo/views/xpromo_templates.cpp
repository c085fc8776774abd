#include "crosspromo/views/xpromo_templates.h"

#include "crosspromo/views/banner_attachers.h"
#include "crosspromo/views/xpromo_modal_pooled_resource.h"
#include "navigation/core/feature_inventory.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Quenfold {

namespace {

using platform::SceneObject;
using Parts = BaseBannerAttacher;

SceneObject* pooledBannerPart(const char* name, SceneObject* parent) {
  SceneObject* object = platform::CreateUiObject(name, parent);
  object->AddComponent<XpromoModalPooledResource>();
  return object;
}

// Zone percentages are measured from the top-left corner of the picture.
void anchorTopLeft(SceneObject* object) {
  auto* rect = object->GetComponent<platform::RectTransform>();
  rect->SetAnchors({0, 1}, {0, 1});
  rect->SetPivot({0, 1});
}

SceneObject* buildGroup(SceneObject* parent) {
  SceneObject* group = pooledBannerPart(Parts::kGroup, parent);
  // Several banners of one slot stand side by side, centred.
  auto* row = group->AddComponent<platform::HorizontalLayoutGroup>();
  row->SetChildAlignment(platform::TextAnchor::MiddleCenter);
  row->SetChildForceExpand(false, false);
  row->SetChildControlSize(false, false);
  row->SetSpacing(24);
  return group;
}

SceneObject* buildColor(SceneObject* parent) {
  SceneObject* color = pooledBannerPart(Parts::kColor, parent);
  color->GetComponent<platform::RectTransform>()->Stretch();
  color->AddComponent<platform::Image>()->SetColor(platform::Color::Black());
  return color;
}

SceneObject* buildBackground(const char* name, SceneObject* parent) {
  SceneObject* background = pooledBannerPart(name, parent);
  background->AddComponent<platform::Image>()->SetColor(platform::Color::White());
  return background;
}

SceneObject* buildContainer(SceneObject* parent) {
  SceneObject* container = pooledBannerPart(Parts::kInterstitialContainer, parent);
  container->AddComponent<platform::LayoutElement>();
  return container;
}

SceneObject* buildZone(SceneObject* parent) {
  SceneObject* zone = pooledBannerPart(Parts::kZone, parent);
  anchorTopLeft(zone);
  // A clear image, so the zone itself can take taps.
  zone->AddComponent<platform::Image>()->SetColor(platform::Color::Clear());
  return zone;
}

SceneObject* buildButton(SceneObject* parent) {
  SceneObject* button = pooledBannerPart(Parts::kButton, parent);
  auto* image = button->AddComponent<platform::Image>();
  image->SetColor(platform::Color::Clear());
  button->AddComponent<platform::Button>()->SetTargetGraphic(image);
  return button;
}

SceneObject* buildCloseButton(SceneObject* parent) {
  SceneObject* button = pooledBannerPart(Parts::kCloseButton, parent);
  button->GetComponent<platform::RectTransform>()->SetSizeDelta({96, 96});
  auto* image = button->AddComponent<platform::Image>();
  image->SetColor(platform::Color::FromBytes(40, 40, 48, 220));
  button->AddComponent<platform::Button>()->SetTargetGraphic(image);
  SceneObject* cross = platform::CreateUiObject("Cross", button);
  cross->GetComponent<platform::RectTransform>()->Stretch();
  auto* text = cross->AddComponent<platform::Text>();
  text->SetText("X");
  text->SetFontSize(56);
  text->SetFontStyle(platform::FontStyle::Bold);
  text->SetAlignment(platform::TextAnchor::MiddleCenter);
  text->SetColor(platform::Color::White());
  return button;
}

SceneObject* buildText(SceneObject* parent) {
  SceneObject* object = pooledBannerPart(Parts::kText, parent);
  auto* text = object->AddComponent<platform::Text>();
  text->SetAlignment(platform::TextAnchor::MiddleCenter);
  text->SetFontStyle(platform::FontStyle::Bold);
  text->SetColor(platform::Color::White());
  return object;
}

[[maybe_unused]] const bool xpromoTemplatesRegistered = [] {
  XPromoTemplates::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void XPromoTemplates::Register(RuntimeFeatureBundle& bundle) {
  const char* feature = Parts::kFeatureSlug;
  const char* skin = Parts::kCommonSkin;
  bundle.AddTemplate(feature, skin, Parts::kGroup, buildGroup);
  bundle.AddTemplate(feature, skin, Parts::kColor, buildColor);
  bundle.AddTemplate(feature, skin, Parts::kInterstitialBackground,
                     [](SceneObject* parent) { return buildBackground(Parts::kInterstitialBackground, parent); });
  bundle.AddTemplate(feature, skin, Parts::kInterstitialContainer, buildContainer);
  bundle.AddTemplate(feature, skin, Parts::kFloatingBackground,
                     [](SceneObject* parent) { return buildBackground(Parts::kFloatingBackground, parent); });
  bundle.AddTemplate(feature, skin, Parts::kBannerBackground,
                     [](SceneObject* parent) { return buildBackground(Parts::kBannerBackground, parent); });
  bundle.AddTemplate(feature, skin, Parts::kZone, buildZone);
  bundle.AddTemplate(feature, skin, Parts::kButton, buildButton);
  bundle.AddTemplate(feature, skin, Parts::kCloseButton, buildCloseButton);
  bundle.AddTemplate(feature, skin, Parts::kText, buildText);
}

}  // namespace Quenfold
