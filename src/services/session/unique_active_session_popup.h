#pragma once

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"
#include "services/session/unique_active_session_retry.h"

namespace platform {
class Button;
class SceneObject;
}  // namespace platform

namespace Quenfold {
class RuntimeFeatureBundle;
}

namespace Quenfold::UniqueActiveSession {

class UniqueActiveSessionManager;

// The popup over the game of a device another one took the session from; its one button joins
// the room again, which takes the session back.
class UniqueActiveSessionPopup : public QFBehaviour {
 public:
  static constexpr const char* kFeatureSlug = "UniqueActiveSession";
  static constexpr const char* kResourceSlug = "Popup";

  static void RegisterTemplate(RuntimeFeatureBundle& bundle);
  void Init(UniqueActiveSessionManager* manager);
  void ForgetManager() { activeSessionManager = nullptr; }
  void StartInAnimation();
  void InAnimationFinished();
  void Retry();
  void Finish();
  void OutAnimationFinished();
  bool Visible() const { return modalVisible; }

  platform::Handle<platform::Button> retryButton;
  platform::Handle<platform::SceneObject> textContainer;
  platform::Handle<platform::SceneObject> loaderContainer;
  platform::Handle<platform::SceneObject> inputBlocker;

 protected:
  void OnDestroy() override;

 private:
  void Idle();

  UniqueActiveSessionManager* activeSessionManager = nullptr;
  SessionRetry sessionRetry{{[this] { Finish(); }, [this] { Idle(); }}};
  bool modalVisible = false;
};

}  // namespace Quenfold::UniqueActiveSession
