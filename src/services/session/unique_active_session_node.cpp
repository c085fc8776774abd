/*
 * Provides the full-screen variant of the session prompt as a navigation node plus the modal it
 * attaches. Static initialisers register the node and the template, so the modal can be built by
 * slug. Attaching the modal locks the button and starts listening, the end of the in animation
 * unlocks it, and a tap hands over to SessionRetry. That helper calls back into Finish to close or
 * into Idle to allow another try. Because the modal can be pooled, its per-showing flags are reset
 * at attach rather than relying on construction.
 */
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
#include "services/session/unique_active_session_retry.h"

namespace Quenfold::UniqueActiveSession {

namespace {

using platform::SceneObject;
namespace Art = ScreenArt;

const Navigation::NodeRegistration<UniqueActiveSessionNode> uniqueActiveSessionNodeRegistration{"UniqueActiveSessionScreen"};

// The builder stored in the template. It fills the modal's public handles from the shared panel
// and leaves the click wiring to AtModalAttach.
SceneObject* BuildModal(SceneObject* parent) {
  SceneObject* content = platform::Stretched(UniqueActiveSessionNode::kModal, parent);
  auto* insertable = content->AddComponent<Modals::ModalInsertable>();
  // The same name serves as the insertable's label, the template's resource and the slug the node
  // attaches, so they have to change together.
  insertable->labels = std::vector<std::string>{UniqueActiveSessionNode::kModal};
  Modals::Options& options = insertable->modalOptions;
  options.overlayType = Modals::OverlayType::FullScreen;
  options.overlayColor = Art::kFeltDark;
  options.inAnimation.type = Modals::AnimationType::FadeIn;
  options.inAnimation.duration = 0.2f;
  options.outAnimation.type = Modals::AnimationType::FadeOut;
  options.outAnimation.duration = 0.2f;
  const SessionPanel panel = BuildSessionPanel(content);
  auto* modal = content->AddComponent<UniqueActiveSessionModal>();
  modal->retryButton = panel.retry;
  modal->textContainer = panel.text;
  modal->loaderContainer = panel.loader;
  return content;
}

// Runs the registration at static initialisation; the bool itself carries no information.
[[maybe_unused]] const bool uniqueActiveSessionNodeRegistered = [] {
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

// Names the same slug as Attach, so the resource declared here is the one that gets attached.
std::optional<NodeResources> UniqueActiveSessionNode::GetResourcePaths() {
  return NodeResources({ResourceOptions(GetResourceSlug(kModal), ResourceType::Required, 1, true)});
}

void UniqueActiveSessionModal::RegisterTemplate(RuntimeFeatureBundle& bundle) {
  bundle.AddTemplate(UniqueActiveSessionNode::kFeatureSlug, ScreenTemplates::kSkin, UniqueActiveSessionNode::kModal,
                     BuildModal);
}

// Starts a new showing. The finished and kickedAfterFinish flags may still be set from the
// previous one, and a stale finished would make Finish return without closing.
void UniqueActiveSessionModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myViewModel = e.modalViewModel;
  finished = false;
  kickedAfterFinish = false;
  if (platform::Button* button = retryButton.Get()) {
    // Stays locked until the in animation has finished and Idle enables it.
    button->SetInteractable(false);
    // A pooled modal comes back attached again: its button is wired once.
    if (!buttonWired) button->OnClick().AddListener([this] { Retry(); });
    buttonWired = true;
  }
  auto&& bus = EventBus::Instance();
  // The manager's announcement is sticky, so one that was published before this modal existed
  // still arrives here.
  bus.AddListener<StickyChannel::ProviderRequestAsync<UniqueActiveSessionManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<UniqueActiveSessionManager>& p) { activeSessionManager = p.Instance(); });
  sessionRetry.Listen();
  bus.Publish(UniqueActiveSessionChannel::UniqueActiveSessionModalAction(true));
}

void UniqueActiveSessionModal::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) { Idle(); }

// An overlay tap equals the button. It does not pass through the button's interactable state, so
// overlayInteractable blocks it while a retry is running.
void UniqueActiveSessionModal::AtModalClickOverlay(Events::ModalChannel::AtModalClickOverlay&) {
  if (overlayInteractable) Retry();
}

// Stops the sequence so that its time-out cannot call Idle and enable the button again on a view
// that is going away.
void UniqueActiveSessionModal::AtModalHide(Events::ModalChannel::AtModalHide&) {
  sessionRetry.Kill();
  if (platform::Button* button = retryButton.Get()) button->SetInteractable(false);
}

void UniqueActiveSessionModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  sessionRetry.Kill();
  // Set only by a kick heard after Finish. The delayed call captures nothing, so it stays valid
  // even if this modal is pooled or destroyed within the 0.1 s.
  if (kickedAfterFinish) {
    // The other device took the session again while this screen was leaving: it comes back.
    platform::DelayedCall(0.1f, [] {
      EventBus::Instance().Publish(NavigationChannel::Open(
          std::make_shared<RAVazuruzud::QFNavigationChannel::UniqueActiveSessionScreen>(QFScreen::ScreenType::Popup, std::any())));
    });
  }
  // The retry registers on the bus under its own address, so removing this modal's listeners does
  // not cover it; both calls are needed.
  sessionRetry.StopListening();
  EventBus::Instance().RemoveAllListeners(this);
}

// The resting state, reached after the in animation and again whenever a retry times out.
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
  // The check is evaluated when the loader time is up, not at the tap, so a join that completes in
  // between is noticed. Without a manager it answers false and a join is requested.
  sessionRetry.Start([this] { return activeSessionManager != nullptr && activeSessionManager->JoinedRoom(); });
}

// The retry's close hook can fire more than once for one rejoin, from a document update and from
// an identity switch; the finished flag keeps the closing message to one per showing.
void UniqueActiveSessionModal::Finish() {
  if (finished) return;
  finished = true;
  sessionRetry.Kill();
  if (Modals::ModalViewModel* view = myViewModel.Get()) view->Finish();
  auto&& bus = EventBus::Instance();
  bus.Publish(UniqueActiveSessionChannel::UniqueActiveSessionModalAction(false));
  // Listens from here on only, so the kick that led to this screen does not count. AtModalDetach
  // reads the result and then removes the listener.
  bus.AddListener<PersistentConnectionChannel::KickedFromRoom>(this, [this](auto&) { kickedAfterFinish = true; });
}

void UniqueActiveSessionModal::OnDestroy() {
  sessionRetry.Kill();
  EventBus::Instance().RemoveAllListeners(this);
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold::UniqueActiveSession
