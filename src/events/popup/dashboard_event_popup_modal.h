#pragma once

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class Text;
}  // namespace platform

namespace Quenfold {
class DashboardEvent;
class DashboardEventsManager;
class RuntimeFeatureBundle;
}  // namespace Quenfold
namespace Quenfold::Modals {
class ModalViewModel;
}

namespace Quenfold::DashboardEvents {

class DashboardEventPopupViewModel;

// The event popup: the active event's name over its popup card. Closes count from one second
// after the in-animation; a close by the card's button during an active sale opens the magic shop.
class DashboardEventPopupModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr float kCloseGateSeconds = 1.0f;

  // The template "DashboardEventPopup/DashboardEventPopupModal".
  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;
  void AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  void Finish(bool fromEventButton);
  // Closes at once, gate or not: the popup's event has no card.
  void ForceFinish();

  platform::Handle<Modals::ModalViewModel> myModalView;
  platform::Handle<DashboardEventPopupViewModel> viewModel;
  bool closedFromEventButton = false;
  bool inAnimationFinished = false;
  bool modalClosing = false;
};

// The popup's event and its name; hears the card's button.
class DashboardEventPopupViewModel : public QFBehaviour {
 public:
  ~DashboardEventPopupViewModel() override;

  void Init(DashboardEventPopupModal* popup);
  void RemoveListeners();
  const DashboardEvent* GetDashboardEvent() const { return dashboardEvent; }
  DashboardEventsManager* GetDashboardEventsManager() const { return dashboardEventsManager; }

  platform::Handle<platform::Text> eventName;
  DashboardEventsManager* dashboardEventsManager = nullptr;
  const DashboardEvent* dashboardEvent = nullptr;
  platform::Handle<DashboardEventPopupModal> modal;

 private:
  void AtManager(DashboardEventsManager* manager);
};

}  // namespace Quenfold::DashboardEvents
