#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// Put on a modal's template: the sound switch goes into the modal's "slot_sound_toggle" while the
// modal is attached.
class VolumeToggleModalAttacher : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kFeatureSlug = "VolumeButton";
  static constexpr const char* kResourceSlug = "SoundToggle";

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  std::string slotName = "slot_sound_toggle";
  platform::Handle<platform::SceneObject> toggle;
};

}  // namespace Quenfold
