/*
 * Switches the retry overlay between two states: texts with a live button, and a loader with a
 * dead one. A press enters the loading state, and enabling the object leaves it.
 */
#include "navigation/screens/retry_blocker_modal.h"

#include <utility>

#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace Quenfold {

void RetryBlockerModal::SetButtonCallback(std::function<void()> action) {
  platform::Button* button = retryButton.Get();
  if (button == nullptr) return;
  button->OnClick().RemoveAllListeners();
  button->OnClick().AddListener([this, action = std::move(action)] {
    // Disabling the button before the action runs keeps a second press from starting another
    // retry.
    StartLoading();
    if (action) action();
  });
}

void RetryBlockerModal::RemoveAllButtonCallbacks() {
  if (platform::Button* button = retryButton.Get()) button->OnClick().RemoveAllListeners();
}

void RetryBlockerModal::StartLoading() {
  if (platform::Button* button = retryButton.Get()) button->SetInteractable(false);
  if (platform::SceneObject* texts = textHolder.Get()) texts->SetActive(false);
  if (platform::SceneObject* loader = loaderHolder.Get()) loader->SetActive(true);
}

void RetryBlockerModal::StopLoading() {
  if (platform::Button* button = retryButton.Get()) button->SetInteractable(true);
  if (platform::SceneObject* texts = textHolder.Get()) texts->SetActive(true);
  if (platform::SceneObject* loader = loaderHolder.Get()) loader->SetActive(false);
}

void RetryBlockerModal::OnEnable() {
  QFBehaviour::OnEnable();
  // Hiding the overlay only deactivates it, so without this reset it would reappear with the
  // loader and dead button of the last press.
  StopLoading();
}

}  // namespace Quenfold
