#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {
class DashboardEvent;
class DashboardEventsManager;
}  // namespace Quenfold

namespace Quenfold::DashboardEvents {

class DashboardEventLabel;

// On the round's view that holds the title slot: while a round runs, the slot shows the active
// event's title label (its challenge label for challenges), brought in and taken out by the
// holder's "IN" and "OUT" animations, and swapped when the active event changes.
class DashboardEventLabelAttacher : public QFBehaviour {
 public:
  static constexpr const char* kFeatureSlug = "DashboardEventPopup";
  static constexpr const char* kDefaultLabel = "DefaultEventTitleLabel";
  static constexpr const char* kChallengeLabel = "ChallengeEventTitleLabel";
  static constexpr const char* kDefaultSlot = "slot_event_title";
  static constexpr const char* kInAnimation = "IN";
  static constexpr const char* kOutAnimation = "OUT";

  // The holder of the slot, with its canvas group and animations, under `parent`, and the
  // attacher that drives it on `parent`.
  static DashboardEventLabelAttacher* BuildHolder(platform::SceneObject* parent);

  void UpdateLabel();
  void CheckActiveEvent();
  bool IsActiveEventValid(const DashboardEvent* event) const;
  void StartInAnimation();
  void StartOutAnimation(bool checkActiveEventWhenFinished);
  void AttachPrefabCallback(platform::SceneObject* label);
  // The holder's animations call them at their end.
  void AtInAnimationFinished() {}
  void AtOutAnimationFinished();

  platform::Handle<platform::SceneObject> eventLabelContainerSlot;
  DashboardEventsManager* eventsManager = nullptr;
  platform::Handle<platform::SceneObject> eventLabelContainer;
  bool checkForNewEvent = false;
  bool gameRunning = false;
  std::string lastActiveEventFuntionalityBundle;
  std::string eventLabelSlot = kDefaultSlot;

 protected:
  void Start() override;

 private:
  DashboardEventLabel* AttachedLabel() const;
  void SetHolderAlpha(float alpha);
};

}  // namespace Quenfold::DashboardEvents
