/*
 * Runs the modal that NEW GAME opens over a running round. AtModalAttach subscribes to the bus,
 * creates the shop model and finds the buttons, and Start then wires the clicks, so attach has to
 * come first. UpdateUIBasedOnMagicAmount picks the layout from the gift, the balance and the
 * board, and runs again when the store answers or the magic changes. A press records its action in
 * modalAction and goes through FinishModal, which ends the modal once; the gift screen or the
 * magic itself waits for the out animation.
 */
#include "economy/offers/new_game_shop_modal.h"

#include <any>
#include <exception>
#include <optional>
#include <string>

#include "account/user_manager.h"
#include "board/aids/magic_manager_board_v2.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/kind_registry.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/currency.h"
#include "economy/currency_package.h"
#include "economy/gifts/magic_balance.h"
#include "economy/iap_channel.h"
#include "economy/iap_product.h"
#include "economy/ishop_manager.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "economy/store/shop_managers.h"
#include "economy/gifts/welcome_gift_manager.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/slot_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "orlun_view/menu_bar_channel.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/game/game_klondike_base.h"
#include "round/game_channel.h"
#include "services/localization/localized_string.h"
#include "ui/ftue_storage.h"

namespace Quenfold {

// Tracking names this modal by its kind.
const KindRegistration<QFBehaviour, NewGameShopModal> kNewGameShopModalKind{"NewGameShopModal"};

namespace {

using platform::SceneObject;
using Action = NewGameShopModal::ModalAction;
using ShopProvider = StickyChannel::ProviderRequestAsync<RAVazuruzud::IShopManager>;
using FtueProvider = StickyChannel::ProviderRequestAsync<IFtueStorage>;
using GiftProvider = StickyChannel::ProviderRequestAsync<WelcomeGiftManager>;

// Seconds between the end of a purchase and the moment the buttons and closing are given back.
constexpr float kPurchaseSettleSeconds = 0.5f;

// Without an engine the clock stays at 0, so the time since opening is 0 as well and the close
// delay holds back every finish that is not forced.
float Now() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  return engine != nullptr ? engine->GetTime().TimeSinceStart() : 0.0f;
}

void Show(SceneObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

void MoveTo(platform::Text* text, platform::Vector2 position) {
  if (text != nullptr) platform::RectTransform::Of(text->GetSceneObject())->SetAnchoredPosition(position);
}

platform::Button* ButtonIn(SceneObject* container) {
  return container != nullptr ? container->GetComponentInChildren<platform::Button>() : nullptr;
}

}  // namespace

// The order matters here: listeners first, then the shop model, then the buttons, and last the
// balance and the layout that depend on them. A store answer that arrives while the requests are
// being published finds no shop model yet and only sets its flags; the layout call at the end then
// draws with them.
void NewGameShopModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
  IEventBus& bus = EventBus::Instance();
  const platform::Handle<NewGameShopModal> self(this);
  // Bus listeners are registered under this, so RemoveAllListeners(this) takes them off together.
  // They capture the raw pointer and must not outlive the modal.
  bus.AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd& end) {
    // A purchase the server refused is not bought: it ends as a failed one.
    AtPurchaseEnd(end.package, end.result == PurchaseResult::success);
  });
  // The store keeps one request per sender, so either answer sets both flags.
  bus.Publish(IAPChannel::PackagesStatus(this, [self] {
    if (NewGameShopModal* modal = self.Get()) modal->StoreAnswered();
  }));
  // A shop manager of another type leaves the pointer null, which Quit treats as having no second
  // shop to open.
  bus.AddListener<ShopProvider>(this, [this](ShopProvider& provider) {
    orlunMagicShopManager = dynamic_cast<OrlunMagicShopManager*>(provider.Instance());
  });
  bus.Publish(IAPChannel::PackagesStatus(this, [self] {
    if (NewGameShopModal* modal = self.Get()) modal->StoreAnswered();
  }));
  // The gift and storage listeners only keep the pointer. A provider that arrives after the layout
  // was drawn counts from the next refresh.
  bus.AddListener<FtueProvider>(this, [this](FtueProvider& provider) { ftueStorage = provider.Instance(); });
  bus.AddListener<GiftProvider>(this, [this](GiftProvider& provider) { welcomeGiftManager = provider.Instance(); });
  // A round that stops under the modal leaves nothing to give up or to use magic on.
  bus.AddListener<GameChannel::StopGame>(this, [this](auto&) { FinishModal(true); });

  // Without a user manager the player is offered what a non-payer would get.
  const PayingStatus status = UserManager::HasInstance() ? UserManager::Instance().UserPayingStatus() : PayingStatus::nonPayer;
  shopModel = std::make_shared<QFIAP::ShopModel>(QFIAP::ShopType::newGameShop(), OfferType::none, status, std::nullopt, true);
  // The handles point at the buttons inside the containers, because the containers are what gets
  // shown and hidden. Start skips a button that was not found, which then has no click action.
  welcomeGiftButton = ButtonIn(welcomeGiftButtonContainer.Get());
  continueButton = ButtonIn(continueButtonContainer.Get());
  useMagicButton = ButtonIn(useMagicButtonContainer.Get());
  buyMagicButton = ButtonIn(buyMagicButtonContainer.Get());
  ReadMagic();
  UpdateUIBasedOnMagicAmount();
  if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
}

