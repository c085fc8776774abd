/*
 * Runs the sale form of the interstitial: it makes a shop model for the sale, waits for the
 * packages' status, writes quantity and price into the banner's texts and starts the purchase. The
 * base class shows the banner first, then the buy button stays in its loading state until the
 * status reply. salePackage, hasBought and stillLoading together decide whether a buy tap does
 * anything. A completed store purchase closes the modal, while a touch on the close button can
 * lead on to a miss-out interstitial.
 */
#include <string>

#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/time/throttle_callback.h"
#include "crosspromo/interstitial/xpromo_interstitial_modal.h"
#include "crosspromo/qf_cross_promo.h"
#include "crosspromo/views/xpromo_click_handler.h"
#include "crosspromo/xpromo_channel.h"
#include "economy/currency_package.h"
#include "economy/iap_channel.h"
#include "economy/packages/products.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_type.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/screens/ribbon_view_model.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace Quenfold {

namespace {

constexpr const char* kMissOutZone = "INTERSTITIAL_AFTER_MAIN_SALE_CLOSED";

void replaceSalePlaceholder(std::string& text, const std::string& key, const std::string& value) {
  const std::string placeholder = "##" + key + "##";
  // The search goes on behind the inserted value, so a value that contains the placeholder itself
  // cannot loop forever. With the key package_quantity and the value 500, "Get
  // ##package_quantity##" becomes "Get 500".
  for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

}  // namespace

SaleInterstitialModal::SaleInterstitialModal() = default;
SaleInterstitialModal::~SaleInterstitialModal() = default;

void SaleInterstitialModal::AtModalShow(Events::ModalChannel::AtModalShow& /*e*/) {
  ShowInterstitial();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<IAPChannel::PurchaseEnd>(static_cast<ListenerOwner*>(this), [this](IAPChannel::PurchaseEnd& e) {
    // A notValid result closes the modal just as success does. Any other result, or a package that
    // is not a store package, clears hasBought so that the player can buy again.
    const bool done = e.package != nullptr && e.package->IsStorePackage() &&
                      (e.result == PurchaseResult::success || e.result == PurchaseResult::notValid);
    if (done) {
      CloseInterstitial();
      // This also drops the resume listener that ShowInterstitial added under the same owner, so a
      // later resume does not close the modal again.
      EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
    } else {
      hasBought = false;
    }
  });
  SetLoading(true);
  const PayingStatus status = UserManager::HasInstance() ? UserManager::Instance().UserPayingStatus() : PayingStatus::nonPayer;
  model = std::make_shared<QFIAP::ShopModel>(QFIAP::ShopType::sale(), OfferType::sale, status, std::nullopt, true);
  // The first package is the one on sale. With none, salePackage stays null, and FillTexts and
  // BuyPackage return at once.
  if (model->HasPackages()) salePackage = model->GetPackages().front();
  // The reply may come after the modal is gone, so it goes through a handle and not through this.
  platform::Handle<SaleInterstitialModal> self = this;
  bus.Publish(IAPChannel::PackagesStatus(this, [self] {
    SaleInterstitialModal* sale = self.Get();
    if (sale == nullptr) return;
    sale->SetLoading(false);
    sale->FillTexts();
    EventBus::Instance().Publish(XPromoChannel::XPromoSaleOpened(sale->model));
  }));
}

void SaleInterstitialModal::SetLoading(bool loading) {
  // The button is searched for until one is found, then kept: the first enabled handler whose zone
  // is of type BUTTON.
  if (!buyButton) {
    for (auto* handler : GetSceneObject()->GetComponentsInChildren<SaleClickHandler>()) {
      if (handler->Enabled() && handler->zone != nullptr && handler->zone->type == &QFBannerVersionZone::Type::BUTTON) {
        buyButton = handler->GetSceneObject();
        break;
      }
    }
  }
  if (platform::SceneObject* button = buyButton.Get()) {
    if (platform::SceneObject* spinner = button->Find(kLoading)) spinner->SetActive(loading);
    if (auto* label = button->GetComponentInChildren<platform::Text>(true)) label->SetEnabled(!loading);
  }
  // Set even when no button was found, because BuyPackage relies on it to refuse taps before the
  // status reply.
  stillLoading = loading;
}

void SaleInterstitialModal::FillTexts() {
  if (salePackage == nullptr) return;
  auto* magic = salePackage->GetProduct<MagicProduct>();
  // A package without a MagicProduct shows the quantity 0.
  const std::string quantity = std::to_string(magic ? magic->GetQuantity() : 0);
  for (auto* label : GetSceneObject()->GetComponentsInChildren<platform::Text>()) {
    std::string text = label->GetText();
    replaceSalePlaceholder(text, "package_quantity", quantity);
    replaceSalePlaceholder(text, "package_price", salePackage->displayPrice);
    if (text != label->GetText()) label->SetText(text);
  }
  // A ribbon was fitted to its title with the placeholders still in.
  for (auto* ribbon : GetSceneObject()->GetComponentsInChildren<RibbonViewModel>()) {
    ribbon->FitWidthToTitle(RibbonViewModel::Backgrounds::CrossPromo);
  }
}

void SaleInterstitialModal::BuyPackage() {
  if (salePackage == nullptr || hasBought || stillLoading) return;
  if (!callback) {
    platform::Handle<SaleInterstitialModal> self = this;
    // One throttle is made at the first tap and reused, as a new one for each tap would know
    // nothing of the tap before.
    callback = std::make_unique<ThrottleCallback>(
        [self] {
          SaleInterstitialModal* sale = self.Get();
          if (sale == nullptr) return;
          // Set when the action runs and not at the tap, so a tap that the throttle holds back
          // does not block later ones.
          sale->hasBought = true;
          EventBus::Instance().Publish(IAPChannel::PurchaseStart(sale->salePackage));
        },
        kThrottleName);
    callback->throttleTime = 1.0f;
  }
  callback->Trigger();
}

void SaleInterstitialModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose& /*e*/) {
  CloseInterstitial();
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  // ShowInterstitial sets isMissOut on a version that has a closeModal zone. Testing it here keeps
  // a miss-out offer from leading to another one, and hasBought suppresses the offer while a
  // purchase is under way.
  const bool mainSale = FirstIsSale() && !versions.empty() && versions.front() != nullptr && !versions.front()->isMissOut;
  if (!mainSale || hasBought) return;
  QFCrossPromo& crossPromo = QFCrossPromo::GetInstance();
  if (crossPromo.HasAnyValidInterstitials(kMissOutZone)) crossPromo.ShowAnyInterstitialType(kMissOutZone);
}

}  // namespace Quenfold
