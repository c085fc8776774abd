/*
 * Runs a gift modal from attach to detach. Attaching fills in the texts and asks for the balance
 * holder and the present to be put into the template's slots. A claim is published once, then the
 * modal either closes at once or waits until the currency animation reports its end. The flags for
 * pressed, started and finished only ever go from false to true, so one modal object claims and
 * closes a single time. The welcome variant changes nothing but the source of the reward.
 */
#include "economy/offers/gift_modal.h"

#include <exception>
#include <string>

#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/kind_registry.h"
#include "core/util/logger.h"
#include "economy/daily/app_update_gift_manager_qf_module.h"
#include "economy/offers/welcome_gift_module.h"
#include "economy/views/balance_holder.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "round/game/game_klondike_base.h"
#include "round/round_phase.h"
#include "services/localization/localized_string.h"

namespace Quenfold {

// Tracking names this modal by its kind.
const KindRegistration<QFBehaviour, WelcomeGiftModal> kWelcomeGiftModalKind{"WelcomeGiftModal"};

namespace {

// Gives null both when the module is not found and when the lookup throws, so callers need just
// one fallback. The exception is not logged, because the fallback covers it.
template <class Module>
Module* ModuleOrNull() {
  Module* module = nullptr;
  try {
    if (QFBehaviour::TryGetQFModule<Module>(module)) return module;
  } catch (const std::exception&) {
    // no module manager yet
  }
  return nullptr;
}

std::string Localized(const std::string& key) { return key.empty() ? std::string() : LocalizedString::Get(key).ToString(); }

}  // namespace

void GiftModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  modalViewModel = e.modalViewModel;
  Init();
  if (!attachedListeners) {
    attachedListeners = true;
    IEventBus& bus = EventBus::Instance();
    // The handler does not look at the event's contents. The flag keeps animations that end before
    // this modal's own claim from closing it.
    bus.AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Magic>>(this, [this](auto&) {
      if (animationsStarted) Finish();
    });
    bus.AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Diamonds>>(this, [this](auto&) {
      if (animationsStarted) Finish();
    });
  }
  EventBus::Instance().Publish(ShopChannel::GiftModalOpened(giftType));
}

void GiftModal::Init() {
  if (platform::Text* title = titleRibbon.Get()) title->SetText(Localized(titleRibbonTextKey));
  if (platform::Text* description = descriptionText.Get()) description->SetText(Localized(descriptionTextKey));
  // Texts and slots have separate try blocks, so a failure in the reward text still leaves the
  // balance and the present to be attached.
  try {
    const CurrencyName currency = GetRewardCurrencyName();
    if (platform::Text* quantity = quantityText.Get()) {
      // Without the gift module this reads "2 " followed by the localized magic label.
      quantity->SetText(std::to_string(GetRewardQuantity()) + " " + Localized(Currency::GetCurrencyLabel(currency, true)));
    }
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
  try {
    platform::SceneObject* self = GetSceneObject();
    // The balance the gift flies to, when the template has a place for it.
    if (self->Find("Body/" + std::string(kBalanceSlot)) != nullptr) {
      // The holder comes empty: its counters are filled in here, or the plate stays blank.
      const platform::Handle<GiftModal> handle(this);
      // The callback keeps a handle instead of a pointer, so a modal destroyed before the prefab
      // is attached is skipped.
      EventBus::Instance().Publish(SlotChannel::AttachPrefab(
          kBalanceFeature, kBalanceTemplate, kBalanceSlot,
          [handle](platform::SceneObject* attached) {
            GiftModal* modal = handle.Get();
            auto* holder = attached != nullptr ? attached->GetComponent<BalanceHolder>() : nullptr;
            if (modal != nullptr && holder != nullptr) holder->AddComponentsInHolders(modal->GetSceneObject());
          },
          self));
    }
    if (hasAnimatedPackage) {
      // Just these two gift types have a picture. For another type the throw is caught below and
      // logged, and the modal stays usable without it, since the balance was requested before.
      if (giftType != GiftType::Update && giftType != GiftType::Welcome) throw NotImplementedException();
      EventBus::Instance().Publish(SlotChannel::AttachPrefab(kFeatureSlug, kAnimationTemplate, kAnimationSlot, nullptr, self));
    }
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

void GiftModal::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {}

// Reached from the claim button and from closing, so closing also claims. The first call wins;
// later ones return before publishing anything.
void GiftModal::CollectFreeCurrency() {
  if (buttonPressed) return;
  buttonPressed = true;
  const CurrencyName currency = GetRewardCurrencyName();
  EventBus::Instance().Publish(ShopChannel::GiftModalClaimed(giftType, currency, GetRewardQuantity()));
  platform::SceneObject* holder = animationHolder.Get();
  // With no starting point or no balance to fly to, no animation is started, and the listeners
  // would never close the modal. It closes here instead.
  if (holder == nullptr || !HasBalanceHolder()) {
    Finish();
    return;
  }
  const platform::Vector3 from = holder->GetTransform().Position();
  switch (currency) {
    case CurrencyName::Magic:
      // Set before publishing, so that an end event arriving while Publish still runs is not
      // ignored.
      animationsStarted = true;
      EventBus::Instance().Publish(ShopChannel::CurrencyPackReceived<Currency::Magic>(from));
      break;
    case CurrencyName::Diamonds:
      animationsStarted = true;
      EventBus::Instance().Publish(ShopChannel::CurrencyPackReceived<Currency::Diamonds>(from));
      break;
    // Listeners exist for magic and diamonds alone, so another currency has to close the modal
    // directly.
    default:
      Logger::Error("Gift modal: currency " + std::string(ToString(currency)) + " not implemented");
      Finish();
  }
}

bool GiftModal::HasBalanceHolder() {
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  if (game == nullptr) return false;
  // The second flag is true by default, so any existing game is enough. When a template clears it,
  // the round must have started.
  return RoundPhases::IsStarted(game->Phase()) || magicButtonVisibleAfterGame;
}

CurrencyName GiftModal::GetRewardCurrencyName() {
  auto* module = ModuleOrNull<AppUpdateGiftManagerQFModule>();
  return module != nullptr ? module->GetCurrencyName() : CurrencyName::Magic;
}

// Falls back to 2 when the module cannot be reached, to match the fallback currency above.
int GiftModal::GetRewardQuantity() {
  auto* module = ModuleOrNull<AppUpdateGiftManagerQFModule>();
  return module != nullptr ? module->currency_quantity.AsInt() : 2;
}

// Init and CollectFreeCurrency call the reward getters virtually, so these overrides change both
// the shown text and the published claim.
CurrencyName WelcomeGiftModal::GetRewardCurrencyName() {
  auto* module = ModuleOrNull<WelcomeGiftModule>();
  return module != nullptr ? module->GetCurrencyName() : CurrencyName::Magic;
}

int WelcomeGiftModal::GetRewardQuantity() {
  auto* module = ModuleOrNull<WelcomeGiftModule>();
  return module != nullptr ? module->GetCurrencyQuantity() : 2;
}

void GiftModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { CollectFreeCurrency(); }

// The flag is set before the view is told, so a second end event or a nested call does nothing.
void GiftModal::Finish() {
  if (finished) return;
  finished = true;
  try {
    if (Modals::ModalViewModel* view = modalViewModel.Get()) view->Finish();
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

// The listeners capture this modal's address, so they must be gone before it is destroyed.
// Detaching removes them as well, for a modal that goes without its closing animation.
void GiftModal::AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished&) {
  EventBus::Instance().RemoveAllListeners(this);
}

void GiftModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) { EventBus::Instance().RemoveAllListeners(this); }

}  // namespace Quenfold
