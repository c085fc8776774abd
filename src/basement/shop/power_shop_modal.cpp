/*
 * Sells a power refill during a round. Attach asks the store for package information and starts a
 * polling routine; once the information is there, GetProducts swaps the loader for a price and
 * enables buying. Buy and AtPurchaseEnd share purchaseRunning, which keeps the player from leaving
 * until the store answers; a granted purchase sends a refill move to the board and closes the
 * shop. The first offer flies a copy of the board's battery into the panel, the second attaches a
 * fresh battery beside an upgrade hint. Close, detach and destruction each set closed, which ends
 * the polling.
 */
#include "basement/shop/power_shop_modal.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "account/user_manager.h"
#include "basement/basement_channel.h"
#include "basement/board/basement_inventory_battery_maker.h"
#include "basement/board/basement_power.h"
#include "basement/power/power_shop_model.h"
#include "basement/shop/battery_flight.h"
#include "basement/storage/basement_player_storage.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/kind_registry.h"
#include "core/util/logger.h"
#include "economy/currency_package.h"
#include "economy/iap_channel.h"
#include "economy/iap_product.h"
#include "economy/shop_channel.h"
#include "economy/shop_type.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/slot_channel.h"
#include "navigation/screens/screen_art.h"
#include "orlun_view/game_screen/game_orlun_board_v2.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "round/game/game_klondike_base.h"
#include "round/round_phase.h"

namespace Quenfold {

// Tracking names this modal by its kind.
const KindRegistration<QFBehaviour, PowerShopModal> kPowerShopModalKind{"PowerShopModal"};

using platform::SceneObject;

namespace {

bool PowerShopFoundGeneratorThisRound() {
  // Without a power manager, or with one of another class, the cast gives null and the answer is
  // false.
  const auto* power = dynamic_cast<const BasementPower*>(BasementPowerManager::InstanceOrNull());
  return power != nullptr && power->HasFoundItemThisRound(BasementInventoryItem::Generator);
}

}  // namespace

void PowerShopModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myView = e.modalViewModel;
  // openedManually and isSecondModal are not reset here but read below, so they have to be set
  // before the modal is attached.
  userPurchased = false;
  if (platform::Button* buy = buyButton.Get()) buy->SetInteractable(false);
  IEventBus& bus = EventBus::Instance();
  platform::Handle<PowerShopModal> self(this);
  // The store keeps one waiting answer per asker, so the second request replaces the first: each
  // answer marks both, and the price's showing makes the button usable whichever came.
  bus.Publish(IAPChannel::PackagesStatus(this, [self] {
    if (PowerShopModal* modal = self.Get()) modal->packagesLoaded = true;
  }));
  // Without a user manager the player counts as a non-payer, so the model can still be built.
  const PayingStatus status = UserManager::HasInstance() ? UserManager::Instance().UserPayingStatus() : PayingStatus::nonPayer;
  shopModel = std::make_shared<PowerShopModel>(QFIAP::ShopType::defaultPowerShop(), OfferType::none, status, std::nullopt, true);
  shopModel->openedManually = openedManually;
  shopModel->isSecondModal = isSecondModal;
  StartRoutine(LoadPackages());
  bus.Publish(IAPChannel::PackagesStatus(this, [self] {
    if (PowerShopModal* modal = self.Get()) {
      modal->packagesLoaded = true;
      modal->hasPackagesInfo = true;
    }
  }));
  // This listener keeps the raw this pointer, unlike the store answers above with their Handle. It
  // therefore has to be removed before the modal dies, which Close, AtModalDetach and OnDestroy
  // each do.
  bus.AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd& end) { AtPurchaseEnd(end); });
  if (Modals::ModalViewModel* view = myView.Get()) {
    if (openedManually) {
      view->ShowCloseButton();
    } else {
      view->HideCloseButton();
    }
  }
  // The reverse of the close button: a shop opened by hand has the close button and no give-up
  // button, one that opened by itself has only the give-up button.
  if (SceneObject* giveUp = giveUpButton.Get() ? giveUpButton.Get()->GetSceneObject() : nullptr) giveUp->SetActive(!openedManually);
  // Taken as a world position, because FlyBatteryCopy passes it to Fly with inWorld set to true.
  if (SceneObject* destination = batteryFinalPosition.Get()) batteryDestination = destination->GetTransform().Position();
}

