#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/core/node.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
}

namespace Quenfold {

namespace Modals {
class ModalViewModel;
}

// The prompt the application start queues when the device remembers a social session that the
// SDK no longer holds (or whose profile never came).
class FacebookSessionExpiredNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "FacebookSessionExpiredScreen";
  static constexpr const char* kFeatureSlug = "FacebookSessionExpired";
  static constexpr const char* kModalResource = "FacebookSessionExpiredModal";

  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};

// The prompt: log in again (the login button of its Account slot) or not now. The cancel waits
// 1.5 seconds after the prompt came in, so a tap meant for the screen below does not dismiss it.
class FacebookSessionExpiredModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr float kCancelDelay = 1.5f;

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished& e) override;

  void NotNowClicked();
  bool CanCancel() const;

  platform::Handle<platform::Button> cancelButton;
  platform::Handle<Modals::ModalViewModel> viewModel;
  bool userLoggedIn = false;

 protected:
  void Start() override;

 private:
  void Finish();

  bool finished_ = false;
};

}  // namespace Quenfold
