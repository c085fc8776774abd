#pragma once

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"

namespace Quenfold::Modals {
class ModalViewModel;
}

namespace Quenfold {

class RuntimeFeatureBundle;

// The hand-over out of a round: once shown it starts the end-of-round curtain and stays until the
// curtain has finished (or the player closes it).
class TournamentEndTransitionModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  // The modal's template, in the build's bundle from start-up.
  static void Register(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  Modals::ModalViewModel* myModalView = nullptr;
  bool listenersAttached = false;

 private:
  void FinishModal();
};

}  // namespace Quenfold