void PowerShopModal::AtModalShow(Events::ModalChannel::AtModalShow&) {
  // The button starts with its loader and no price. If the packages are already there, the
  // GetProducts call further down swaps the two within this same method.
  if (SceneObject* loader = buyButtonLoader.Get()) loader->SetActive(true);
  if (platform::Text* price = buyButtonText.Get()) price->GetSceneObject()->SetActive(false);
  if (isSecondModal) {
    // Only this routine ends: the shop still sells its refill.
    try {
      FillSecondOffer();
    } catch (const std::exception& error) {
      Logger::Error(error.what());
    }
  } else {
    if (platform::Text* text = refillText.Get()) text->SetText(LocalizedString::Get(refillPowerDefaultKey).ToString());
    for (auto* picture : {&lampContainer, &chargerContainer, &batteryContainer}) {
      if (SceneObject* object = picture->Get()) object->SetActive(false);
    }
  }
  SceneObject* parent = GetSceneObject()->Parent();
  // LoadFailed is a snapshot here: it is also true while the store's answer is still on its way.
  // AtModalDetach sends the matching ShopModalFinished with the value at that time.
  EventBus::Instance().Publish(ShopChannel::ShopModalOpened(shopModel, parent ? &parent->GetTransform() : nullptr, LoadFailed()));
  GetProducts();
  if (isSecondModal) {
    if (SceneObject* landing = batteryFinalPosition.Get()) landing->SetActive(false);
    AttachFreshBattery();
  } else {
    // The lambda holds a raw this, so the call is kept in batteryPreAnimation for KillBattery to
    // cancel if the shop goes away within the 0.2 seconds.
    batteryPreAnimation = DelayedCall(0.2f, [this] { FlyBatteryCopy(); });
  }
}

