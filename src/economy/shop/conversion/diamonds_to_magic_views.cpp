/*
 * Drives the two views that turn diamonds into magic, one with a slider and one that converts the
 * largest amount at once. Both keep a terms object whose bus listeners call the view's update
 * method, which rereads the balances and sets numbers and interactivity. A press publishes where
 * the magic comes from, locks the controls and calls Convert; a refusal refreshes at once, while a
 * success leaves them locked until the terms are released. The slider counts in magic, so amounts
 * are turned into diamonds for display and for Convert.
 */
#include "economy/shop/conversion/diamonds_to_magic_views.h"

#include <algorithm>
#include <string>

#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "economy/converters/converter_modules.h"
#include "economy/shop_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold::Diamonds {

namespace {

void SetNumber(const platform::Handle<platform::Text>& text, int value) {
  if (platform::Text* shown = text.Get()) shown->SetText(std::to_string(value));
}

// Null is a valid result: the terms then use the converter's rate and their built-in minimum.
ConverterDiamondsToMagicQFModule* FindModule(const QFBehaviour& view) {
  ConverterDiamondsToMagicQFModule* module = nullptr;
  try {
    if (view.TryGetQFModule(module)) return module;
  } catch (const std::exception&) {
    // No module manager (a bare scene): the defaults stand.
  }
  return nullptr;
}

platform::Vector3 WorldOf(const platform::SceneObject* object) {
  return object != nullptr ? object->GetTransform().Position() : platform::Vector3{};
}

}  // namespace

// Returns the shift that brings the box inside the band, not its new position; x is its middle,
// measured from the canvas middle. The margin is shared by both sides: a canvas of 1000 with 10
// percent gives a limit of 1000 * (0.5 - 0.05) = 450. A box at 400 with half width 260 ends at
// 660, so the result is -210. If both edges stick out, the left one decides.
float PlaceInsideBand(float x, float halfWidth, float canvasWidth, float marginPercentage) {
  const float limit = canvasWidth * (0.5f - marginPercentage / 200.0f);
  if (x - halfWidth < -limit) return -limit - (x - halfWidth);
  if (x + halfWidth > limit) return limit - (x + halfWidth);
  return 0.0f;
}

// --- Slider ---

DiamondsToMagicConversionSliderVM::~DiamondsToMagicConversionSliderVM() = default;

void DiamondsToMagicConversionSliderVM::Start() {
  ConversionSliderVM::Start();
  Init();
  // Copied before the first refresh, which may disable the slider and replace the sprites on these
  // images.
  if (platform::Image* fill = fillBarImage.Get()) enabledBarSprite = fill->GetSprite();
  if (platform::Image* background = fillBarBackgroundImage.Get()) enabledBarBackgroundSprite = background->GetSprite();
  if (terms.module == nullptr) terms.module = FindModule(*this);
  terms.Listen(*eventBus, this, [this] { UpdateSliderValues(); });
  eventBus->AddListener<TournamentChannel::ShopHelpBubbleClicked>(this, [this](TournamentChannel::ShopHelpBubbleClicked& e) {
    if (e.open) {
      StopAnimations();
      return;
    }
    // When the help bubble closes, the animation resumes if it is still due and the button can be
    // pressed.
    const platform::Button* button = convertButton.Get();
    if (terms.AnimationShouldPlay() && button != nullptr && button->Interactable()) StartAnimations();
  });
  if (platform::Canvas* canvas = GetMyCanvas()) canvasContainer = canvas->GetRectTransform();
  // Puts the view into a defined state even if no manager has been announced yet: 0 diamonds,
  // slider off.
  UpdateSliderValues();
}

void DiamondsToMagicConversionSliderVM::UpdateSliderValues() {
  const int diamonds = terms.Diamonds();
  const int magic = terms.LargestMagic(diamonds);
  platform::SceneObject* description = conversionDescriptionContainer.Get();
  if (diamonds < terms.MinimumDiamonds()) {
    // Too few diamonds: a range of 0 to 1 with the value at 0 keeps the range from being empty and
    // the handle at the start.
    SetSliderSettings(0, 1);
    SetSliderValue(0);
    // During a purchase or conversion the numbers still change, but the controls stay as they are.
    if (!terms.purchaseRunning) {
      DisableSlider();
      StopAnimations();
    }
    if (description != nullptr) description->SetActive(false);
  } else {
    if (!terms.purchaseRunning) {
      if (terms.AnimationShouldPlay()) StartAnimations();
      EnableSlider();
    }
    if (description != nullptr) description->SetActive(true);
    // The range goes first, so the new value already lies inside it.
    SetSliderSettings(0, magic);
    SetSliderValue(magic);
  }
  const int shown = sliderValue();
  // Called directly, so the texts are right even if the slider reports no change. It also turns
  // the button off again when EnableSlider has enabled it but the largest amount is 0.
  UpdateConvertDetails(terms.MagicToDiamonds(shown), shown);
  sliderMoved = true;
}

void DiamondsToMagicConversionSliderVM::OnSliderValueChanged(int value) {
  UpdateConvertDetails(terms.MagicToDiamonds(value), value);
  sliderMoved = true;
}

