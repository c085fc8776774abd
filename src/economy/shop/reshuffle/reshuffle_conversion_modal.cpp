/*
 * Shows how many reshuffles the player holds and turns them into the same number of magic.
 * AtModalAttach finds the managers and fills the texts; the claim button and the close click both
 * lead to ConvertMagicToReshuffle, which publishes the debit on the event bus, credits magic from
 * its reply and schedules Finish. The converted and finished flags make conversion and closing
 * one-time steps. The second half builds the modal's objects in code, with texts that stay empty
 * until SetUI runs, and registers that builder as a template.
 */
#include "economy/shop/reshuffle/reshuffle_conversion_modal.h"

#include <exception>
#include <map>
#include <string>

#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/currency.h"
#include "economy/currency_texts.h"
#include "economy/magic/magic_manager.h"
#include "economy/magic/magic_qf_module.h"
#include "economy/reshuffle/reshuffle_manager.h"
#include "economy/reshuffle/reshuffle_qf_module.h"
#include "economy/shop_channel.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold {

namespace {

// The English texts of the keys this modal shows, while no language is loaded.
std::string EnglishText(const std::string& key) {
  static const std::map<std::string, std::string> sheet{
      {ReshuffleConversionModal::ribbonKey, "{currency} for you"},
      {ReshuffleConversionModal::infoKey, "Your unused {currency1} turn into {currency2}!"},
      {"MAGIC_TEXT", "magic"},
      {"RESHUFFLES_TEXT", "reshuffles"},
      {"RESHUFFLE_TEXT", "reshuffle"},
  };
  // A key outside the sheet comes back unchanged, so a gap shows as the raw key and not as an
  // empty text.
  const auto found = sheet.find(key);
  return found == sheet.end() ? key : found->second;
}

std::string English(const std::string& key) { return CurrencyTexts::Get(key, EnglishText(key)); }

// The braces belong to the marker, so replacing "currency" leaves {currency1} alone. Each search
// resumes behind the inserted value, so the loop ends even if that value contains the marker.
std::string Replace(std::string text, const std::string& name, const std::string& value) {
  const std::string marker = "{" + name + "}";
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size())) {
    text.replace(at, marker.size(), value);
  }
  return text;
}

// Changes a leading ASCII letter only: "magic for you" becomes "Magic for you", while text
// starting with a digit or a non-ASCII letter stays as it is.
std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

void Show(const platform::Handle<platform::Text>& text, const std::string& value) {
  if (platform::Text* shown = text.Get()) shown->SetText(value);
}

}  // namespace

// Pointers that are already set are kept, and a module lookup that throws is only logged; the null
// check below then decides. The view handle is stored first because Finish needs it when a manager
// is missing.
void ReshuffleConversionModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  try {
    if (reshuffleQFModule == nullptr) TryGetQFModule(reshuffleQFModule);
    if (magicQFModule == nullptr) TryGetQFModule(magicQFModule);
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
  if (reshuffleManager == nullptr && reshuffleQFModule != nullptr) reshuffleManager = reshuffleQFModule->reshuffleManager.get();
  if (magicManager == nullptr && magicQFModule != nullptr) magicManager = magicQFModule->GetMagicManager();
  if (reshuffleManager == nullptr || magicManager == nullptr) {
    Logger::Error(missingMessage);
    Finish();
    return;
  }
  // The callback holds a bare this, so it has to be removed before the object goes; Finish and
  // OnDestroy both do that.
  EventBus::Instance().AddListener<GameChannel::LanguageUpdated>(this, [this](auto&) { SetUI(); });
  SetUI();
}

// One reshuffle gives one magic, so both amounts come from the same number: 7 held shows "7" and
// "+7".
void ReshuffleConversionModal::SetUI() {
  if (reshuffleManager == nullptr) return;
  const int reshuffles = reshuffleManager->GetAvailableCurrency();
  const std::string magic = English(Currency::GetCurrencyLabel(CurrencyName::Magic, false));
  Show(ribbonText, Capitalised(Replace(English(ribbonKey), "currency", magic)));
  Show(infoText, Replace(Replace(English(infoKey), "currency1", English(Currency::GetCurrencyLabel(CurrencyName::Reshuffle, true))),
                         "currency2", magic));
  Show(reshuffleText, std::to_string(reshuffles));
  Show(magicText, "+" + std::to_string(reshuffles));
}

