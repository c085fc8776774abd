#include "services/session/unique_active_session_node.h"

#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_options.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node_factory.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/screens/screen_art.h"
#include "navigation/screens/screen_templates.h"
#include "net/persistent_connection_channel.h"
#include "net/unique_active_session_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "services/session/unique_active_session_manager.h"

namespace Quenfold::UniqueActiveSession {

namespace {

using platform::SceneObject;
namespace Art = ScreenArt;

const Navigation::NodeRegistration<UniqueActiveSessionNode> registration{"UniqueActiveSessionScreen"};

SceneObject* BuildModal(SceneObject* parent) {
  SceneObject* content = platform::Stretched(UniqueActiveSessionNode::kModal, parent);
  auto* insertable = content->AddComponent<Modals::ModalInsertable>();
  insertable->labels = std::vector<std::string>{UniqueActiveSessionNode::kModal};
  Modals::Options& options = insertable->modalOptions;
  options.overlayType = Modals::OverlayType::FullScreen;
  options.overlayColor = Art::kFeltDark;
  options.inAnimation.type = Modals::AnimationType::FadeIn;
  options.inAnimation.duration = 0.2f;
  options.outAnimation.type = Modals::AnimationType::FadeOut;
  options.outAnimation.duration = 0.2f;
  SceneObject* frame = Art::Box("Frame", content, {872.0f, 572.0f}, Art::kGold);
  SceneObject* panel = Art::Box("Panel", frame, {860.0f, 560.0f}, Art::kCream);
  SceneObject* ribbon = Art::Box("Ribbon", panel, {860.0f, 140.0f}, Art::kFelt, {0.0f, 210.0f});
  Art::Label("Title", ribbon, "Playing elsewhere", 60, Art::kCream, true);
  SceneObject* text = Art::Box("Text", panel, {760.0f, 170.0f}, Art::kCream, {0.0f, 40.0f});
  Art::Label("Text", text, "Opened on another device.\nPlay here to take it back.", 38, Art::kInk, true);
  SceneObject* loader = Art::Box("Loader", panel, {760.0f, 170.0f}, Art::kCream, {0.0f, 40.0f});
  Art::Label("Text", loader, "Taking your game back...", 46, Art::kFelt, true);
  loader->SetActive(false);
  platform::Button* retry =
      Art::MakeFocusButton("RetryButton", panel, {420.0f, 130.0f}, Art::kGo, "Play here", {0.0f, -160.0f});
  auto* modal = content->AddComponent<UniqueActiveSessionModal>();
  modal->retryButton = retry;
  modal->textContainer = text;
  modal->loaderContainer = loader;
  return content;
}

[[maybe_unused]] const bool registered = [] {
  UniqueActiveSessionModal::RegisterTemplate(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void UniqueActiveSessionNode::Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) {
  AttachModalWithCallback(GetResourceSlug(kModal), screen);
}

void UniqueActiveSessionNode::Deattach(const std::shared_ptr<QFScreen>&, const std::any&) {
  EventBus::Instance().RemoveAllListeners(this);
}

std::optional<NodeResources> UniqueActiveSessionNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(GetResourceSlug(kModal), ResourceType::Required, 1, true)});
}

void UniqueActiveSessionModal::RegisterTemplate(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(UniqueActiveSessionNode::kFeatureSlug, ScreenTemplates::kSkin, UniqueActiveSessionNode::kModal,
                     BuildModal);
}

void UniqueActiveSessionModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myViewModel = e.modalViewModel;
  finished = false;
  kickedAfterFinish = false;
  if (platform::Button* button = retryButton.Get()) {
    button->SetInteractable(false);
    // A pooled modal comes back attached again: its button is wired once.
    if (!buttonWired) button->OnClick().AddListener([this] { Retry(); });
    buttonWired = true;
  }
  auto&& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<UniqueActiveSessionManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<UniqueActiveSessionManager>& p) { activeSessionManager = p.Instance(); });
  sessionRetry.Listen();
  bus.Publish(UniqueActiveSessionChannel::UniqueActiveSessionModalAction(true));
}

void UniqueActiveSessionModal::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) { Idle(); }

void UniqueActiveSessionModal::AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay&) {
  if (overlayInteractable) Retry();
}

void UniqueActiveSessionModal::AtModalHide(Events::ModalChannel::AtModalHide&) {
  sessionRetry.Kill();
  if (platform::Button* button = retryButton.Get()) button->SetInteractable(false);
}

void UniqueActiveSessionModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  sessionRetry.Kill();
  if (kickedAfterFinish) {
    // The other device took the session again while this screen was leaving: it comes back.
    platform::DelayedCall(0.1f, [] {
      EventBus::Instance().Publish(NavigationChannel::Open(
          std::make_shared<RAVazuruzud::QFNavigationChannel::UniqueActiveSessionScreen>(QFScreen::ScreenType::Popup, std::any())));
    });
  }
  sessionRetry.StopListening();
  EventBus::Instance().RemoveAllListeners(this);
}

void UniqueActiveSessionModal::Idle() {
  if (platform::SceneObject* text = textContainer.Get()) text->SetActive(true);
  if (platform::SceneObject* loader = loaderContainer.Get()) loader->SetActive(false);
  if (platform::Button* button = retryButton.Get()) button->SetInteractable(true);
  overlayInteractable = true;
}

void UniqueActiveSessionModal::Retry() {
  if (platform::SceneObject* text = textContainer.Get()) text->SetActive(false);
  if (platform::SceneObject* loader = loaderContainer.Get()) loader->SetActive(true);
  if (platform::Button* button = retryButton.Get()) button->SetInteractable(false);
  overlayInteractable = false;
  sessionRetry.Start([this] { return activeSessionManager != nullptr && activeSessionManager->JoinedRoom(); });
}

void UniqueActiveSessionModal::Finish() {
  if (finished) return;
  finished = true;
  sessionRetry.Kill();
  if (Modals::ModalViewModel* view = myViewModel.Get()) view->Finish();
  auto&& bus = EventBus::Instance();
  bus.Publish(UniqueActiveSessionChannel::UniqueActiveSessionModalAction(false));
  bus.AddListener<PersistentConnectionChannel::KickedFromRoom>(this, [this](auto&) { kickedAfterFinish = true; });
}

void UniqueActiveSessionModal::OnDestroy() {
  sessionRetry.Kill();
  EventBus::Instance().RemoveAllListeners(this);
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold::UniqueActiveSession
