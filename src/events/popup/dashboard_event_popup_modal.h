#pragma once

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace Quenfold {
class RuntimeFeatureBundle;
}
namespace Quenfold::Modals {
class ModalViewModel;
}

namespace Quenfold::DashboardEvents {

// The event popup: the active event's title over its popup card, whose button closes it.
class DashboardEventPopupModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kNoEventTitle = "Live events";
  static constexpr const char* kNoEventText = "No event is running right now.\nCome back soon!";

  // The template "DashboardEventPopup/DashboardEventPopupModal".
  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;
  void Finish();
  // Closes the popup when its event has no card to show.
  void ForceFinish();

  platform::Handle<platform::Text> title;
  platform::Handle<platform::Text> body;
  platform::Handle<platform::Button> okButton;

 protected:
  void Start() override;

 private:
  platform::Handle<Modals::ModalViewModel> viewModel_;
  bool finished_ = false;
};

}  // namespace Quenfold::DashboardEvents
