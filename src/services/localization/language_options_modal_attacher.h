#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "navigation/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class ExtendedSettingsModal;

// Put on the settings modal's template: the language drop-down goes into its slot while the modal
// is attached.
class LanguageOptionsModalAttacher : public QFBehaviour, public IModalEventListener {
 public:
  void AtModalAttach(ModalViewModel* modalViewModel) override;
  void AtModalDetach() override;

  ExtendedSettingsModal* settingsViewModel = nullptr;
  std::string skinSlug = "LanguageSelector";
  std::string resourceSlug = "language_selector_toggle";
  platform::Handle<platform::SceneObject> selectorGO;
};

}  // namespace Quenfold
