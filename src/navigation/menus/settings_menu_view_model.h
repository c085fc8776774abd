#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
}

namespace Quenfold {
class ThrottleCallback;
namespace Modals {
class ModalViewModel;
}
}  // namespace Quenfold

namespace Quenfold::SDR1 {

// The Sedrin settings, drawn over the main menu. Its play and extras buttons stand in for the
// main menu's: a tap closes the settings and then taps the real button underneath.
class SettingsMenuViewModel : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr float kThrottle = 0.5f;
  static constexpr float kForwardDelay = 0.05f;

  SettingsMenuViewModel();
  ~SettingsMenuViewModel() override;

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  void SetupDummyButtons();
  // Only the first of several quick closes or taps takes effect.
  void FinishModal();
  void CheckDummyButtonClicks();

  platform::Handle<platform::Button> sendFeedbackButton;
  platform::Handle<platform::Button> dummyPlayButton;
  platform::Handle<platform::Button> dummyExtrasButton;
  platform::Handle<Modals::ModalViewModel> myModalView;
  bool playButtonClicked = false;
  bool extrasButtonClicked = false;
  bool sendFeedbackClicked = false;
  bool canClose = false;

 protected:
  void Start() override;

 private:
  std::unique_ptr<ThrottleCallback> playCallback;
  std::unique_ptr<ThrottleCallback> extrasCallback;
  std::unique_ptr<ThrottleCallback> feedbackCallback;
};

}  // namespace Quenfold::SDR1
