/*
 * Decides whether the welcome package may open and runs its modal, plus a variant that shows the
 * balance. The node asks its manager, then attaches the modal, which builds a shop model and fills
 * its widgets in Load once the packages and their status are there. Buying goes from BuyProduct to
 * AtPurchaseEnd and, where there is an animation holder, waits for the currency animation before
 * FinishModal. The flags loaded, canClose and finished decide which of these steps is allowed. The
 * variant wraps the same steps to raise and lower a blocker, then calls the base class.
 */
#include "economy/offers/welcome_package_modal.h"

#include <exception>
#include <optional>
#include <string>

#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/kind_registry.h"
#include "core/util/logger.h"
#include "economy/currency.h"
#include "economy/currency_package.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "economy/views/balance_holder.h"
#include "economy/gifts/welcome_package_manager.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/node_factory.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/system/application.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "services/localization/localized_string.h"

namespace Quenfold::Orlun {

// Tracking names this modal by its kind.
const KindRegistration<QFBehaviour, WelcomePackageModal> kWelcomePackageModalKind{"WelcomePackageModal"};

namespace {
const Navigation::NodeRegistration<WelcomePackageNode> welcomePackageModalRegistration{WelcomePackageNode::kScreenName};
using ManagerProvider = StickyChannel::ProviderRequestAsync<WelcomePackageManager>;
}  // namespace

WelcomePackageNode::WelcomePackageNode() {
  // Until a provider answers, the manager is null and IsValid refuses the screen, apart from the
  // forced debug case.
  EventBus::Instance().AddListener<ManagerProvider>(this, [this](ManagerProvider& e) { welcomePackageManager = e.Instance(); });
}

WelcomePackageNode::~WelcomePackageNode() { EventBus::Instance().RemoveAllListeners(this); }

bool WelcomePackageNode::IsValid(const std::any& args) {
  // Development builds' debug command forces the screen open to look at it.
  const auto* forced = std::any_cast<bool>(&args);
  // The pointer form of any_cast gives null for empty arguments or another type instead of
  // throwing, so ordinary arguments fall through to the manager's check.
  if (forced != nullptr && *forced && platform::Application::IsDebugBuild()) return true;
  return welcomePackageManager != nullptr && welcomePackageManager->IsValid(true);
}

void WelcomePackageNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& /*args*/) {
  AttachModalWithCallback(GetResourceSlug(kResourceSlug), screen);
}

void WelcomePackageModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  modalViewModel = e.modalViewModel;
  if (Modals::ModalViewModel* view = modalViewModel.Get()) view->ShowCloseButton();
  InitShop();
}

void WelcomePackageModal::InitShop() {
  // Without a user manager the model is built as for someone who has never paid.
  const PayingStatus status = UserManager::HasInstance() ? UserManager::Instance().UserPayingStatus() : PayingStatus::nonPayer;
  model = std::make_shared<QFIAP::ShopModel>(QFIAP::ShopType::welcomeShop(), OfferType::none, status, std::nullopt, true);
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Magic>>(this, [this](auto&) {
    // The flag is set only after a successful purchase here, so magic animated for another reason
    // does not count as buying the package.
    if (!animationsStarted) return;
    purchased = true;
    FinishModal();
  });
  bus.AddListener<GameChannel::LanguageUpdated>(this, [this](auto&) {
    // Before loading there is no package to write out; Load will then use the new language anyway.
    if (loaded && myPackage != nullptr) UpdateProductUI();
  });
  const platform::Handle<WelcomePackageModal> self(this);
  bus.Publish(IAPChannel::PackagesStatus(this, [self] {
    WelcomePackageModal* modal = self.Get();
    // A live handle is not enough: the modal object can still exist after it has finished, and its
    // widgets should then be left alone.
    if (modal == nullptr || modal->finished) return;
    modal->packagesLoaded = true;
    modal->Load();
  }));
  // Needed whether or not the status callback has already run. If it has not, this pass hides the
  // texts and shows the spinner; if it has loaded the offer, Load returns at once.
  Load();
}

