/*
 * Offers the menu shop's lowest-priced package in the event slot and follows its purchase from
 * click to flying currency. The card needs both a store answer and a shop model, which can come in
 * either order, so each route calls FillCard and the first call that finds both fills the card. A
 * click locks input and starts the purchase; AtPurchaseEnd unlocks it later and, after a success,
 * closes the menu and announces the currencies. The opened message is paired with a finished
 * message sent on destruction.
 */
#include "events/cards/no_dashboard_event_shop_modal.h"

#include <exception>
#include <optional>

#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "economy/currency.h"
#include "economy/currency_package.h"
#include "economy/currency_texts.h"
#include "economy/iap_channel.h"
#include "economy/iap_product.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "economy/shop/shop_modal.h"
#include "navigation/core/slot_channel.h"
#include "navigation/menu_channel.h"
#include "platform/animation/animation_controller.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

NoDashboardEventShopModal::~NoDashboardEventShopModal() = default;

std::string NoDashboardEventShopModal::ContentText(const CurrencyPackage& package) {
  std::string text;
  // The separator is added only once there is text, so it never leads or trails. A package without
  // products gives an empty string.
  for (const auto& product : package.GetProducts()) {
    if (!text.empty()) text += " + ";
    text += std::to_string(product->GetQuantity()) + " " + CurrencyTexts::CurrencyLabel(product->GetCurrencyName(), false);
  }
  return text;
}

void NoDashboardEventShopModal::InitModalWithEvent(DashboardEvent* event, DashboardEventsManager* manager) {
  DashboardEventModal::InitModalWithEvent(event, manager);
  userPurchased = false;
  // Read at set-up and used much later as the start of the currency's flight. Without a button the
  // position keeps its earlier value.
  if (platform::Button* button = actionButton.Get()) packageInitialPosition = button->GetSceneObject()->GetTransform().Position();
  const platform::Handle<NoDashboardEventShopModal> self(this);
  // The store keeps one request per sender: either answer tells it is ready.
  EventBus::Instance().Publish(IAPChannel::PackagesStatus(this, [self] {
    // The answer may come after the card is gone, so the callback goes through a handle. If it
    // comes before shopModel is made, FillCard does nothing and the direct call further down fills
    // the card.
    if (NoDashboardEventShopModal* card = self.Get()) {
      card->packagesLoaded = card->hasPackagesInfo = true;
      card->FillCard();
    }
  }));
  // Without a user manager the player is treated as a non-payer.
  const PayingStatus status = UserManager::HasInstance() ? UserManager::Instance().UserPayingStatus() : PayingStatus::nonPayer;
  shopModel = std::make_shared<QFIAP::ShopModel>(QFIAP::ShopType::menuShop(), OfferType::none, status, std::nullopt, true);
  FillCard();
  platform::SceneObject* parent = GetSceneObject() != nullptr ? GetSceneObject()->Parent() : nullptr;
  EventBus::Instance().Publish(
      ShopChannel::ShopModalOpened(shopModel, parent != nullptr ? &parent->GetTransform() : nullptr, LoadFailed()));
}

void NoDashboardEventShopModal::AddListeners() {
  DashboardEventModal::AddListeners();
  EventBus::Instance().AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd& end) {
    // A purchase the store calls not valid is not bought: it ends as a failed one.
    AtPurchaseEnd(end.package, end.result == PurchaseResult::success);
  });
  // Asks again with the same effect as the request in InitModalWithEvent; the filled_ flag keeps a
  // second answer from filling the card twice.
  const platform::Handle<NoDashboardEventShopModal> self(this);
  EventBus::Instance().Publish(IAPChannel::PackagesStatus(this, [self] {
    if (NoDashboardEventShopModal* card = self.Get()) {
      card->packagesLoaded = card->hasPackagesInfo = true;
      card->FillCard();
    }
  }));
}

// Answers for the moment of the call: it can be true in the opened message, while the store is
// still silent, and false in the finished one.
bool NoDashboardEventShopModal::LoadFailed() { return !packagesLoaded || shopModel == nullptr || !shopModel->HasPackages(); }

void NoDashboardEventShopModal::FillCard() {
  if (filled_ || shopModel == nullptr) return;
  // Until the store has answered and the model has packages, the empty-shop content shows in place
  // of the offer. Such a call leaves filled_ false, so a later answer can still fill the card.
  const bool ready = hasPackagesInfo && shopModel->HasPackages();
  if (platform::SceneObject* offer = shopContentContainer.Get()) offer->SetActive(ready);
  if (platform::SceneObject* none = noShopContentContainer.Get()) none->SetActive(!ready);
  if (!ready) return;
  // Set before the package is looked up, so a failed lookup raises once and later calls return at
  // the top.
  filled_ = true;
  currencyPackageModel = shopModel->GetLowestPricePackage();
  if (currencyPackageModel == nullptr) {
    throw Exception("No packages found in shop model " + (GetSceneObject() ? GetSceneObject()->Name() : std::string()));
  }
  if (platform::Text* price = productPrice.Get()) price->SetText(currencyPackageModel->displayPrice);
  if (platform::Text* content = productQunatity.Get()) content->SetText(ContentText(*currencyPackageModel));
  AttachOfferAnimation();
}

