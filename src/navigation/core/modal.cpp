/*
 * Stores a modal's status and announces each new set value as one message on the bus made in the
 * constructor.
 */
#include "navigation/core/modal.h"

#include <utility>

#include "core/bus/event_bus.h"
#include "navigation/core/modal_channel.h"

namespace Quenfold::Modals {

Modal::Modal(Options modalOptions) : myBus_(EventBus::BusFactory()), options_(std::move(modalOptions)) {}

Modal::~Modal() = default;

void Modal::SetCurrentStatus(std::optional<Status> newStatus) {
  if (_currentStatus && newStatus && *_currentStatus == *newStatus) return;
  // Stored before publishing, so a listener that reads the status sees the new one. An empty value
  // is kept without a message: Visible, empty, Visible publishes AtModalShow twice.
  _currentStatus = newStatus;
  if (!newStatus) return;
  switch (*newStatus) {
    case Status::Hidden: myBus_->Publish(Events::ModalChannel::AtModalHide()); break;
    case Status::Visible: myBus_->Publish(Events::ModalChannel::AtModalShow()); break;
    case Status::Enter: myBus_->Publish(Events::ModalChannel::AtModalEnter()); break;
    case Status::Exit: myBus_->Publish(Events::ModalChannel::AtModalExit()); break;
  }
}

}  // namespace Quenfold::Modals
