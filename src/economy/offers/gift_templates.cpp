/*
 * Builds the scene objects of both gift modals and of the present picture in code, and registers
 * them as templates during static initialisation. Each template is a factory that runs when the
 * modal is needed; it creates the layout and connects its parts to the modal component's public
 * handles. Title, description and quantity start empty and are filled in when the modal is
 * attached.
 */
#include <string>
#include <vector>

#include "economy/currency_texts.h"
#include "economy/offers/gift_modal.h"
#include "economy/offers/offer_art.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold {

namespace {

using platform::SceneObject;

constexpr float kHeight = 1000.0f;
constexpr platform::Color kBox = platform::Color::FromBytes(196, 60, 72);

// A wrapped present with its bow.
SceneObject* BuildPresent(SceneObject* parent) {
  SceneObject* root = platform::CreateUiObject(GiftModal::kAnimationTemplate, parent);
  platform::RectTransform::Of(root)->SetSizeDelta({260.0f, 220.0f});
  root->AddComponent<Insertable>(std::vector<std::string>{GiftModal::kAnimationSlot});
  // Read as centre offsets, the box covers heights -105 to 45 and the lid 35 to 81, so they
  // overlap by 10 and leave no gap.
  SceneObject* box = ScreenArt::Box("Box", root, {200.0f, 150.0f}, kBox, {0.0f, -30.0f});
  box->GetComponent<platform::Image>()->SetSprite(ShapeSprites::RoundedBox("offer_present_box", 200, 150, 14.0f));
  SceneObject* lid = ScreenArt::Box("Lid", root, {224.0f, 46.0f}, kBox, {0.0f, 58.0f});
  lid->GetComponent<platform::Image>()->SetSprite(ShapeSprites::RoundedBox("offer_present_lid", 224, 46, 12.0f));
  ScreenArt::Box("RibbonDown", root, {34.0f, 196.0f}, ScreenArt::kGold, {0.0f, -7.0f});
  // A child of the box, not of the root, so it moves with the box; its width of 200 equals the
  // box's.
  ScreenArt::Box("RibbonAcross", box, {200.0f, 30.0f}, ScreenArt::kGold);
  // The sign mirrors the loop: x is -38 on the left and 38 on the right. At a width of 70 they
  // cover -73 to -3 and 3 to 73, leaving 6 between them.
  for (float side : {-1.0f, 1.0f}) {
    SceneObject* loop = ScreenArt::Box(side < 0 ? "BowLeft" : "BowRight", root, {70.0f, 52.0f}, ScreenArt::kGold,
                                       {side * 38.0f, 98.0f});
    loop->GetComponent<platform::Image>()->SetSprite(ShapeSprites::Disc("offer_bow_loop", 70));
  }
  return root;
}

template <class Modal>
platform::TemplateRegistry::Factory Builder(const char* name, GiftModal::GiftType type, const char* titleKey,
                                            const char* descriptionKey) {
  // The capture copies the pointers, not the texts, and the factory runs later. The names and keys
  // must therefore be string literals or live as long.
  return [=](SceneObject* parent) {
    SceneObject* frame = nullptr;
    SceneObject* content = OfferArt::GrowingModal(name, parent, kHeight, "", &frame);
    SceneObject* body = OfferArt::Body(content, kHeight);
    auto* modal = content->AddComponent<Modal>();
    modal->giftType = type;
    // The path must match the objects that GrowingModal creates; a renamed part there breaks this
    // lookup.
    modal->titleRibbon = content->Find("Frame/Panel/Ribbon/Title")->template GetComponent<platform::Text>();
    modal->titleRibbonTextKey = titleKey;
    modal->descriptionTextKey = descriptionKey;
    modal->descriptionText = OfferArt::TextAt("Description", body, {760.0f, 130.0f}, {0.0f, 255.0f}, "", 40);
    // The slot serves twice: Init hangs the present into it by name, and a claim takes its
    // position as the start of the currency's flight.
    modal->animationHolder = OfferArt::SlotAt(GiftModal::kAnimationSlot, body, {300.0f, 220.0f}, {0.0f, 85.0f});
    modal->quantityText = OfferArt::TextAt("Quantity", body, {600.0f, 100.0f}, {0.0f, -60.0f}, "", 60, true);
    // Init looks for this slot directly under "Body" and leaves out the balance holder when it is
    // not there, so keep its name and parent.
    SceneObject* balance = OfferArt::SlotAt(GiftModal::kBalanceSlot, body, {700.0f, 170.0f}, {0.0f, -210.0f});
    balance->AddComponent<platform::Image>()->SetColor(OfferArt::kPlate);
    balance->GetComponent<platform::Image>()->SetSprite(ShapeSprites::RoundedBox("offer_plate_700", 700, 170, 24.0f));
    platform::Button* claim = ScreenArt::MakeButton("ClaimButton", body, {440.0f, 130.0f}, ScreenArt::kGo, "Claim", {0.0f, -390.0f});
    CurrencyTexts::SetLocalizedText(claim->GetSceneObject()->Find("Label")->GetComponent<platform::Text>(), "SHOP_CLAIM", "Claim");
    // The handle makes a click after the modal's destruction do nothing.
    claim->OnClick().AddListener([handle = platform::Handle<GiftModal>(modal)] {
      if (GiftModal* gift = handle.Get()) gift->CollectFreeCurrency();
    });
    return content;
  };
}

// Only the initialiser's side effect matters; nothing reads the value.
[[maybe_unused]] const bool giftTemplatesRegistered = [] {
  GiftModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

// The feature and template names must equal those GiftModal::Init passes to AttachPrefab, or the
// present is not found.
void GiftModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, "default", kResourceSlug,
                     Builder<GiftModal>(kResourceSlug, GiftType::Update, "UPDATE_GIFT_TITLE", "UPDATE_GIFT_TEXT"));
  bundle.AddTemplate(kFeatureSlug, "default", "WelcomeGiftModal",
                     Builder<WelcomeGiftModal>("WelcomeGiftModal", GiftType::Welcome, "WELCOME_GIFT_TITLE", "WELCOME_GIFT_TEXT"));
  bundle.AddTemplate(kFeatureSlug, "default", kAnimationTemplate, BuildPresent);
}

}  // namespace Quenfold
