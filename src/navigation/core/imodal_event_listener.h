#pragma once

#include "navigation/core/modal_channel.h"

namespace Quenfold::Modals {

// What a modal's content hears of its modal, relayed by the content's ModalInsertable. A listener
// takes the messages it needs; the others do nothing.
class IModalEventListener {
 public:
  virtual ~IModalEventListener() = default;
  virtual void AtModalAttach(Events::ModalChannel::AtModalAttach& /*e*/) {}
  virtual void AtModalShow(Events::ModalChannel::AtModalShow& /*e*/) {}
  virtual void AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay& /*e*/) {}
  virtual void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& /*e*/) {}
  virtual void AtModalHide(Events::ModalChannel::AtModalHide& /*e*/) {}
  virtual void AtModalDetach(Events::ModalChannel::AtModalDetach& /*e*/) {}
  virtual void AtModalEnter(Events::ModalChannel::AtModalEnter& /*e*/) {}
  virtual void AtModalExit(Events::ModalChannel::AtModalExit& /*e*/) {}
  virtual void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& /*e*/) {}
  virtual void AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished& /*e*/) {}
};

}  // namespace Quenfold::Modals
