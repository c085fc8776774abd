/*
 * Runs the conversion offer shown during a round, from attaching the modal to announcing its end.
 * Attaching stores the modal view and sets the title, showing starts the tracking of info bubbles,
 * and the end of the opening animation adds the closing events and starts ShowRoutine, which fills
 * the balance and slider slots. The close button, finished currency animations and the round's
 * stop all lead to Finish, which completes at most once. The template built at the end supplies
 * the title path, slot names and blocker that these methods rely on.
 */
#include "economy/shop/convert_during_round_modal.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "economy/currency_texts.h"
#include "economy/shop/conversion/diamonds_to_magic_views.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "economy/shop_type.h"
#include "economy/views/balance_holder.h"
#include "economy/shop/balance_templates.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/slot_channel.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"

namespace Quenfold {

// The view is kept as a handle and checked at each later use, since the modal's view can be gone
// by then.
void ConvertDuringRoundModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
  if (platform::SceneObject* title = GetSceneObject()->Find(kTitlePath)) {
    CurrencyTexts::SetLocalizedText(title->GetComponent<platform::Text>(), titlei18nKey, titleText);
  }
}

void ConvertDuringRoundModal::AtModalShow(Events::ModalChannel::AtModalShow&) {
  IEventBus& bus = EventBus::Instance();
  // This event can only raise the flag; it is lowered by a BalanceInfoBubbleOpened that carries
  // false.
  bus.AddListener<ShopChannel::CurrencyInfoBubbleOpened>(this, [this](auto&) { infoBubbleIsOpened = true; });
  bus.AddListener<ShopChannel::BalanceInfoBubbleOpened>(this, [this](ShopChannel::BalanceInfoBubbleOpened& e) {
    infoBubbleIsOpened = e.bubbleOpened;
    // The blocker follows the balance bubble's state, so it catches taps over the balances only
    // while that bubble is open.
    if (platform::SceneObject* blocker = balanceBlocker.Get()) blocker->SetActive(e.bubbleOpened);
  });
  platform::SceneObject* parent = GetSceneObject()->Parent();
  bus.Publish(ShopChannel::ConvertDuringRoundOpened(shopModel, parent ? &parent->GetTransform() : nullptr));
}

// The closing events are listened for only from here on, so a currency animation or a round stop
// reported during the opening animation does not reach Finish.
void ConvertDuringRoundModal::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Magic>>(this, [this](auto&) { Finish(false); });
  bus.AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Diamonds>>(this, [this](auto&) { Finish(false); });
  // A round that stops leaves nothing to buy magic for: the bubble goes with the modal.
  bus.AddListener<GameChannel::StopGame>(this, [this](auto&) { Finish(true); });
  StartRoutine(ShowRoutine());
}

