#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace Quenfold::Modals {
class ModalViewModel;
}

namespace Quenfold::Debug {

// The debug modal: the menu's current section as a column of buttons under "Close Me"; a tap
// closes the modal and then runs the command.
class DebugModalVM : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kFeature = "DebugModal";
  // The button template of the modal's feature.
  static constexpr const char* kButtonTemplate = "DebugModal/Button";
  static constexpr const char* kContainerName = "Container";
  static constexpr const char* kCloseLabel = "Close Me";

  using Functions = std::vector<std::pair<std::string, std::function<void()>>>;

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  void AtAllFunctions(const Functions& functions);
  void UpdateButtons();
  void AttachButton(const std::string& text, std::function<void()> callback);

  platform::SceneObject* Container();

 private:
  void FinishModal();

  Modals::ModalViewModel* myModalView = nullptr;
  Functions _debugFunctions;
  platform::Handle<platform::SceneObject> container;
};

}  // namespace Quenfold::Debug
