/*
 * Builds in code the objects that banners and the more-games button are made of, and registers a
 * builder for each under a feature, skin and name. Registration happens during static
 * initialization, into the in-build bundle. The banner parts start from pooledBannerPart, so each
 * can remember its look and return to the pool, while the more-games button is put together
 * separately. Colours and sizes set here are the starting look that a banner then changes.
 */
#include "crosspromo/views/xpromo_templates.h"

#include <string>
#include <vector>

#include "crosspromo/views/banner_attachers.h"
#include "crosspromo/views/more_games_button.h"
#include "crosspromo/views/xpromo_modal_pooled_resource.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/localization/localized_string.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

namespace {

using platform::SceneObject;
using Parts = BaseBannerAttacher;

// The common start of all banner parts. Without the XpromoModalPooledResource, a part would have
// no SetUsed to record its look and no ReleaseObject to bring it back to the pool.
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
  // With expansion and size control off, the row only positions the banners and leaves their
  // sizes, which come from the layout arithmetic, alone.
  row->SetChildForceExpand(false, false);
  row->SetChildControlSize(false, false);
  row->SetSpacing(24);
  return group;
}

// Stretched over its parent, so it needs no size of its own. Black is the colour the part returns
// to if nothing changed it before SetUsed.
SceneObject* buildColor(SceneObject* parent) {
  SceneObject* color = pooledBannerPart(Parts::kColor, parent);
  color->GetComponent<platform::RectTransform>()->Stretch();
  color->AddComponent<platform::Image>()->SetColor(platform::Color::Black());
  return color;
}

// Shared by the interstitial, floating and banner backgrounds, which differ only in name. White as
// a tint leaves a sprite's own colours unchanged.
SceneObject* buildBackground(const char* name, SceneObject* parent) {
  SceneObject* background = pooledBannerPart(name, parent);
  background->AddComponent<platform::Image>()->SetColor(platform::Color::White());
  return background;
}

// The LayoutElement gives the container a place to state its own layout wishes to a surrounding
// layout group.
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
  // The image is invisible but still serves as the button's target graphic, so the button can take
  // taps and show a pressed sprite, which the pooled resource records and restores.
  image->SetColor(platform::Color::Clear());
  button->AddComponent<platform::Button>()->SetTargetGraphic(image);
  return button;
}

SceneObject* buildCloseButton(SceneObject* parent) {
  SceneObject* button = pooledBannerPart(Parts::kCloseButton, parent);
  button->GetComponent<platform::RectTransform>()->SetSizeDelta({96, 96});
  auto* image = button->AddComponent<platform::Image>();
  // An alpha of 220 out of 255 lets a little of the picture show through.
  image->SetColor(platform::Color::FromBytes(40, 40, 48, 220));
  button->AddComponent<platform::Button>()->SetTargetGraphic(image);
  // The cross is a child without a pooled resource of its own and travels with the button.
  // ReleaseObject empties the Text on the part itself, so the "X" one level below survives the
  // return to the pool.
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

// ReleaseObject empties the string, but the pooled resource records only image and button looks,
// so the alignment, style and colour set here are not restored by it.
SceneObject* buildText(SceneObject* parent) {
  SceneObject* object = pooledBannerPart(Parts::kText, parent);
  auto* text = object->AddComponent<platform::Text>();
  text->SetAlignment(platform::TextAnchor::MiddleCenter);
  text->SetFontStyle(platform::FontStyle::Bold);
  text->SetColor(platform::Color::White());
  return object;
}

constexpr LocalizationKey kMoreGamesKey = "MAIN_MENU_MORE_GAMES";

// The more-games button: a square of the menus' bottom row, its glyph over its name; the whole
// square is the button its view model listens to.
SceneObject* buildMoreGamesButton(SceneObject* parent) {
  using platform::Color;
  SceneObject* made = platform::CreateUiObject(MoreGamesButtonAttacher::kResourceSlug, parent);
  platform::RectTransform::Of(made)->SetSizeDelta({230.0f, 230.0f});
  // A temporary attacher is made just to read its default slot name, so the button's label and the
  // slot the attacher asks for come from one place.
  made->AddComponent<Insertable>(std::vector<std::string>{MoreGamesButtonAttacher().slotName});
  // The name must stay kButtonPath and the object a child of `made`, because the view model's
  // Start finds the button by that path.
  SceneObject* button = platform::Stretched(MoreGamesButtonViewModel::kButtonPath, made);
  button->AddComponent<platform::Image>()->SetColor(ScreenArt::kGold);
  // The face lies over the gold image and is 20 smaller each way, which leaves a gold rim of 10 on
  // every side if it is centred. It takes no raycasts, so taps reach the button beneath it.
  ScreenArt::Box("Face", button, {210.0f, 210.0f}, Color::FromBytes(40, 96, 170))
      ->GetComponent<platform::Image>()
      ->SetRaycastTarget(false);
  platform::Text* glyph = ScreenArt::Label("Glyph", button, "\u25B6", 96, Color::FromBytes(255, 255, 255), true);
  // A size delta is added to the span of the anchors: stretched over the 230 square, the glyph
  // gets 210 x 130. The offset of 24 below moves it up to make room for the name.
  platform::RectTransform::Of(glyph->GetSceneObject())->SetSizeDelta({-20.0f, -100.0f});
  platform::RectTransform::Of(glyph->GetSceneObject())->SetAnchoredPosition({0.0f, 24.0f});
  platform::Text* name = ScreenArt::Label("Text", button, std::string(), 40, Color::FromBytes(255, 255, 255), true);
  // Likewise, stretched over the square this gives 200 x 60, and the negative offset below puts
  // the name under the glyph.
  platform::RectTransform::Of(name->GetSceneObject())->SetSizeDelta({-30.0f, -170.0f});
  platform::RectTransform::Of(name->GetSceneObject())->SetAnchoredPosition({0.0f, -66.0f});
  // Translated names differ in length, so the font may shrink from 40 down to 20 to fit the box.
  name->SetBestFitSizes(20, 40);
  name->SetBestFit(true);
  UITextExtension::SetLocalizedText(name, LocalizedString::Get(kMoreGamesKey));
  button->AddComponent<platform::Button>();
  // The view model sits on the root while the Button sits on the child. Start returns without
  // wiring anything when that child or its Button is absent.
  made->AddComponent<MoreGamesButtonViewModel>();
  return made;
}

// The constant exists only for its initialiser, which runs the registration when the program's
// static objects are set up. Nothing reads the value, hence the attribute.
[[maybe_unused]] const bool xpromoTemplatesRegistered = [] {
  XPromoTemplates::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

// Each template is registered under the same name its builder gives the object, so a renamed part
// changes in both places through its constant.
void XPromoTemplates::Register(RuntimeFeatureBundle& bundle) {
  const char* feature = Parts::kFeatureSlug;
  const char* skin = Parts::kCommonSkin;
  bundle.AddTemplate(feature, skin, Parts::kGroup, buildGroup);
  bundle.AddTemplate(feature, skin, Parts::kColor, buildColor);
  // A builder receives only the parent, so the lambda supplies the name. The key and the name
  // inside the lambda must agree.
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
  // Registered under the attacher's own feature and resource slugs, the pair that AtModalAttach
  // publishes in its AttachPrefab request.
  bundle.AddTemplate(MoreGamesButtonAttacher::kFeatureSlug, skin, MoreGamesButtonAttacher::kResourceSlug, buildMoreGamesButton);
}

}  // namespace Quenfold
