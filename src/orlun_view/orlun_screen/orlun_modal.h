#pragma once

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"

namespace Quenfold {

class RuntimeFeatureBundle;

// The root of the Orlun screen (the floors): the menu bar comes up with it, and the floor views go
// back to their pools when it leaves.
class OrlunModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static constexpr const char* kFeatureSlug = "OrlunModal";
  static constexpr const char* kResourceSlug = "OrlunModal";
  static constexpr const char* kSkin = "default";

  // The Orlun screen's template, in the build's bundle from start-up.
  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;
};

}  // namespace Quenfold
