#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class SceneObject;
}  // namespace platform

namespace Quenfold::Modals {
class ModalViewModel;
}

namespace Quenfold {

// A framed message with one button: the button, the close corner and the back key close it.
class NoticeModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  // The content of a modal template named `name`, ready for the slot of that name.
  static platform::SceneObject* Build(const std::string& name, platform::SceneObject* parent, const std::string& title,
                                      const std::string& message, const std::string& buttonLabel);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void Finish();

  platform::Handle<platform::Button> button;

 private:
  platform::Handle<Modals::ModalViewModel> view_;
  bool wired_ = false;
};

}  // namespace Quenfold
