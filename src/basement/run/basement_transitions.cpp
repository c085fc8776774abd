/*
 * Decides when the player enters and leaves the basement and keeps the run's storage in step.
 * Listeners gather the needed services, and news about events leads to CheckEventHasEnded one
 * frame later. That check compares the stored event slug with the known events, then either leaves
 * at once or sets resetOrlun, on which the closing of the event popup acts. SetBasementSlugAndType
 * should run before the move in, because the check relies on the slug it stores.
 */
#include "basement/run/basement_transitions.h"

#include <memory>
#include <string>

#include "account/dxl_manager.h"
#include "basement/basement_channel.h"
#include "basement/board/basement_tutorial.h"
#include "basement/storage/basement_player_storage.h"
#include "board/model/animation_queue_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/logger.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_bundles.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "round/shuffle_id_usage_channel.h"
#include "ui/ftue_storage.h"

namespace Quenfold {

namespace {

using EventStatus = DashboardEvent::Status;

// Callers get null instead of touching Instance() while no storage exists, and each one handles
// that case itself.
BasementPlayerStorage* TransitionStorage() {
  return BasementPlayerStorage::HasInstance() ? &BasementPlayerStorage::Instance() : nullptr;
}

bool IsBasementBundle(const DashboardEvent* event) {
  return event != nullptr && DashboardEventsBundles::IsBasementEvent(event->functionalityBundle);
}

}  // namespace

BasementTransitions::BasementTransitions() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
      this, [this](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) { ftueManager = e.Instance(); });
  // The end check needs both this manager and the events manager, so the arrival of either one
  // tries it and the later one gets through.
  bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) {
    dxlManager = e.Instance();
    CheckEventHasEndedWithDelay();
  });
  bus.AddListener<DashboardEventsChannel::UpdatedEventsFromServer>(this, [this](DashboardEventsChannel::UpdatedEventsFromServer& e) {
    // An update without a manager keeps the one already known.
    if (e.manager != nullptr) eventsManager = e.manager;
    CheckEventHasEndedWithDelay();
  });
  bus.AddListener<DashboardEventsChannel::EventStatusChanged>(this, [this](DashboardEventsChannel::EventStatusChanged& e) {
    if (IsBasementBundle(e.dashboardEvent)) CheckEventHasEndedWithDelay();
  });
  bus.AddListener<NavigationChannel::AutoClose>(this, [this](NavigationChannel::AutoClose& e) {
    // Only the dashboard event popup counts, and only after LeaveAfterPost has set the flag.
    // Clearing the flag first makes a second close harmless.
    if (!dynamic_cast<RAVazuruzud::QFNavigationChannel::DashboardEventPopupScreen*>(e.sender.get()) || !resetOrlun) return;
    resetOrlun = false;
    StartTransitionFromBasement();
  });
  SetInstance(this);
}

BasementTransitions::~BasementTransitions() {
  // Another instance may have registered itself since; its registration must survive this
  // destructor.
  if (Instance() == this) SetInstance(nullptr);
}

const DashboardEvent* BasementTransitions::ActiveBasementEvent() const {
  const DashboardEvent* event = eventsManager != nullptr ? eventsManager->GetActiveEvent() : nullptr;
  return IsBasementBundle(event) ? event : nullptr;
}

void BasementTransitions::SetBasementSlugAndType() {
  BasementPlayerStorage* storage = TransitionStorage();
  const DashboardEvent* event = eventsManager != nullptr ? eventsManager->GetActiveEvent() : nullptr;
  // With either side missing, the values already stored stay as they are.
  if (storage == nullptr || event == nullptr) {
    Logger::Error("Cannot copy the basement event into the run: no storage or no active event!");
    return;
  }
  storage->SetEventSlug(event->slug);
  storage->SetEventType(BasementPlayerStorage::GetEventType(event->functionalityBundle));
  storage->SetEventSkin(BasementPlayerStorage::GetEventSkin(event->functionalityBundle));
  storage->SetEventUpgradeStyle(BasementPlayerStorage::GetUpgradeStyle(event->functionalityBundle));
}

void BasementTransitions::StartTransitionToBasement() {
  // A repeated call does nothing. The completion flag is set before the event goes out, so a
  // listener that asks already sees the player as moved.
  if (IsTransitionToBasementComplete()) return;
  SetTransitionToBasementComplete();
  EventBus::Instance().Publish(BasementChannel::StartBasementTransition(true));
}

