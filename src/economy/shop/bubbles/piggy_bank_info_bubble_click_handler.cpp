/*
 * Turns the currency bubble into a small shop that sells the piggy bank's content. Opening it
 * subscribes to the managers and store events, builds a shop model, requests the packages and
 * later moves the buy button to the canvas. A purchase runs from Buy through the store's
 * PurchaseEnd to the end of the diamond animation, and while it runs a blocker press can't close
 * the bubble. Closing puts the button back and drops the subscriptions, so each opening sets them
 * up afresh.
 */
#include "economy/shop/bubbles/piggy_bank_info_bubble_click_handler.h"

#include <exception>
#include <optional>
#include <string>

#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/throttle_callback.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "economy/currency_package.h"
#include "economy/iap_channel.h"
#include "economy/ishop_manager.h"
#include "economy/piggy_bank/piggy_bank_manager.h"
#include "economy/piggy_bank/piggy_bank_qf_module.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace Quenfold {

namespace {
using ShopProvider = StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>;
using PiggyProvider = StickyChannel::ProviderRequestAsync<PiggyBankManager>;

// Keeps a handle instead of a pointer, so LastStarted returns null once that handler is destroyed.
platform::Handle<PiggyBankInfoBubbleClickHandler>& Newest() {
  static platform::Handle<PiggyBankInfoBubbleClickHandler> newest;
  return newest;
}

void SetShown(const platform::Handle<platform::SceneObject>& object, bool shown) {
  if (platform::SceneObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

PiggyBankInfoBubbleClickHandler::~PiggyBankInfoBubbleClickHandler() = default;

PiggyBankInfoBubbleClickHandler* PiggyBankInfoBubbleClickHandler::LastStarted() { return Newest().Get(); }

void PiggyBankInfoBubbleClickHandler::Start() {
  CurrencyInfoBubbleClickHandler::Start();
  Newest() = this;
}

void PiggyBankInfoBubbleClickHandler::OpeningInfoBubble() {
  // Has to come first: the shop manager needed a few lines below is delivered to a listener added
  // here.
  AddListeners();
  const PayingStatus status = UserManager::HasInstance() ? UserManager::Instance().UserPayingStatus() : PayingStatus::nonPayer;
  // Without the manager there is no shop type to build a model from. The throw leaves the base
  // class's Open before its flag is set, so the bubble doesn't count as opened.
  if (shopManager == nullptr) throw Exception(missingShopManagerMessage);
  const QFIAP::ShopType type = shopManager->GetShopForType(QFIAP::ShopType::Type::currencyInfoShop);
  model = std::make_shared<QFIAP::ShopModel>(type, OfferType::none, status, std::nullopt, orderDescForDolphin);
  IEventBus& bus = EventBus::Instance();
  platform::Handle<PiggyBankInfoBubbleClickHandler> self(this);
  bus.Publish(IAPChannel::PackagesStatus(this, [self] {
    if (PiggyBankInfoBubbleClickHandler* handler = self.Get()) handler->packagesLoaded = true;
  }));
  platform::SceneObject* parent = GetSceneObject()->Parent();
  // The model is published before its package is looked up; the last argument tells listeners
  // whether packages are still lacking.
  bus.Publish(ShopChannel::ShopModalOpened(model, parent != nullptr ? &parent->GetTransform() : nullptr, LoadFailed()));
  if (packagesLoaded) piggyBankCurrencyPackage = model->GetPiggyBankPackage();
  ShowProduct();
  if (GetMyCanvas() != nullptr) {
    // A lift still pending from an earlier opening is cancelled, so that only one can run.
    moveBtnToCanvasSequence.Kill();
    // Capturing this is sound because both closing and OnDestroy kill the sequence.
    moveBtnToCanvasSequence = DelayedCall(kLiftDelay, [this] { LiftButton(); });
  }
}

// Packages that have not arrived yet count as failed too, just like an empty model.
bool PiggyBankInfoBubbleClickHandler::LoadFailed() const { return !(packagesLoaded && model != nullptr && model->HasPackages()); }

void PiggyBankInfoBubbleClickHandler::AddListeners() {
  // The flag keeps a repeated call from subscribing twice; ClosingInfoBubble resets it when it
  // drops the subscriptions.
  if (listenersAdded) return;
  listenersAdded = true;
  if (platform::Button* button = buyButton.Get()) {
    // Closing the bubble doesn't clear the button's own listeners, so without this line a second
    // opening would make one tap call Buy twice.
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener([self = platform::Handle<PiggyBankInfoBubbleClickHandler>(this)] {
      if (PiggyBankInfoBubbleClickHandler* handler = self.Get()) handler->Buy();
    });
  }
  if (piggyBankModule == nullptr) {
    try {
      TryGetQFModule(piggyBankModule);
    } catch (const std::exception& exception) {
      // A failing module lookup is only logged, and the bubble still opens.
      Logger::Exception(exception);
    }
  }
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<ShopProvider>(this, [this](ShopProvider& e) { shopManager = e.Instance(); });
  // This manager is kept between openings, so it is requested only while none is known.
  if (piggyBankManager == nullptr) bus.AddListener<PiggyProvider>(this, [this](PiggyProvider& e) { piggyBankManager = e.Instance(); });
  bus.AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Diamonds>>(this, [this](auto&) {
    // Diamonds also fly for other reasons; only the flight that ends a purchase made here may
    // close the bubble.
    if (!purchaseRunning) return;
    // Cleared before Close so that the bubble is no longer held open. Close itself doesn't look at
    // this flag; CloseInfoBubble does.
    purchaseRunning = false;
    ShowProduct();
    Close();
  });
  bus.AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd& e) {
    AtPurchaseEnd(e.package, e.result == PurchaseResult::success);
  });
}

void PiggyBankInfoBubbleClickHandler::ShowProduct() {
  const bool hasPackage = piggyBankCurrencyPackage != nullptr;
  // Without a package the price is blank and the loading text takes its place.
  if (platform::Text* price = priceText.Get()) price->SetText(hasPackage ? piggyBankCurrencyPackage->displayPrice : "");
  SetShown(buttonBuyText, hasPackage);
  SetShown(buttonLoading, !hasPackage);
  const int balance = piggyBankManager != nullptr ? piggyBankManager->GetAvailableCurrency() : 0;
  if (platform::Text* piggy = piggyText.Get()) piggy->SetText(std::to_string(balance));
  // Selling needs something in the bank: a balance of 0, or no manager, leaves the button
  // disabled.
  if (platform::Button* button = buyButton.Get()) button->SetInteractable(piggyBankManager != nullptr && balance > 0);
}

void PiggyBankInfoBubbleClickHandler::Buy() {
  if (!packagesLoaded || piggyBankCurrencyPackage == nullptr) return;
  // Built on the first purchase and then reused, because a new throttle for each tap would not
  // remember the tap before it.
  if (!callback) {
    callback = std::make_unique<ThrottleCallback>(
        [this] {
          // Disabled until ShowProduct decides again, which happens after a failed purchase or
          // once the diamonds have landed.
          if (platform::Button* button = buyButton.Get()) button->SetInteractable(false);
          purchaseRunning = true;
          EventBus::Instance().Publish(IAPChannel::PurchaseStart(piggyBankCurrencyPackage));
        },
        "BuyPiggyBankProductFromInfo");
    callback->throttleTime = kBuyThrottle;
  }
  callback->Trigger();
}

// A purchase the store did not validate pays nothing: like a failure, nothing flies and the
// product shows again.
void PiggyBankInfoBubbleClickHandler::AtPurchaseEnd(CurrencyPackage* package, bool bought) {
  // The event reports purchases of all kinds; one with another SKU belongs to a different offer
  // and is ignored.
  if (piggyBankCurrencyPackage == nullptr || package == nullptr || package->GetSku() != piggyBankCurrencyPackage->GetSku()) return;
  IEventBus& bus = EventBus::Instance();
  if (bought) {
    // purchaseRunning stays true on success, which keeps the bubble open until the diamond
    // animation has finished.
    purchased = true;
    if (platform::SceneObject* from = animationTF.Get()) {
      // The button returns to the bubble first, so it isn't left on top of the canvas during the
      // flight.
      PutButtonBack();
      if (package->GetCurrencyType() != CurrencyName::PiggyBank) {
        throw Exception(std::string("Welcome package purchase end : currency ") + ToString(package->GetCurrencyType()) +
                        " not implemented");
      }
      // The coins start from the amount's position in the bubble.
      bus.Publish(ShopChannel::CurrencyPackReceived<Currency::PiggyBank>(from->GetTransform().Position()));
    }
  } else {
    purchased = false;
    purchaseRunning = false;
    // Enables the button again if the bank still holds something, so the player can retry.
    ShowProduct();
  }
  try {
    bus.Publish(ShopChannel::ShopModalFinished(model, purchased, LoadFailed()));
  } catch (const std::exception& exception) {
    // An exception from a listener is logged and goes no further, so it can't disturb the store's
    // purchase event.
    Logger::Exception(exception);
  }
}

void PiggyBankInfoBubbleClickHandler::CloseInfoBubble() {
  // A blocker press during a purchase is ignored, since closing would drop the listeners that wait
  // for its result.
  if (purchaseRunning) return;
  CurrencyInfoBubbleClickHandler::CloseInfoBubble();
}

// Drawn after everything else on the canvas, so the bubble's button is never covered.
void PiggyBankInfoBubbleClickHandler::LiftButton() {
  if (bubbleDestroyed) return;
  platform::Button* button = buyButton.Get();
  platform::Canvas* canvas = GetMyCanvas();
  if (button == nullptr || canvas == nullptr) return;
  platform::SceneObject* canvasObject = canvas->GetSceneObject();
  // Child 0 becomes the new parent, so a canvas without children leaves the button where it is.
  if (canvasObject->ChildCount() == 0) return;
  platform::SceneObject* object = button->GetSceneObject();
  // Remembering the parent also marks the button as lifted; PutButtonBack and OnDestroy both go by
  // it.
  originalButtonParent = object->Parent();
  object->SetParent(canvasObject->Child(0), true);
  object->SetAsLastSibling();
}

void PiggyBankInfoBubbleClickHandler::PutButtonBack() {
  // Cancels a lift that has not happened yet, which would otherwise take the button out of a
  // closed bubble.
  moveBtnToCanvasSequence.Kill();
  platform::Button* button = buyButton.Get();
  platform::SceneObject* parent = originalButtonParent.Get();
  // No remembered parent means the button was never lifted or is already back.
  if (button == nullptr || parent == nullptr) return;
  button->GetSceneObject()->SetParent(parent, true);
  button->GetSceneObject()->SetAsLastSibling();
  // Once forgotten, OnDestroy no longer treats the button as separate and leaves it to be
  // destroyed with the bubble.
  originalButtonParent = nullptr;
}

void PiggyBankInfoBubbleClickHandler::ClosingInfoBubble() {
  PutButtonBack();
  // This also drops the base class's blocker subscription, which the next opening renews.
  EventBus::Instance().RemoveAllListeners(this);
  listenersAdded = false;
}

void PiggyBankInfoBubbleClickHandler::OnDestroy() {
  CurrencyInfoBubbleClickHandler::OnDestroy();
  // Makes LiftButton return at once should it still be called after destruction.
  bubbleDestroyed = true;
  moveBtnToCanvasSequence.Kill();
  // Lifted under the canvas, the button would outlive the bubble.
  if (platform::Button* button = buyButton.Get(); button != nullptr && originalButtonParent.Get() != nullptr) {
    platform::SceneObject::Destroy(button->GetSceneObject());
  }
  EventBus::Instance().RemoveAllListeners(this);
}

}  // namespace Quenfold
