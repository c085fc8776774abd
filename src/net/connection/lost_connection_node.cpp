/*
 * Provides the lost-connection screen in two parts: a node that decides whether the screen may
 * open and which modal it attaches, and the behaviour inside that modal. The modal moves between
 * idle and retrying: Retry publishes Reconnect, a failed answer leads back to Idle, and a
 * successful one to Close. The view model received at the attach is what Close uses to end the
 * modal.
 */
#include "net/connection/lost_connection_node.h"

#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/time/persistent_connection.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/node_factory.h"
#include "net/persistent_connection_channel.h"
#include "net/persistent_connection_qf_module.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace Quenfold::LostConnection {

namespace {
using Channel = PersistentConnectionChannel;
// A static object, so the node type is registered under this name during static initialization.
const Navigation::NodeRegistration<LostConnectionNode> lostConnectionNodeRegistration{"LostConnectionScreen"};
}  // namespace

// Each missing piece counts as a no: without an enabled module, or without a manager that reports
// Disconnected, the screen does not open.
bool LostConnectionNode::IsValid(const std::any&) {
  PersistentConnectionQFModule* module = nullptr;
  try {
    if (!QFModel::TryGetQFModule(module) || module == nullptr || !module->enabled.AsBool()) return false;
  } catch (const std::exception&) {
    return false;  // no module manager yet
  }
  IPersistentConnectionManager* manager = IPersistentConnectionManager::InstanceOrNull();
  return manager != nullptr && manager->GetCurrentStatus() == PersistentConnectionStatus::Disconnected;
}

void LostConnectionNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) {
  // The type is tested first because any_cast throws on a mismatch; empty args have type void and
  // so get the full modal.
  const bool partial = args.type() == typeid(bool) && !std::any_cast<bool>(args);
  AttachModalWithCallback(GetResourceSlug(partial ? kModalPartial : kModalFull), screen);
}

void LostConnectionNode::Deattach(const std::shared_ptr<QFScreen>&, const std::any&) {
  EventBus::Instance().RemoveAllListeners(this);
}

std::optional<NodeResources> LostConnectionNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(GetResourceSlug(kModalPartial), ResourceType::Required, 1, true),
                        ResourceOptions(GetResourceSlug(kModalFull), ResourceType::Required, 1, true)});
}

void LostConnectionModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myViewModel = e.modalViewModel;
  // Puts the controls in a known state before the first click or answer can arrive.
  Idle();
  if (platform::Button* button = tryAgainButton.Get()) button->OnClick().AddListener([this] { Retry(); });
  // Listening from the attach on: a connect that comes before the modal shows still closes it.
  Listen();
}

void LostConnectionModal::AtModalShow(Events::ModalChannel::AtModalShow&) { Listen(); }

void LostConnectionModal::Listen() {
  // Both the attach and the show call this; without the flag the second call would add another
  // listener and each answer would be handled twice.
  if (listening_) return;
  listening_ = true;
  EventBus::Instance().AddListener<Channel::OnConnectRequestFinished>(this, [this](Channel::OnConnectRequestFinished& e) {
    if (e.connected) {
      Close();
    } else {
      Idle();
    }
  });
}

void LostConnectionModal::AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay&) {
  // Retry clears this flag and Idle sets it again, so taps on the overlay send nothing while an
  // answer is awaited.
  if (overlayInteractable) Retry();
}

// The close button and the back button retry too: only a connect closes this screen.
void LostConnectionModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) { Retry(); }

void LostConnectionModal::Idle() {
  if (platform::Button* button = tryAgainButton.Get()) button->SetInteractable(true);
  if (platform::SceneObject* text = textHolder.Get()) text->SetActive(true);
  if (platform::SceneObject* loader = loaderHolder.Get()) loader->SetActive(false);
  overlayInteractable = true;
}

void LostConnectionModal::Retry() {
  if (platform::Button* button = tryAgainButton.Get()) button->SetInteractable(false);
  if (platform::SceneObject* text = textHolder.Get()) text->SetActive(false);
  if (platform::SceneObject* loader = loaderHolder.Get()) loader->SetActive(true);
  overlayInteractable = false;
  // Published after the switch to the loader; an answer that comes back during the call then has
  // the last word on what is shown.
  EventBus::Instance().Publish(Channel::Reconnect());
}

void LostConnectionModal::Close() {
  // The button stays off while the modal goes away, so no new retry starts from it.
  if (platform::Button* button = tryAgainButton.Get()) button->SetInteractable(false);
  EventBus::Instance().RemoveAllListeners(this);
  // Reset together with the removal; otherwise a later Listen would return early and the modal
  // would miss its answers.
  listening_ = false;
  if (Modals::ModalViewModel* view = myViewModel.Get()) view->Finish();
}

void LostConnectionModal::OnDestroy() {
  // The bus listener captures this object, so it has to go before the object does, even when Close
  // never ran.
  EventBus::Instance().RemoveAllListeners(this);
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold::LostConnection
