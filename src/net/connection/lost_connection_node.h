#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "core/base/qf_behaviour.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/core/node.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class SceneObject;
}  // namespace platform

namespace Quenfold {
namespace Modals {
class ModalViewModel;
}

namespace LostConnection {

// The lost-connection screen of the screen flows: open only while the connection is down.
class LostConnectionNode : public Navigation::Node {
 public:
  static constexpr const char* kFeatureSlug = "LostConnection";
  static constexpr const char* kModalPartial = "ModalPartial";
  static constexpr const char* kModalFull = "ModalFull";

  bool IsValid(const std::any& args) override;
  // The partial modal when args is the boolean false, the full one otherwise.
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};

// The content of that screen's modals: every control retries; a connect closes it.
class LostConnectionModal : public QFBehaviour, public Modals::IModalEventListener {
 public:
  void AtModalAttach(Events::ModalChannel::AtModalAttach& e) override;
  void AtModalShow(Events::ModalChannel::AtModalShow& e) override;
  void AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay& e) override;
  void AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) override;
  void Retry();
  void Close();

  platform::Handle<platform::Button> tryAgainButton;
  platform::Handle<platform::SceneObject> textHolder;
  platform::Handle<platform::SceneObject> loaderHolder;
  bool overlayInteractable = true;

 protected:
  void OnDestroy() override;

 private:
  void Idle();
  void Listen();
  platform::Handle<Modals::ModalViewModel> myViewModel;
  bool listening_ = false;
};

}  // namespace LostConnection
}  // namespace Quenfold
