/*
 * Keeps the alert icon in its slot in step with the offers that are valid, and opens the matching
 * screen on a click. Bus events lead to CheckActiveAlerts, which picks a type; AttachAlertIcon
 * asks for the template and SetupIcon finishes the icon when the object is delivered. The start
 * and stop of a game also move a listener on the board's own bus, which is held apart from the
 * master bus. The managers come through provider requests, and a null one counts as having nothing
 * to show.
 */
#include "ui/alert_icon/alert_icon_attacher.h"

#include <any>
#include <exception>
#include <string>

#include "account/player_properties_channel.h"
#include "board/model/board_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/shop_channel.h"
#include "economy/gifts/welcome_gift_manager.h"
#include "economy/gifts/welcome_package_manager.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/screen_type.h"
#include "navigation/core/slot_channel.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/scene/scene_object.h"
#include "round/game_channel.h"

namespace Quenfold::AlertIcon {

namespace {
using QF = RAVazuruzud::QFNavigationChannel;
using OC = Orlun::OrlunNavigationChannel;
using Navigation::ScreenType;
}  // namespace

AlertIconAttacher::AlertIconAttacher() = default;
AlertIconAttacher::~AlertIconAttacher() = default;

// The two welcome offers share one template, so the icon tells them apart by the type set in
// SetupIcon.
const char* AlertIconAttacher::TemplateFor(AlertIconType type) {
  switch (type) {
    case AlertIconType::WelcomeGift:
    case AlertIconType::WelcomPackage: return kDefaultTemplate;
    case AlertIconType::DashboardEvent_SpecialSale: return kSpecialSaleTemplate;
  }
  ThrowNotImplemented(type);
}

// Listening starts here; the base start step is not run, the master bus is used directly.
void AlertIconAttacher::Start() { AddListeners(); }

void AlertIconAttacher::OnDestroy() {
  // The board bus has its own listeners, so clearing the master bus alone would leave a callback
  // holding this destroyed object.
  StopListeningToBoard();
  EventBus::Instance().RemoveAllListeners(this);
  QFBehaviour::OnDestroy();
}

void AlertIconAttacher::AddListeners() {
  // A second call would register the handlers again, and one event would then run its handler
  // twice.
  if (listening_) return;
  listening_ = true;
  TryGetQFModule(dashboardEventModule_);
  IEventBus& bus = EventBus::Instance();
  // Storing a manager starts no check; the icon is decided at the start of a game or by one of the
  // update events below.
  bus.AddListener<StickyChannel::ProviderRequestAsync<WelcomeGiftManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<WelcomeGiftManager>& e) { welcomeGiftManager_ = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<WelcomePackageManager>>(
      this,
      [this](StickyChannel::ProviderRequestAsync<WelcomePackageManager>& e) { welcomePackageManager_ = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) { eventsManager_ = e.Instance(); });
  bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) { AtStartGame(e.boardBus); });
  bus.AddListener<GameChannel::StopGame>(this, [this](GameChannel::StopGame&) {
    StopListeningToBoard();
    RemoveExistingIcon();
  });
  bus.AddListener<ShopChannel::GiftModalClaimed>(this, [this](ShopChannel::GiftModalClaimed& e) {
    if (e.giftType == ShopChannel::GiftModalClaimed::GiftType::Welcome) CheckActiveAlerts();
  });
  bus.AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>>(
      this, [this](auto&) { CheckActiveAlerts(); });
  bus.AddListener<PlayerPropertiesChannel::PayingStatusPropertyUpdate>(this, [this](auto&) { CheckActiveAlerts(); });
  bus.AddListener<DashboardEventsChannel::EventStatusChanged>(this, [this](auto&) { CheckActiveAlerts(); });
}

void AlertIconAttacher::AtStartGame(const std::shared_ptr<IEventBus>& boardBus) {
  CheckActiveAlerts();
  // The old board is dropped before the new one is stored; done the other way round, the old bus
  // would keep its listener. A null bus still gets the icon check but no board listener.
  StopListeningToBoard();
  boardBus_ = boardBus;
  if (!boardBus_) return;
  boardBus_->AddListener<BoardChannel::AutoWin>(this, [this](BoardChannel::AutoWin&) {
    // The icon is looked up when the event comes, since it may have been replaced or removed after
    // the game began.
    if (AlertIconView* icon = currentIcon_.Get()) icon->SetInteractable(false);
  });
}

void AlertIconAttacher::StopListeningToBoard() {
  if (boardBus_) boardBus_->RemoveAllListeners(this);
  boardBus_.reset();
}

bool AlertIconAttacher::SpecialSaleIsOn() const {
  if (dashboardEventModule_ == nullptr || !dashboardEventModule_->show_alert_icon.AsBool()) return false;
  if (eventsManager_ == nullptr) return false;
  const DashboardEvent* event = eventsManager_->GetActiveEvent();
  return event != nullptr && event->IsSaleEvent() && event->titleLabel &&
         eventsManager_->GetActiveEventStatus() == DashboardEvent::Status::Active;
}

