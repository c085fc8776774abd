/*
 * Runs the one-package upsale offer from attach to finish. Attaching subscribes to the bus and
 * asks for the manager; when the provider answers, Populate takes the model's lowest-price package
 * and fills the texts. A successful purchase goes from BuyMagic through AtPurchaseEnd to a
 * currency animation, whose end calls FinishModal. Two flags guard that path: alreadyPurchased
 * covers a purchase that is running or has succeeded, and finished lets the closing steps run
 * once.
 */
#include "economy/offers/upsale_shop_modal.h"

#include <exception>
#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "economy/currency.h"
#include "economy/currency_package.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "economy/store/upsale_shop_manager.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Quenfold::Upsale {

namespace {
using UpsaleProvider = StickyChannel::ProviderRequestAsync<QFIAP::UpsaleShopManager>;
constexpr float kRetrySeconds = 0.5f;

// AtModalAttach and FinishModal both read this clock, so their difference is the modal's age in
// seconds. Without an engine it reads 0.
float NowSeconds() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  return engine != nullptr ? engine->GetTime().TimeSinceStart() : 0.0f;
}
}  // namespace

void UpsaleShopModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  if (platform::Button* button = buyMagicButton.Get()) {
    // The button may hold this listener longer than the modal lives, so the call goes through a
    // handle that gives null once the modal is gone.
    button->OnClick().AddListener([self = platform::Handle<UpsaleShopModal>(this)] {
      if (UpsaleShopModal* modal = self.Get()) modal->BuyMagic();
    });
  }
  modalOpenedTime = NowSeconds();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Magic>>(this, [this](auto&) {
    // Magic can also be animated for reasons other than this offer; the flag keeps such an event
    // from finishing a modal where nothing was bought.
    if (alreadyPurchased) FinishModal(true);
  });
  bus.AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd& end) { AtPurchaseEnd(end); });
  // The answer only sets a flag for LoadFailed; the texts depend on the provider below, not on
  // this callback.
  bus.Publish(IAPChannel::PackagesStatus(this, [self = platform::Handle<UpsaleShopModal>(this)] {
    if (UpsaleShopModal* modal = self.Get()) modal->packagesLoaded = true;
  }));
  bus.AddListener<UpsaleProvider>(this, [this](UpsaleProvider& provider) {
    upsaleShopManager = provider.Instance();
    shopModel = upsaleShopManager != nullptr ? upsaleShopManager->GetUpsaleShopModel() : nullptr;
    Populate();
    // Shown even when Populate found no model or package, so the user can leave an empty offer.
    if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
  });
}