void NewGameShopModal::Start() {
  QFBehaviour::Start();
  const platform::Handle<NewGameShopModal> self(this);
  // Each click listener holds its own copy of the handle and looks the modal up at press time, so
  // a press after the modal is gone does nothing.
  auto wire = [&self](platform::Button* button, void (NewGameShopModal::*action)()) {
    if (button == nullptr) return;
    button->OnClick().AddListener([self, action] {
      if (NewGameShopModal* modal = self.Get()) (modal->*action)();
    });
  };
  wire(welcomeGiftButton.Get(), &NewGameShopModal::ClaimWelcomeGift);
  wire(continueButton.Get(), &NewGameShopModal::Continue);
  wire(useMagicButton.Get(), &NewGameShopModal::UseMagic);
  wire(buyMagicButton.Get(), &NewGameShopModal::BuyMagic);
  wire(quitButton.Get(), &NewGameShopModal::Quit);
  // The close delay counts from here. With the default 0.5 and an opening at 10.0, a press at 10.3
  // is ignored and one at 10.5 is accepted.
  modalOpenedTime = Now();
  try {
    if (hasBalance) {
      EventBus::Instance().Publish(SlotChannel::AttachPrefab(kBalanceFeature, kBalanceTemplate, kBalanceSlot, nullptr, GetSceneObject()));
      // When the balance has finished counting up, closing is allowed again and the layout is
      // chosen anew from the new amount.
      EventBus::Instance().AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Magic>>(this, [this](auto&) { CurrencyInAnimationFinished(); });
      EventBus::Instance().AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Diamonds>>(this, [this](auto&) { CurrencyInAnimationFinished(); });
    }
    EventBus::Instance().Publish(SlotChannel::AttachPrefab(kGiveUpInfoFeature, kGiveUpInfoTemplate, kGiveUpInfoSlot, nullptr, GetSceneObject()));
  } catch (const std::exception& exception) {
    // The offer stands without its balance or its give-up panel.
    Logger::Exception(exception);
  }
}

void NewGameShopModal::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  // FinishModal has already removed the listeners of a finished modal; adding one here would bring
  // it back to life.
  if (finished) return;
  // The keeper's notice comes after the change is stored, so the refresh reads the new balance.
  EventBus::Instance().AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>>(this, [this](auto&) {
    ReadMagic();
    UpdateUIBasedOnMagicAmount();
  });
}

// Only the first answer redraws: a second one finds packagesLoaded already set. Before the shop
// model exists nothing is drawn, and after the finish the flags change without any effect on the
// screen.
void NewGameShopModal::StoreAnswered() {
  const bool wasLoaded = packagesLoaded;
  hasPackagesInfo = true;
  packagesLoaded = true;
  // A store that answers late still shows its package.
  if (!wasLoaded && !finished && shopModel != nullptr) UpdateUIBasedOnMagicAmount();
}

void NewGameShopModal::ReadMagic() {
  amountOfMagic = CurrentMagicBalance();
}

// Walks from the running game to its board and the board's magic manager, and answers false as
// soon as one link is missing. Owning magic is therefore not enough: the board must also be able
// to take it.
bool NewGameShopModal::CanUseMagic() const {
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  if (game == nullptr) return false;
  BoardV2::SolitaireBoardModel* board = game->GetUserBoard();
  if (board == nullptr || board->managers == nullptr) return false;
  auto* magic = board->managers->GetComponent<BoardV2::MagicManagerBoardV2>();
  return magic != nullptr && magic->CanUseMagic();
}

// The gift counts only while it is valid and its stored progress stands exactly at the advertised
// step. Until both providers have answered there is no gift.
bool NewGameShopModal::HasWelcomeGiftActive() const {
  return ftueStorage != nullptr && welcomeGiftManager != nullptr && welcomeGiftManager->IsValid() &&
         ftueStorage->GetStepFor(WelcomeGiftManager::kProgressKey) == WelcomeGiftManager::kAdvertisedStep;
}

// True until the store has answered and the model holds packages, so a ShopModalOpened sent during
// attach normally reports a failed load, and the refresh after the answer corrects it.
bool NewGameShopModal::LoadFailed() { return !(packagesLoaded && shopModel != nullptr && shopModel->HasPackages()); }

// An active welcome gift wins over everything, then usable magic, then the offer to buy. With no
// gift, a balance of 3 on a board that accepts magic gives the use layout, while 0, or 3 on a
// board that refuses it, gives the buy layout. Each refresh publishes its opening message again,
// so listeners can receive it more than once.
void NewGameShopModal::UpdateUIBasedOnMagicAmount() {
  IEventBus& bus = EventBus::Instance();
  SceneObject* parent = GetSceneObject()->Parent();
  platform::Transform* modalParent = parent != nullptr ? &parent->GetTransform() : nullptr;
  const bool usable = HasUsableMagic();
  if (HasWelcomeGiftActive()) {
    bus.Publish(ShopChannel::WelcomeGiftAvailableInNewGameShop{});
    if (usable) {
      bus.Publish(MenuBarChannel::OpenNewGameContextMenu(true));
    } else {
      bus.Publish(ShopChannel::ShopModalOpened(shopModel, modalParent, LoadFailed()));
    }
    ToggleEnabledButtons(Action::ClaimWelcomeGift);
    StartFillProductList();
  } else if (usable) {
    // Magic that became usable after a purchase first ends the shop offer as bought, and only then
    // is the context menu announced.
    if (alreadyPurchased) bus.Publish(ShopChannel::ShopModalFinished(shopModel, true, LoadFailed()));
    bus.Publish(MenuBarChannel::OpenNewGameContextMenu(true));
    MoveTo(mainTextMagic.Get(), {mainTextMagicPositionUse.x, mainTextMagicPositionUse.y});
    if (platform::Text* text = mainTextGiveUp.Get()) Show(text->GetSceneObject(), false);
    ToggleEnabledButtons(Action::UseMagic);
    SetMagicTextAndAnimation(true);
  } else {
    bus.Publish(ShopChannel::ShopModalOpened(shopModel, modalParent, LoadFailed()));
    ToggleEnabledButtons(Action::BuyMagic);
    StartFillProductList();
  }
}

void NewGameShopModal::ToggleEnabledButtons(ModalAction action) {
  modalAction = action;
  const bool welcome = action == Action::ClaimWelcomeGift;
  if (SceneObject* panel = background.Get()) {
    auto* rect = platform::RectTransform::Of(panel);
    // Only the height changes; the width stays as the template set it.
    rect->SetSizeDelta({rect->SizeDelta().x, static_cast<float>(welcome ? backgroundSizeLarge : backgroundSizeSmall)});
  }
  Show(welcomeGiftButtonContainer.Get(), welcome);
  Show(continueButtonContainer.Get(), action == Action::Continue);
  Show(useMagicButtonContainer.Get(), action == Action::UseMagic || action == Action::GiveUp);
  Show(buyMagicButtonContainer.Get(), welcome || action == Action::BuyMagic);
  if (platform::Button* quit = quitButton.Get()) Show(quit->GetSceneObject(), true);
  // Everything is enabled first and the gift layout then takes buy and quit back, which stay
  // visible but cannot be pressed. In the reverse order the general call would enable them again.
  SetButtonsInteractable(true);
  if (welcome) {
    if (platform::Button* buy = buyMagicButton.Get()) buy->SetInteractable(false);
    if (platform::Button* quit = quitButton.Get()) quit->SetInteractable(false);
  }
  MoveTo(mainTextGiveUp.Get(), welcome ? mainTextGiveUpWelcomeGiftPosition : mainTextGiveUpRegularPosition);
}

// With the fallback on, a package is shown only when the board can take magic, the model has
// packages and the store has answered. The first refresh usually runs before that answer, so it
// offers to keep playing; the refresh from StoreAnswered then swaps in the package. With the
// fallback off, the package is tried at once.
void NewGameShopModal::StartFillProductList() {
  if (!hasNoInternetFallback || (CanUseMagic() && shopModel != nullptr && shopModel->HasPackages() && hasPackagesInfo)) {
    // Clearing the flag lets the fallback be set up again if a later refresh finds no package to
    // show.
    fallbackListShown = false;
    PopulateProduct();
    return;
  }
  if (fallbackListShown) return;
  fallbackListShown = true;
  if (platform::Text* text = mainTextGiveUp.Get()) Show(text->GetSceneObject(), true);
  Show(buyMagicButtonContainer.Get(), false);
  Show(continueButtonContainer.Get(), true);
  if (platform::Button* button = continueButton.Get()) button->SetInteractable(true);
  SetMagicTextAndAnimation(false);
}

// Fills the buy layout from the cheapest package and its first product. A missing model, package
// or product is logged and leaves currencyPackageModel as it was; while that is null, BuyMagic
// ignores presses.
void NewGameShopModal::PopulateProduct() {
  const std::string name = GetSceneObject()->Name();
  if (shopModel == nullptr) {
    Logger::Error(kNoModelError + name);
    return;
  }
  CurrencyPackage* package = shopModel->GetLowestPricePackage();
  IAPProduct* product = package != nullptr ? package->GetFirstProduct() : nullptr;
  if (product == nullptr) {
    Logger::Error(kNoPackagesError + name);
    return;
  }
  currencyPackageModel = package;
  if (platform::Text* price = magicButtonText.Get()) price->SetText(package->displayPrice);
  if (platform::Text* amount = magicTextAmount.Get()) {
    std::string label;
    // A label that cannot be localized is logged and left empty, so a quantity of 5 still shows as
    // the bare number. Quantities above 1 ask for the plural label.
    try {
      label = LocalizedString::Get(Currency::GetCurrencyLabel(product->GetCurrencyName(), product->GetQuantity() > 1)).ToString();
    } catch (const std::exception& exception) {
      Logger::Exception(exception);
    }
    amount->SetText(std::to_string(product->GetQuantity()) + " " + label);
  }
  MoveTo(mainTextMagic.Get(), {mainTextMagicPositionBuy.x, mainTextMagicPositionBuy.y});
  if (platform::Text* text = mainTextGiveUp.Get()) Show(text->GetSceneObject(), false);
  // This has to follow the assignment of currencyPackageModel, which decides the picture's name
  // and whether the amount is shown.
  SetMagicTextAndAnimation(true);
}

void NewGameShopModal::SetMagicTextAndAnimation(bool show) {
  if (platform::Text* text = mainTextMagic.Get()) Show(text->GetSceneObject(), show);
  if (platform::Text* amount = magicTextAmount.Get()) Show(amount->GetSceneObject(), show && currencyPackageModel != nullptr);
  if (!show) {
    Show(picture.Get(), false);
    return;
  }
  // A package with the SKU abc names the picture "ShopProductPrefab abc_animated"; without a
  // package it is plain "ShopProductPrefab".
  const std::string pictureName =
      currencyPackageModel != nullptr ? "ShopProductPrefab " + currencyPackageModel->GetSku() + "_animated" : "ShopProductPrefab";
  // The picture is attached once; later calls rename it and switch it on instead of attaching a
  // second one.
  if (SceneObject* shown = picture.Get()) {
    shown->SetName(pictureName);
    shown->SetActive(true);
    return;
  }
  try {
    const platform::Handle<NewGameShopModal> self(this);
    // The name is captured by value because the callback may run after this call has returned. The
    // handle covers a modal that is gone by then.
    EventBus::Instance().Publish(SlotChannel::AttachPrefab(
        kPictureFeature, animatedObjectPrefabName, kPictureSlot,
        [self, pictureName](SceneObject* attached) {
          attached->SetName(pictureName);
          if (NewGameShopModal* modal = self.Get()) modal->picture = attached;
        },
        GetSceneObject()));
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

void NewGameShopModal::SetButtonsInteractable(bool interactable) {
  for (platform::Button* button :
       {welcomeGiftButton.Get(), continueButton.Get(), useMagicButton.Get(), buyMagicButton.Get(), quitButton.Get()}) {
    if (button != nullptr) button->SetInteractable(interactable);
  }
}

// Makes the same tests as FinishModal before touching anything, because a refused finish would
// otherwise leave the buttons disabled with no step to enable them again.
void NewGameShopModal::CloseWith(ModalAction action) {
  // A press the modal would not act on leaves its buttons as they are.
  if (finished || !canClose || Now() - modalOpenedTime < closeDelayInterval) return;
  SetButtonsInteractable(false);
  modalAction = action;
  FinishModal();
}

// Starts the purchase but keeps the modal open. Closing stays locked until AtPurchaseEnd or the
// end of the currency animation unlocks it.
void NewGameShopModal::BuyMagic() {
  if (finished || currencyPackageModel == nullptr) return;
  SetButtonsInteractable(false);
  if (!alreadyPurchased) {
    // Set before publishing, so a purchase that fails within the call can clear it again without
    // being overwritten.
    alreadyPurchased = true;
    EventBus::Instance().Publish(IAPChannel::PurchaseStart(currencyPackageModel));
  }
  canClose = false;
}

// Unlike the other buttons, quit does not depend on canClose or the delay: FinishModal may refuse,
// yet the new game is still requested. The request is left out only when the shop manager can open
// a second shop.
void NewGameShopModal::Quit() {
  if (finished) return;
  // Replaces the layout's action, so that neither the gift nor the magic follows the out
  // animation.
  modalAction = Action::GiveUp;
  SetButtonsInteractable(false);
  FinishModal();
  // Given up even when the finish waited for the delay: the stopping round closes the modal.
  if (orlunMagicShopManager == nullptr || !orlunMagicShopManager->CanOpenSecondNewGameShop()) {
    EventBus::Instance().Publish(GameChannel::NewGameSinglePlayerPressed(false));
  }
}

// A tap beside the modal closes it only for a player with usable magic; otherwise the offer stays
// up.
void NewGameShopModal::AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay&) {
  if (!canClose) return;
  modalAction = Action::Continue;
  if (HasUsableMagic()) FinishModal();
}

// The close button needs no usable magic, but FinishModal still applies the opening delay.
void NewGameShopModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  if (!canClose) return;
  modalAction = Action::Continue;
  FinishModal();
}

void NewGameShopModal::AtModalHide(Events::ModalChannel::AtModalHide&) {
  if (Modals::ModalViewModel* view = myModalView.Get()) view->HideCloseButton();
}

