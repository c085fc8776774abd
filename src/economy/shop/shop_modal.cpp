/*
 * Runs a package shop from attach to close, as a base whose subclasses supply the model. Attaching
 * requests the package status, showing builds the model, and the end of the opening animation
 * starts a routine that adds the extra views, announces the shop and begins to listen for
 * purchases. The product list is filled by a separate polling loop behind FillProductList.
 * Purchases and rewarded ads lock closing, results and currency animations unlock it, and
 * FinishModal closes the shop once. Late callbacks hold a handle; bus listeners hold this, so
 * RemoveMasterListeners has to drop them.
 */
#include "economy/shop/shop_modal.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "crosspromo/qf_cross_promo.h"
#include "crosspromo/rewarded_ad_channel.h"
#include "crosspromo/xpromo_channel.h"
#include "economy/currency_texts.h"
#include "economy/iap_channel.h"
#include "economy/iap_product.h"
#include "economy/ishop_manager.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "economy/views/balance_holder.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "ui/screens/info_bubble_click_handler.h"

namespace Quenfold {

using platform::SceneObject;
using ShopProvider = StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>;

ShopModal::ShopModal() = default;
ShopModal::~ShopModal() = default;

// The flag is stored even without a view, since AtModalClickClose relies on it and not on the
// button being hidden.
void ShopModal::AllowClosing(bool allow) {
  canClose = allow;
  Modals::ModalViewModel* view = myModalView.Get();
  if (view == nullptr) return;
  if (allow) {
    view->ShowCloseButton();
  } else {
    view->HideCloseButton();
  }
}

void ShopModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  EventBus::Instance().AddListener<GameChannel::TheGameHasFinished>(this, [](auto&) {});
  if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
  if (SceneObject* title = GetSceneObject()->Find(kTitlePath)) {
    if (auto* text = title->GetComponent<platform::Text>(); text != nullptr && !titlei18nKey.empty()) {
      CurrencyTexts::SetLocalizedText(text, titlei18nKey, titleText.empty() ? titlei18nKey : titleText);
    }
  }
  // The status reply may come after the shop is gone, hence the handle. FillOnce and LoadFailed
  // both depend on the flag it sets.
  platform::Handle<ShopModal> self(this);
  EventBus::Instance().Publish(IAPChannel::PackagesStatus(this, [self] {
    if (ShopModal* shop = self.Get()) shop->packagesLoaded = true;
  }));
}

// The base InitShopModel does nothing: a subclass has to set model there, or PopulateShopListVM
// throws.
void ShopModal::AtModalShow(Events::ModalChannel::AtModalShow&) { InitShopModel(); }

void ShopModal::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Magic>>(
      this, [this](ShopChannel::CurrencyAnimationFinished<Currency::Magic>& e) { AtMagicAnimationFinished(e.closeModal); });
  bus.AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Diamonds>>(
      this, [this](ShopChannel::CurrencyAnimationFinished<Currency::Diamonds>& e) { AtDiamondsAnimationFinished(e.closeModal); });
  StartRoutine(ShowingRoutine());
}

// Waits a frame before attaching anything and another before the balances. The opened event goes
// out before AfterModalShowIsDone allows closing, so subscribers hear of the opening ahead of a
// close click.
platform::Routine ShopModal::ShowingRoutine() {
  co_await platform::NextFrame();
  IEventBus& bus = EventBus::Instance();
  SceneObject* self = GetSceneObject();
  if (hasInfoBubble) {
    platform::Handle<ShopModal> me(this);
    bus.Publish(SlotChannel::AttachPrefab(
        kFeature, "InfoBubble", kBubbleSlot,
        [me](SceneObject* attached) {
          ShopModal* shop = me.Get();
          if (shop == nullptr || attached == nullptr) return;
          if (auto* handler = attached->GetComponentInChildren<InfoBubbleClickHandler>(true)) handler->SetParentShop(shop->model);
        },
        self, false));
  }
  if (hasBalance) {
    co_await platform::NextFrame();
    platform::Handle<ShopModal> me(this);
    bus.Publish(SlotChannel::AttachPrefab(
        BalanceHolder::kFeature, "BalanceHolderPrefab", kBalanceSlot,
        [me](SceneObject* attached) {
          ShopModal* shop = me.Get();
          if (shop == nullptr || attached == nullptr) return;
          if (SceneObject* text = attached->Find("ConversionText")) text->SetActive(shop->hasConversionSlider);
          auto* holder = attached->GetComponent<BalanceHolder>();
          if (holder == nullptr) throw InvalidOperationException("BalanceHolder prefab missing the BalanceHolder!");
          shop->balanceHolder = attached;
          holder->AddComponentsInHolders(shop->GetSceneObject());
        },
        self, false));
  }
  if (hasConversionSlider) {
    platform::Handle<ShopModal> me(this);
    bus.Publish(SlotChannel::AttachPrefab(
        kFeature, "ConversionSlider", kSliderSlot,
        [me](SceneObject* attached) {
          if (ShopModal* shop = me.Get()) shop->conversionSlider = attached;
        },
        self, false));
  }
  SendShopModalOpenedEvent();
  AfterModalShowIsDone();
  bus.AddListener<IAPChannel::PurchaseStart>(this, [this](IAPChannel::PurchaseStart&) { AllowClosing(false); });
  bus.AddListener<RewardedAdChannel::WatchStart>(this, [this](RewardedAdChannel::WatchStart&) { AllowClosing(false); });
  bus.AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd& e) { AtPurchaseEnd(e); });
  bus.AddListener<ShopChannel::BalanceInfoBubbleOpened>(this, [this](ShopChannel::BalanceInfoBubbleOpened& e) {
    infoBubbleIsOpened = e.bubbleOpened;
    // While the bubble is open, AtModalClickClose also sends ShopBlockerPressed instead of closing
    // the shop.
    if (SceneObject* blocker = shopBlocker.Get()) blocker->SetActive(e.bubbleOpened);
  });
}

