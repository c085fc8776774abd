#pragma once

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold::Modals {
class ModalViewModel;
}

namespace Quenfold {

class NaggingManager;

// The new-version prompt: its button opens the store page and leaves the prompt open; the close
// button and the back key close it only while the player has views left.
class NaggingScreenModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kTextKey = "NEW_VERSION_AVAILABLE";
  static constexpr const char* kOpenUrlLog = "NaggingScreenModal - open url : ";

  // The prompt's content for its template.
  static platform::SceneObject* Build(platform::SceneObject* parent);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalHide(Events::ModalChannel::AtModalHide& e) override;
  void AtModalExit(Events::ModalChannel::AtModalExit& e) override;

  bool CanClose() const { return canClose; }
  void OpenStorePage();

  bool debugEnabled = true;
  platform::Handle<platform::Button> button;
  platform::Handle<platform::Text> text;

 private:
  void AtManager(NaggingManager* manager);

  platform::Handle<Modals::ModalViewModel> myModalView;
  bool canClose = false;
  bool wired = false;
};

}  // namespace Quenfold