// The reshuffles go first, and only what the keeper took becomes magic: a refused debit (the
// time rule) must not mint any.
void ReshuffleConversionModal::ConvertMagicToReshuffle() {
  // The flag goes up before anything is published, so a claim followed by a close click cannot
  // debit twice.
  if (converted || reshuffleManager == nullptr) return;
  converted = true;
  if (Modals::ModalViewModel* view = myModalView.Get()) view->HideCloseButton();
  if (platform::Button* button = claimButton.Get()) button->SetInteractable(false);
  IEventBus& bus = EventBus::Instance();
  const int reshuffles = reshuffleManager->GetAvailableCurrency();
  if (reshuffles > 0) {
    // The callback captures the count and not the modal, so it does not depend on the modal still
    // being there. Its first argument is what was not taken: with 5 held, left 0 credits 5 magic,
    // left 2 credits 3 and left 5 credits none.
    bus.Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::Reshuffle>(
        -reshuffles, CurrencyUpdateSource::Conversion, [reshuffles](int left, std::int64_t) {
          const int taken = reshuffles - left;
          if (taken > 0) {
            EventBus::Instance().Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(taken, CurrencyUpdateSource::Conversion));
          }
        }));
  }
  // The event carries the info text's position, or the modal's own when that text is gone.
  platform::SceneObject* info = infoText.Get() != nullptr ? infoText->GetSceneObject() : GetSceneObject();
  bus.Publish(ShopChannel::CurrencyPackReceived<Currency::Magic>(info->GetTransform().Position(), false));
  DelayedCall(0.1f, [this] { Finish(); });
}

void ReshuffleConversionModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { ConvertMagicToReshuffle(); }

// The flag is set before the view is told, so a nested or later call stops at the check. If the
// view throws, the error is logged and closing is not tried again.
void ReshuffleConversionModal::Finish() {
  EventBus::Instance().RemoveAllListeners(this);
  if (finished) return;
  finished = true;
  try {
    if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

void ReshuffleConversionModal::OnDestroy() {
  EventBus::Instance().RemoveAllListeners(this);
  QFBehaviour::OnDestroy();
}

// --- Template ---

namespace {

using platform::SceneObject;

constexpr platform::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// Builds one amount card and returns the text of its number, which SetUI writes to later.
platform::Text* Amount(const std::string& name, SceneObject* parent, platform::Vector2 at, platform::Color coin,
                       const std::string& caption) {
  SceneObject* card = ScreenArt::Box(name, parent, {260.0f, 260.0f}, platform::Color::FromBytes(255, 250, 236), at);
  card->GetComponent<platform::Image>()->SetSprite(ShapeSprites::RoundedBox("reshuffle_card", 260, 260, 36.0f));
  SceneObject* icon = ScreenArt::Box("Icon", card, {96.0f, 96.0f}, coin, {0.0f, 55.0f});
  icon->GetComponent<platform::Image>()->SetSprite(ShapeSprites::Disc("reshuffle_coin", 96, 4.0f));
  SceneObject* number = ScreenArt::Box("Number", card, {240.0f, 80.0f}, kClear, {0.0f, -35.0f});
  platform::Text* text = ScreenArt::Label("Text", number, "", 64, ScreenArt::kInk, true);
  SceneObject* label = ScreenArt::Box("Caption", card, {240.0f, 40.0f}, kClear, {0.0f, -95.0f});
  ScreenArt::Label("Text", label, caption, 30, ScreenArt::kInk);
  return text;
}

SceneObject* BuildModal(SceneObject* parent) {
  using Self = ReshuffleConversionModal;
  SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  SceneObject* content = ScreenArt::FramedModal(Self::kResourceSlug, parent, 820.0f, "", &panel, &title);
  auto* modal = content->AddComponent<Self>();
  modal->ribbonText = title;
  SceneObject* info = ScreenArt::Box("Info", panel, {720.0f, 110.0f}, kClear, {0.0f, 175.0f});
  modal->infoText = ScreenArt::Label("Text", info, "", 40, ScreenArt::kInk);
  modal->reshuffleText = Amount("Reshuffles", panel, {-200.0f, -50.0f}, platform::Color::FromBytes(120, 92, 200), "reshuffles");
  SceneObject* arrow = ScreenArt::Box("Arrow", panel, {120.0f, 120.0f}, kClear, {0.0f, -50.0f});
  ScreenArt::Label("Text", arrow, ">", 90, ScreenArt::kFelt, true);
  modal->magicText = Amount("Magic", panel, {200.0f, -50.0f}, ScreenArt::kGold, "magic");
  platform::Button* claim = ScreenArt::MakeButton("Claim", panel, {440.0f, 120.0f}, ScreenArt::kGo, "Claim", {0.0f, -290.0f});
  // The handle turns a click after the component's destruction into no call at all.
  claim->OnClick().AddListener([self = platform::Handle<Self>(modal)] {
    if (Self* m = self.Get()) m->ConvertMagicToReshuffle();
  });
  modal->claimButton = claim;
  return content;
}

// Initialising this constant is what registers the template; its value is never read.
[[maybe_unused]] const bool reshuffleConversionModalRegistered = [] {
  ReshuffleConversionModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void ReshuffleConversionModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, "default", kResourceSlug, BuildModal);
}

}  // namespace Quenfold
