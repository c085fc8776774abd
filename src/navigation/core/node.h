#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/base/qf_model.h"
#include "core/modules/feature_skin_element_slugs.h"
#include "navigation/core/node_resources.h"
#include "platform/base/liveness.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {
class IEventBus;
class IQFModuleManager;
class QFScreen;
}  // namespace Quenfold

namespace Quenfold::Modals {
class Modal;
class ModalViewModel;
}  // namespace Quenfold::Modals

namespace Quenfold::Navigation {

// The code behind one screen: whether it may open, and what it shows while it is open. A flow
// (or the feature owning the screen) builds one node per screen and registers it under the
// screen's name; the same node serves every showing. Most nodes show one modal: the base class
// loads its template, has the slot manager put it into its slot, and runs the hand-shake with
// the node transitions that decides when the modal enters and leaves.
//
// A node subscribes to the bus at most once, when it is built or first attached; never on every
// attach or validity check.
class Node : public QFModel {
 public:
  Node();
  ~Node() override;

  // Whether the screen may open now; a node that keeps this answer never opens as a plain screen.
  virtual bool IsValid(const std::any& args);
  virtual void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) = 0;
  virtual void Deattach(const std::shared_ptr<QFScreen>& screen, const std::any& args) = 0;
  virtual void Resume(const std::any& /*args*/) {}
  virtual void Pause() {}
  // Runs on the content right after it was built, before the modal's events are wired.
  virtual void CustomModalSetup(platform::SceneObject* /*content*/) {}
  // What the splash screen should preload for this node; nothing by default.
  virtual std::optional<NodeResources> GetResourcePaths() { return std::nullopt; }
  virtual std::string GetFeatureSlug() = 0;
  // The slot manager built the modal: keep it and start entering when allowed.
  virtual void AfterAttachOnScene(std::shared_ptr<Modals::Modal> model, Modals::ModalViewModel* view);
  virtual void HideModal();
  virtual void ShowModal();

  // The address (feature of this node, resource, skin).
  FeatureSkinElementSlugs GetResourceSlug(std::string resourceSlug,
                                          std::optional<std::string> skinSlug = std::nullopt);
  // Loads the template and asks the slot manager to build the modal; when this returns the
  // modal is on the scene. Raises when the template is missing or is no modal.
  void AttachModalWithCallback(const FeatureSkinElementSlugs& slugs, std::shared_ptr<QFScreen> attachedScreen);

  // The enter hand-shake: it starts once the modal is on the scene and the transitions allow it.
  void SetStartEnterAnimationAllowed(std::function<void()> callback);
  void AfterEnterAnimationFinished();
  // The exit hand-shake.
  void SetStartExitAnimationAllowed(std::function<void()> callback);
  void AfterExitAnimationFinished();
  void beforeDetachFromScene();

  // Asks once per showing to close the screen.
  void FeatureFinished();
  bool isVisible() const;
  void AttachDefaultListeners() {}
  // Reads false once the node is gone; what keeps a node without owning it holds this.
  platform::LivenessToken Liveness() const { return alive_.Token(); }

  Modals::Modal* modal() const { return modal_.get(); }
  Modals::ModalViewModel* modalView() const { return modalView_.Get(); }
  const std::shared_ptr<QFScreen>& screen() const { return screen_; }

  IQFModuleManager* moduleMaster = nullptr;
  bool hasModal = true;
  bool destroyModalImmediatelyAtDetach = false;
  bool ignoreEnterTransition = false;
  bool ignoreExitTransition = false;
  bool isAttached = false;
  // The node's modal template, as the resource loader found it.
  platform::Handle<platform::SceneObject> go;
  IEventBus* eventBus = nullptr;
  bool featureFinished = false;
  bool startEnterAnimationAllowed = false;
  bool startExitAnimationAllowed = false;
  std::function<void()> afterEnterCallback;
  std::function<void()> afterExitCallback;

 private:
  void StartEnterAnimationIfAllowed();
  void StartExitAnimationIfAllowed();
  std::string SlotNameOfTemplate() const;

  std::shared_ptr<Modals::Modal> modal_;
  platform::Handle<Modals::ModalViewModel> modalView_;
  std::shared_ptr<QFScreen> screen_;
  platform::Liveness alive_{platform::Liveness::OnFirstUse{}};
};

}  // namespace Quenfold::Navigation
