/*
 * Builds the welcome offer's scene tree in code and hands the builder to the in-build feature
 * bundle during static initialisation. The tree grows from the outside in: the shared offer frame,
 * the ribbon with title and magic counter, then the body with caption, offer plate and buy button.
 * The modal component sits on the content root, and its handles are filled in as the widgets they
 * point to are made.
 */
#include <string>

#include "economy/currency_texts.h"
#include "economy/offers/offer_art.h"
#include "economy/offers/welcome_package_modal.h"
#include "economy/shop/magic_shop_modal.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold::Orlun {

namespace {

using platform::SceneObject;

constexpr float kWelcomePackageHeight = 820.0f;
constexpr LocalizationKey kTitleKey = "SHOP_WELCOME_OFFER_TITLE";
constexpr LocalizationKey kCaptionKey = "SHOP_WELCOME_OFFER_TEXT";

SceneObject* BuildWelcomePackage(SceneObject* parent) {
  SceneObject* frame = nullptr;
  SceneObject* content = OfferArt::GrowingModal(WelcomePackageNode::kResourceSlug, parent, kWelcomePackageHeight, "", &frame);
  if (SceneObject* title = content->Find("Frame/Panel/Ribbon/Title")) {
    auto* text = title->GetComponent<platform::Text>();
    CurrencyTexts::SetLocalizedText(text, kTitleKey, "Welcome offer");
    // Right of the magic balance.
    text->SetFontSize(56);
    platform::RectTransform::Of(title)->SetAnchoredPosition({70.0f, 0.0f});
  }
  SceneObject* body = OfferArt::Body(content, kWelcomePackageHeight);
  auto* modal = content->AddComponent<WelcomePackageModal>();
  // The game's only currency is magic: its balance in the ribbon is where the bought magic flies
  // to, and the end of that count finishes the modal.
  if (SceneObject* ribbon = content->Find("Frame/Panel/Ribbon")) MagicShopModal::BuildMagicCounter(ribbon);

  // The text is created empty and localized last. Best fit lets a long translation shrink from 38
  // down to 24 within the 760 by 70 box.
  platform::Text* caption = OfferArt::TextAt("Caption", body, {760.0f, 70.0f}, {0.0f, 190.0f}, "", 38);
  caption->SetBestFitSizes(24, 38);
  caption->SetBestFit(true);
  CurrencyTexts::SetLocalizedText(caption, kCaptionKey, "A one-time offer for new players!");
  SceneObject* plate = ScreenArt::Box("Offer", body, {560.0f, 300.0f}, OfferArt::kPlate, {0.0f, 0.0f});
  // The sprite is made at the plate's own 560 by 300, so the two sizes have to change together.
  plate->GetComponent<platform::Image>()->SetSprite(ShapeSprites::RoundedBox("offer_plate_560", 560, 300, 28.0f));
  SceneObject* holder = OfferArt::SlotAt("AnimationHolder", plate, {300.0f, 180.0f}, {0.0f, 40.0f});
  OfferArt::MagicPile("MagicPicture", holder, 100.0f);
  modal->animationHolder = holder;
  modal->quantityText = OfferArt::TextAt("Quantity", plate, {500.0f, 80.0f}, {0.0f, -95.0f}, "", 54, true);
  platform::Button* buy = ScreenArt::MakeButton("BuyButton", body, {460.0f, 140.0f}, ScreenArt::kGo, "", {0.0f, -250.0f});
  // The price is written into the button's own text, which relies on MakeButton naming that child
  // "Label". It starts empty, leaving the space to the loading text.
  modal->priceText = buy->GetSceneObject()->Find("Label")->GetComponent<platform::Text>();
  // Waits on the button, where the price comes.
  platform::Text* loading = ScreenArt::Label("Loader", buy->GetSceneObject(), "Loading...", 44, platform::Color::White(), true);
  CurrencyTexts::SetLocalizedText(loading, "SHOP_LOADING", "Loading...");
  modal->loader = loading->GetSceneObject();
  // Buying starts disabled while the loading text is showing.
  buy->SetInteractable(false);
  modal->buyButton = buy;

  return content;
}

// The constant exists for the side effect of its initialiser, which registers the template before
// anyone can ask for it by slug.
[[maybe_unused]] const bool welcomePackageTemplatesRegistered = [] {
  WelcomePackageModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void WelcomePackageModal::Register(RuntimeFeatureBundle& bundle) {
  // Passes the function, not a built tree. The two slugs are the node's own constants, so the
  // screen and its template cannot drift apart.
  bundle.AddTemplate(WelcomePackageNode::kFeatureSlug, "default", WelcomePackageNode::kResourceSlug, BuildWelcomePackage);
}

}  // namespace Quenfold::Orlun
