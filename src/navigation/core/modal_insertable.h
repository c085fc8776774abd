#pragma once

#include <memory>
#include <vector>

#include "navigation/core/insertable.h"
#include "navigation/core/modal_options.h"
#include "platform/scene/handle.h"

namespace platform {
class Component;
}

namespace Quenfold {
class IEventBus;
}

namespace Quenfold::Modals {

class IModalEventListener;
class ModalViewModel;

// The root of a modal's content template: the options of the modal, and the relay of the modal
// bus to every component of the content that listens to it. Its first label names the slot the
// modal goes into.
class ModalInsertable : public Insertable {
 public:
  ModalInsertable();
  ~ModalInsertable() override;

  // Wires the content to its modal once; a second call does nothing.
  void AttachModal(ModalViewModel* view);
  // Relays to the content's listener components that are active now, in the order found.
  void UpdateListeners();
  void AddListeners(const std::vector<IModalEventListener*>& listeners);
  void RemoveListeners();

  ModalViewModel* modalView() const { return modalView_.Get(); }
  IEventBus& relayListeners() const { return *relay_; }

  Options modalOptions;

 private:
  template <class Message>
  void Relay(IEventBus& modalBus, bool lastMessage = false);

  platform::Handle<ModalViewModel> modalView_;
  std::shared_ptr<IEventBus> relay_;
};

}  // namespace Quenfold::Modals
