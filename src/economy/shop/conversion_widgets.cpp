/*
 * Shows the diamonds and magic balances and lets the player turn diamonds into magic with minus,
 * plus and convert buttons. Both views ask for balances over the event bus and redraw in their
 * Refresh whenever a quantity event arrives. A successful conversion is published as a magic
 * receipt; the balance view redraws on it and after a delay announces that the magic display has
 * finished, which is an event ConvertDuringRoundModal closes on. The two views hold no pointers to
 * each other, so that chain of events is what links them.
 */
#include "economy/shop/conversion_widgets.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "economy/converters/converter_modules.h"
#include "economy/converters/currency_converter.h"
#include "economy/currencies_channel.h"
#include "economy/shop_channel.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Quenfold {

namespace {

// Asks by event and takes the answer through a callback that writes to a local variable. The
// handler therefore has to call back before Publish returns; if nothing answers, the balance reads
// as 0.
template <class C>
int BalanceOf() {
  int balance = 0;
  EventBus::Instance().Publish(CurrenciesChannel::GetAvailableCurrency<C>([&balance](int q, std::int64_t) { balance = q; }));
  return balance;
}

}  // namespace

void ConversionBalanceView::Start() {
  QFBehaviour::Start();
  eventBus->AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Diamonds>>(this, [this](auto&) { Refresh(); });
  eventBus->AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>>(this, [this](auto&) { Refresh(); });
  eventBus->AddListener<ShopChannel::CurrencyPackReceived<Currency::Magic>>(this, [this](auto&) {
    Refresh();
    // The delayed call captures nothing of the view and publishes through the global bus, so it
    // does not depend on the view's fields once scheduled.
    DelayedCall(receiptSeconds, [] { EventBus::Instance().Publish(ShopChannel::CurrencyAnimationFinished<Currency::Magic>()); });
  });
  Refresh();
}

void ConversionBalanceView::Refresh() {
  if (platform::Text* text = diamondsText.Get()) text->SetText(std::to_string(BalanceOf<Currency::Diamonds>()));
  if (platform::Text* text = magicText.Get()) text->SetText(std::to_string(BalanceOf<Currency::Magic>()));
}