void BasementTransitions::SetTransitionToBasementComplete() {
  BasementPlayerStorage* storage = TransitionStorage();
  if (storage == nullptr) {
    Logger::Error("BasementPlayerStorage.Instance is null when set trasition complete!");
    return;
  }
  // The best round matters for the deals: the tournament model reads it to choose between its
  // starting and default tables.
  storage->ResetBestRound();
  storage->SetTransitionComplete(true);
  // A run begun after the last one was cleared reaches the cloud again.
  storage->cleared = false;
  const DashboardEvent* event = ActiveBasementEvent();
  // Kept in the preferences because the event may be gone when the run ends; ResetBasementStorage
  // reads it back then.
  if (event != nullptr) QFPlayerPrefs::SetPref(kRepeatFtueKey, event->repeatFTUE);
}

bool BasementTransitions::IsTransitionToBasementComplete() const {
  const BasementPlayerStorage* storage = TransitionStorage();
  if (storage == nullptr) {
    Logger::Error("BasementPlayerStorage.Instance is null when checking if transition complete!");
    return false;
  }
  return storage->GetTransitionComplete();
}

void BasementTransitions::CheckEventHasEndedWithDelay() {
  const BasementPlayerStorage* storage = TransitionStorage();
  if (dxlManager == nullptr || eventsManager == nullptr || storage == nullptr || !storage->IsActive()) return;
  // The callback can outlive this object, so the token is tested before any member is used.
  // CheckEventHasEnded then repeats the storage checks, since a frame has passed.
  AnimationQueueManager::Instance().WaitOneFrame([this, alive = liveness_.Token()] {
    if (platform::IsAlive(alive)) CheckEventHasEnded();
  });
}

void BasementTransitions::LeaveAfterPost(const DashboardEvent& event) {
  // A player who saw the event leaves once its popup has told the end.
  if (event.activeSeen) {
    resetOrlun = true;
  } else {
    StartTransitionFromBasement();
  }
}

// Ends the run only on evidence. A run stored under "a" leaves when basement event "b" is active,
// while an active event with the same slug, or a run with no slug, goes on to the post-period
// test.
void BasementTransitions::CheckEventHasEnded() {
  const BasementPlayerStorage* storage = TransitionStorage();
  if (storage == nullptr || !storage->IsActive() || eventsManager == nullptr) return;
  const std::string slug = storage->GetEventSlug();
  if (const DashboardEvent* active = ActiveBasementEvent()) {
    if (!slug.empty() && slug != active->slug) {
      StartTransitionFromBasement();  // another basement event has taken over
      return;
    }
    if (eventsManager->GetActiveEventStatus() == EventStatus::PostEvent) LeaveAfterPost(*active);
    return;
  }
  // With no slug and no active basement event, nothing is left that the run could belong to.
  if (slug.empty()) {
    StartTransitionFromBasement();
    return;
  }
  // Only news of the run's own event ends it.
  const DashboardEvent* own = eventsManager->FindEvent(slug);
  if (own == nullptr) {
    if (eventsManager->ListAnsweredByServer()) StartTransitionFromBasement();
    return;
  }
  // Any other status leaves the run alone.
  const EventStatus status = eventsManager->GetStatusOf(*own);
  if (status == EventStatus::Finished) {
    StartTransitionFromBasement();
  } else if (status == EventStatus::PostEvent) {
    LeaveAfterPost(*own);
  }
}

// The storage is cleared before the events go out, so their listeners find the run already gone.
void BasementTransitions::StartTransitionFromBasement() {
  ResetBasementStorage();
  IEventBus& bus = EventBus::Instance();
  bus.Publish(BasementChannel::StartBasementTransition(false));
  bus.Publish(ShuffleIDUsageChannel::ShuffleIDUsageTrackingError(true));
}

void BasementTransitions::ResetBasementStorage() {
  // The active event's own setting wins, then the saved preference, then true. The storage is
  // cleared in each case; the setting decides only whether the tutorial progress is reset too.
  bool repeat = QFPlayerPrefs::GetPref(kRepeatFtueKey, true);
  if (const DashboardEvent* event = ActiveBasementEvent()) repeat = event->repeatFTUE;
  if (BasementPlayerStorage* storage = TransitionStorage()) storage->Clear();
  if (!repeat) return;
  if (auto* tutorial = dynamic_cast<BasementTutorial*>(BasementTutorialManager::Instance())) tutorial->ClearPowerFTUEStep();
  if (ftueManager != nullptr) {
    ftueManager->Reset(BasementTutorial::kFlow);
    ftueManager->SetFinished(false, BasementTutorial::kFlow);
  }
}

}  // namespace Quenfold
