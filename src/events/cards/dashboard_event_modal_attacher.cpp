/*
 * Fills a modal's slot with the card for the active event and swaps that card while the modal is
 * open. Attaching registers the bus listeners and shows a loading card. Once the opening animation
 * ends a refresh is requested by default, and its answer leads through ReplaceWithActiveEvent to
 * AttachSlugs, which picks an address from the event's status and publishes the attach request.
 * The card arrives in a callback, so attachGeneration_ ties a callback to its request. The two
 * card handles are empty while the loading card shows.
 */
#include "events/cards/dashboard_event_modal_attacher.h"

#include <exception>
#include <memory>

#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/time/timestamp_manager.h"
#include "core/util/logger.h"
#include "events/cards/dashboard_event_modal.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_bundles.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "ui/i_pool_release.h"

namespace Quenfold::DashboardEvents {

namespace {

using Status = DashboardEvent::Status;

// Anchors at the parent's corners with zero offsets make the card follow its parent's size. A null
// card, or one without a RectTransform, is left as it is.
void StretchCard(platform::SceneObject* card) {
  if (card == nullptr) return;
  if (auto* rect = platform::RectTransform::Of(card)) {
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
  }
}

}  // namespace

// The bus listeners capture this, so they must go even when no detach came first.
DashboardEventModalAttacher::~DashboardEventModalAttacher() { LeaveBus(); }

// Gives 0 without a time source; an event with a later start then counts as Inactive and gets the
// no-event card.
std::int64_t DashboardEventModalAttacher::ServerTime() {
  return TimestampManager::HasInstance() ? TimestampManager::Instance().GetServerTimestamp() : 0;
}

std::string DashboardEventModalAttacher::SkinFor(const std::string& templateId) {
  return templateId + "_" + ConfigMain::ProjectCodeName(ConfigManager::ConfigMain().projectCode);
}

FeatureSkinElementSlugs DashboardEventModalAttacher::CardSlugs(const std::string& resource,
                                                               const std::string& templateId) {
  return FeatureSkinElementSlugs(std::string(kFeatureSlug), resource, SkinFor(templateId));
}

void DashboardEventModalAttacher::AtModalAttach(Events::ModalChannel::AtModalAttach&) {
  QFModel::TryGetQFModule(dashboardEventModule);
  IEventBus& bus = EventBus::Instance();
  // The manager comes through its own message and may still be null when a swap runs; ActiveEvent
  // then gives null and the no-event card is used.
  bus.AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) { dashboardEventsManager = e.Instance(); });
  bus.AddListener<DashboardEventsChannel::EventStatusChanged>(this, [this](DashboardEventsChannel::EventStatusChanged& e) {
    // A limited event is not swapped here: the loading card stays until UpdatedEventsFromServer
    // arrives and the listener below swaps with the refreshed data.
    if (e.dashboardEvent != nullptr && e.dashboardEvent->limitedItems) {
      ShowLoading();
      EventBus::Instance().Publish(DashboardEventsChannel::UpdateEventsDataFromServer(true));
      return;
    }
    ReplaceWithActiveEvent();
  });
  bus.AddListener<DashboardEventsChannel::UpdatedEventsFromServer>(
      this, [this](DashboardEventsChannel::UpdatedEventsFromServer&) { ReplaceWithActiveEvent(); });
  ShowLoading();
}

void DashboardEventModalAttacher::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  if (ShouldGetEventsFromServerWhenOpening()) {
    EventBus::Instance().Publish(DashboardEventsChannel::UpdateEventsDataFromServer(false));
  }
}

void DashboardEventModalAttacher::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  // The card lets go of its event before it returns to the pool, where it may be handed out again.
  if (DashboardEventModal* card = dashboardEventModal.Get()) card->ReleaseEvent();
  if (platform::SceneObject* card = dashboardEventModalGO.Get()) {
    if (auto* pooled = card->GetComponent<IPoolRelease>()) pooled->ReleaseObject();
  }
  dashboardEventModalGO.Reset();
  dashboardEventModal.Reset();
  // Left true, this would make ShowLoading return at once when the modal opens again.
  loading = false;
  ++attachGeneration_;
  LeaveBus();
}

void DashboardEventModalAttacher::LeaveBus() { EventBus::Instance().RemoveAllListeners(this); }

void DashboardEventModalAttacher::ShowLoading() {
  // A second status change while the loading card is up must not attach another one; AttachSlugs
  // clears the flag.
  if (loading) return;
  loading = true;
  if (DashboardEventModal* card = dashboardEventModal.Get()) card->ReleaseEvent();
  dashboardEventModal.Reset();
  dashboardEventModalGO.Reset();
  ++attachGeneration_;
  // The callback just stretches the loading card and keeps no handle to it; the DetachPrefab of
  // the next swap clears it from the slot.
  EventBus::Instance().Publish(SlotChannel::AttachPrefab(
      kFeatureSlug, kLoadingResource, slotName, [](platform::SceneObject* made) { StretchCard(made); }, GetSceneObject(),
      false));
}