// The slot hands over the battery through a callback, which may find the modal gone or nothing
// attached; both leave batteryAnimation as it was. The animation is only stored here and gets its
// Play from AtModalInAnimationFinished. An exception while publishing is logged, and the shop goes
// on selling without the battery.
void PowerShopModal::AttachFreshBattery() {
  platform::Handle<PowerShopModal> self(this);
  try {
    EventBus::Instance().Publish(SlotChannel::AttachPrefab(
        kBatteryFeature, kBatteryTemplate, kBatterySlot,
        [self](SceneObject* attached) {
          PowerShopModal* modal = self.Get();
          auto* battery = modal != nullptr && attached != nullptr ? attached->GetComponentInChildren<BasementInventoryBatteryMaker>() : nullptr;
          if (battery != nullptr) modal->batteryAnimation = battery->DoShopAnimation(shopAnimationSpeed);
        },
        GetSceneObject(), false));
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

void PowerShopModal::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  // Only for the second offer: on the first, the filling animation has to wait until the flying
  // copy has landed, and the flight's OnComplete plays it.
  if (isSecondModal && batteryAnimation.IsActive()) batteryAnimation.Play();
}

// The board's battery, copied, flies into the shop and fills there.
void PowerShopModal::FlyBatteryCopy() {
  SceneObject* copy = BatteryFlight::CopyBoardBattery(kNoBatteryError);
  if (copy == nullptr) return;
  // Remembered before anything is animated, so that KillBattery can destroy the copy even if the
  // shop ends in mid-flight.
  batteryClone = copy;
  if (SceneObject* canvas = GetCanvasModal()) {
    copy->SetParent(canvas, true);
    copy->SetAsLastSibling();
  }
  if (auto* battery = copy->GetComponentInChildren<BasementInventoryBatteryMaker>()) {
    batteryAnimation = battery->DoShopAnimation(shopAnimationSpeed);
    if (platform::Image* background = battery->GetBatteryBackground()) background->SetColor(batteryBackgroundColor);
  }
  platform::Handle<SceneObject> live(copy);
  platform::Handle<PowerShopModal> self(this);
  batteryMoveAnimation = BatteryFlight::Fly(copy, batteryScale, batteryDestination, true, smallDelay, animationDuration);
  // Runs when the flight ends. The modal and the copy can each be gone by then, so both are looked
  // up again. The copy moves under the holder at local zero, which centres it there whatever small
  // offset the flight left, and only then does the filling start.
  batteryMoveAnimation.OnComplete([self, live] {
    PowerShopModal* modal = self.Get();
    SceneObject* object = live.Get();
    if (modal == nullptr || object == nullptr) return;
    if (SceneObject* holder = modal->batteryCloneHolder.Get()) {
      object->SetParent(holder, true);
      object->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    if (modal->batteryAnimation.IsActive()) modal->batteryAnimation.Play();
  });
}

// Scenario one is asked first and wins if both hold. The two share the text of refillPower1Key and
// differ in the item: the charger for one, the battery for two.
PowerShopModal::UpgradeHint PowerShopModal::SecondOfferHint(bool foundGeneratorThisRound) {
  const BasementPlayerStorage& storage = BasementPlayerStorage::Instance();
  if (storage.IsSecondPowerShopScenarioOne(foundGeneratorThisRound)) {
    return {LocalizedString::Get(refillPower1Key), BasementInventoryItem::Charger};
  }
  if (storage.IsSecondPowerShopScenarioTwo(foundGeneratorThisRound)) {
    return {LocalizedString::Get(refillPower1Key), BasementInventoryItem::Battery};
  }
  int floor = 0;
  BasementInventoryItem item = BasementInventoryItem::Lamp;
  if (storage.HasValidUpgrade(floor, item)) throw InvalidOperationException(kValidUpgradeError);
  // Basement floors are shown below zero.
  return {LocalizedString::Get(refillPower2Key, {{"number", "-" + std::to_string(floor)}}), item};
}

void PowerShopModal::FillSecondOffer() {
  // All three pictures are hidden before the hint is worked out. If SecondOfferHint throws, none
  // of them is visible and the refill text stays unchanged; AtModalShow logs the error and carries
  // on.
  for (auto* picture : {&lampContainer, &chargerContainer, &batteryContainer}) {
    if (SceneObject* object = picture->Get()) object->SetActive(false);
  }
  const UpgradeHint hint = SecondOfferHint(PowerShopFoundGeneratorThisRound());
  if (platform::Text* text = refillText.Get()) {
    text->SetText((LocalizedString::Get(soCloseKey) + "\n" + hint.text).ToString());
  }
  ShowItem(hint.item);
}

// Just the lamp, charger and battery have a picture; another item, such as the generator, throws,
// and the catch in AtModalShow logs it. The other pictures are not hidden here, so the caller does
// that first.
void PowerShopModal::ShowItem(BasementInventoryItem item) {
  platform::Handle<SceneObject>* shown = nullptr;
  switch (item) {
    case BasementInventoryItem::Lamp: shown = &lampContainer; break;
    case BasementInventoryItem::Charger: shown = &chargerContainer; break;
    case BasementInventoryItem::Battery: shown = &batteryContainer; break;
    default: throw NotImplementedException("No picture of inventory item " + std::to_string(static_cast<int>(item)));
  }
  if (SceneObject* object = shown->Get()) object->SetActive(true);
}

platform::Routine PowerShopModal::LoadPackages() {
  // The first try comes after half a second and the next ones a second apart, at about 0.5, 1.5
  // and 2.5 seconds, until a price is shown or closed is set.
  co_await platform::Seconds(0.5f);
  while (!closed) {
    if (GetProducts()) co_return;
    co_await platform::Seconds(1.0f);
  }
}

// Returns true once the price is shown, which is the signal for LoadPackages to stop. It may be
// called repeatedly: AtModalShow and the routine both call it, and a later call just writes the
// price again.
bool PowerShopModal::GetProducts() {
  if (closed || shopModel == nullptr || !shopModel->HasPackages() || !hasPackagesInfo) return false;
  CurrencyPackage* cheapest = shopModel->GetLowestPricePackage();
  if (cheapest == nullptr) return false;
  if (platform::Text* price = buyButtonText.Get()) {
    price->SetText(cheapest->displayPrice);
    price->GetSceneObject()->SetActive(true);
  }
  if (SceneObject* loader = buyButtonLoader.Get()) loader->SetActive(false);
  // A poll can succeed after the purchase began. If AtModalShow showed the price and the player
  // tapped Buy at once, the routine's first try at 0.5 seconds would otherwise enable both buttons
  // in the middle of the purchase.
  if (!purchaseRunning) SetButtonsInteractable(true);
  return true;
}

int PowerShopModal::GetPrice() const {
  CurrencyPackage* cheapest = shopModel != nullptr ? shopModel->GetLowestPricePackage() : nullptr;
  // Rounded to the nearest whole number: 4.99 gives 5 and 4.49 gives 4. Without a package the
  // price is 0.
  return cheapest != nullptr ? static_cast<int>(std::lround(cheapest->priceSku)) : 0;
}

void PowerShopModal::SetButtonsInteractable(bool value) {
  // The buy button needs the package information as well, so enabling both before it has arrived
  // turns on only the give-up button.
  if (platform::Button* buy = buyButton.Get()) buy->SetInteractable(value && hasPackagesInfo);
  if (platform::Button* giveUp = giveUpButton.Get()) giveUp->SetInteractable(value);
}

void PowerShopModal::Buy() {
  if (closed || purchaseRunning || !hasPackagesInfo || shopModel == nullptr) return;
  CurrencyPackage* cheapest = shopModel->GetLowestPricePackage();
  if (cheapest == nullptr) return;
  // Set before PurchaseStart is published: AtPurchaseEnd ignores results while the flag is false,
  // so an answer given during Publish would be lost if the order were reversed.
  purchaseRunning = true;
  SetButtonsInteractable(false);
  EventBus::Instance().Publish(IAPChannel::PurchaseStart(cheapest));
}

void PowerShopModal::GiveUp() {
  // Leaving during a purchase would remove the PurchaseEnd listener, and the result would no
  // longer reach the board.
  if (closed || purchaseRunning) return;
  SetButtonsInteractable(false);
  userPurchased = false;
  Close();
}

// Only a purchase that granted its refill counts as bought; a refused receipt is a failure.
void PowerShopModal::AtPurchaseEnd(IAPChannel& message) {
  // The cast relies on AtModalAttach, which registers this handler for PurchaseEnd alone.
  auto& e = static_cast<IAPChannel::PurchaseEnd&>(message);
  // Purchase results can also belong to others. One that arrives while this shop is not buying, or
  // whose package is not in the Power currency, is left alone and purchaseRunning keeps its value.
  if (!purchaseRunning || e.package == nullptr || e.package->GetCurrencyType() != CurrencyName::Power) return;
  purchaseRunning = false;
  // The shop stays open after a refused purchase, with both buttons enabled again for another try.
  if (!IAPProduct::Grants(e.result)) {
    userPurchased = false;
    SetButtonsInteractable(true);
    return;
  }
  userPurchased = true;
  const int power = BasementPlayerStorage::HasInstance() ? BasementPlayerStorage::Instance().GetHealthPoints() : 0;
  Logger::Info("Power refill bought: " + e.package->GetSku() + ", power " + std::to_string(power));
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  BoardV2::SolitaireBoardModel* board = game != nullptr ? game->GetUserBoard() : nullptr;
  // The round is paused while the shop is open: started counts, paused or not.
  if (game == nullptr || !RoundPhases::IsStarted(game->Phase()) || board == nullptr) {
    // Without a started round the refill move is not made, but userPurchased stays true and the
    // shop closes as after any granted purchase.
    Logger::Error(kNotRunningError);
  } else {
    board->ProcessMovePayload(*BoardV2::MovePayload::BatteryRefill());
  }
  Close();
}

void PowerShopModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  // The touch is checked here too and not only through the hidden close button: a shop that opened
  // by itself ignores it, and so does one waiting for the store.
  if (openedManually && !purchaseRunning) Close();
}

void PowerShopModal::Close() {
  if (closed) return;
  // Set before Finish, so that a nested call returns at the check above and LoadPackages ends at
  // its next test. An exception from Finish is logged and leaves the shop marked closed.
  closed = true;
  EventBus::Instance().RemoveAllListeners(this);
  try {
    if (Modals::ModalViewModel* view = myView.Get()) view->Finish();
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

// Runs after the out animation and again on destruction. The tweens are killed before the copy
// they move is destroyed, and the emptied Handle means the second run finds nothing to destroy.
// Killing batteryPreAnimation also covers a shop closed before the copy was made.
void PowerShopModal::KillBattery() {
  batteryPreAnimation.Kill();
  batteryMoveAnimation.Kill();
  batteryAnimation.Kill();
  if (SceneObject* copy = batteryClone.Get()) SceneObject::Destroy(copy);
  batteryClone = platform::Handle<SceneObject>();
}

void PowerShopModal::AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished&) {
  KillBattery();
  // Sent only now, so the power display is told to update after the shop has left the screen and
  // not behind it.
  if (userPurchased) EventBus::Instance().Publish(BasementChannel::UpdatePowerVisually(true));
}

void PowerShopModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  // Repeats part of Close for a detach that did not pass through it; after a normal close both
  // steps change nothing. ShopModalFinished is sent from here alone, so either way out reports
  // whether the player bought.
  closed = true;
  EventBus::Instance().RemoveAllListeners(this);
  EventBus::Instance().Publish(ShopChannel::ShopModalFinished(shopModel, userPurchased, LoadFailed()));
}

// Any one of three gaps counts as a failure: no answer from the store, no model, or a model
// without packages.
bool PowerShopModal::LoadFailed() const { return !packagesLoaded || shopModel == nullptr || !shopModel->HasPackages(); }

void PowerShopModal::OnDestroy() {
  closed = true;
  KillBattery();
  EventBus::Instance().RemoveAllListeners(this);
  QFBehaviour::OnDestroy();
}

// --- Template ---

namespace {

constexpr LocalizationKey kPowerShopTitle = "POWER_SHOP_TITLE";
constexpr LocalizationKey kPowerShopGiveUp = "NEW_GAME_GIVE_UP";
constexpr platform::Color kPowerShopWhite{1.0f, 1.0f, 1.0f, 1.0f};

// An item's picture on the second offer: a framed tile with its name.
SceneObject* PowerShopItemPicture(const char* name, SceneObject* parent, LocalizationKey label, platform::Color color) {
  // The three tiles share this one position, so at most one may be visible at a time. Each starts
  // hidden until ShowItem picks it.
  SceneObject* tile = ScreenArt::Framed(name, parent, {220.0f, 220.0f}, ScreenArt::kGold, color, {-170.0f, 130.0f});
  ScreenArt::Label("Name", tile, LocalizedString::Get(label).ToString(), 40, kPowerShopWhite, true);
  tile->SetActive(false);
  return tile;
}

// Builds the panel and stores each part in the modal's Handles, through which the methods above
// reach it. Texts that depend on the offer or the store, such as the refill text and the price,
// start empty and are filled in when the modal is shown or the packages arrive.
SceneObject* BuildPowerShop(SceneObject* parent) {
  using Self = PowerShopModal;
  SceneObject* panel = nullptr;
  platform::Text* title = nullptr;
  SceneObject* content = ScreenArt::FramedModal(Self::kResourceSlug, parent, 900.0f, "", &panel, &title);
  title->SetText(LocalizedString::Get(kPowerShopTitle).ToString());
  // Only the shop opened from the battery may be closed; the modal shows its close button itself.
  if (auto* insertable = content->GetComponent<Modals::ModalInsertable>()) insertable->modalOptions.closeButtonAtShow = false;
  auto* modal = content->AddComponent<Self>();
  modal->lampContainer = PowerShopItemPicture("LampContainer", panel, "LAMP", platform::Color::FromBytes(214, 160, 44));
  modal->chargerContainer = PowerShopItemPicture("ChargerContainer", panel, "CHARGER", platform::Color::FromBytes(64, 120, 196));
  modal->batteryContainer = PowerShopItemPicture("BatteryContainer", panel, "BATTERY", ScreenArt::kGo);
  // The board's battery lands in the middle on the first offer; the second shows a fresh one
  // beside the item it would upgrade.
  // The copy's casing turns translucent white: it reads on the dark backdrop.
  SceneObject* landing = ScreenArt::Framed("BatteryFinalPosition", panel, {300.0f, 320.0f}, ScreenArt::kGold, ScreenArt::kFeltDark,
                                           {0.0f, 130.0f});
  modal->batteryFinalPosition = landing;
  modal->batteryCloneHolder = ScreenArt::Box("BatteryCloneHolder", landing, {10.0f, 10.0f}, platform::Color::Clear());
  SceneObject* freshBattery = ScreenArt::Box(Self::kBatterySlot, panel, {300.0f, 260.0f}, platform::Color::Clear(), {170.0f, 130.0f});
  // The slot's label has to be the kBatterySlot that AttachFreshBattery publishes, or the fresh
  // battery finds no place.
  freshBattery->AddComponent<Slot>(std::vector<std::string>{Self::kBatterySlot});
  SceneObject* textBox = ScreenArt::Box("RefillTextBox", panel, {760.0f, 200.0f}, platform::Color::Clear(), {0.0f, -90.0f});
  modal->refillText = ScreenArt::Label("RefillText", textBox, "", 40, ScreenArt::kInk, true);
  platform::Handle<Self> self(modal);
  platform::Button* buy = ScreenArt::MakeButton("BuyButton", panel, {420.0f, 120.0f}, ScreenArt::kGo, "", {0.0f, -240.0f});
  modal->buyButton = buy;
  modal->buyButtonText = ScreenArt::Label("Price", buy->GetSceneObject(), "", 48, kPowerShopWhite, true);
  // A child of the buy button with the same 420 by 120 size, so it takes the place of the price
  // until GetProducts hides it.
  SceneObject* loader = ScreenArt::Box("Loader", buy->GetSceneObject(), {420.0f, 120.0f}, platform::Color::Clear());
  ScreenArt::Label("Dots", loader, "...", 48, kPowerShopWhite, true);
  modal->buyButtonLoader = loader;
  // Both buttons' listeners hold a Handle, so a click after the modal is gone does nothing.
  buy->OnClick().AddListener([self] {
    if (Self* m = self.Get()) m->Buy();
  });
  platform::Button* giveUp = ScreenArt::MakeButton("GiveUpButton", panel, {420.0f, 100.0f}, ScreenArt::kStop,
                                                   LocalizedString::Get(kPowerShopGiveUp).ToString(), {0.0f, -370.0f});
  modal->giveUpButton = giveUp;
  giveUp->OnClick().AddListener([self] {
    if (Self* m = self.Get()) m->GiveUp();
  });
  return content;
}

// The template is registered while this constant is initialised, so InBuild has to return a bundle
// by then.
[[maybe_unused]] const bool powerShopModalRegistered = [] {
  PowerShopModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void PowerShopModal::Register(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(kFeatureSlug, "default", kResourceSlug, BuildPowerShop);
}

}  // namespace Quenfold