void ConversionSliderView::Start() {
  QFBehaviour::Start();
  // Until a converter has been announced the pointer is null and Refresh makes no offer. Listening
  // starts before the Refresh that ends Start, so a converter received by then counts in the first
  // drawing.
  eventBus->AddListener<ConverterDiamondsToMagic::Announcement>(this, [this](auto& e) { converter = e.Instance(); });
  try {
    ConverterDiamondsToMagicQFModule* module = nullptr;
    // Without the module, or when reading it throws, the field's default of 10 diamonds stays in
    // force.
    if (TryGetQFModule(module) && module != nullptr) minimumBalance = module->conversion_min_value.AsInt();
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
  eventBus->AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Diamonds>>(this, [this](auto&) { Refresh(); });
  const auto bind = [this](platform::Button* button, void (ConversionSliderView::*action)()) {
    if (button == nullptr) return;
    // The listener keeps a handle, not a raw pointer, and a click does nothing once the handle no
    // longer resolves.
    button->OnClick().AddListener([self = platform::Handle<ConversionSliderView>(this), action] {
      if (ConversionSliderView* view = self.Get()) (view->*action)();
    });
  };
  bind(lessButton.Get(), &ConversionSliderView::Less);
  bind(moreButton.Get(), &ConversionSliderView::More);
  bind(convertButton.Get(), &ConversionSliderView::ConvertChosen);
  // Zero means no choice yet, which makes Refresh open at the largest convertible amount.
  chosen = 0;
  Refresh();
}

// The fewest diamonds that make a whole magic.
int ConversionSliderView::Step() const {
  // The fallback of 1 for a missing converter or a rate of zero or less keeps the division below,
  // and the modulo in Largest, away from zero.
  if (converter == nullptr) return 1;
  const float rate = converter->GetConversionRate();
  if (rate <= 0.0f) return 1;
  // At a rate of 0.1 magic per diamond, 1 / 0.1 gives steps of 10 diamonds; from a rate of 1
  // upwards every single diamond is a step.
  return rate >= 1.0f ? 1 : std::max(1, static_cast<int>(ConversionMath::RoundHalfToEven(1.0f / rate)));
}

// Drops the remainder that makes no full step: 47 diamonds with a step of 10 give 40, and 7
// diamonds give 0.
int ConversionSliderView::Largest() const { return balance - balance % Step(); }

// Stops at one step: with a step of 10, a choice of 40 becomes 30, while 10 stays 10.
void ConversionSliderView::Less() {
  chosen = std::max(Step(), chosen - Step());
  Refresh();
}

void ConversionSliderView::More() {
  chosen = std::min(Largest(), chosen + Step());
  Refresh();
}

void ConversionSliderView::ConvertChosen() {
  // Repeats the minimum check of Refresh, because this method is public and can be called without
  // the button.
  if (converter == nullptr || balance < minimumBalance || !converter->CanConvert(chosen)) return;
  if (converter->Convert(chosen)) {
    platform::SceneObject* self = GetSceneObject();
    const platform::Vector3 from = self->GetTransform().Position();
    eventBus->Publish(ShopChannel::CurrencyPackReceived<Currency::Magic>(from, false, true));
  }
}

void ConversionSliderView::Refresh() {
  // The balance must be read first, since Largest works on the field. For example, 47 diamonds, a
  // step of 10 and a minimum of 10 open at 40; converting those leaves 7, so the offer is
  // withdrawn and the choice returns to 0.
  balance = BalanceOf<Currency::Diamonds>();
  const bool offered = converter != nullptr && balance >= minimumBalance && Largest() > 0;
  // Start at everything the balance converts; keep the choice inside the balance.
  chosen = offered ? (chosen <= 0 ? Largest() : std::clamp(chosen, Step(), Largest())) : 0;
  int magic = 0;
  // A product without a value counts as 0 magic, which also disables the convert button below.
  if (converter != nullptr) magic = ConversionMath::IntegralProduct(converter->GetConversionRate(), chosen).value_or(0);
  if (platform::Text* text = offerText.Get()) {
    text->SetText(offered ? std::to_string(chosen) + " diamonds\ninto " + std::to_string(magic) + " magic"
                          : "Needs " + std::to_string(minimumBalance) + "\ndiamonds");
  }
  if (platform::Button* button = lessButton.Get()) button->SetInteractable(offered && chosen > Step());
  if (platform::Button* button = moreButton.Get()) button->SetInteractable(offered && chosen < Largest());
  if (platform::Button* button = convertButton.Get()) button->SetInteractable(offered && magic > 0);
}

// --- Templates ---

namespace {

using platform::SceneObject;

// Puts an empty label in a transparent holder; the offset moves the holder, and the caller fills
// the returned text.
platform::Text* Caption(SceneObject* parent, const std::string& name, platform::Vector2 offset, int size) {
  SceneObject* holder = ScreenArt::Box(name, parent, {360.0f, 80.0f}, platform::Color{0.0f, 0.0f, 0.0f, 0.0f}, offset);
  return ScreenArt::Label("Text", holder, "", size, ScreenArt::kInk, true);
}

SceneObject* BuildBalance(SceneObject* parent) {
  SceneObject* root = platform::Stretched(ConversionBalanceView::kResourceSlug, parent);
  root->AddComponent<Insertable>(std::vector<std::string>{"slot_balance"});
  auto* view = root->AddComponent<ConversionBalanceView>();
  Caption(root, "DiamondsLabel", {-190.0f, 45.0f}, 36)->SetText("Diamonds");
  Caption(root, "MagicLabel", {190.0f, 45.0f}, 36)->SetText("Magic");
  view->diamondsText = Caption(root, "Diamonds", {-190.0f, -35.0f}, 64);
  view->magicText = Caption(root, "Magic", {190.0f, -35.0f}, 64);
  return root;
}

SceneObject* BuildSlider(SceneObject* parent) {
  SceneObject* root = platform::Stretched(ConversionSliderView::kResourceSlug, parent);
  root->AddComponent<Insertable>(std::vector<std::string>{"slot_convert_slider"});
  auto* view = root->AddComponent<ConversionSliderView>();
  SceneObject* offer = ScreenArt::Box("Offer", root, {420.0f, 150.0f}, platform::Color{0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 90.0f});
  view->offerText = ScreenArt::Label("Text", offer, "", 44, ScreenArt::kInk, true);
  view->lessButton = ScreenArt::MakeButton("Less", root, {130.0f, 130.0f}, ScreenArt::kFelt, "-", {-290.0f, 90.0f});
  view->moreButton = ScreenArt::MakeButton("More", root, {130.0f, 130.0f}, ScreenArt::kFelt, "+", {290.0f, 90.0f});
  view->convertButton = ScreenArt::MakeButton("Convert", root, {420.0f, 130.0f}, ScreenArt::kGo, "Convert", {0.0f, -110.0f});
  return root;
}

}  // namespace

void ConversionBalanceView::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, "default", kResourceSlug, BuildBalance);
}

// These slugs are the same as those of DiamondsToMagicConversionSliderVM, so both classes register
// under one template name.
void ConversionSliderView::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, "default", kResourceSlug, BuildSlider);
}

}  // namespace Quenfold
