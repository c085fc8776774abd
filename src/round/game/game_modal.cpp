/*
 * Turns the game screen's modal events into calls on the round driver and on the pooled objects
 * under the screen. The show event starts the round and lets a close tap open the quit
 * confirmation; hide and exit withdraw that again. Detach hands everything back in a fixed order:
 * the card views, then the boards, then the objects the driver kept.
 */
#include "round/game/game_modal.h"

#include <memory>

#include "classic_board/i_board_view_release.h"
#include "core/bus/event_bus.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node.h"
#include "navigation/core/screen_type.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "round/game/igame_recycler.h"
#include "round/game/igame_starter.h"
#include "ui/i_avatar_view.h"
#include "ui/i_pool_release.h"

namespace Quenfold {

void GameModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) { myModalView = e.modalViewModel; }

void GameModal::AtModalShow(Events::ModalChannel::AtModalShow&) {
  platform::SceneObject* object = GetSceneObject();
  // The driver places avatars inactive until the modal is shown, so they are switched on here,
  // before the round starts.
  for (IAvatarView* avatar : object->GetComponentsInChildren<IAvatarView>(true)) {
    if (auto* component = dynamic_cast<platform::Component*>(avatar)) component->GetSceneObject()->SetActive(true);
  }
  if (auto* starter = object->GetComponent<IGameStarter>()) starter->StartGame();
  canClose = true;
}

void GameModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  if (!canClose || !hasQuitScreen) return;
  EventBus::Instance().Publish(NavigationChannel::Open(
      std::make_shared<RAVazuruzud::QFNavigationChannel::QuitScreen>(Navigation::ScreenType::Popup), false));
}

void GameModal::AtModalHide(Events::ModalChannel::AtModalHide&) { canClose = false; }

void GameModal::AtModalExit(Events::ModalChannel::AtModalExit&) { canClose = false; }

void GameModal::AtModalEnter(Events::ModalChannel::AtModalEnter&) {
  Modals::ModalViewModel* view = myModalView.Get();
  // The handle may be empty or the view model without a node; nothing is notified then.
  if (Navigation::Node* node = view ? view->node() : nullptr) node->AfterEnterAnimationFinished();
}

void GameModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  EventBus::Instance().RemoveAllListeners(this);
  // The boards' card views go first: a pile view still holding its cards refuses its release.
  for (IBoardViewRelease* board : GetSceneObject()->GetComponentsInChildren<IBoardViewRelease>(true))
    board->ReleaseObjectsToPools();
  auto* recycler = GetSceneObject()->GetComponent<IGameRecycler>();
  if (recycler == nullptr) return;
  // Must precede the loop: the boards stop and the views return their pooled objects before the
  // holders around them go.
  recycler->RecycleBoardV2();
  for (platform::SceneObject* kept : recycler->GetGOToRelease()) {
    if (kept == nullptr) continue;
    for (IPoolRelease* release : kept->GetComponentsInChildren<IPoolRelease>(true)) release->ReleaseObject();
    // The round's widgets made for it alone (the score and name texts) go with the screen.
    if (!platform::ObjectPool::Instance().IsSpawned(kept)) continue;
    // Reached only while the object is still spawned, so one that a ReleaseObject call already
    // gave back is not released twice.
    platform::ObjectPool::Instance().Release(kept);
  }
  recycler->ClearGOToReleaseList();
}

}  // namespace Quenfold
