/*
 * Connects the tournament tree to its modal. Attaching hands the tree its settings and a finish
 * callback, showing starts the tree's routine, and the callback finishes the modal unless a quit
 * screen is open over the tree. Leaving either plays the out animation or goes straight to the
 * step that releases the avatars and tells the node. The launcher at the end starts a tree by
 * itself after a delay, without a modal.
 */
#include "tournaments/tree/tree_modal.h"

#include <memory>

#include "core/bus/announced_provider.h"
#include "core/bus/event_bus.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node.h"
#include "navigation/core/screen_type.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/nodes/feature_nodes.h"
#include "navigation/quit_screen_channel.h"
#include "platform/scene/scene_object.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/itournament.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/tree/tree_view_model.h"
#include "ui/avatars/avatar_view.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

void TreeModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  modalViewModel = e.modalViewModel;
  treeViewModel = GetSceneObject()->GetComponent<TreeViewModel>();
  Modals::ModalViewModel* view = modalViewModel.Get();
  auto* node = dynamic_cast<Navigation::TournamentTreeNode*>(view ? view->node() : nullptr);
  if (treeViewModel != nullptr) {
    treeViewModel->isWithTransition = node != nullptr && node->withTransition;
    platform::Handle<TreeModal> self(this);
    // The callback holds a handle, so a tree that outlives the modal finishes without touching it.
    treeViewModel->onFinished = [self] {
      if (TreeModal* modal = self.Get()) modal->TreeFinished();
    };
  }
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<QuitScreenChannel::QuitScreenOpened>(this, [this](QuitScreenChannel::QuitScreenOpened& opened) {
    if (opened.isInTree) askingToQuit_ = true;
  });
  bus.AddListener<QuitScreenChannel::QuitScreenClosed>(this, [this](QuitScreenChannel::QuitScreenClosed& closed) {
    if (!closed.isInTree) return;
    askingToQuit_ = false;
    // The flag must be cleared before this call, because TreeFinished reads it again and would
    // otherwise go on holding the finish.
    if (finishHeld_) TreeFinished();
  });
}

void TreeModal::AtModalShow(Events::ModalChannel::AtModalShow&) {
  if (treeViewModel != nullptr) treeViewModel->StartRoutine(treeViewModel->Init());
  canClose = true;
}

void TreeModal::AtModalHide(Events::ModalChannel::AtModalHide&) { canClose = false; }

void TreeModal::AtModalExit(Events::ModalChannel::AtModalExit&) {
  canClose = false;
  // A finished tournament with a transition skips the out animation, so the node is told at once.
  if (treeViewModel != nullptr && treeViewModel->isWithTransition && treeViewModel->HasFinishedTournament()) {
    OutAnimationsFinished();
    return;
  }
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kOutAnimation);
}

void TreeModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  if (!canClose) return;
  auto* manager = AnnouncedProvider<BaseTournamentManager>();
  ITournament* tournament = nullptr;
  if (auto* classic = dynamic_cast<TournamentManager*>(manager)) tournament = classic->tournamentModel;
  // With no tournament, or a manager of another kind, this is false and the touch leads to the
  // quit screen.
  const bool firstRound = tournament != nullptr && tournament->GetRoundNumber() == 1;
  if (firstRound) {
    manager->EndTournament(false, true);
    // A quit before the first round costs no cooldown.
    if (auto* classic = dynamic_cast<TournamentManager*>(manager)) classic->ResetCooldown();
    EventBus::Instance().Publish(NavigationChannel::ResetStack());
    return;
  }
  EventBus::Instance().Publish(NavigationChannel::Open(
      std::make_shared<RAVazuruzud::QFNavigationChannel::QuitScreen>(Navigation::ScreenType::Popup), true));
}

void TreeModal::ReleaseAvatars() {
  int frames = 1;
  for (auto* avatar : GetSceneObject()->GetComponentsInChildren<RAVazuruzud::AvatarView>(true)) {
    // Avatars are released with delays of 1, 2, 3 and so on, spreading the work over frames.
    avatar->ReleaseObjectDelayed(frames++);
  }
}

void TreeModal::OutAnimationsFinished() {
  ReleaseAvatars();
  Modals::ModalViewModel* view = modalViewModel.Get();
  if (Navigation::Node* node = view ? view->node() : nullptr) node->AfterExitAnimationFinished();
}

void TreeModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  EventBus::Instance().RemoveAllListeners(this);
  ReleaseAvatars();
}

// Repeats the removal done on detach, because the listeners capture this and must not outlive a
// modal destroyed without detaching.
void TreeModal::OnDestroy() { EventBus::Instance().RemoveAllListeners(this); }

void TreeModal::TreeFinished() {
  // Example: the tree finishes while the quit screen is open, so the finish is held; closing that
  // screen calls this again with the flag cleared, and the modal finishes.
  finishHeld_ = askingToQuit_;
  if (finishHeld_) return;
  if (Modals::ModalViewModel* view = modalViewModel.Get()) view->Finish();
}

void TreeLauncher::Start() {
  QFBehaviour::Start();
  StartRoutine(Launch());
}

platform::Routine TreeLauncher::Launch() {
  co_await platform::Seconds(delay);
  // A tree set beforehand is used as it is; otherwise the one on the same object is taken, and
  // with neither nothing starts.
  if (treeViewModel == nullptr) treeViewModel = GetSceneObject()->GetComponent<TreeViewModel>();
  if (treeViewModel != nullptr) treeViewModel->StartRoutine(treeViewModel->Init());
}

}  // namespace Quenfold