void WelcomePackageModal::Load() {
  if (loaded) return;
  if (model == nullptr || !model->HasPackages() || !packagesLoaded) {
    if (platform::Text* text = quantityText.Get()) text->GetSceneObject()->SetActive(false);
    if (platform::Text* text = priceText.Get()) text->GetSceneObject()->SetActive(false);
    if (platform::SceneObject* spinner = loader.Get()) spinner->SetActive(true);
    return;
  }
  // The layout has room for one package. With two, the error is logged and loaded stays false, so
  // BuyProduct keeps returning early.
  if (model->GetPackages().size() != 1) {
    Logger::Error(kCountError);
    return;
  }
  loaded = true;
  if (platform::Text* text = quantityText.Get()) text->GetSceneObject()->SetActive(true);
  if (platform::Text* text = priceText.Get()) text->GetSceneObject()->SetActive(true);
  if (platform::SceneObject* spinner = loader.Get()) spinner->SetActive(false);
  myPackage = model->GetPackages().front();
  UpdateProductUI();
  if (platform::Button* button = buyButton.Get()) {
    // Clearing first leaves a single listener, so one press makes one BuyProduct call.
    button->OnClick().RemoveAllListeners();
    const platform::Handle<WelcomePackageModal> self(this);
    button->OnClick().AddListener([self] {
      if (WelcomePackageModal* modal = self.Get()) modal->BuyProduct();
    });
    button->SetInteractable(true);
  }
}

// Needs myPackage to be set: Load assigns it just before the call, and the language listener tests
// it.
void WelcomePackageModal::UpdateProductUI() {
  if (platform::Text* text = quantityText.Get()) {
    const auto& products = myPackage->GetProducts();
    std::string quantity;
    if (!products.empty()) {
      // The text is the number, a space and the localised currency label. If the label lookup
      // throws, quantity stays empty and the price below is still written.
      try {
        quantity = std::to_string(products.front()->GetQuantity()) + " " +
                   LocalizedString::Get(Currency::GetCurrencyLabel(products.front()->GetCurrencyName(), false)).ToString();
      } catch (const std::exception& exception) {
        Logger::Exception(exception);
      }
    }
    text->SetText(quantity);
  }
  if (platform::Text* text = priceText.Get()) text->SetText(myPackage->displayPrice);
}

void WelcomePackageModal::AtModalShow(Events::ModalChannel::AtModalShow&) {
  platform::SceneObject* parent = GetSceneObject()->Parent();
  EventBus::Instance().Publish(ShopChannel::ShopModalOpened(model, parent != nullptr ? &parent->GetTransform() : nullptr, LoadFailed()));
}

void WelcomePackageModal::BuyProduct() {
  if (!loaded || !canClose || finished || myPackage == nullptr) return;
  if (Modals::ModalViewModel* view = modalViewModel.Get()) view->HideCloseButton();
  // Doubles as the sign of a running purchase: while false, closing and a second buy are ignored,
  // and the listener below accepts a purchase's end.
  canClose = false;
  // A retry after a failed purchase comes through here again; the flag keeps it to one
  // subscription.
  if (!listeningToPurchases) {
    listeningToPurchases = true;
    // Only the end of the purchase this modal started matters.
    EventBus::Instance().AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd& e) {
      if (!canClose) AtPurchaseEnd(e.result);
    });
  }
  if (platform::Button* button = buyButton.Get()) button->SetInteractable(false);
  // Published last, so the listener and flags are ready even if the purchase ends within this
  // call.
  EventBus::Instance().Publish(IAPChannel::PurchaseStart(myPackage));
}

