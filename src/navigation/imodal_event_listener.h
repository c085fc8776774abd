#pragma once

namespace Quenfold {

class ModalViewModel;

// Stand-in: a component of a modal's template that hears the modal's messages, relayed in this order by
// the template's insertable; the navigation subsystem grows the relay.
class IModalEventListener {
 public:
  virtual ~IModalEventListener() = default;
  virtual void AtModalAttach(ModalViewModel* modalViewModel) = 0;
  virtual void AtModalShow() {}
  virtual void AtModalClickOverlay() {}
  virtual void AtModalClickClose() {}
  virtual void AtModalHide() {}
  virtual void AtModalDetach() = 0;
  virtual void AtModalEnter() {}
  virtual void AtModalExit() {}
  virtual void AtModalInAnimationFinished() {}
  virtual void AtModalOutAnimationFinished() {}
};

}  // namespace Quenfold
