/*
 * Chooses which card the event popup shows and puts it in the slot straight away. The card name is
 * built from the event's status, its completion and its prefab id, and choosing it also marks that
 * phase as seen by the player. When no card can be attached, the popup is closed.
 */
#include "events/popup/dashboard_event_modal_attacher_for_popup.h"

#include <string>

#include "events/dashboard_event.h"
#include "events/dashboard_events_bundles.h"
#include "events/popup/dashboard_event_popup_modal.h"

namespace Quenfold::DashboardEvents {

using Status = DashboardEvent::Status;

void DashboardEventModalAttacherForPopup::ShowLoading() { AddEventPrefabIntoSlot(ActiveEvent()); }

std::optional<FeatureSkinElementSlugs> DashboardEventModalAttacherForPopup::GetPrefabSlugForEvent(DashboardEvent* event) {
  if (!EventCanShow(event)) return std::nullopt;
  const std::string id = DashboardEventsBundles::GetPrefabId(event->functionalityBundle);
  // Completion changes the card only in the Active and PostEvent phases. With id "x", a completed
  // event gives "completed_x_popup" in both; otherwise they give "active_x_popup" and
  // "post_x_popup".
  const bool completed = event->hasEventCompleted && event->eventCompletedByUser && event->completeEventPopup;
  std::string prefix;
  switch (event->GetCurrentStatus(ServerTime())) {
    case Status::PreEvent:
      event->SetUserHasSeenPreEvent(true);
      prefix = "pre_";
      break;
    case Status::Active:
    case Status::PostEvent: {
      const bool active = event->GetCurrentStatus(ServerTime()) == Status::Active;
      if (active) {
        event->SetUserHasSeenActive(true);
      } else {
        event->SetUserHasSeenPostEvent(true);
      }
      if (completed) {
        event->SetUserHasSeenComplete(true);
        prefix = "completed_";
      } else {
        prefix = active ? "active_" : "post_";
      }
      break;
    }
    case Status::Finished: prefix = "finished_"; break;
    case Status::Inactive: return std::nullopt;
  }
  if (id.empty()) return std::nullopt;
  return CardSlugs(prefix + id + "_popup", id);
}

void DashboardEventModalAttacherForPopup::DoActionIfFailedToAttachPrefab() {
  // ForceFinish is needed because Finish drops requests until the opening animation is over, and a
  // card can fail before that.
  if (DashboardEventPopupModal* popup = popupModalView.Get()) popup->ForceFinish();
}

}  // namespace Quenfold::DashboardEvents
