/*
 * Carries one screen's modal from loading its template to its removal. Attaching sends the slot
 * manager a request whose callback hands back the built modal. Entering then needs both that modal
 * and permission from the transitions, while leaving starts on permission and ends with the detach
 * messages and a reset for the next showing. Status changes on the modal mark the steps, and the
 * feature's own wish to close goes out as a request on the master bus.
 */
#include "navigation/core/node.h"

#include <typeinfo>
#include <utility>

#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/type_name.h"
#include "navigation/core/modal.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/scene_object.h"

namespace Quenfold::Navigation {

Node::Node() : eventBus(&EventBus::Instance()) {}

// Ended before the members are destroyed, so holders of a token already read the node as gone.
Node::~Node() { alive_.End(); }

bool Node::IsValid(const std::any& /*args*/) { return false; }

FeatureSkinElementSlugs Node::GetResourceSlug(std::string resourceSlug, std::optional<std::string> skinSlug) {
  return FeatureSkinElementSlugs(GetFeatureSlug(), std::move(resourceSlug), std::move(skinSlug));
}

// The screen is stored first because both the request below and a later FeatureFinished send it
// along.
void Node::AttachModalWithCallback(const FeatureSkinElementSlugs& slugs, std::shared_ptr<QFScreen> attachedScreen) {
  screen_ = std::move(attachedScreen);
  std::shared_ptr<const platform::TemplateAsset> prefab = ResourceLoader::LoadPrefab(slugs);
  go = prefab ? prefab->Prototype() : nullptr;
  platform::SceneObject* prototype = go.Get();
  if (prototype == nullptr) throw Exception("AttachModal - ResourceLoader did not found prefab " + slugs.ToString());
  if (eventBus == nullptr) {
    throw Exception("Node does not have an event bus, the Node() constructor was not called (base for " +
                    ShortTypeName(typeid(*this)));
  }
  auto* insertable = prototype->GetComponent<Modals::ModalInsertable>();
  if (insertable == nullptr) {
    throw Exception("Prefab " + slugs.ToString() + " must have a ModalInsertable component, because is used as a Modal.");
  }
  const std::string slotName = insertable->FirstLabel();
  SlotChannel::AttachModal request(
      insertable, slotName, slugs.resourceSlug.value_or(""), screen_, this,
      [this](std::shared_ptr<Modals::Modal> model, Modals::ModalViewModel* view) {
        AfterAttachOnScene(std::move(model), view);
      },
      [this](platform::SceneObject* content) { CustomModalSetup(content); });
  // The request lives on this stack frame and its callbacks capture this node; AfterAttachOnScene
  // sets modal_ through the first of them.
  eventBus->PublishWithFeedback(request);
}

void Node::AfterAttachOnScene(std::shared_ptr<Modals::Modal> model, Modals::ModalViewModel* view) {
  modal_ = std::move(model);
  modalView_ = view;
  StartEnterAnimationIfAllowed();
}

// May come before or after the modal is built: whichever of the two happens last passes the check
// and starts the entering.
void Node::SetStartEnterAnimationAllowed(std::function<void()> callback) {
  afterEnterCallback = std::move(callback);
  startEnterAnimationAllowed = true;
  StartEnterAnimationIfAllowed();
}

void Node::StartEnterAnimationIfAllowed() {
  if (modal_ == nullptr || !hasModal || !startEnterAnimationAllowed) return;
  modal_->SetCurrentStatus(Modals::Status::Enter);
  if (afterEnterCallback) {
    // Moved out and cleared before the call, so it runs once and a new callback set from inside it
    // is not wiped.
    std::function<void()> callback = std::move(afterEnterCallback);
    afterEnterCallback = nullptr;
    callback();
  }
}

void Node::AfterEnterAnimationFinished() {
  if (hasModal && modal_ != nullptr) modal_->SetCurrentStatus(Modals::Status::Visible);
}

// Unlike the enter callback, this one is kept until AfterExitAnimationFinished, when the modal has
// left.
void Node::SetStartExitAnimationAllowed(std::function<void()> callback) {
  afterExitCallback = std::move(callback);
  startExitAnimationAllowed = true;
  StartExitAnimationIfAllowed();
}

void Node::beforeDetachFromScene() { StartExitAnimationIfAllowed(); }

void Node::StartExitAnimationIfAllowed() {
  if (hasModal && startExitAnimationAllowed && modal_ != nullptr) modal_->SetCurrentStatus(Modals::Status::Exit);
}

// Reads the label from the template held in go, and gives an empty name once that handle is reset.
std::string Node::SlotNameOfTemplate() const {
  platform::SceneObject* prototype = go.Get();
  auto* insertable = prototype ? prototype->GetComponent<Modals::ModalInsertable>() : nullptr;
  return insertable ? insertable->FirstLabel() : std::string();
}

void Node::AfterExitAnimationFinished() {
  if (hasModal && modal_ != nullptr) {
    // Keeps the modal alive through the messages below, even if a listener makes the node let go
    // of it.
    std::shared_ptr<Modals::Modal> leaving = modal_;
    leaving->SetCurrentStatus(Modals::Status::Hidden);
    leaving->myBus().Publish(Events::ModalChannel::AtModalDetach());
    // Has to be sent before go is reset, because the slot name is read from that template.
    eventBus->Publish(SlotChannel::DetachModal(SlotNameOfTemplate(), screen_, destroyModalImmediatelyAtDetach));
  }
  std::function<void()> callback = std::move(afterExitCallback);
  afterExitCallback = nullptr;
  go.Reset();
  modal_.reset();
  featureFinished = false;
  startEnterAnimationAllowed = false;
  startExitAnimationAllowed = false;
  // Runs last, on a node already back in its initial state, so the callback can attach it again
  // without its new state being cleared here.
  if (callback) callback();
}

void Node::FeatureFinished() {
  if (featureFinished) return;
  // Set before publishing, so a nested call during the close request returns at once. It is
  // cleared when the exit is finished, which lets the next showing ask again.
  featureFinished = true;
  EventBus::Instance().Publish(NavigationChannel::Close(screen_));
}

// Takes the parents into account: a view that is itself active under an inactive parent counts as
// not visible.
bool Node::isVisible() const {
  Modals::ModalViewModel* view = modalView_.Get();
  return view != nullptr && view->GetSceneObject()->ActiveInHierarchy();
}

// Only switches the scene object off; the modal and its status stay, so ShowModal can bring it
// back as it was.
void Node::HideModal() {
  if (!hasModal || modal_ == nullptr) return;
  if (Modals::ModalViewModel* view = modalView_.Get()) view->GetSceneObject()->SetActive(false);
}

void Node::ShowModal() {
  if (!hasModal || modal_ == nullptr) return;
  if (Modals::ModalViewModel* view = modalView_.Get()) view->GetSceneObject()->SetActive(true);
}

}  // namespace Quenfold::Navigation
