/*
 * Carries a modal's messages to the components of its content in two hops: AttachModal subscribes
 * to the modal's bus and republishes each message on a private relay bus, and AddListeners
 * subscribes the content's components to that relay. With the relay in between, the content's
 * listeners can be cleared and looked up again without touching the subscriptions on the modal's
 * bus. The detach message ends the path, as it empties the relay.
 */
#include "navigation/core/modal_insertable.h"

#include "core/bus/event_bus.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/core/modal.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_view_model.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace Quenfold::Modals {

using Events::ModalChannel;

ModalInsertable::ModalInsertable() : relay_(EventBus::BusFactory()) {}

ModalInsertable::~ModalInsertable() = default;

void ModalInsertable::AttachModal(ModalViewModel* view) {
  // A null view is ignored, and a later call can still attach one. The view must have its model by
  // now, as the bus is taken from it unchecked.
  if (modalView_ || view == nullptr) return;
  modalView_ = view;
  UpdateListeners();
  IEventBus& modalBus = view->GetModel()->myBus();
  Relay<ModalChannel::AtModalAttach>(modalBus);
  Relay<ModalChannel::AtModalShow>(modalBus);
  Relay<ModalChannel::AtModalClickOverlay>(modalBus);
  Relay<ModalChannel::AtModalTouchClose>(modalBus);
  Relay<ModalChannel::AtModalHide>(modalBus);
  Relay<ModalChannel::AtModalDetach>(modalBus, true);
  Relay<ModalChannel::AtModalEnter>(modalBus);
  Relay<ModalChannel::AtModalExit>(modalBus);
  Relay<ModalChannel::AtModalInAnimationFinished>(modalBus);
  Relay<ModalChannel::AtModalOutAnimationFinished>(modalBus);
}

template <class Message>
void ModalInsertable::Relay(IEventBus& modalBus, bool lastMessage) {
  modalBus.AddListener<Message>(this, [this, lastMessage](Message& e) {
    relay_->Publish(e);
    // Nothing reaches the content after it was detached.
    if (lastMessage) RemoveListeners();
  });
}

void ModalInsertable::UpdateListeners() {
  // Cleared first, or a component found again would hear each message twice.
  RemoveListeners();
  // Looked up by the interface, whose answer the scene keeps per class, not cast component by component.
  AddListeners(GetSceneObject()->GetComponentsInChildren<IModalEventListener>());
}

void ModalInsertable::AddListeners(const std::vector<IModalEventListener*>& listeners) {
  for (IModalEventListener* listener : listeners) {
    // The listener is a component of the content; a destroyed one hears nothing more.
    auto* component = dynamic_cast<platform::Component*>(listener);
    // The token is taken while the component is alive and copied into each handler, which uses the
    // raw pointer only after IsAlive has confirmed it. A listener that is no component has nothing
    // to test and is called unconditionally.
    platform::LivenessToken alive = component ? component->Liveness() : platform::LivenessToken();
    auto call = [listener, alive, component](auto member) {
      return [listener, alive, component, member](auto& e) {
        if (component == nullptr || platform::IsAlive(alive)) (listener->*member)(e);
      };
    };
    IEventBus& relay = *relay_;
    relay.AddListener<ModalChannel::AtModalAttach>(this, call(&IModalEventListener::AtModalAttach));
    relay.AddListener<ModalChannel::AtModalShow>(this, call(&IModalEventListener::AtModalShow));
    relay.AddListener<ModalChannel::AtModalClickOverlay>(this, call(&IModalEventListener::AtModalClickOverlay));
    // The one message whose handler has a different name: AtModalTouchClose arrives as
    // AtModalClickClose.
    relay.AddListener<ModalChannel::AtModalTouchClose>(this, call(&IModalEventListener::AtModalClickClose));
    relay.AddListener<ModalChannel::AtModalHide>(this, call(&IModalEventListener::AtModalHide));
    relay.AddListener<ModalChannel::AtModalDetach>(this, call(&IModalEventListener::AtModalDetach));
    relay.AddListener<ModalChannel::AtModalEnter>(this, call(&IModalEventListener::AtModalEnter));
    relay.AddListener<ModalChannel::AtModalExit>(this, call(&IModalEventListener::AtModalExit));
    relay.AddListener<ModalChannel::AtModalInAnimationFinished>(
        this, call(&IModalEventListener::AtModalInAnimationFinished));
    relay.AddListener<ModalChannel::AtModalOutAnimationFinished>(
        this, call(&IModalEventListener::AtModalOutAnimationFinished));
  }
}

void ModalInsertable::RemoveListeners() { relay_->ClearAllEventListeners(); }

}  // namespace Quenfold::Modals
