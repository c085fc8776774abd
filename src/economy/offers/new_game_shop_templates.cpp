/*
 * Builds the scene tree for the new game offer and hands its parts to the modal component. The
 * buttons for using magic, buying it and playing on share one place, and the modal decides which
 * of them is visible. Fixed texts are localized here, while the price and the amount stay empty
 * until the modal knows its package. A static initializer registers the template and the magic
 * picture in the in-build bundle.
 */
#include <string>
#include <vector>

#include "economy/offers/new_game_shop_modal.h"
#include "economy/offers/offer_art.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/localization/localized_string.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

namespace {

using platform::SceneObject;
using Self = NewGameShopModal;

constexpr float kSmall = 980.0f;
// The 150 added to the small height equals the distance from the button row at y -400 to the gift
// button at y -550.
constexpr float kLarge = 1130.0f;
constexpr float kButtonsY = -400.0f;

constexpr LocalizationKey kTitleKey = "NEW_GAME_MENU_TITLE";
constexpr LocalizationKey kGiveUpTextKey = "NEW_GAME_GIVE_UP_TEXT";
constexpr LocalizationKey kMagicTextKey = "NEW_GAME_MAGIC_TEXT";
constexpr LocalizationKey kIfYouGiveUpKey = "NEW_GAME_IF_YOU_GIVE_UP";
constexpr LocalizationKey kUseMagicKey = "NEW_GAME_USE_MAGIC";
constexpr LocalizationKey kKeepPlayingKey = "NEW_GAME_MENU_CONTINUE";
constexpr LocalizationKey kFreeGiftKey = "NEW_GAME_FREE_GIFT";
constexpr LocalizationKey kGiveUpKey = "NEW_GAME_GIVE_UP";

platform::Text* Localized(platform::Text* text, LocalizationKey key) {
  UITextExtension::SetLocalizedText(text, LocalizedString::Get(key));
  return text;
}

// The label keeps its designed font size as the upper limit and may shrink to 24. The limits are
// read and set before best fit is switched on.
platform::Button* Localized(platform::Button* button, LocalizationKey key) {
  platform::Text* label = button->GetSceneObject()->Find("Label")->GetComponent<platform::Text>();
  // Longer words in other languages shrink to the button.
  label->SetBestFitSizes(24, label->FontSize());
  label->SetBestFit(true);
  Localized(label, key);
  return button;
}

// Gives a button a parent that can be hidden as a whole. The button keeps its default place
// inside, so the container alone sets the position.
SceneObject* Container(const std::string& name, SceneObject* body, platform::Vector2 at) {
  SceneObject* container = platform::CreateUiObject(name, body);
  platform::RectTransform::Of(container)->SetAnchoredPosition(at);
  return container;
}

SceneObject* Build(SceneObject* parent) {
  SceneObject* frame = nullptr;
  SceneObject* content = OfferArt::GrowingModal(Self::kResourceSlug, parent, kSmall, "", &frame);
  // The modal is created with an empty title and gets the localized one here; a frame without a
  // ribbon is simply left untitled.
  if (SceneObject* title = content->Find("Frame/Panel/Ribbon/Title")) Localized(title->GetComponent<platform::Text>(), kTitleKey);
  SceneObject* body = OfferArt::Body(content, kSmall);
  // hasBalance is not set here, so this template runs without the balance slot and its animation
  // listeners.
  auto* modal = content->AddComponent<Self>();
  // The frame is what the modal resizes when it switches between the gift layout and the others.
  modal->background = frame;
  modal->backgroundSizeSmall = static_cast<int>(kSmall);
  modal->backgroundSizeLarge = static_cast<int>(kLarge);

  modal->mainTextGiveUp = Localized(OfferArt::TextAt("MainTextGiveUp", body, {760.0f, 150.0f}, {0.0f, 200.0f}, "", 40), kGiveUpTextKey);
  // Both positions are the same in this design, so the text stays put when the layout changes.
  modal->mainTextGiveUpRegularPosition = {0.0f, 200.0f};
  modal->mainTextGiveUpWelcomeGiftPosition = {0.0f, 200.0f};
  modal->mainTextMagic = Localized(OfferArt::TextAt("MainTextMagic", body, {760.0f, 120.0f}, {0.0f, 265.0f}, "", 40), kMagicTextKey);
  modal->mainTextMagicPositionBuy = {0.0f, 265.0f, 0.0f};
  modal->mainTextMagicPositionUse = {0.0f, 265.0f, 0.0f};
  // Left empty here; the modal attaches the animated picture when it first shows magic.
  OfferArt::SlotAt(Self::kPictureSlot, body, {300.0f, 170.0f}, {0.0f, 135.0f});
  modal->magicTextAmount = OfferArt::TextAt("MagicTextAmount", body, {500.0f, 70.0f}, {0.0f, 15.0f}, "", 48, true);

  Localized(OfferArt::TextAt("GiveUpCaption", body, {640.0f, 50.0f}, {0.0f, -65.0f}, "", 32), kIfYouGiveUpKey);
  SceneObject* info = OfferArt::SlotAt(Self::kGiveUpInfoSlot, body, {640.0f, 220.0f}, {0.0f, -205.0f});
  info->AddComponent<platform::Image>()->SetColor(OfferArt::kPlate);

  // Three containers share the spot at x -200, and no layout shows two of them at once. Each
  // button is 360 wide and covers -380 to -20, which leaves a gap of 40 to the quit button at 20
  // to 380.
  SceneObject* useMagic = Container("UseMagicButtonContainer", body, {-200.0f, kButtonsY});
  Localized(ScreenArt::MakeButton("UseMagicButton", useMagic, {360.0f, 130.0f}, ScreenArt::kGo, ""), kUseMagicKey);
  SceneObject* buy = Container("BuyMagicButtonContainer", body, {-200.0f, kButtonsY});
  platform::Button* buyButton = ScreenArt::MakeButton("BuyMagicButton", buy, {360.0f, 130.0f}, ScreenArt::kGo, "");
  // This label is not localized because the package's display price is written into it.
  modal->magicButtonText = buyButton->GetSceneObject()->Find("Label")->GetComponent<platform::Text>();
  SceneObject* keepPlaying = Container("ContinueButtonContainer", body, {-200.0f, kButtonsY});
  Localized(ScreenArt::MakeButton("ContinueButton", keepPlaying, {360.0f, 130.0f}, ScreenArt::kGo, ""), kKeepPlayingKey);
  SceneObject* gift = Container("WelcomeGiftButtonContainer", body, {0.0f, -550.0f});
  Localized(ScreenArt::MakeButton("WelcomeGiftButton", gift, {600.0f, 120.0f}, OfferArt::kGiftPink, ""), kFreeGiftKey);
  modal->quitButton = Localized(
      ScreenArt::MakeButton("QuitButton", body, {360.0f, 130.0f}, ScreenArt::kStop, "", {200.0f, kButtonsY}), kGiveUpKey);
  modal->useMagicButtonContainer = useMagic;
  modal->buyMagicButtonContainer = buy;
  modal->continueButtonContainer = keepPlaying;
  modal->welcomeGiftButtonContainer = gift;
  return content;
}

// Runs while static objects are being initialized, so the template is in the bundle before the
// program's normal flow begins.
[[maybe_unused]] const bool newGameShopTemplatesRegistered = [] {
  NewGameShopModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void NewGameShopModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, "default", kResourceSlug, Build);
  // The name equals the default of animatedObjectPrefabName, and the slot is the one created in
  // Build; changing one side alone would leave the modal without its picture.
  OfferArt::RegisterMagicPicture(bundle, "NewGameShopMagicPicture", kPictureSlot);
}

}  // namespace Quenfold
