#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold::BatterySaver {

// Put on a modal's template: the battery-saver switch goes into the modal's slot of the same name
// while the modal is attached, and keeps RAVazuruzud::UserProfileSettings::BatterySaverSetting in step with it.
class BatterySaverToggleModalAttacher : public QFBehaviour, public Modals::IModalEventListener {
 public:
  void AtModalAttach(Events::ModalChannel::AtModalAttach& /*e*/) override { AttachToggle(); }
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;
  void AttachToggle();

  // The switch's template, "BatterySaver/battery_saver_toggle" (registered at start-up).
  static void RegisterTemplates();

  std::string skinSlug = "BatterySaver";
  std::string resourceSlug = "battery_saver_toggle";
  platform::Handle<platform::SceneObject> toggleGO;
};

}  // namespace Quenfold::BatterySaver
