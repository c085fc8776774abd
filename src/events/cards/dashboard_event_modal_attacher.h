#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/qf_behaviour.h"
#include "core/modules/feature_skin_element_slugs.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {
class DashboardEvent;
class DashboardEventModal;
class DashboardEventsManager;
class DashboardEventsManagerQFModule;
}  // namespace Quenfold

namespace Quenfold::DashboardEvents {

// Put on a modal's template: while the modal is open, its slot shows the card of the active event
// (a loading card until the first refresh) and swaps it at every status change and refresh.
class DashboardEventModalAttacher : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kFeatureSlug = "DashboardEvents";
  static constexpr const char* kLoadingResource = "loading";
  static constexpr const char* kNoEventId = "no_event";
  static constexpr const char* kDefaultSlot = "slot_dashboard_event_modal";

  ~DashboardEventModalAttacher() override;

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;

  virtual void ShowLoading();
  // The card's address for the event, none when no card fits.
  virtual std::optional<FeatureSkinElementSlugs> GetPrefabSlugForEvent(DashboardEvent* event);
  virtual void DoActionIfFailedToAttachPrefab() {}
  virtual bool ShouldGetEventsFromServerWhenOpening() { return true; }

  // The skin of a card: the template id, "_" and the build's project code.
  static std::string SkinFor(const std::string& templateId);
  static FeatureSkinElementSlugs CardSlugs(const std::string& resource, const std::string& templateId);

  std::string slotName = kDefaultSlot;
  DashboardEventsManager* dashboardEventsManager = nullptr;
  DashboardEventsManagerQFModule* dashboardEventModule = nullptr;
  platform::Handle<platform::SceneObject> dashboardEventModalGO;
  platform::Handle<DashboardEventModal> dashboardEventModal;
  bool loading = false;

 protected:
  void AddEventPrefabIntoSlot(DashboardEvent* event);
  void RemoveCurrentEventFromSlot();
  // The module is there, enabled, and the event runs a countdown.
  bool EventCanShow(const DashboardEvent* event) const;
  DashboardEvent* ActiveEvent() const;
  static std::int64_t ServerTime();

 private:
  void AttachSlugs(DashboardEvent* event, bool retryWithoutEvent);
  void ReplaceWithActiveEvent();
  void LeaveBus();
  // Bumped at every swap: the attach callback of a superseded request does nothing.
  int attachGeneration_ = 0;
};

}  // namespace Quenfold::DashboardEvents
