/*
 * Builds the upsale offer's modal in code and registers it as a template during static
 * initialisation. Build creates the frame, adds the modal component, then lays out the plate,
 * texts, slot and button, giving the component handles to the widgets it fills or switches later.
 * Register adds that template together with the coin picture meant for its slot.
 */
#include <string>

#include "economy/offers/offer_art.h"
#include "economy/offers/upsale_shop_modal.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold::Upsale {

namespace {

using platform::SceneObject;
using UpsaleSelf = UpsaleShopModal;

// Shared by the modal and its body, so offsets from the body's centre run from 450 to -450. The
// buy button, 140 high at -300, covers -230 to -370.
constexpr float kHeight = 900.0f;

SceneObject* Build(SceneObject* parent) {
  SceneObject* frame = nullptr;
  SceneObject* content = OfferArt::GrowingModal(UpsaleSelf::kResourceSlug, parent, kHeight, "Special offer", &frame);
  SceneObject* body = OfferArt::Body(content, kHeight);
  auto* modal = content->AddComponent<UpsaleSelf>();

  OfferArt::TextAt("Caption", body, {760.0f, 70.0f}, {0.0f, 250.0f}, "Thanks! Now twice the magic:", 38);
  SceneObject* plate = ScreenArt::Box("Offer", body, {640.0f, 380.0f}, OfferArt::kPlate, {0.0f, 0.0f});
  plate->GetComponent<platform::Image>()->SetSprite(ShapeSprites::RoundedBox("offer_plate_640", 640, 380, 28.0f));
  OfferArt::SlotAt(UpsaleSelf::kAnimationSlot, plate, {300.0f, 190.0f}, {0.0f, 70.0f});
  // Both amounts start empty; Populate writes them when the package is known.
  modal->magicAmountBeforeSale =
      OfferArt::TextAt("BeforeSale", plate, {200.0f, 80.0f}, {-120.0f, -110.0f}, "", 48, false, platform::Color::FromBytes(120, 110, 100));
  // Same offset as the amount before the sale, so the bar crosses it. Its width is fixed at 110
  // and does not follow the number's length.
  ScreenArt::Box("StrikeThrough", plate, {110.0f, 6.0f}, OfferArt::kSale, {-120.0f, -110.0f});
  modal->magicAmountSale = OfferArt::TextAt("Sale", plate, {220.0f, 90.0f}, {100.0f, -110.0f}, "", 64, true, OfferArt::kSale);

  SceneObject* badge = ScreenArt::Box("SaleBadge", plate, {150.0f, 150.0f}, OfferArt::kSale, {260.0f, 160.0f});
  badge->GetComponent<platform::Image>()->SetSprite(ShapeSprites::Disc("offer_sale_badge", 150));
  OfferArt::TextAt("SaleText", badge, {140.0f, 100.0f}, {0.0f, 0.0f}, "x2", 56, true, platform::Color::White());

  platform::Button* buy = ScreenArt::MakeButton("BuyButton", body, {460.0f, 140.0f}, ScreenArt::kGo, "", {0.0f, -300.0f});
  // Relies on the button having a child named Label that carries a Text.
  modal->magicButtonText = buy->GetSceneObject()->Find("Label")->GetComponent<platform::Text>();
  modal->buyMagicButton = buy;
  return content;
}

// The value is there only so that its initialiser runs. The build's bundle must already be
// obtainable at that point.
[[maybe_unused]] const bool upsaleShopTemplatesRegistered = [] {
  UpsaleShopModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void UpsaleShopModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, "default", kResourceSlug, Build);
  // This name must match the modal's default animatedObjectPrefabName, which Populate asks for
  // under "ShopModals".
  OfferArt::RegisterMagicPicture(bundle, "ShopMagicMediumSpecialSale_ORL1", kAnimationSlot);
}

}  // namespace Quenfold::Upsale
