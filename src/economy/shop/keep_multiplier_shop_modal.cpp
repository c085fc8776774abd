/*
 * Runs the modal that sells a tournament score multiplier back to the player, and builds its
 * widget tree. The template factory creates the component and binds its buttons; Init then
 * supplies the shop model and subscribes to purchase and bubble events. Attaching fills in the
 * texts and showing announces the shop. Purchase merely starts an order, whose outcome returns
 * over the bus as PurchaseEnd. A granted purchase, a refusal or a close tap ends in Finish, which
 * takes effect once and resets the saved multiplier unless userPurchased is set. Detaching reports
 * the result.
 */
#include "economy/shop/keep_multiplier_shop_modal.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "economy/currency_package.h"
#include "economy/currency_texts.h"
#include "economy/iap_channel.h"
#include "economy/iap_product.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "economy/views/balance_holder.h"
#include "leaderboards/leaderboard_tournament_score.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/slot_channel.h"
#include "navigation/screens/screen_art.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Quenfold {

using platform::SceneObject;

// Has to run before the modal is attached, because UpdateTexts reads both shopModel and
// tournamentScore and is not run again.
void KeepMultiplierShopModal::Init(std::shared_ptr<QFIAP::ShopModel> model) {
  shopModel = std::move(model);
  try {
    // If the module is absent or the lookup throws, tournamentScore stays null: the kept
    // multiplier is then shown as 1 and Finish has nothing to reset.
    LeaderboardTournamentScoreQFModule* module = nullptr;
    if (TryGetQFModule(module) && module != nullptr) tournamentScore = module->ldbTournamentScore;
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
  IEventBus& bus = EventBus::Instance();
  // Both listeners capture this, so they must be gone before the object is; Finish and OnDestroy
  // each remove them.
  bus.AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd& e) { AtPurchaseEnd(e); });
  bus.AddListener<ShopChannel::BalanceInfoBubbleOpened>(this, [this](ShopChannel::BalanceInfoBubbleOpened& e) {
    // The flag makes the next close tap go to the bubble instead of the modal.
    infoBubbleIsOpened = e.bubbleOpened;
    if (SceneObject* blocker = balanceBlocker.Get()) blocker->SetActive(e.bubbleOpened);
  });
}

// Returns nullptr while nothing can be bought: no model, no packages, a null first entry or an
// empty price. HasPackages must be tested before front(), which is undefined on an empty list.
CurrencyPackage* KeepMultiplierShopModal::ValidPackage() const {
  if (shopModel == nullptr || !shopModel->HasPackages()) return nullptr;
  CurrencyPackage* first = shopModel->GetPackages().front();
  return first != nullptr && !first->displayPrice.empty() ? first : nullptr;
}

// Evaluated at the moment of the call, so a package status still under way counts as failed. The
// value sent on show can therefore differ from the one sent on detach.
bool KeepMultiplierShopModal::LoadFailed() const { return !packagesLoaded || shopModel == nullptr || !shopModel->HasPackages(); }

void KeepMultiplierShopModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myViewModel = e.modalViewModel;
  // The callback holds a handle instead of this, so an answer that comes after the modal is
  // destroyed finds nothing and does nothing.
  platform::Handle<KeepMultiplierShopModal> self(this);
  EventBus::Instance().Publish(IAPChannel::PackagesStatus(this, [self] {
    if (KeepMultiplierShopModal* modal = self.Get()) modal->packagesLoaded = true;
  }));
  UpdateTexts();
  // A build without the balance template still offers the multiplier.
  try {
    AttachBalanceHolder();
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

void KeepMultiplierShopModal::AttachBalanceHolder() {
  platform::Handle<KeepMultiplierShopModal> self(this);
  // The slot name must equal the one the template gives its Slot component, "slot_balance". The
  // callback completes the attached prefab and passes this modal's object to the holder.
  EventBus::Instance().Publish(SlotChannel::AttachPrefab(
      BalanceHolder::kFeature, "BalanceHolderPrefab", "slot_balance",
      [self](SceneObject* attached) {
        KeepMultiplierShopModal* modal = self.Get();
        if (modal == nullptr || attached == nullptr) return;
        if (SceneObject* text = attached->Find("ConversionText")) text->SetActive(true);
        auto* holder = attached->GetComponent<BalanceHolder>();
        if (holder == nullptr) throw InvalidOperationException("BalanceHolder prefab missing the BalanceHolder!");
        holder->AddComponentsInHolders(modal->GetSceneObject());
      },
      GetSceneObject(), false));
}

// Set once: prices that arrive later do not change the texts.
void KeepMultiplierShopModal::UpdateTexts() {
  // With a saved multiplier of 4 the two lines read "Score multiplier: 4" and "Score multiplier:
  // 1".
  const int kept = tournamentScore != nullptr ? tournamentScore->latestScoreMultiplier : 1;
  if (platform::Text* text = lastMultiplierText.Get()) text->SetText(std::string(kMultiplierLabel) + ": " + std::to_string(kept));
  if (platform::Text* text = newMultiplierText.Get()) text->SetText(std::string(kMultiplierLabel) + ": 1");
  CurrencyPackage* package = ValidPackage();
  // The loader and the price exclude each other: without a valid package the dots show and the
  // price is blank.
  if (SceneObject* loader = buyButtonLoader.Get()) loader->SetActive(package == nullptr);
  if (platform::Text* text = buyButtonText.Get()) text->SetText(package != nullptr ? package->displayPrice : "");
}

void KeepMultiplierShopModal::AtModalShow(Events::ModalChannel::AtModalShow&) {
  // Until this point canClose is false, so close taps made while the modal is still opening are
  // ignored.
  canClose = true;
  EventBus::Instance().Publish(ShopChannel::ShopModalOpened(shopModel, &GetSceneObject()->GetTransform(), LoadFailed()));
}

void KeepMultiplierShopModal::Purchase() {
  if (ValidPackage() == nullptr) return;
  // Lock before publishing. Should PurchaseEnd be delivered inside Publish, locking afterwards
  // would undo its unlock and leave the player stuck behind the blocker.
  canClose = false;
  if (SceneObject* blocker = balanceBlocker.Get()) blocker->SetActive(true);
  EventBus::Instance().Publish(IAPChannel::PurchaseStart(shopModel->GetLowestPricePackage()));
}

// Only a keep-multiplier purchase concerns this modal; bought is what its product granted.
void KeepMultiplierShopModal::AtPurchaseEnd(IAPChannel& message) {
  // The downcast holds because Init registers this handler for PurchaseEnd alone.
  auto& e = static_cast<IAPChannel::PurchaseEnd&>(message);
  if (e.package == nullptr || e.package->GetCurrencyType() != CurrencyName::KeepMultiplier) return;
  if (IAPProduct::Grants(e.result)) {
    // Must be set before Finish, which reads it to decide whether the multiplier is reset.
    userPurchased = true;
    Finish();
  } else {
    // A purchase that grants nothing leaves the modal open: with the blocker off and canClose
    // restored, the player can retry or leave.
    userPurchased = false;
    if (SceneObject* blocker = balanceBlocker.Get()) blocker->SetActive(false);
  }
  canClose = true;
}

void KeepMultiplierShopModal::MissOut() {
  // The blocker keeps further taps off the buttons while the modal goes away.
  if (SceneObject* blocker = balanceBlocker.Get()) blocker->SetActive(true);
  Finish();
}

void KeepMultiplierShopModal::OnShopBlockerClick() { EventBus::Instance().Publish(ShopChannel::ShopBlockerPressed()); }

void KeepMultiplierShopModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  // The order matters: a running purchase blocks closing altogether, then an open bubble takes the
  // tap, and only then does the modal finish.
  if (!canClose) return;
  if (infoBubbleIsOpened) {
    EventBus::Instance().Publish(ShopChannel::ShopBlockerPressed());
    return;
  }
  Finish();
}

