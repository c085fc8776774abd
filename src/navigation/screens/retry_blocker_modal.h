#pragma once

#include <functional>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class SceneObject;
}  // namespace platform

namespace Quenfold {

// The retry overlay: a button, the texts around it and a loader shown while the retry runs.
class RetryBlockerModal : public QFBehaviour {
 public:
  // Replaces the button's action: one press runs one retry, however often the overlay was shown.
  void SetButtonCallback(std::function<void()> action);
  void RemoveAllButtonCallbacks();
  void StartLoading();
  void StopLoading();

  platform::Handle<platform::Button> retryButton;
  platform::Handle<platform::SceneObject> textHolder;
  platform::Handle<platform::SceneObject> loaderHolder;

 protected:
  void OnEnable() override;
};

}  // namespace Quenfold
