#pragma once

#include "navigation/core/modal_channel.h"

namespace Quenfold::Modals {

// What a modal's content hears of its modal, relayed by the content's ModalInsertable.
class IModalEventListener {
 public:
  virtual ~IModalEventListener() = default;
  virtual void AtModalAttach(Events::ModalChannel::AtModalAttach& e) = 0;
  virtual void AtModalShow(Events::ModalChannel::AtModalShow& e) = 0;
  virtual void AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay& e) = 0;
  virtual void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) = 0;
  virtual void AtModalHide(Events::ModalChannel::AtModalHide& e) = 0;
  virtual void AtModalDetach(Events::ModalChannel::AtModalDetach& e) = 0;
  virtual void AtModalEnter(Events::ModalChannel::AtModalEnter& e) = 0;
  virtual void AtModalExit(Events::ModalChannel::AtModalExit& e) = 0;
  virtual void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) = 0;
  virtual void AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished& e) = 0;
};

}  // namespace Quenfold::Modals