void DiamondsToMagicConversionSliderVM::UpdateConvertDetails(int diamonds, int magic) {
  SetNumber(diamondsQuantityText, diamonds);
  SetNumber(magicQuantityText, magic);
  if (terms.purchaseRunning) return;
  if (platform::Button* button = convertButton.Get()) button->SetInteractable(magic > 0);
  if (magic > 0) {
    if (terms.AnimationShouldPlay()) StartAnimations();
  } else {
    StopAnimations();
  }
}

// Slider changes just set a flag, so several in one frame lead to one placement, done late in the
// frame.
void DiamondsToMagicConversionSliderVM::LateUpdate() {
  if (!sliderMoved) return;
  sliderMoved = false;
  CheckMovableContainer();
}

void DiamondsToMagicConversionSliderVM::CheckMovableContainer() {
  platform::RectTransform* movable = conversionDescriptionMovableContainer.Get();
  platform::RectTransform* canvas = canvasContainer.Get();
  if (movable == nullptr || canvas == nullptr) return;
  platform::Vector2 at = movable->AnchoredPosition();
  // Back to the unshifted place before measuring; otherwise the last shift would be part of the
  // measurement and the box would jump between two places.
  movable->SetAnchoredPosition({0.0f, at.y});
  const platform::Rect own = movable->RectInCanvas();
  const platform::Rect whole = canvas->GetRect();
  // Distance between the two middles. With a canvas from -500 to 500 and a box starting at 240
  // that is 520 wide, x is 240 + 260 - 0 = 500.
  const float x = own.x + own.width / 2.0f - (whole.x + whole.width / 2.0f);
  const float moved = PlaceInsideBand(x, movable->Size().x / 2.0f, whole.width, movableContainerMarginPercentage);
  movable->SetAnchoredPosition({moved, at.y});
}

void DiamondsToMagicConversionSliderVM::OnConvertButtonPressed() {
  // The magic starts from the description, or from the view itself when there is none.
  platform::SceneObject* from = conversionDescriptionMovableContainer.Get() != nullptr
                                    ? conversionDescriptionMovableContainer->GetSceneObject()
                                    : GetSceneObject();
  eventBus->Publish(ShopChannel::CurrencyPackReceived<Currency::Magic>(WorldOf(from), false, true));
  // Locked before Convert, so that the refresh after a refusal has the last word and can enable
  // the slider again.
  DisableSlider();
  StopAnimations();
  if (!terms.Convert(terms.MagicToDiamonds(sliderValue()))) UpdateSliderValues();
}

// --- Button ---

DiamondsToMagicConversionButtonVM::~DiamondsToMagicConversionButtonVM() = default;

void DiamondsToMagicConversionButtonVM::Start() {
  QFBehaviour::Start();
  if (platform::Button* button = convertButton.Get()) {
    platform::Handle<DiamondsToMagicConversionButtonVM> self(this);
    // Clicks pass through a throttle here too, but the press is handled directly, without the
    // slider view's one-frame wait.
    convertButtonClick = std::make_unique<ThrottleCallback>(
        [self] {
          if (DiamondsToMagicConversionButtonVM* view = self.Get()) view->OnConvertButtonPressed();
        },
        "ConvertDiamondsToMagicButtonClick");
    button->OnClick().AddListener([self] {
      DiamondsToMagicConversionButtonVM* view = self.Get();
      if (view != nullptr && view->convertButtonClick) view->convertButtonClick->Trigger();
    });
  }
  if (terms.module == nullptr) terms.module = FindModule(*this);
  terms.Listen(*eventBus, this, [this] { UpdateButtonValues(); });
  UpdateButtonValues();
}

void DiamondsToMagicConversionButtonVM::UpdateButtonValues() {
  const int diamonds = terms.Diamonds();
  const int magic = terms.LargestMagic(diamonds);
  const bool enough = diamonds >= terms.MinimumDiamonds();
  platform::Button* button = convertButton.Get();
  // With enough diamonds it shows what the largest amount costs, otherwise the balance. At a rate
  // of 0.1, a balance of 25 and a largest amount of 2, it shows 20.
  SetNumber(diamondsValue, enough ? terms.MagicToDiamonds(magic) : diamonds);
  SetNumber(magicValue, magic);
  if (button != nullptr && !terms.purchaseRunning) button->SetInteractable(enough && magic > 0);
}

void DiamondsToMagicConversionButtonVM::OnConvertButtonPressed() {
  // Worked out again from the current balance and not read back from the shown texts.
  const int magic = terms.LargestMagic(terms.Diamonds());
  eventBus->Publish(ShopChannel::CurrencyPackReceived<Currency::Magic>(WorldOf(animationTrasform.Get()), false, true));
  // Disabled before Convert, because UpdateButtonValues may enable it again after a refusal.
  if (platform::Button* button = convertButton.Get()) button->SetInteractable(false);
  if (!terms.Convert(terms.MagicToDiamonds(magic))) UpdateButtonValues();
}

// The bus listeners capture this view and its terms by pointer, so they are removed while both
// still exist.
void DiamondsToMagicConversionButtonVM::OnDestroy() {
  EventBus::Instance().RemoveAllListeners(this);
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold::Diamonds
