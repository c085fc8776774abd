#pragma once

#include <memory>
#include <string>

#include "core/base/qf_behaviour.h"
#include "navigation/core/modal_options.h"
#include "platform/base/liveness.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {
class QFScreen;
}

namespace Quenfold::Navigation {
class Node;
}

namespace Quenfold::Modals {

class IModalEventListener;
class Modal;
class ModalViewModelAnimations;

// The shared frame around every modal: children "Content" (the feature content goes there),
// "Overlay", "Background" and "CloseButton". It builds the modal, draws the optional full-screen
// overlay, wires the close button and plays the frame's in and out animations.
class ModalViewModel : public QFBehaviour {
 public:
  static constexpr const char* kContentName = "Content";
  static constexpr const char* kOverlayName = "Overlay";
  static constexpr const char* kFullscreenName = "Fullscreen";
  static constexpr const char* kBackgroundName = "Background";
  static constexpr const char* kCloseButtonName = "CloseButton";

  ModalViewModel();
  ~ModalViewModel() override;

  // Builds the modal with its own bus and the frame. A frame lacking one of its children (or
  // "Overlay/Fullscreen" when the options want an overlay) raises.
  void Init(const Options& options, std::string slot);
  Modal* GetModel() const { return modal_.get(); }
  const std::shared_ptr<Modal>& GetModelShared() const { return modal_; }

  // The player is done: the first call plays the out animation, after which the node asks to
  // close the screen; later calls do nothing.
  void Finish();
  void FinishFeature();
  void ShowCloseButton();
  void HideCloseButton();
  void MoveCloseButtonToPosition(platform::Vector3 position);

  IModalEventListener* modalContent() const { return modalContent_; }
  const std::shared_ptr<QFScreen>& screen() const { return screen_; }
  void SetScreen(std::shared_ptr<QFScreen> shown) { screen_ = std::move(shown); }
  // The name of the feature content, or of the holder while it is empty.
  std::string ContentName() const;
  ModalViewModelAnimations* modalViewModelAnimations() const { return animations_.get(); }

  platform::Handle<platform::SceneObject> myContentGO;
  platform::Handle<platform::SceneObject> myOverlayGO;
  platform::Handle<platform::SceneObject> myBackgroundGO;
  platform::Handle<platform::SceneObject> myCloseButton;
  std::string slotName;
  bool finished = false;

  // The node of the modal's screen, set by the slot manager; none once that node is gone.
  Navigation::Node* node() const { return platform::IsAlive(nodeAlive_) ? node_ : nullptr; }
  void SetNode(Navigation::Node* owner);

 protected:
  void OnDestroy() override;

 private:
  void AtAttach();
  void AtShow();
  void DrawOverlay(const Options& options);
  void WireCloseButton();

  std::shared_ptr<Modal> modal_;
  IModalEventListener* modalContent_ = nullptr;
  std::shared_ptr<QFScreen> screen_;
  std::unique_ptr<ModalViewModelAnimations> animations_;
  Navigation::Node* node_ = nullptr;
  platform::LivenessToken nodeAlive_;
};

}  // namespace Quenfold::Modals
