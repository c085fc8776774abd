#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class ExtendedSettingsModal;

// Put on the settings modal's template: the language drop-down goes into its slot while the modal
// is attached.
class LanguageOptionsModalAttacher : public QFBehaviour, public Modals::IModalEventListener {
 public:
  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  ExtendedSettingsModal* settingsViewModel = nullptr;
  std::string skinSlug = "LanguageSelector";
  std::string resourceSlug = "language_selector_toggle";
  platform::Handle<platform::SceneObject> selectorGO;
};

}  // namespace Quenfold