void ShopModal::AfterModalShowIsDone() { AllowClosing(true); }

// Bought is what the products granted: a refused or unchecked receipt (notValid) granted nothing.
void ShopModal::AtPurchaseEnd(IAPChannel& message) {
  // The header only forward-declares IAPChannel, so the nested event type cannot be named there.
  // The cast holds because the listener passes nothing but a PurchaseEnd.
  auto& e = static_cast<IAPChannel::PurchaseEnd&>(message);
  if (!IAPProduct::Grants(e.result)) {
    purchased = false;
    AllowClosing(true);
    return;
  }
  purchased = true;
  // With balances shown nothing is unlocked here: the lock from PurchaseStart lasts until a
  // currency animation reports its end.
  if (!hasBalance && closeAtPurchase) FinishModal(true);
}

void ShopModal::AtMagicAnimationFinished(bool closeModal) {
  if (closeModal) {
    FinishModal(true);
    return;
  }
  AllowClosing(true);
}

// Unlike magic, diamonds also finish the shop when there is no conversion slider. With one,
// closeModal false only makes closing possible again.
void ShopModal::AtDiamondsAnimationFinished(bool closeModal) {
  if (closeModal || !hasConversionSlider) {
    FinishModal(true);
    return;
  }
  AllowClosing(true);
}

void ShopModal::OnShopBlockerClick() { EventBus::Instance().Publish(ShopChannel::ShopBlockerPressed()); }

// The order of the checks decides who gets the click: a locked or finished shop ignores it, an
// open bubble takes it, and a purchase closes without an interstitial, as does a narrowLoss shop.
// Otherwise an available interstitial is shown first and the shop finishes when it closes.
void ShopModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  if (!canClose || finished) return;
  if (infoBubbleIsOpened) {
    EventBus::Instance().Publish(ShopChannel::ShopBlockerPressed());
    return;
  }
  if (purchased) {
    FinishModal(true);
    return;
  }
  const bool narrowLoss = model != nullptr && model->GetShopType().type == QFIAP::ShopType::Type::narrowLoss;
  QFCrossPromo& crossPromo = QFCrossPromo::GetInstance();
  if (!narrowLoss && crossPromo.HasValidInterstitial(kInterstitialZone)) {
    // Registered before the ad is shown, so that a close reported at once is not missed.
    EventBus::Instance().AddListener<XPromoChannel::XPromoClosed>(this, [this](auto&) { FinishModal(purchased); });
    crossPromo.ShowAnyInterstitialType(kInterstitialZone);
    return;
  }
  FinishModal(purchased);
}

// True also means "not ready yet": it stays true until the status reply has arrived and the model
// has packages.
bool ShopModal::LoadFailed() { return !(packagesLoaded && model != nullptr && model->HasPackages()); }

