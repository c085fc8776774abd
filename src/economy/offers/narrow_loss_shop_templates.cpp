/*
 * Builds the scene tree of the "So close!" offer: a text bubble, a plate that pairs magic with a
 * clock, a caption and one buy button. The builder stores the bubble, magic, time and price texts
 * on the modal component and leaves the first three empty, since their words are not known at
 * build time. A static initializer registers the builder as the feature's default template in the
 * in-build bundle.
 */
#include <string>

#include "economy/offers/narrow_loss_shop_modal.h"
#include "economy/offers/offer_art.h"
#include "navigation/core/feature_inventory.h"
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
using NarrowLossSelf = NarrowLossShopModal;

constexpr float kNarrowLossHeight = 900.0f;

// A clock face: what the extra minutes look like.
SceneObject* Clock(SceneObject* parent, platform::Vector2 at) {
  // The 112 face inside the 140 rim leaves a ring 14 wide on each side.
  SceneObject* rim = ScreenArt::Box("Clock", parent, {140.0f, 140.0f}, ScreenArt::kFelt, at);
  rim->GetComponent<platform::Image>()->SetSprite(ShapeSprites::Disc("offer_clock_140", 140));
  SceneObject* face = ScreenArt::Box("Face", rim, {112.0f, 112.0f}, ScreenArt::kCream);
  face->GetComponent<platform::Image>()->SetSprite(ShapeSprites::Disc("offer_clock_112", 112));
  // Each hand is shifted by a little less than half its length, so it overlaps the centre by 2:
  // the hour hand covers -2 to 34 and the minute hand -2 to 38.
  ScreenArt::Box("Hour", face, {10.0f, 36.0f}, ScreenArt::kInk, {0.0f, 16.0f});
  ScreenArt::Box("Minute", face, {40.0f, 8.0f}, ScreenArt::kInk, {18.0f, 0.0f});
  return rim;
}

SceneObject* BuildNarrowLossShop(SceneObject* parent) {
  SceneObject* frame = nullptr;
  SceneObject* content = OfferArt::GrowingModal(NarrowLossSelf::kResourceSlug, parent, kNarrowLossHeight, "So close!", &frame);
  SceneObject* body = OfferArt::Body(content, kNarrowLossHeight);
  auto* modal = content->AddComponent<NarrowLossSelf>();

  SceneObject* bubble = ScreenArt::Box("Bubble", body, {760.0f, 140.0f}, platform::Color::White(), {0.0f, 200.0f});
  bubble->GetComponent<platform::Image>()->SetSprite(ShapeSprites::RoundedBox("offer_bubble", 760, 140, 40.0f));
  modal->bubbleText = OfferArt::TextAt("BubbleText", bubble, {700.0f, 130.0f}, {0.0f, 0.0f}, "", 40, true);

  SceneObject* plate = ScreenArt::Box("Offer", body, {760.0f, 260.0f}, OfferArt::kPlate, {0.0f, -20.0f});
  plate->GetComponent<platform::Image>()->SetSprite(ShapeSprites::RoundedBox("offer_plate_760", 760, 260, 28.0f));
  OfferArt::MagicPile("MagicPicture", plate, 80.0f);
  // The pile is found by name and moved into the left half, level with the clock that mirrors it
  // at x 190.
  platform::RectTransform::Of(plate->Find("MagicPicture"))->SetAnchoredPosition({-190.0f, 30.0f});
  modal->magicText = OfferArt::TextAt("MagicText", plate, {320.0f, 60.0f}, {-190.0f, -80.0f}, "", 42, true);
  OfferArt::TextAt("Plus", plate, {60.0f, 80.0f}, {0.0f, 10.0f}, "+", 72, true);
  Clock(plate, {190.0f, 30.0f});
  modal->timeText = OfferArt::TextAt("TimeText", plate, {320.0f, 60.0f}, {190.0f, -80.0f}, "", 42, true);

  OfferArt::TextAt("Caption", body, {760.0f, 60.0f}, {0.0f, -200.0f}, "Keep playing with more time!", 36);
  platform::Button* buy = ScreenArt::MakeButton("BuyButton", body, {460.0f, 140.0f}, ScreenArt::kGo, "", {0.0f, -320.0f});
  SceneObject* buyObject = buy->GetSceneObject();
  // The rename has to come before the lookups below, which search for "Text" and not for the
  // "Label" that the button was made with.
  buyObject->Find("Label")->SetName("Text");
  modal->priceText = buyObject->Find("Text")->GetComponent<platform::Text>();
  ScreenArt::Label("Loading", buyObject, "Loading...", 44, platform::Color::White(), true);
  // The button starts in its loading state: the price is hidden behind "Loading..." and presses
  // are refused.
  buyObject->Find("Text")->SetActive(false);
  buy->SetInteractable(false);
  modal->buyButton = buyObject;
  return content;
}

[[maybe_unused]] const bool narrowLossShopTemplatesRegistered = [] {
  NarrowLossShopModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void NarrowLossShopModal::Register(RuntimeFeatureBundle& bundle) { bundle.AddTemplate(kFeatureSlug, "default", kResourceSlug, BuildNarrowLossShop); }

}  // namespace Quenfold
