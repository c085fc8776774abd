/*
 * Adds an event look and a delayed balance to the magic button. The events manager arrives through
 * a sticky announcement, after which the look is set from the event that is active; a press asks
 * again, because the number of cards to draw comes from the same check. Two flags hold things
 * back: one makes the button ignore the board's magic state while the menu bar has it off, the
 * other keeps a gifted or bought balance hidden until the currency animation reports its end.
 */
#include "classic_board/views/dashboard_event_magic_button.h"

#include <cstdint>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/timestamp_manager.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/shop_channel.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_bundles.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace Quenfold::MagicPowerUp {

namespace {

using EventsManagerAnnouncement = StickyChannel::ProviderRequestAsync<DashboardEventsManager>;

std::int64_t MagicButtonServerTime() {
  // Without a timestamp manager the time is 0, and events are then judged as of 0.
  return TimestampManager::HasInstance() ? TimestampManager::Instance().GetServerTimestamp() : 0;
}

bool IsAlmightyMagic(const DashboardEvent* event) {
  return event != nullptr && event->functionalityBundle == DashboardEventsBundles::MAGIC_ALMIGHTY;
}

}  // namespace

void DashboardEventMagicButtonWithQuantity::Init() {
  // The base runs first because it creates the click throttle and finds the button. The
  // announcement is handled apart from AddListeners, as the manager may turn up later than this
  // button.
  MagicButtonWithQuantity::Init();
  EventBus::Instance().AddListener<EventsManagerAnnouncement>(static_cast<ListenerOwner*>(this),
                                                              [this](EventsManagerAnnouncement& e) {
                                                                eventsManager = e.Instance();
                                                                CheckActiveEvent();
                                                              });
  disabledByMenuBar = false;
}

void DashboardEventMagicButtonWithQuantity::AddListeners() {
  MagicButtonWithQuantity::AddListeners();
  IEventBus& bus = EventBus::Instance();
  auto* self = static_cast<ListenerOwner*>(this);
  bus.AddListener<DashboardEventsChannel::EventStatusChanged>(self, [this](DashboardEventsChannel::EventStatusChanged& e) {
    if (!IsAlmightyMagic(e.dashboardEvent)) return;
    // The message's event is read-only; its status is asked of a copy.
    DashboardEvent changed(*e.dashboardEvent);
    const DashboardEvent::Status status = changed.GetCurrentStatus(MagicButtonServerTime());
    // This message only takes the event look away. Putting it on is left to CheckActiveEvent.
    if (status == DashboardEvent::Status::PostEvent || status == DashboardEvent::Status::Finished) SwitchEventGraphics(false);
  });
  bus.AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Magic>>(self, [this](auto&) { AtMagicAnimationFinished(); });
}

bool DashboardEventMagicButtonWithQuantity::CheckActiveEvent() {
  const DashboardEvent* event = eventsManager != nullptr ? eventsManager->GetActiveEvent() : nullptr;
  // The null test sits inside IsAlmightyMagic, so IsActive is not reached without an event.
  const bool active = IsAlmightyMagic(event) && event->IsActive(MagicButtonServerTime());
  SwitchEventGraphics(active);
  return active;
}

void DashboardEventMagicButtonWithQuantity::SwitchEventGraphics(bool eventIsActive) {
  if (platform::SceneObject* look = eventActiveImageContainer.Get()) look->SetActive(eventIsActive);
  if (platform::SceneObject* look = defaultImageContainer.Get()) look->SetActive(!eventIsActive);
}

bool DashboardEventMagicButtonWithQuantity::PressAccepted() {
  const platform::Button* button = myButton.Get();
  // The flag and the widget can disagree, since setting the flag skips the widget when the button
  // is inactive or not meant to change it. Both must agree to a press; a missing button component
  // does not block it.
  if (canPressButton() && (button == nullptr || button->Interactable())) return true;
  Logger::Info("Ignored magic touch because canPressButton is false");
  return false;
}

void DashboardEventMagicButtonWithQuantity::AtMagicStateEvent(BoardChannel::MagicStateEvent& e) {
  // The message is dropped, not kept: switching the button back on does not replay it.
  if (disabledByMenuBar) return;
  MagicButtonWithQuantity::AtMagicStateEvent(e);
}

void DashboardEventMagicButtonWithQuantity::ForceSetState(bool newState) {
  SetButtonInteractable(newState);
  canPressButton(newState);
  // Set last, and opposite to the new state: ForceSetState(false) turns the button off and makes
  // later board states bounce off, ForceSetState(true) lets them in again.
  disabledByMenuBar = !newState;
}

void DashboardEventMagicButtonWithQuantity::AtMagicQuantityUpdate(QuantityUpdate& e) {
  if (e.ShouldUpdateVisually()) {
    // A gift or a purchase flies in first: its balance shows when the coins land.
    if (e.source == CurrencyUpdateSource::WelcomeGift || e.source == CurrencyUpdateSource::Shop) {
      // Example: the text shows 3 and a shop update brings newValue 8. The text stays at 3 and the
      // method returns below; when the animation ends the balance is asked for, 8 appears, the
      // button opens and the callback fires.
      waitForInAnimation = true;
    } else {
      SetMagicQuantityText(e.newValue);
    }
  }
  // While a fly-in is pending, updates from other sources may still change the text, but opening
  // the button and the callback wait for the landing.
  if (waitForInAnimation) return;
  if (e.newValue > 0) canPressButton(true);
  if (e.GetDifference() > 0 && e.source == CurrencyUpdateSource::Shop) onMagicQuantityUpdated.Invoke();
}

void DashboardEventMagicButtonWithQuantity::AtMagicAnimationFinished() {
  // Animations that end with nothing held back must not open the button or fire the callback
  // again.
  if (!waitForInAnimation) return;
  waitForInAnimation = false;
  // The balance is asked for afresh instead of being remembered from the update, so changes made
  // during the flight are included.
  CurrenciesChannel::GetAvailableCurrency<Currency::Magic> ask([this](int quantity, std::int64_t) { SetMagicQuantityText(quantity); });
  EventBus::Instance().Publish(ask);
  canPressButton(true);
  onMagicQuantityUpdated.Invoke();
}

}  // namespace Quenfold::MagicPowerUp