// The const is cast away because choosing a card sets seen flags on the event.
DashboardEvent* DashboardEventModalAttacher::ActiveEvent() const {
  return dashboardEventsManager != nullptr ? const_cast<DashboardEvent*>(dashboardEventsManager->GetActiveEvent())
                                           : nullptr;
}

bool DashboardEventModalAttacher::EventCanShow(const DashboardEvent* event) const {
  return dashboardEventModule != nullptr && dashboardEventModule->enabled.AsBool() && event != nullptr &&
         event->countdown != nullptr;
}

// Choosing an address also records what the player has seen, so call this only for a card about to
// be shown. With prefab id "x", a running event gives resource "active_x" and a skin built from
// "x".
std::optional<FeatureSkinElementSlugs> DashboardEventModalAttacher::GetPrefabSlugForEvent(DashboardEvent* event) {
  if (!EventCanShow(event)) return CardSlugs(kNoEventId, kNoEventId);
  const std::string id = DashboardEventsBundles::GetPrefabId(event->functionalityBundle);
  std::string resource;
  switch (event->GetCurrentStatus(ServerTime())) {
    case Status::PreEvent:
      event->SetUserHasSeenPreEvent(true);
      resource = "pre_" + id;
      break;
    case Status::Active:
      event->SetUserHasSeenActive(true);
      // While the event runs, the completed card needs the player's completion plus either
      // hasEventCompleted or a basement bundle. After the end, the basement exception no longer
      // applies.
      if (event->eventCompletedByUser &&
          (event->hasEventCompleted || DashboardEventsBundles::IsBasementEvent(event->functionalityBundle))) {
        event->SetUserHasSeenComplete(true);
        resource = "completed_" + id;
      } else {
        resource = "active_" + id;
      }
      break;
    case Status::PostEvent:
      // Without activeSeen the player gets no result card for an event they did not see running.
      if (!event->activeSeen) return CardSlugs(kNoEventId, kNoEventId);
      event->SetUserHasSeenPostEvent(true);
      if (event->hasEventCompleted && event->eventCompletedByUser) {
        event->SetUserHasSeenComplete(true);
        resource = "completed_" + id;
      } else {
        resource = "post_" + id;
      }
      break;
    case Status::Finished: resource = "finished_" + id; break;
    case Status::Inactive: return CardSlugs(kNoEventId, kNoEventId);
  }
  // An empty prefab id gives no address: AttachSlugs then attaches nothing and calls the failure
  // hook. The seen flags are already set by then.
  if (resource.empty() || id.empty()) return std::nullopt;
  return CardSlugs(resource, id);
}

void DashboardEventModalAttacher::AddEventPrefabIntoSlot(DashboardEvent* event) { AttachSlugs(event, true); }

void DashboardEventModalAttacher::AttachSlugs(DashboardEvent* event, bool retryWithoutEvent) {
  loading = false;
  try {
    std::optional<FeatureSkinElementSlugs> slugs = GetPrefabSlugForEvent(event);
    if (!slugs) {
      DoActionIfFailedToAttachPrefab();
      return;
    }
    Logger::Info("Attaching " + slugs->ToString());
    // Captured by value: if this request is 4 and a later swap bumps the counter to 5, the
    // callback of 4 finds a mismatch and leaves the slot's state alone.
    const int generation = ++attachGeneration_;
    platform::Handle<DashboardEventModalAttacher> self(this);
    EventBus::Instance().Publish(SlotChannel::AttachPrefab(
        *slugs, slotName,
        [self, generation, event](platform::SceneObject* made) {
          DashboardEventModalAttacher* attacher = self.Get();
          if (attacher == nullptr || made == nullptr || generation != attacher->attachGeneration_) return;
          attacher->dashboardEventModalGO = made;
          StretchCard(made);
          if (auto* card = made->GetComponent<DashboardEventModal>()) {
            attacher->dashboardEventModal = card;
            card->InitModalWithEvent(event, attacher->dashboardEventsManager);
          }
        },
        GetSceneObject(), false));
  } catch (const std::exception& ex) {
    Logger::Error(ex.what());
    // A null event leads to the no-event address, and false stops a second failure from trying
    // again.
    if (retryWithoutEvent) AttachSlugs(nullptr, false);
  }
}

// Works through the handles before resetting them: the card stops listening, then is hidden, then
// forgotten. Bumping the generation also drops a card that is still being attached.
void DashboardEventModalAttacher::RemoveCurrentEventFromSlot() {
  if (DashboardEventModal* card = dashboardEventModal.Get()) card->ReleaseEvent();
  if (platform::SceneObject* card = dashboardEventModalGO.Get()) card->SetActive(false);
  dashboardEventModalGO.Reset();
  dashboardEventModal.Reset();
  ++attachGeneration_;
  // Only this modal's slot: another open modal may hold a slot of the same name.
  EventBus::Instance().Publish(SlotChannel::DetachPrefab(slotName, GetSceneObject()));
}

void DashboardEventModalAttacher::ReplaceWithActiveEvent() {
  // Detach goes before attach because both name the same slot; the other way round the new card
  // would be removed.
  RemoveCurrentEventFromSlot();
  AddEventPrefabIntoSlot(ActiveEvent());
}

}  // namespace Quenfold::DashboardEvents
