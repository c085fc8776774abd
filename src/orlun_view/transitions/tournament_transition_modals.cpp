/*
 * Supplies the two invisible modals that carry the player into and out of a round, and registers
 * their templates during static initialization. The start modal does its work on show: it resets
 * the session-expired flag, announces that the transition is complete and finishes. The end modal
 * works in two steps: it subscribes to the curtain message on attach, then asks for the end
 * transition on show and stays up until that message or a close touch finishes it. Both reach
 * their view through the pointer stored on attach, so attach has to come before the other events.
 */
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "account/facebook/facebook_qf_module.h"
#include "account/facebook_session_expired_manager.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_insertable.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/nodes/tournament_transition_nodes.h"
#include "orlun/orlun_channel.h"
#include "orlun_view/transitions/tournament_end_transition_modal.h"
#include "orlun_view/transitions/tournament_start_transition_modal.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

namespace {

constexpr const char* kSkin = "default";

// Both hand-overs draw nothing of their own: the board fades and the menu bar's curtain play while
// they are up.
template <class Modal>
platform::SceneObject* BuildTransition(const char* name, platform::SceneObject* parent) {
  // The one name serves as object name and as insertable label, and it is also the resource key
  // the template is registered under, so the three cannot drift apart.
  platform::SceneObject* content = platform::CreateUiObject(name, parent);
  platform::RectTransform::Of(content)->Stretch();
  content->AddComponent<Modals::ModalInsertable>()->labels = std::vector<std::string>{name};
  content->AddComponent<Modal>();
  return content;
}

// The constant exists only for its initializer, which runs the two registrations before main. The
// build lambdas run later, when a template is instantiated.
[[maybe_unused]] const bool tournamentTransitionModalsRegistered = [] {
  TournamentStartTransitionModal::Register(*RuntimeFeatureBundle::InBuild());
  TournamentEndTransitionModal::Register(*RuntimeFeatureBundle::InBuild());
  return true;
}();

}  // namespace

void TournamentStartTransitionModal::Register(RuntimeFeatureBundle& bundle) {
  using Node = Navigation::TournamentStartTransitionNode;
  bundle.AddTemplate(Node::kFeatureSlug, kSkin, Node::kModalResource, [](platform::SceneObject* parent) {
    return BuildTransition<TournamentStartTransitionModal>(Node::kModalResource, parent);
  });
}

void TournamentEndTransitionModal::Register(RuntimeFeatureBundle& bundle) {
  using Node = Navigation::TournamentEndTransitionNode;
  bundle.AddTemplate(Node::kFeatureSlug, kSkin, Node::kModalResource, [](platform::SceneObject* parent) {
    return BuildTransition<TournamentEndTransitionModal>(Node::kModalResource, parent);
  });
}

void TournamentStartTransitionModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
}

void TournamentStartTransitionModal::AtModalShow(Events::ModalChannel::AtModalShow& /*e*/) {
  // Without the social login (or its module manager) there is no session-expired flag to reset.
  try {
    // A failure in the login code is logged and swallowed here, because the message below still
    // has to go out: it is what tells the game screen that the round may begin.
    FacebookQFModule* fbModule = nullptr;
    if (TryGetQFModule(fbModule) && fbModule != nullptr) {
      FacebookSessionExpiredManager::Instance().userLoggedInFromSessionExpired = false;
    }
  } catch (const std::exception& error) {
    Logger::Error(std::string("TournamentStartTransitionModal: ") + error.what());
  }
  // Published before Finish, so the listeners are told while the modal is still up.
  EventBus::Instance().Publish(std::make_shared<OrlunChannel::TournamentStartTransitionComplete>());
  if (myModalView != nullptr) myModalView->Finish();
}

void TournamentStartTransitionModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose& /*e*/) {
  if (myModalView != nullptr) myModalView->Finish();
}

void TournamentStartTransitionModal::AtModalDetach(Events::ModalChannel::AtModalDetach& /*e*/) {
  EventBus::Instance().RemoveAllListeners(this);
}

void TournamentEndTransitionModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  if (listenersAttached) return;
  listenersAttached = true;
  // Subscribed on attach rather than on show, because the answer can come while AtModalShow is
  // still publishing: RoundsWithoutMenuBar sends the curtain message from inside its own listener.
  EventBus::Instance().AddListener<OrlunChannel::OrlunCourtainEndGameAnimationFinished>(
      this, [this](OrlunChannel::OrlunCourtainEndGameAnimationFinished&) { FinishModal(); });
}

void TournamentEndTransitionModal::AtModalShow(Events::ModalChannel::AtModalShow& /*e*/) {
  // Nothing finishes here; the modal now waits for the curtain message or a close touch.
  EventBus::Instance().Publish(std::make_shared<OrlunChannel::StartTournamentEndTransition>());
}

void TournamentEndTransitionModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose& /*e*/) { FinishModal(); }

void TournamentEndTransitionModal::AtModalDetach(Events::ModalChannel::AtModalDetach& /*e*/) {
  // The bus holds a callback that captures this modal, so it has to be dropped before the modal
  // goes away.
  EventBus::Instance().RemoveAllListeners(this);
}

// Shared end of both ways out, the curtain and the close touch. Without an attached view it does
// nothing.
void TournamentEndTransitionModal::FinishModal() {
  if (myModalView != nullptr) myModalView->Finish();
}

}  // namespace Quenfold