platform::Routine ConvertDuringRoundModal::ShowRoutine() {
  // Without a user manager the player is treated as a non-payer.
  const PayingStatus status = UserManager::HasInstance() ? UserManager::Instance().UserPayingStatus() : PayingStatus::nonPayer;
  shopModel = std::make_shared<QFIAP::ShopModel>(QFIAP::ShopType::convertDuringRound(), OfferType::none, status, std::nullopt, true);
  // The slots are filled one frame after the opening animation has ended, when the model already
  // exists.
  co_await platform::NextFrame();
  platform::SceneObject* self = GetSceneObject();
  try {
    // The feature, template and slot names have to match what Register and BuildModal set up. The
    // callback adapts the shared balance template to this modal by hiding its conversion text
    // before its holders are filled in.
    eventBus->Publish(SlotChannel::AttachPrefab(
        kBalanceFeature, kBalanceTemplate, kBalanceSlot,
        [](platform::SceneObject* balance) {
          if (platform::SceneObject* text = balance->Find(kConversionTextChild)) text->SetActive(false);
          if (auto* holder = balance->GetComponent<BalanceHolder>()) holder->AddComponentsInHolders(balance);
        },
        self));
    // Shares the try block with the balance: if attaching that one throws, the slider is skipped,
    // the error is logged and the close button is still shown, so the player can leave.
    eventBus->Publish(SlotChannel::AttachPrefab(kSliderFeature, kSliderTemplate, kSliderSlot, nullptr, self));
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
  if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
}

void ConvertDuringRoundModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { Finish(false); }

void ConvertDuringRoundModal::AtModalHide(Events::ModalChannel::AtModalHide&) {
  if (Modals::ModalViewModel* view = myModalView.Get()) view->HideCloseButton();
}

void ConvertDuringRoundModal::AtModalExit(Events::ModalChannel::AtModalExit&) {
  if (Modals::ModalViewModel* view = myModalView.Get()) view->HideCloseButton();
}

// Only sends the request. The flag and the blocker change when BalanceInfoBubbleOpened reports the
// new state.
void ConvertDuringRoundModal::OnBlockerClick() { EventBus::Instance().Publish(ShopChannel::ShopBlockerPressed()); }

// Once only: the close button, a conversion and the round's stop may all arrive.
void ConvertDuringRoundModal::Finish(bool ignoreInfoBubble) {
  if (finished) return;
  // With a bubble open, a close asks for the bubble to go and returns while finished is still
  // false, so a later call can end the modal. The round's stop passes true and skips this step.
  if (infoBubbleIsOpened && !ignoreInfoBubble) {
    EventBus::Instance().Publish(ShopChannel::ShopBlockerPressed());
    return;
  }
  // Set before anything is called, so that an event raised by the calls below and leading back
  // here returns at once.
  finished = true;
  EventBus::Instance().RemoveAllListeners(this);
  try {
    if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
  // Has its own try block, so that a failure while closing the view does not keep the end of the
  // offer from being announced.
  try {
    EventBus::Instance().Publish(ShopChannel::ConvertDuringRoundFinished(shopModel, false));
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

// --- Template ---

namespace {

using platform::SceneObject;

constexpr float kPanelHeight = 980.0f;

// Returns the content object, which carries the modal component; the slots and the blocker sit on
// the panel inside it.
SceneObject* BuildModal(SceneObject* parent) {
  using Self = ConvertDuringRoundModal;
  SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  SceneObject* content = ScreenArt::FramedModal(Self::kResourceSlug, parent, kPanelHeight, "", &panel, &title);
  // The title where the modal looks for it.
  SceneObject* ribbon = title->GetSceneObject()->Parent();
  // The two names form kTitlePath, and the ribbon becomes a direct child of the content because
  // AtModalAttach searches from the modal's own object. Renaming or moving either one leaves the
  // title unset.
  ribbon->SetName("TitleRibbon");
  title->GetSceneObject()->SetName("RibbonText");
  ribbon->SetParent(content, true);

  SceneObject* slider = ScreenArt::Box(Self::kSliderSlot, panel, {780.0f, 420.0f}, ScreenArt::kCream, {0.0f, -190.0f});
  slider->AddComponent<Slot>(std::vector<std::string>{Self::kSliderSlot});
  // After the slider, so that the balances' info bubbles are drawn over it.
  SceneObject* balance = ScreenArt::Box(Self::kBalanceSlot, panel, {780.0f, 220.0f}, ScreenArt::kCream, {0.0f, 180.0f});
  balance->AddComponent<Slot>(std::vector<std::string>{Self::kBalanceSlot});

  // Added before the blocker, whose click handler needs a handle to the modal.
  auto* modal = content->AddComponent<Self>();
  // Over the balances while their info bubble is open; a tap closes the bubble.
  platform::Button* blocker = ScreenArt::MakeButton("BalanceBlocker", panel, {780.0f, 220.0f},
                                                    platform::Color{0.0f, 0.0f, 0.0f, 0.0f}, "", {0.0f, 180.0f});
  blocker->OnClick().AddListener([self = platform::Handle<Self>(modal)] {
    if (Self* m = self.Get()) m->OnBlockerClick();
  });
  // Starts hidden to agree with infoBubbleIsOpened being false; otherwise it would cover the
  // balances from the start.
  blocker->GetSceneObject()->SetActive(false);
  modal->balanceBlocker = blocker->GetSceneObject();
  return content;
}

// The value is never read; initialising it registers the templates in the build's bundle during
// static initialisation.
[[maybe_unused]] const bool convertDuringRoundModalRegistered = [] {
  ConvertDuringRoundModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void ConvertDuringRoundModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, "default", kResourceSlug, BuildModal);
  // The balance and slider templates are registered along with the modal, because ShowRoutine
  // attaches them by name.
  BalanceTemplates::Register(bundle);
  Diamonds::DiamondsToMagicConversionSliderVM::Register(bundle);
}

}  // namespace Quenfold
