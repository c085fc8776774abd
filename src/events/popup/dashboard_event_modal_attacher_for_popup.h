#pragma once

#include <optional>

#include "events/cards/dashboard_event_modal_attacher.h"
#include "platform/scene/handle.h"

namespace Quenfold::DashboardEvents {

class DashboardEventPopupModal;

// The attacher inside the event popup: the popup form of the card at once, no refresh, and the
// popup closes when no card fits.
class DashboardEventModalAttacherForPopup : public DashboardEventModalAttacher {
 public:
  void ShowLoading() override;
  std::optional<FeatureSkinElementSlugs> GetPrefabSlugForEvent(DashboardEvent* event) override;
  void DoActionIfFailedToAttachPrefab() override;
  bool ShouldGetEventsFromServerWhenOpening() override { return false; }

  platform::Handle<DashboardEventPopupModal> popupModalView;
};

}  // namespace Quenfold::DashboardEvents
