#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/core/node.h"
#include "platform/scene/handle.h"
#include "services/session/unique_active_session_retry.h"

namespace platform {
class Button;
class SceneObject;
}  // namespace platform

namespace Quenfold {
class RuntimeFeatureBundle;
namespace Modals {
class ModalViewModel;
}

namespace UniqueActiveSession {

class UniqueActiveSessionManager;

// The full-screen session screen of the screen flows; the session rule itself shows the popup.
class UniqueActiveSessionNode : public Navigation::Node {
 public:
  static constexpr const char* kFeatureSlug = "UniqueActiveSession";
  static constexpr const char* kModal = "Modal";

  bool IsValid(const std::any&) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};

// That screen's content, the popup's twin: its button or a tap on the overlay joins the room
// again; the close and back buttons do nothing. A kick that comes after it closed opens it again.
class UniqueActiveSessionModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  static void RegisterTemplate(RuntimeFeatureBundle& bundle);

  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished& e) override;
  void AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay& e) override;
  void AtModalHide(Events::ModalChannel::AtModalHide& e) override;
  void AtModalDetach(Events::ModalChannel::AtModalDetach& e) override;
  void Retry();
  void Finish();

  platform::Handle<platform::Button> retryButton;
  platform::Handle<platform::SceneObject> textContainer;
  platform::Handle<platform::SceneObject> loaderContainer;
  bool overlayInteractable = true;

 protected:
  void OnDestroy() override;

 private:
  void Idle();

  platform::Handle<Modals::ModalViewModel> myViewModel;
  UniqueActiveSessionManager* activeSessionManager = nullptr;
  SessionRetry sessionRetry{{[this] { Finish(); }, [this] { Idle(); }}};
  bool finished = false;
  bool kickedAfterFinish = false;
  bool buttonWired = false;
};

}  // namespace UniqueActiveSession
}  // namespace Quenfold
