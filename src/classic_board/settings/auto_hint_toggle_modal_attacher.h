#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// Put inside a modal: the switch of the player's automatic-hint setting goes into the modal's slot
// of the same name, when the component starts or once the modal's in-animation finished, and
// back to its pool when the modal is detached.
class AutoHintToggleModalAttacher : public QFBehaviour, public Modals::IModalEventListener {
 public:
  void AttachToggle();
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  // The switch's template, "AutoHintToggle/auto_hint_toggle" (registered at start-up).
  static void RegisterTemplates();

  bool attachToggleAtStart = true;
  std::string skinSlug = "AutoHintToggle";
  std::string resourceSlug = "auto_hint_toggle";
  platform::Handle<platform::SceneObject> toggleGO;

 protected:
  void Start() override;
};

}  // namespace Quenfold