void UpsaleShopModal::Populate() {
  const std::string name = GetSceneObject()->Name();
  if (shopModel == nullptr) {
    Logger::Error(kNoModelError + name);
    return;
  }
  // While this is null BuyMagic returns at once, so an offer that failed to fill cannot start a
  // purchase.
  currencyPackageModel = shopModel->GetLowestPricePackage();
  if (currencyPackageModel == nullptr) {
    Logger::Error(kNoPackageError + name);
    return;
  }
  const auto& products = currencyPackageModel->GetProducts();
  const int quantity = products.empty() ? 0 : products.front()->GetQuantity();
  if (platform::Text* text = magicButtonText.Get()) text->SetText(currencyPackageModel->displayPrice);
  if (platform::Text* text = magicAmountSale.Get()) text->SetText(std::to_string(quantity));
  // The amount before the sale is half the package's quantity, rounded down by integer division:
  // 400 gives 200, and 25 gives 12.
  if (platform::Text* text = magicAmountBeforeSale.Get()) text->SetText(std::to_string(quantity / 2));
  const std::string sku = currencyPackageModel->GetSku();
  try {
    // The callback owns a copy of sku and uses nothing of the modal, so it does not matter when it
    // runs. An exception here costs only the picture; the texts are already set.
    EventBus::Instance().Publish(SlotChannel::AttachPrefab(
        "ShopModals", animatedObjectPrefabName, kAnimationSlot,
        [sku](platform::SceneObject* attached) {
          if (attached == nullptr) return;
          attached->SetName("ShopProductPrefab " + sku + "_animated");
          attached->SetActive(true);
        },
        GetSceneObject(), false));
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

// LoadFailed is taken at the moment of showing, so packages or a manager that have not arrived by
// then are reported as a failed load.
void UpsaleShopModal::AtModalShow(Events::ModalChannel::AtModalShow&) {
  platform::SceneObject* parent = GetSceneObject()->Parent();
  EventBus::Instance().Publish(ShopChannel::ShopModalOpened(shopModel, parent != nullptr ? &parent->GetTransform() : nullptr, LoadFailed()));
}

// The buy and close buttons change together, so the modal offers no way out while a purchase is
// running.
void UpsaleShopModal::SetBuyable(bool buyable) {
  if (platform::Button* button = buyMagicButton.Get()) button->SetInteractable(buyable);
  if (Modals::ModalViewModel* view = myModalView.Get()) {
    if (buyable) {
      view->ShowCloseButton();
    } else {
      view->HideCloseButton();
    }
  }
}

void UpsaleShopModal::BuyMagic() {
  if (alreadyPurchased || finished || currencyPackageModel == nullptr) return;
  SetBuyable(false);
  // Set before publishing: if the purchase ends inside the Publish call, AtPurchaseEnd clears the
  // flag, and setting it afterwards would lock the offer.
  alreadyPurchased = true;
  EventBus::Instance().Publish(IAPChannel::PurchaseStart(currencyPackageModel));
}

void UpsaleShopModal::AtPurchaseEnd(IAPChannel::PurchaseEnd& e) {
  if (finished) return;
  // A refused receipt is not a purchase: the offer stays buyable.
  if (e.package != nullptr && e.package->IsStorePackage() && e.result == PurchaseResult::success) {
    if (e.package->GetCurrencyType() != CurrencyName::Magic) {
      Logger::Error(kCurrencyError);
      return;
    }
    platform::Button* button = buyMagicButton.Get();
    const platform::Vector3 from = button != nullptr ? button->GetSceneObject()->GetTransform().Position() : platform::Vector3{};
    // Success does not finish the modal here. The flag stays set, and the end of the animation
    // this event asks for does the rest.
    EventBus::Instance().Publish(ShopChannel::CurrencyPackReceived<Currency::Magic>(from, false));
    return;
  }
  // The flag is cleared at once but the buttons come back only after the delay, so the state is
  // checked again then: the modal may have finished or a new purchase may have begun.
  alreadyPurchased = false;
  DelayedCall(kRetrySeconds, [this] {
    if (!finished && !alreadyPurchased) SetBuyable(true);
  });
}

void UpsaleShopModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { FinishModal(false); }

void UpsaleShopModal::AtModalHide(Events::ModalChannel::AtModalHide&) {
  if (Modals::ModalViewModel* view = myModalView.Get()) view->HideCloseButton();
}

void UpsaleShopModal::AtModalExit(Events::ModalChannel::AtModalExit&) {
  if (Modals::ModalViewModel* view = myModalView.Get()) view->HideCloseButton();
}

void UpsaleShopModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) { EventBus::Instance().RemoveAllListeners(this); }

bool UpsaleShopModal::LoadFailed() const { return !(packagesLoaded && shopModel != nullptr && shopModel->HasPackages()); }

// The age check holds for buying as well as closing. Opened at 10.0 with an interval of 0.5, a
// call at 10.3 is dropped and leaves finished false, so one at 10.6 still goes through.
void UpsaleShopModal::FinishModal(bool userPurchased) {
  if (finished || NowSeconds() - modalOpenedTime < closeDelayInterval) return;
  finished = true;
  if (upsaleShopManager != nullptr) upsaleShopManager->ClearUpsaleData();
  if (platform::Button* button = buyMagicButton.Get()) button->SetInteractable(false);
  IEventBus& bus = EventBus::Instance();
  try {
    if (Modals::ModalViewModel* view = myModalView.Get()) view->HideCloseButton();
    bus.Publish(SlotChannel::DetachPrefab(kAnimationSlot, GetSceneObject()));
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
  // Listeners go before the view finishes and the last event is sent, so nothing those two set off
  // comes back to this modal over the bus.
  bus.RemoveAllListeners(this);
  try {
    if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
  // The closing steps have separate try blocks, so an exception from the view or the slot does not
  // keep the shop's finish event from being sent.
  try {
    bus.Publish(ShopChannel::ShopModalFinished(shopModel, userPurchased, LoadFailed()));
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

}  // namespace Quenfold::Upsale
