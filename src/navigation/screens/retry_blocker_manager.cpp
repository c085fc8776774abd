/*
 * Runs the retry overlay from bus events: one pair shows and hides it, the other pair makes it
 * step aside for the lost-connection popup. The overlay is attached through the slot channel the
 * first time and afterwards only switched on and off. The last action and auto-hide choice are
 * remembered, so the overlay can return unchanged when the popup closes.
 */
#include "navigation/screens/retry_blocker_manager.h"

#include <utility>

#include "core/bus/event_bus.h"
#include "navigation/core/screen_type.h"
#include "navigation/core/slot_channel.h"
#include "navigation/screens/retry_blocker_channel.h"
#include "navigation/screens/retry_blocker_modal.h"
#include "navigation/screens/screen_templates.h"
#include "net/persistent_connection_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_system.h"

namespace Quenfold {

void RetryBlockerManager::Start() {
  QFBehaviour::Start();
  using Connection = PersistentConnectionChannel;
  eventBus->AddListener<Connection::OnShowLostConnectionPopup>(this, [this](auto&) {
    // Without this check, closing the popup would bring up an overlay that was not on screen
    // before it.
    if (!retryModalShowing) return;
    shouldShowRetryModal = true;
    HideRetryModal();
  });
  eventBus->AddListener<Connection::OnCloseLostConnectionPopup>(this, [this](auto&) {
    if (!shouldShowRetryModal) return;
    shouldShowRetryModal = false;
    ShowRetryModal(eventCallback, eventAutoHide);
  });
  eventBus->AddListener<RetryBlockerChannel::ShowRetryBlocker>(
      this, [this](RetryBlockerChannel::ShowRetryBlocker& e) { ShowRetryModal(e.callbackOnPress, e.autoHide); });
  eventBus->AddListener<RetryBlockerChannel::HideRetryBlocker>(this, [this](auto&) { HideRetryModal(); });
}

void RetryBlockerManager::Remember(std::function<void()> callbackOnPress, bool autoHide) {
  eventCallback = std::move(callbackOnPress);
  eventAutoHide = autoHide;
}

void RetryBlockerManager::ShowRetryModal(std::function<void()> callbackOnPress, bool autoHide) {
  if (RetryBlockerModal* shown = retryModal.Get()) {
    // While the overlay is visible a further request changes nothing: the button keeps the action
    // it already has.
    if (shown->GetSceneObject()->ActiveSelf()) return;
    shown->GetSceneObject()->SetActive(true);
    SetRetryModalButtonPressAction(callbackOnPress, autoHide);
    Remember(std::move(callbackOnPress), autoHide);
  } else {
    // No live overlay exists, so one is requested. Its button can only be wired in the callback,
    // once the handle points at the made object.
    eventBus->Publish(SlotChannel::ForceAttachGameObject(
        kSlotName, Navigation::ScreenType::Popup, kFeatureSlug, kResourceSlug,
        [this, callbackOnPress, autoHide](platform::SceneObject* made) {
          ScreenTemplates::ResetPlacement(made);
          retryModal = made->GetComponent<RetryBlockerModal>();
          SetRetryModalButtonPressAction(callbackOnPress, autoHide);
          Remember(callbackOnPress, autoHide);
        }));
  }
  retryModalShowing = true;
}

void RetryBlockerManager::HideRetryModal() {
  RetryBlockerModal* shown = retryModal.Get();
  if (shown == nullptr) return;
  shown->GetSceneObject()->SetActive(false);
  retryModalShowing = false;
}

void RetryBlockerManager::SetRetryModalButtonPressAction(std::function<void()> callbackOnPress, bool autoHide) {
  RetryBlockerModal* modal = retryModal.Get();
  if (modal == nullptr) return;
  modal->SetButtonCallback([this, callbackOnPress = std::move(callbackOnPress), autoHide] {
    platform::TweenSystem::Current()
        .CreateSequence()
        .AppendInterval(delayUntilClose)
        .AppendCallback([this, callbackOnPress, autoHide] {
          // Hiding comes before the action. If the action fails at once and asks for the overlay
          // again, ShowRetryModal must find it inactive, or it would return early and the overlay
          // would then be hidden. With the default delay of 1 second, a press shows the loader at
          // 0 s, and the hide and the action follow at 1 s. Without autoHide the overlay stays up,
          // still loading, until something hides it.
          if (autoHide) {
            if (RetryBlockerModal* shown = retryModal.Get()) {
              shown->RemoveAllButtonCallbacks();
              HideRetryModal();
            }
          }
          if (callbackOnPress) callbackOnPress();
        })
        .SetTarget(this);
  });
}

}  // namespace Quenfold
