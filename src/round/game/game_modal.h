#pragma once

#include "navigation/core/imodal_event_listener.h"
#include "round/game/game_modal_klondike.h"

namespace Quenfold {

// The modal behaviour of the tournament and head-to-head game screens: starts the round on the
// driver beside it when the screen shows, offers the quit confirmation on a close tap while the
// round may be quit, and gives the round's pooled objects back when the screen goes.
class GameModal : public GameModalKlondike, public Modals::IModalEventListener {
 public:
  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void AtModalHide(Events::ModalChannel::AtModalHide& e) override;
  void AtModalExit(Events::ModalChannel::AtModalExit& e) override;
  void AtModalEnter(Events::ModalChannel::AtModalEnter& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;

  bool hasQuitScreen = true;

 protected:
  bool canClose = false;
};

}  // namespace Quenfold
