/*
 * Runs the lost-connection popup as a switch between two states: idle, with live buttons and a
 * text, and retrying, with dead buttons and a loader. A retry publishes Reconnect, and the answer
 * comes back as OnConnectRequestFinished, which either closes the popup or returns it to idle.
 * Showing and closing are both announced with LostConnectionModalAction.
 */
#include "net/connection/lost_connection_modal_with_background.h"

#include "core/bus/event_bus.h"
#include "net/persistent_connection_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace Quenfold::LostConnection {

using Channel = PersistentConnectionChannel;

void LostConnectionModalWithBackground::Start() {
  QFBehaviour::Start();
  StopLoading();
  // The list holds pointers, so the loop works on the member handles and not on copies.
  for (auto* button : {&tryAgainButton, &closeButton, &overlayButton}) {
    if (platform::Button* b = button->Get()) b->OnClick().AddListener([this] { RetryConnection(); });
  }
}

void LostConnectionModalWithBackground::OnEnable() {
  QFBehaviour::OnEnable();
  auto&& bus = EventBus::Instance();
  bus.AddListener<Channel::NativeBackButtonPressedAction>(this, [this](auto&) { RetryConnection(); });
  bus.AddListener<Channel::OnConnectRequestFinished>(this, [this](Channel::OnConnectRequestFinished& e) {
    if (e.connected) {
      Finish();
      return;
    }
    // A failed answer can change the reason, so it is stored before StopLoading picks the texts
    // from it.
    qfServersDown = e.serversDown;
    StopLoading();
  });
}

void LostConnectionModalWithBackground::OnDisable() {
  EventBus::Instance().RemoveAllListeners(this);
  QFBehaviour::OnDisable();
}

void LostConnectionModalWithBackground::ShowModalWithServerStatus(bool serversDown) {
  // Has to come before StopLoading, for the same reason.
  qfServersDown = serversDown;
  StopLoading();
  GetSceneObject()->SetActive(true);
  EventBus::Instance().Publish(Channel::LostConnectionModalAction(true, serversDown));
}

void LostConnectionModalWithBackground::RetryConnection() {
  retrying_ = true;
  SetButtons(false);
  // With the servers up, the saved-progress text stays beside the loader; with the servers down,
  // all three texts are hidden.
  SetTexts(false, !qfServersDown, false);
  if (platform::SceneObject* loader = loaderHolder.Get()) loader->SetActive(true);
  // Comes last, so an answer that arrives during the publish is not overwritten by the loading
  // state.
  EventBus::Instance().Publish(Channel::Reconnect());
}

void LostConnectionModalWithBackground::StopLoading() {
  retrying_ = false;
  SetButtons(true);
  // Servers down gives (false, false, true), the offline text alone; otherwise (true, true,
  // false), the other two.
  SetTexts(!qfServersDown, !qfServersDown, qfServersDown);
  if (platform::SceneObject* loader = loaderHolder.Get()) loader->SetActive(false);
}

void LostConnectionModalWithBackground::Finish() {
  // Stops further answers from closing the popup twice; OnEnable is where the listeners are added
  // again.
  EventBus::Instance().RemoveAllListeners(this);
  StopLoading();
  // The callback is optional and runs while the popup is still active, before the closing message.
  if (atModalExit) atModalExit();
  GetSceneObject()->SetActive(false);
  EventBus::Instance().Publish(Channel::LostConnectionModalAction(false, qfServersDown));
}

void LostConnectionModalWithBackground::SetTexts(bool lost, bool saved, bool offline) {
  if (platform::SceneObject* text = lostConnectionText.Get()) text->SetActive(lost);
  if (platform::SceneObject* text = progressSavedText.Get()) text->SetActive(saved);
  if (platform::SceneObject* text = serversOfflineText.Get()) text->SetActive(offline);
}

void LostConnectionModalWithBackground::SetButtons(bool enabled) {
  for (auto* button : {&tryAgainButton, &closeButton, &overlayButton}) {
    if (platform::Button* b = button->Get()) b->SetInteractable(enabled);
  }
}

}  // namespace Quenfold::LostConnection
