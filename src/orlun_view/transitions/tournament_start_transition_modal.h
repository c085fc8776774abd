#pragma once

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"

namespace Quenfold::Modals {
class ModalViewModel;
}

namespace Quenfold {

class RuntimeFeatureBundle;

// The hand-over into a round: once shown it tells the game screen the round may begin and goes at
// once.
class TournamentStartTransitionModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  // The modal's template, in the build's bundle from start-up.
  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  Modals::ModalViewModel* myModalView = nullptr;
};

}  // namespace Quenfold