// The first call wins. Listeners go before the event is published, so nothing it triggers comes
// back to this shop over the bus. The two try blocks are separate so that a subscriber's exception
// cannot keep the view open.
void ShopModal::FinishModal(bool purchasedNow) {
  if (finished) return;
  finished = true;
  canClose = false;
  RemoveMasterListeners();
  Logger::Info(std::string("Shop finished: ") + (model ? model->GetShopType().ToString() : std::string("no model")) +
               (purchasedNow ? ", purchased" : ", nothing purchased"));
  try {
    EventBus::Instance().Publish(ShopChannel::ShopModalFinished(model, purchasedNow, LoadFailed()));
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
  try {
    if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

void ShopModal::SendShopModalOpenedEvent() {
  SceneObject* parent = GetSceneObject()->Parent();
  EventBus::Instance().Publish(ShopChannel::ShopModalOpened(model, parent ? &parent->GetTransform() : nullptr, LoadFailed()));
}

QFIAP::ShopType ShopModal::GetShopTypeObjectForShopType(QFIAP::ShopType::Type type) {
  // The provider is expected to answer inside AddListener when a manager is already announced; if
  // the pointer is still null afterwards, the call throws. The answer serves later calls until
  // RemoveMasterListeners clears it.
  if (shopManager == nullptr) {
    EventBus::Instance().AddListener<ShopProvider>(this, [this](ShopProvider& e) { shopManager = e.Instance(); });
  }
  if (shopManager == nullptr) throw Exception(noManagerMessage);
  return shopManager->GetShopForType(type);
}

// Polls instead of waiting for an event: the first attempt opens the sequence, and further ones
// follow at 0.3 s intervals until PopulateShopListVM or an exception stops them. Killing the old
// sequence first keeps repeated calls from running two loops.
void ShopModal::FillProductList() {
  fillProductListSequence.Kill();
  fillProductListSequence = platform::CreateSequence();
  platform::Handle<ShopModal> self(this);
  fillProductListSequence
      .AppendCallback([self] {
        if (ShopModal* shop = self.Get()) shop->FillAttempt();
      })
      .AppendInterval(kFillRetrySeconds);
  fillProductListSequence.SetLoops(-1, platform::LoopType::Restart).SetTarget(this);
  fillProductListSequence.Play();
}

// A configuration error stops the attempts instead of repeating every 0.3 s.
void ShopModal::FillAttempt() {
  try {
    FillOnce();
  } catch (const std::exception& exception) {
    StopFillProductList();
    Logger::Exception(exception);
  }
}

// Without a fallback the list is built on the first attempt, packages or not. With one, it waits
// for the status reply and a non-empty model; GetPackages fetches again while it is empty, so
// later attempts can succeed.
void ShopModal::FillOnce() {
  const bool empty = model == nullptr || model->GetPackages().empty();
  if (!hasNoInternetFallback || (packagesLoaded && !empty)) {
    PopulateShopListVM();
    return;
  }
  // Without this check a new fallback view would be attached every 0.3 s.
  if (hasNoInternetFallbackAttached) return;
  hasNoInternetFallbackAttached = true;
  EventBus::Instance().Publish(SlotChannel::AttachPrefab(kFeature, "FallbackListViewPrefab", kListSlot, nullptr, GetSceneObject(), false));
}

void ShopModal::StopFillProductList() {
  fillProductListSequence.Kill();
  fillProductListSequence = platform::Sequence();
}

void ShopModal::PopulateShopListVM() {
  StopFillProductList();
  ReleaseShopList();
  if (model == nullptr) throw Exception(std::string(noModelMessage) + GetSceneObject()->Name());
  platform::Handle<ShopModal> self(this);
  EventBus::Instance().Publish(SlotChannel::AttachPrefab(
      kFeature, GetShopListPrefabName(), kListSlot,
      [self](SceneObject* attached) {
        ShopModal* shop = self.Get();
        if (shop == nullptr || attached == nullptr) return;
        // Lets a later fill attach the fallback again.
        shop->hasNoInternetFallbackAttached = false;
        auto* list = attached->GetComponentInChildren<IShopListVM>(true);
        if (list == nullptr) throw InvalidOperationException("IShopListVM not found in prefab " + shop->GetSceneObject()->Name());
        shop->viewModel = list;
        shop->viewModelObject = attached;
        list->AttachModel(shop->model);
      },
      GetSceneObject(), false));
}

// viewModel is a bare pointer and cannot show that its object was destroyed; the handle beside it
// can, so Release is called only while that object lives.
void ShopModal::ReleaseShopList() {
  if (viewModel != nullptr && viewModelObject.Get() != nullptr) viewModel->Release();
  viewModel = nullptr;
}

void ShopModal::AtModalHide(Events::ModalChannel::AtModalHide&) { AllowClosing(false); }
void ShopModal::AtModalExit(Events::ModalChannel::AtModalExit&) { AllowClosing(false); }
void ShopModal::AtModalEnter(Events::ModalChannel::AtModalEnter&) { RemoveMasterListeners(); }
void ShopModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) { RemoveMasterListeners(); }

// The manager pointer goes together with the subscription that supplied it, so the next lookup
// asks again.
void ShopModal::RemoveMasterListeners() {
  EventBus::Instance().RemoveAllListeners(this);
  shopManager = nullptr;
}

// The loop stops first, so that no attempt attaches a new list during the teardown.
void ShopModal::OnDestroy() {
  StopFillProductList();
  ReleaseShopList();
  RemoveMasterListeners();
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold
