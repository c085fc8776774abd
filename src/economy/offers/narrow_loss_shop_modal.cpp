/*
 * Offers one package after a narrowly lost round and reports whether it was bought. Attaching
 * subscribes to the tournament manager and asks the store for its packages; the end of the opening
 * animation builds the shop and allows closing. The package is shown once the store has answered
 * and the shop is set up, in whichever order the two happen. A purchase result or a close then
 * leads to FinishModal, which publishes the outcome a single time and closes the view.
 */
#include "economy/offers/narrow_loss_shop_modal.h"

#include <exception>
#include <optional>
#include <string>

#include "account/user_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "economy/currency.h"
#include "economy/currency_package.h"
#include "economy/iap_channel.h"
#include "economy/packages/products.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "navigation/core/modal_view_model.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "round/results/end_game_result.h"
#include "round/results/end_game_result_board_v2.h"
#include "services/localization/localized_string.h"
#include "tournaments/base_tournament_manager.h"

namespace Quenfold {

namespace {

using TournamentProvider = StickyChannel::ProviderRequestAsync<BaseTournamentManager>;

// Returns 0 for every case without a usable answer: no manager, a lookup that throws, no result,
// or a result of another type. A caller cannot tell these from a real difference of 0.
std::int64_t LossPointDifference(BaseTournamentManager* manager) {
  if (manager == nullptr) return 0;
  std::shared_ptr<IEndGameResult> result;
  try {
    result = manager->GetGameResult();
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
    return 0;
  }
  // The two result classes are tried in turn through the common interface. A null result fails
  // both casts and falls through to 0.
  if (const auto* classic = dynamic_cast<const RAVazuruzud::EndGameResult*>(result.get())) return classic->GetLossPointDifference();
  if (const auto* boardV2 = dynamic_cast<const BoardV2::EndGameResultBoardV2*>(result.get())) return boardV2->GetLossPointDifference();
  return 0;
}

}  // namespace

void NarrowLossShopModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
  // The event is sticky, so a manager announced before this modal opened still arrives. Until then
  // the pointer stays null and the difference counts as 0.
  EventBus::Instance().AddListener<TournamentProvider>(this, [this](TournamentProvider& e) { tournamentManager = e.Instance(); });
  const platform::Handle<NarrowLossShopModal> self(this);
  EventBus::Instance().Publish(IAPChannel::PackagesStatus(this, [self] {
    if (NarrowLossShopModal* modal = self.Get()) modal->StoreAnswered();
  }));
}

void NarrowLossShopModal::AtModalShow(Events::ModalChannel::AtModalShow&) { InitShopModel(); }

// Every call replaces the model. It runs at show and again after the opening animation, so the
// opened and finished events both carry the second one. Without a user manager the player counts
// as a non-payer.
void NarrowLossShopModal::InitShopModel() {
  const PayingStatus status = UserManager::HasInstance() ? UserManager::Instance().UserPayingStatus() : PayingStatus::nonPayer;
  model = std::make_shared<QFIAP::ShopModel>(QFIAP::ShopType::narrowLoss(), OfferType::none, status, std::nullopt, true);
}

void NarrowLossShopModal::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  if (finished) return;
  InitShopModel();
  platform::SceneObject* parent = GetSceneObject()->Parent();
  EventBus::Instance().Publish(ShopChannel::ShopModalOpened(model, parent != nullptr ? &parent->GetTransform() : nullptr, LoadFailed()));
  if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
  // Closing is allowed only after ShopModalOpened was published, so a finished event cannot come
  // before the opened one.
  canClose = true;
  InitShop();
  EventBus::Instance().AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd& end) {
    // A purchase the server refused is not bought: the round is not resumed.
    AtPurchaseEnd(end.package, end.result == PurchaseResult::success);
  });
}

void NarrowLossShopModal::InitShop() {
  pointDifference = LossPointDifference(tournamentManager);
  // A difference of 0 is only logged; the offer is still shown, with 0 in the bubble.
  if (pointDifference == 0) Logger::Warn(kZeroWarning);
  if (platform::Text* bubble = bubbleText.Get()) {
    bubble->SetText(LocalizedString::Get(kBubbleKey, LocalizationDictionary{{"score_diff", std::to_string(pointDifference)}}).ToString());
  }
  platform::SceneObject* buy = buyButton.Get();
  platform::Button* button = buy != nullptr ? buy->GetComponent<platform::Button>() : nullptr;
  // Stopping here leaves shopInitialised false, so no package is ever loaded. The modal can still
  // be closed, because canClose was set before.
  if (button == nullptr) {
    Logger::Error(kNoButtonError);
    return;
  }
  const platform::Handle<NarrowLossShopModal> self(this);
  button->OnClick().AddListener([self] {
    if (NarrowLossShopModal* modal = self.Get()) modal->BuyProduct();
  });
  if (model == nullptr) {
    Logger::Error(kNoModelError);
    return;
  }
  // Set before the request goes out, so an answer that arrives while Publish still runs loads the
  // package at once.
  shopInitialised = true;
  // The store keeps the sender's last request: this one replaces the one sent at attach.
  EventBus::Instance().Publish(IAPChannel::PackagesStatus(this, [self] {
    if (NarrowLossShopModal* modal = self.Get()) modal->StoreAnswered();
  }));
  // Covers a store that answered before the shop was set up: that answer was only noted. If the
  // new request has already loaded the package, LoadPackage returns at its first check.
  if (packagesLoaded) LoadPackage();
}

void NarrowLossShopModal::StoreAnswered() {
  packagesLoaded = true;
  // An answer before the shop is set up is just remembered, and InitShop picks it up. One after
  // loading or closing changes nothing.
  if (shopInitialised && stillLoading && !finished) LoadPackage();
}

void NarrowLossShopModal::LoadPackage() {
  if (!stillLoading) return;
  // Without a package stillLoading stays true, so the buy button does nothing and a later answer
  // from the store tries again.
  if (!model->HasPackages()) {
    Logger::Error(kNoPackageError);
    return;
  }
  package = model->GetPackages().front();
  FinishedLoading();
}

void NarrowLossShopModal::FinishedLoading() {
  // From here on BuyProduct accepts a press; package is already set at this point.
  stillLoading = false;
  // A package may lack either product. The missing one is shown as 0, for example "0 " and the
  // minutes label in lower case.
  const auto* magic = package->GetProduct<MagicProduct>();
  const auto* time = package->GetProduct<InGameTimeProduct>();
  if (platform::Text* text = magicText.Get()) {
    const std::string label = LocalizedString::Get(Currency::GetCurrencyLabel(CurrencyName::Magic, false)).ToString();
    text->SetText(std::to_string(magic != nullptr ? magic->GetQuantity() : 0) + " " + InvariantText::ToLower(label));
  }
  if (platform::Text* text = timeText.Get()) {
    text->SetText(std::to_string(time != nullptr ? time->GetQuantity() : 0) + " " + InvariantText::ToLower(LocalizedString::Get(kMinutesKey).ToString()));
  }
  // Swaps the loading sign for the button's text. Each child is looked up separately, so a
  // template without one of them still works.
  if (platform::SceneObject* buy = buyButton.Get()) {
    if (platform::SceneObject* loading = buy->Find("Loading")) loading->SetActive(false);
    if (auto* button = buy->GetComponent<platform::Button>()) button->SetInteractable(true);
    if (platform::SceneObject* label = buy->Find("Text")) label->SetActive(true);
  }
  if (platform::Text* price = priceText.Get()) price->SetText(package->displayPrice);
}

void NarrowLossShopModal::BuyProduct() {
  // Before loading ends there is no package to buy. The second flag stops a double press from
  // starting two purchases, and it also blocks closing until the result arrives.
  if (stillLoading || alreadyPurchased || finished) return;
  alreadyPurchased = true;
  EventBus::Instance().Publish(IAPChannel::PurchaseStart(package));
}

void NarrowLossShopModal::AtPurchaseEnd(CurrencyPackage* endedPackage, bool bought) {
  // Success alone is not enough: a missing package or one that is not a store package ends the
  // offer as not purchased.
  if (endedPackage != nullptr && endedPackage->IsStorePackage() && bought) {
    FinishModal(true);
    return;
  }
  // Cancelled or failed: the offer closes and the round ends as lost.
  alreadyPurchased = false;
  FinishModal(false);
}

void NarrowLossShopModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  // Ignored during the opening animation and while a purchase is under way, so the round is not
  // ended as lost before the result is known.
  if (canClose && !alreadyPurchased) FinishModal(false);
}

// FinishModal already removes the listeners; this covers a modal detached without finishing, whose
// callbacks would otherwise keep its address.
void NarrowLossShopModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) { EventBus::Instance().RemoveAllListeners(this); }

// Also true while the store has not answered yet, so the opened event can report true for a shop
// that loads a moment later.
bool NarrowLossShopModal::LoadFailed() { return !(packagesLoaded && model != nullptr && model->HasPackages()); }

void NarrowLossShopModal::FinishModal(bool purchased) {
  if (finished) return;
  // The flag is set and the listeners are removed before the event is published, so whatever the
  // event sets off cannot finish the modal a second time.
  finished = true;
  canClose = false;
  EventBus::Instance().RemoveAllListeners(this);
  try {
    EventBus::Instance().Publish(ShopChannel::ShopModalFinished(model, purchased, LoadFailed()));
    if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

}  // namespace Quenfold
