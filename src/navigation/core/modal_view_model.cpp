/*
 * Runs one modal's frame from set-up to its closing animation. Init must come first: it finds the
 * frame's children, creates the Modal whose bus the close button and the overlay publish on, and
 * subscribes the view to it. From then on the attach message picks out the content's listener, and
 * the show message starts the in animation and places the close button. Finish starts the out
 * animation, while FinishFeature hands over to the navigation node.
 */
#include "navigation/core/modal_view_model.h"

#include <utility>

#include "core/util/logger.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/base/game_object_helper.h"
#include "navigation/core/imodal_event_listener.h"
#include "navigation/core/modal.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/modal_close_button.h"
#include "navigation/core/modal_overlay.h"
#include "navigation/core/modal_view_model_animations.h"
#include "navigation/core/node.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/widgets/custom_canvas_scaler.h"

namespace Quenfold::Modals {
namespace {

// Init makes these lookups before it creates the model, so a frame that lacks a required part
// fails early.
platform::SceneObject* Child(platform::SceneObject* frame, const char* name) {
  platform::SceneObject* child = frame->Find(name);
  if (child == nullptr) throw Exception(std::string("The modal frame ") + frame->Name() + " has no child " + name);
  return child;
}

}  // namespace

ModalViewModel::ModalViewModel() = default;

ModalViewModel::~ModalViewModel() = default;

void ModalViewModel::Init(const Options& options, std::string slot) {
  slotName = std::move(slot);
  platform::SceneObject* frame = GetSceneObject();
  myContentGO = Child(frame, kContentName);
  myOverlayGO = Child(frame, kOverlayName);
  myBackgroundGO = Child(frame, kBackgroundName);
  myCloseButton = Child(frame, kCloseButtonName);

  modal_ = std::make_shared<Modal>(options);
  IEventBus& bus = modal_->myBus();
  bus.AddListener<Events::ModalChannel::AtModalAttach>(this, [this](auto&) { AtAttach(); });
  bus.AddListener<Events::ModalChannel::AtModalShow>(this, [this](auto&) { AtShow(); });
  bus.AddListener<Events::ModalChannel::AtModalHide>(this, [](auto&) {});
  bus.AddListener<Events::ModalChannel::AtModalEnter>(this, [](auto&) {});
  bus.AddListener<Events::ModalChannel::AtModalExit>(this, [](auto&) {});

  DrawOverlay(options);
  WireCloseButton();
  // Needed before the first AtModalShow, as AtShow uses it unchecked.
  animations_ = std::make_unique<ModalViewModelAnimations>(*this);
}

void ModalViewModel::DrawOverlay(const Options& options) {
  // For another type the Fullscreen object stays inactive, as the template built it, and takes no
  // touches.
  if (options.overlayType != OverlayType::FullScreen) return;
  platform::SceneObject* fullscreen = myOverlayGO->Find(kFullscreenName);
  if (fullscreen == nullptr) throw Exception("The modal frame has no Overlay/Fullscreen for its overlay");
  fullscreen->SetActive(true);
  if (auto* image = fullscreen->GetComponent<platform::Image>()) image->SetColor(options.overlayColor);
  if (auto* overlay = fullscreen->GetComponent<ModalOverlay>()) overlay->modalViewModel = this;
  if (GetMyCustomCanvasScaler() != nullptr) {
    if (platform::RectTransform* rect = platform::RectTransform::Of(fullscreen)) {
      rect->SetSizeDelta({static_cast<float>(platform::Screen::Width()), static_cast<float>(platform::Screen::Height())});
    }
  }
}

void ModalViewModel::WireCloseButton() {
  platform::SceneObject* button = myCloseButton.Get();
  if (button == nullptr) return;
  // Active just for the lookup of its component, then hidden until AtShow or a caller shows it.
  ShowCloseButton();
  if (auto* close = button->GetComponentInChildren<ModalCloseButton>()) close->bus = modal_->myBusShared();
  HideCloseButton();
}

void ModalViewModel::AtAttach() {
  // Reset first, so an empty holder leaves no listener from earlier content. Only the components
  // of the holder's first child itself are searched, not its descendants, and the first match
  // wins.
  modalContent_ = nullptr;
  platform::SceneObject* holder = myContentGO.Get();
  if (holder == nullptr || holder->ChildCount() == 0) return;
  for (const auto& component : holder->Child(0)->Components()) {
    if (auto* listener = dynamic_cast<IModalEventListener*>(component.get())) {
      modalContent_ = listener;
      return;
    }
  }
}

void ModalViewModel::AtShow() {
  animations_->StartInAnimation();
  const Options& options = modal_->options();
  // The button is moved even if it stays hidden, so a later ShowCloseButton finds it in place.
  if (platform::SceneObject* place = options.customCloseButtonPosition.Get()) {
    if (platform::SceneObject* button = myCloseButton.Get()) {
      button->SetParent(place);
      GameObjectHelper::SetCenterd(button);
      GameObjectHelper::ResetLocalPositionScaleRotation(button, false);
    }
  }
  if (options.closeButtonAtShow) ShowCloseButton();
}

void ModalViewModel::Finish() {
  if (finished) return;
  finished = true;
  animations_->StartOutAnimation();
}

void ModalViewModel::FinishFeature() {
  if (Navigation::Node* owner = node()) owner->FeatureFinished();
}

void ModalViewModel::SetNode(Navigation::Node* owner) {
  node_ = owner;
  // Kept beside the raw pointer so that a destroyed node can be told from a live one; a null owner
  // gets an empty token.
  nodeAlive_ = owner ? owner->Liveness() : platform::LivenessToken();
}

void ModalViewModel::ShowCloseButton() {
  // The handle is empty once the button is destroyed, so a late call is logged and does not touch
  // a dead object.
  if (platform::SceneObject* button = myCloseButton.Get()) {
    button->SetActive(true);
  } else {
    Logger::Error("ShowCloseButton after modal close " + slotName);
  }
}

void ModalViewModel::HideCloseButton() {
  if (platform::SceneObject* button = myCloseButton.Get()) {
    button->SetActive(false);
  } else {
    Logger::Error("HideCloseButton after modal close " + slotName);
  }
}

void ModalViewModel::MoveCloseButtonToPosition(platform::Vector3 position) {
  if (platform::SceneObject* button = myCloseButton.Get()) button->GetTransform().SetPosition(position);
}

std::string ModalViewModel::ContentName() const {
  platform::SceneObject* holder = myContentGO.Get();
  if (holder == nullptr) return {};
  return holder->ChildCount() > 0 ? holder->Child(0)->Name() : holder->Name();
}

void ModalViewModel::OnDestroy() {
  // The close button shares ownership of the bus, which may therefore outlive this view, while the
  // handlers capture this. The model is null if Init never got as far as creating it.
  if (modal_) modal_->myBus().ClearAllEventListeners();
}

}  // namespace Quenfold::Modals