void KeepMultiplierShopModal::Finish() {
  // Several paths lead here, such as a refusal followed by a close tap; the latch keeps the reset
  // and the view's Finish from running twice.
  if (finished) return;
  finished = true;
  if (!userPurchased && tournamentScore != nullptr) tournamentScore->ResetLatestScoreMultiplier();
  EventBus::Instance().RemoveAllListeners(this);
  try {
    if (Modals::ModalViewModel* view = myViewModel.Get()) view->Finish();
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

void KeepMultiplierShopModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  // Sent on detach and not from Finish, so a modal removed in some other way is reported too, with
  // userPurchased still false.
  EventBus::Instance().Publish(ShopChannel::ShopModalFinished(shopModel, userPurchased, LoadFailed()));
}

void KeepMultiplierShopModal::OnDestroy() {
  EventBus::Instance().RemoveAllListeners(this);
  QFBehaviour::OnDestroy();
}

// --- Template ---

namespace {


// Makes an empty text in its own transparent box; UpdateTexts writes the content later.
platform::Text* Line(const char* name, SceneObject* parent, platform::Vector2 offset, int size, platform::Color color) {
  SceneObject* box = ScreenArt::Box(std::string(name) + "Box", parent, {760.0f, 90.0f}, platform::Color::Clear(), offset);
  return ScreenArt::Label(name, box, "", size, color, true);
}

constexpr LocalizationKey kKeepMultiplierTitle = "SHOP_KEEP_MULTIPLIER_TITLE";

SceneObject* BuildKeepMultiplierModal(SceneObject* parent) {
  using Self = KeepMultiplierShopModal;
  SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  SceneObject* content = ScreenArt::FramedModal(Self::kResourceSlug, parent, 900.0f, "Keep your multiplier", &panel, &title);
  CurrencyTexts::SetLocalizedText(title, kKeepMultiplierTitle, "Keep your multiplier");
  auto* modal = content->AddComponent<Self>();
  SceneObject* balance = ScreenArt::Box("slot_balance", panel, {760.0f, 10.0f}, platform::Color::Clear(), {0.0f, -430.0f});
  balance->AddComponent<Slot>(std::vector<std::string>{"slot_balance"});
  modal->lastMultiplierText = Line("LastMultiplier", panel, {0.0f, 210.0f}, 56, ScreenArt::kGo);
  ScreenArt::Label("Or", ScreenArt::Box("OrBox", panel, {760.0f, 60.0f}, platform::Color::Clear(), {0.0f, 120.0f}), "or start again with", 36,
                   ScreenArt::kInk);
  modal->newMultiplierText = Line("NewMultiplier", panel, {0.0f, 40.0f}, 48, ScreenArt::kInk);
  platform::Handle<Self> self(modal);
  platform::Button* buy = ScreenArt::MakeButton("BuyButton", panel, {420.0f, 120.0f}, ScreenArt::kGo, "", {0.0f, -120.0f});
  modal->buyButtonText = ScreenArt::Label("Price", buy->GetSceneObject(), "", 48, platform::Color{1, 1, 1, 1}, true);
  SceneObject* loader = ScreenArt::Box("Loader", buy->GetSceneObject(), {420.0f, 120.0f}, platform::Color::Clear());
  ScreenArt::Label("Dots", loader, "...", 48, platform::Color{1, 1, 1, 1}, true);
  modal->buyButtonLoader = loader;
  buy->OnClick().AddListener([self] {
    if (Self* m = self.Get()) m->Purchase();
  });
  platform::Button* miss = ScreenArt::MakeButton("MissOutButton", panel, {420.0f, 100.0f}, ScreenArt::kStop, "No, thanks",
                                                 {0.0f, -270.0f});
  miss->OnClick().AddListener([self] {
    if (Self* m = self.Get()) m->MissOut();
  });
  // Over everything while a purchase runs or a bubble is open; a tap closes the bubble.
  platform::Button* blocker = ScreenArt::MakeButton("BalanceBlocker", panel, {860.0f, 900.0f}, platform::Color::Clear(), "");
  blocker->OnClick().AddListener([self] {
    if (Self* m = self.Get()) m->OnShopBlockerClick();
  });
  // Starts inactive, otherwise it would take the taps meant for the buttons; Purchase, MissOut and
  // the bubble event switch it on.
  blocker->GetSceneObject()->SetActive(false);
  modal->balanceBlocker = blocker->GetSceneObject();
  return content;
}

// The variable exists for its initializer, which registers the template during static
// initialization.
[[maybe_unused]] const bool keepMultiplierShopModalRegistered = [] {
  KeepMultiplierShopModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void KeepMultiplierShopModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate("ShopModals", "default", kResourceSlug, BuildKeepMultiplierModal);
}

}  // namespace Quenfold