void NewGameShopModal::AtModalExit(Events::ModalChannel::AtModalExit&) {
  if (Modals::ModalViewModel* view = myModalView.Get()) view->HideCloseButton();
}

// Covers a modal that is detached without having finished; after FinishModal there is nothing left
// to remove.
void NewGameShopModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) { EventBus::Instance().RemoveAllListeners(this); }

// Ends the modal at most once. An unforced call is refused during the opening delay or while a
// purchase holds canClose, and it then changes nothing.
void NewGameShopModal::FinishModal(bool force) {
  if (finished) return;
  if (!force && (Now() - modalOpenedTime < closeDelayInterval || !canClose)) return;
  // Set before any call to the outside, so that a finish triggered from within those calls returns
  // at once.
  finished = true;
  canClose = false;
  for (platform::Button* button : {useMagicButton.Get(), quitButton.Get()}) {
    if (button != nullptr) button->SetInteractable(false);
  }
  IEventBus& bus = EventBus::Instance();
  bus.RemoveAllListeners(this);
  // Two separate try blocks: if the view fails to finish, the message that closes the menu or the
  // offer still goes out.
  try {
    if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
  try {
    // Closes what the layout had opened: the context menu for usable magic, the shop offer
    // otherwise. A purchase that was started and has not failed counts as the menu case, even
    // while it is still running.
    if (alreadyPurchased || HasUsableMagic()) {
      bus.Publish(MenuBarChannel::CloseNewGameContextMenu{});
    } else {
      // The last argument looks only at the model's packages, whereas LoadFailed also asks whether
      // the store has answered.
      bus.Publish(ShopChannel::ShopModalFinished(shopModel, false, shopModel == nullptr || !shopModel->HasPackages()));
    }
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

// Runs the follow-up once the modal has left the screen, so that the gift modal does not open on
// top of it. Continue, BuyMagic and GiveUp need nothing more here.
void NewGameShopModal::AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished&) {
  IEventBus& bus = EventBus::Instance();
  if (modalAction == Action::ClaimWelcomeGift) {
    bus.Publish(NavigationChannel::Open(
        std::make_shared<RAVazuruzud::QFNavigationChannel::WelcomeGiftScreen>(
        QFScreen::ScreenType::Modal, std::any(ShopChannel::WelcomeGiftModalOpened::Source::GiveUp))));
  } else if (modalAction == Action::UseMagic) {
    bus.Publish(ShopChannel::UseCurrencyInShop<Currency::Magic>(shopModel));
  }
}

void NewGameShopModal::AtPurchaseEnd(CurrencyPackage* package, bool bought) {
  if (package == nullptr || !package->IsStorePackage() || !bought) {
    // Clearing the flag lets the next press on buy start a new purchase.
    alreadyPurchased = false;
  } else {
    platform::Button* from = useMagicButton.Get();
    // The received pack is announced at the place of the use button, or at the origin when there
    // is no such button.
    const platform::Vector3 at = from != nullptr ? from->GetSceneObject()->GetTransform().Position() : platform::Vector3{};
    switch (package->GetCurrencyType()) {
      case CurrencyName::Magic: EventBus::Instance().Publish(ShopChannel::CurrencyPackReceived<Currency::Magic>(at, true)); break;
      case CurrencyName::Diamonds:
        EventBus::Instance().Publish(ShopChannel::CurrencyPackReceived<Currency::Diamonds>(at, true));
        break;
      default: Logger::Error(kCurrencyError);
    }
  }
  // Runs after success and failure alike and undoes the lock that BuyMagic set. If the round
  // stopped within the half second, the modal is finished and its buttons stay disabled.
  DelayedCall(kPurchaseSettleSeconds, [this] {
    if (finished) return;
    SetButtonsInteractable(true);
    canClose = true;
  });
}

// Unlocks closing without waiting for the purchase delay, then reads the balance before the
// layout, which depends on it.
void NewGameShopModal::CurrencyInAnimationFinished() {
  canClose = true;
  ReadMagic();
  UpdateUIBasedOnMagicAmount();
}

}  // namespace Quenfold