void NoDashboardEventShopModal::AttachOfferAnimation() {
  const platform::Handle<NoDashboardEventShopModal> self(this);
  // Copied now, since the callback may run later and needs the text for the object's name.
  const std::string sku = currencyPackageModel->GetSku();
  EventBus::Instance().Publish(SlotChannel::AttachPrefab(
      ShopModal::kFeature, kAnimationPrefabName, kAnimationSlotName,
      [self, sku](platform::SceneObject* attached) {
        NoDashboardEventShopModal* card = self.Get();
        if (card == nullptr || attached == nullptr) return;
        attached->SetName("ShopProductPrefab_" + sku + "_animated");
        attached->SetActive(true);
        const platform::Handle<platform::SceneObject> offer(attached);
        // A start still pending from an earlier attach is cancelled, so one delayed trigger
        // remains.
        card->startProductPrefabAnimationSequence.Kill();
        // The offer is held by handle because it can be destroyed within the 0.3 seconds before
        // the trigger.
        card->startProductPrefabAnimationSequence = card->DelayedCall(kAnimationStartSeconds, [offer] {
          platform::SceneObject* shown = offer.Get();
          if (shown == nullptr) return;
          if (auto* animator = shown->GetComponentInChildren<platform::AnimationController>(true)) {
            animator->SetTrigger(kAnimationName);
          }
        });
      },
      GetSceneObject(), false));
}

void NoDashboardEventShopModal::ExecuteActionButtonClick() {
  // No package is known until FillCard has succeeded, so an early click does nothing.
  if (currencyPackageModel == nullptr) return;
  // Locked before the purchase starts, so that an immediate answer cannot be followed by a late
  // lock. AtPurchaseEnd gives the buttons back.
  SetButtonsInteractable(false);
  EventBus::Instance().Publish(IAPChannel::PurchaseStart(currencyPackageModel));
}

void NoDashboardEventShopModal::SetButtonsInteractable(bool interactable) {
  if (platform::Button* button = actionButton.Get()) button->SetInteractable(interactable);
  if (GetSceneObject() != nullptr) {
    // The blocker is the inverse of the button's state, and blocking and unblocking send the same
    // object name.
    EventBus::Instance().Publish(MenuChannel::SetMenuInputBlocker(!interactable, true, GetSceneObject()->Name()));
  }
}

void NoDashboardEventShopModal::AtPurchaseEnd(CurrencyPackage* package, bool bought) {
  // Other shops' purchases are theirs.
  if (package == nullptr || package != currencyPackageModel) return;
  // Success alone is not enough: a package that is not a store package unlocks the buttons but
  // neither closes the menu nor sends currency.
  const bool purchased = bought && package->IsStorePackage();
  // Set at once and not in the delayed call, so a card destroyed during the wait still reports the
  // purchase.
  if (purchased) userPurchased = true;
  const platform::Handle<NoDashboardEventShopModal> self(this);
  // Runs for failures too, since the click locked the buttons. After a success the currency
  // messages follow 0.5 + 0.1 = 0.6 seconds after the purchase ended.
  DelayedCall(kButtonsBackSeconds, [self, purchased, package] {
    NoDashboardEventShopModal* card = self.Get();
    if (card == nullptr) return;
    card->SetButtonsInteractable(true);
    if (!purchased) return;
    EventBus::Instance().Publish(MenuChannel::CloseMenuModal());
    // Copied out so that the inner callback does not read the card.
    const platform::Vector3 from = card->packageInitialPosition;
    card->DelayedCall(kFlySeconds, [package, from] {
      // One message goes out per product, so a package with Magic and Multiplier sends two.
      // Another currency is just logged and the loop goes on.
      for (const auto& product : package->GetProducts()) {
        switch (product->GetCurrencyName()) {
          case CurrencyName::Magic:
            EventBus::Instance().Publish(ShopChannel::CurrencyPackReceived<Currency::Magic>(from, true));
            break;
          case CurrencyName::Multiplier:
            EventBus::Instance().Publish(ShopChannel::CurrencyPackReceived<Currency::Multiplier>(from, true));
            break;
          default: Logger::Error(kCurrencyError);
        }
      }
    });
  });
}

void NoDashboardEventShopModal::OnDestroy() {
  // A standard exception in the card's own clean-up is logged here so that the base's OnDestroy
  // still runs.
  try {
    startProductPrefabAnimationSequence.Kill();
    AnimationHelper::StopAllAnimatorAnimationsInChildren(GetSceneObject(), kAnimationName);
    EventBus::Instance().Publish(SlotChannel::DetachPrefab(kAnimationSlotName, GetSceneObject()));
    // Sent at most once, and only when a shop model was made.
    if (!finishedReported_ && shopModel != nullptr) {
      finishedReported_ = true;
      EventBus::Instance().Publish(ShopChannel::ShopModalFinished(shopModel, userPurchased, LoadFailed()));
    }
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
  DashboardEventModal::OnDestroy();
}

}  // namespace Quenfold
