#pragma once

#include <functional>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class SceneObject;
}  // namespace platform

namespace Quenfold::LostConnection {

// The popup over the game while the connection is lost: it says whether the connection or the
// servers are down, and every control on it tries again. It closes once a connect succeeds.
class LostConnectionModalWithBackground : public QFBehaviour {
 public:
  static constexpr const char* kFeatureSlug = "LostConnection";
  static constexpr const char* kResourceSlug = "ModalPartialWithBackground";

  void ShowModalWithServerStatus(bool serversDown);
  void RetryConnection();
  void Finish();
  bool Retrying() const { return retrying_; }

  platform::Handle<platform::Button> overlayButton;
  platform::Handle<platform::Button> closeButton;
  platform::Handle<platform::Button> tryAgainButton;
  platform::Handle<platform::SceneObject> lostConnectionText;
  platform::Handle<platform::SceneObject> progressSavedText;
  platform::Handle<platform::SceneObject> serversOfflineText;
  platform::Handle<platform::SceneObject> loaderHolder;
  std::function<void()> atModalExit;
  bool qfServersDown = false;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StopLoading();
  void SetTexts(bool lost, bool saved, bool offline);
  void SetButtons(bool enabled);

  bool retrying_ = false;
};

}  // namespace Quenfold::LostConnection