// The order sets the priority: gift, then package, then sale. With a valid gift and an active
// sale, the gift icon is shown; once the gift is no longer valid and no package is, the next check
// swaps it for the sale.
void AlertIconAttacher::CheckActiveAlerts() {
  if (welcomeGiftManager_ != nullptr && welcomeGiftManager_->IsValid()) {
    AttachAlertIcon(AlertIconType::WelcomeGift);
  } else if (welcomePackageManager_ != nullptr && welcomePackageManager_->IsValid(false)) {
    AttachAlertIcon(AlertIconType::WelcomPackage);
  } else if (SpecialSaleIsOn()) {
    AttachAlertIcon(AlertIconType::DashboardEvent_SpecialSale);
  } else {
    RemoveExistingIcon();
  }
}

void AlertIconAttacher::AttachAlertIcon(AlertIconType type) {
  if (AlertIconView* shown = currentIcon_.Get()) {
    // An icon of the wanted type stays as it is, so a repeated check does not attach it again or
    // report it as shown twice.
    if (shown->GetAlertIconType() == type) return;
    RemoveExistingIcon();
  }
  const char* templateSlug = TemplateFor(type);
  // SetupIcon reads this field, and the callback may run inside Publish, so it must be set first.
  // TemplateFor comes earlier so that an unknown type throws before the field changes.
  lastAttachedType_ = type;
  EventBus::Instance().Publish(SlotChannel::AttachPrefab(
      kFeatureSlug, templateSlug, kSlotName,
      [self = platform::Handle<AlertIconAttacher>(this)](platform::SceneObject* made) {
        if (AlertIconAttacher* attacher = self.Get()) attacher->SetupIcon(made);
      },
      alertIconContainer.Get(), false));
}

void AlertIconAttacher::SetupIcon(platform::SceneObject* made) {
  AlertIconView* view = made != nullptr ? made->GetComponent<AlertIconView>() : nullptr;
  if (view == nullptr) throw Exception(kMissingViewError);
  currentIcon_ = view;
  view->SetType(lastAttachedType_);
  view->clickCallback.emplace_back([self = platform::Handle<AlertIconAttacher>(this)](AlertIconType type) {
    if (AlertIconAttacher* attacher = self.Get()) attacher->AlertIconClickCallback(type);
  });
  view->SetInteractable(true);
  switch (lastAttachedType_) {
    case AlertIconType::WelcomeGift:
      if (welcomeGiftManager_ != nullptr) welcomeGiftManager_->AlertIconShown();
      break;
    case AlertIconType::WelcomPackage:
      if (welcomePackageManager_ != nullptr) welcomePackageManager_->AlertIconShown();
      break;
    case AlertIconType::DashboardEvent_SpecialSale: break;
    default: ThrowNotImplemented(lastAttachedType_);
  }
}

void AlertIconAttacher::RemoveExistingIcon() {
  AlertIconView* shown = currentIcon_.Get();
  if (shown == nullptr) return;
  shown->ReleaseObject();
  // Slot name and container must match those used in AttachAlertIcon. The handle is cleared last,
  // and with it empty a further call returns at once.
  EventBus::Instance().Publish(SlotChannel::DetachPrefab(kSlotName, alertIconContainer.Get()));
  currentIcon_.Reset();
}

void AlertIconAttacher::AlertIconClickCallback(AlertIconType type) {
  IEventBus& bus = EventBus::Instance();
  switch (type) {
    case AlertIconType::DashboardEvent_SpecialSale:
      // The press is announced before the shop opens, and with a null event if no manager has been
      // delivered.
      bus.Publish(DashboardEventsChannel::EventLabelPressed(eventsManager_ ? eventsManager_->GetActiveEvent() : nullptr));
      bus.Publish(NavigationChannel::Open(std::make_shared<QF::MagicShopMetaScreen>()));
      break;
    case AlertIconType::WelcomPackage:
      bus.Publish(NavigationChannel::Open(
          std::make_shared<OC::WelcomePackageScreen>(ScreenType::Modal), std::any(),
          [self = platform::Handle<AlertIconAttacher>(this)](bool opened) {
            AlertIconAttacher* attacher = self.Get();
            // If the package screen does not open, its icon is taken away; the handle covers an
            // answer that comes after this object is gone.
            if (!opened && attacher != nullptr) attacher->RemoveExistingIcon();
          }));
      break;
    case AlertIconType::WelcomeGift:
      bus.Publish(NavigationChannel::Open(
          std::make_shared<QF::WelcomeGiftScreen>(ScreenType::Modal, ShopChannel::WelcomeGiftModalOpened::Source::Icon),
          ShopChannel::WelcomeGiftModalOpened::Source::Icon));
      break;
    default: ThrowNotImplemented(type);
  }
}

}  // namespace Quenfold::AlertIcon