void WelcomePackageModal::AtPurchaseEnd(PurchaseResult result) {
  if (finished) return;
  // A receipt the server refused is not a purchase: the offer stays unclaimed and open.
  if (result != PurchaseResult::success) {
    // Undoes what BuyProduct locked, so the user can try again or leave.
    if (platform::Button* button = buyButton.Get()) button->SetInteractable(true);
    canClose = true;
    purchased = false;
    if (Modals::ModalViewModel* view = modalViewModel.Get()) view->ShowCloseButton();
    return;
  }
  if (platform::SceneObject* holder = animationHolder.Get()) {
    // Set before publishing, so an animation that ends inside the call still counts. With no
    // holder there is nothing to wait for and the modal finishes directly.
    animationsStarted = true;
    EventBus::Instance().Publish(ShopChannel::CurrencyPackReceived<Currency::Magic>(holder->GetTransform().Position()));
    return;
  }
  purchased = true;
  FinishModal();
}

void WelcomePackageModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  // After a success canClose stays false, so a tap during the animation cannot close the modal
  // before the purchase is recorded.
  if (canClose) FinishModal();
}

void WelcomePackageModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) { EventBus::Instance().RemoveAllListeners(this); }

bool WelcomePackageModal::LoadFailed() const { return !(packagesLoaded && model != nullptr && model->HasPackages()); }

// Shared by closing and buying; purchased is what tells the shop's listeners which it was. Setting
// finished first stops a nested call from finishing twice.
void WelcomePackageModal::FinishModal() {
  if (finished) return;
  finished = true;
  EventBus::Instance().RemoveAllListeners(this);
  try {
    EventBus::Instance().Publish(ShopChannel::ShopModalFinished(model, purchased, LoadFailed()));
    if (Modals::ModalViewModel* view = modalViewModel.Get()) view->Finish();
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

void WelcomePackageModalWithBalance::InitShop() {
  // The base goes first because it creates the model that the balance holder is given in the
  // callback below.
  WelcomePackageModal::InitShop();
  EventBus::Instance().AddListener<ShopChannel::BalanceInfoBubbleOpened>(this, [this](ShopChannel::BalanceInfoBubbleOpened& e) {
    if (platform::SceneObject* blocker = balanceBlocker.Get()) blocker->SetActive(e.bubbleOpened);
  });
  const platform::Handle<WelcomePackageModalWithBalance> self(this);
  try {
    EventBus::Instance().Publish(SlotChannel::AttachPrefab(
        kBalanceFeature, kBalanceTemplate, kBalanceSlot,
        [self](platform::SceneObject* attached) {
          // The attach may complete after the modal is gone, so the callback reaches it through a
          // handle and gives up on null.
          WelcomePackageModalWithBalance* modal = self.Get();
          if (modal == nullptr || attached == nullptr) return;
          if (platform::SceneObject* conversion = attached->Find("ConversionText")) conversion->SetActive(true);
          auto* holder = attached->GetComponent<BalanceHolder>();
          if (holder == nullptr) {
            Logger::Error("Welcome package balance: the template has no balance holder");
            return;
          }
          holder->AddComponentsInHolders(modal->GetSceneObject(), modal->model, true, modal);
        },
        GetSceneObject(), false));
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

void WelcomePackageModalWithBalance::BlockerPressed() { EventBus::Instance().Publish(ShopChannel::ShopBlockerPressed{}); }

void WelcomePackageModalWithBalance::BuyProduct() {
  // Repeats the base's state checks, because a press the base would refuse must not raise the
  // blocker: no purchase would follow to lower it.
  if (!Loaded() || !CanClose() || Finished()) return;
  if (platform::SceneObject* blocker = balanceBlocker.Get()) blocker->SetActive(true);
  WelcomePackageModal::BuyProduct();
}

void WelcomePackageModalWithBalance::AtPurchaseEnd(PurchaseResult result) {
  // Only a failure lowers the blocker, since the offer becomes usable again; after a success it is
  // left as it is while the modal finishes.
  if (result != PurchaseResult::success) {
    if (platform::SceneObject* blocker = balanceBlocker.Get()) blocker->SetActive(false);
  }
  WelcomePackageModal::AtPurchaseEnd(result);
}

}  // namespace Quenfold::Orlun
