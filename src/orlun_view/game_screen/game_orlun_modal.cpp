/*
 * Gates the screen's close touch by the round's events: showing the screen subscribes to the
 * round's start and stop, those two flip one flag, and a close touch reads it before asking for
 * the quit menu as a popup.
 */
#include "orlun_view/game_screen/game_orlun_modal.h"

#include <memory>

#include "core/bus/event_bus.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node.h"
#include "navigation/core/screen_type.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "round/game_channel.h"

namespace Quenfold {

void GameOrlunModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) { myModalView = e.modalViewModel; }

void GameOrlunModal::AtModalShow(Events::ModalChannel::AtModalShow&) {
  IEventBus& bus = EventBus::Instance();
  // Both handlers capture this, so they must not outlive the screen; AtModalDetach drops them by
  // the same owner key.
  bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame&) { canClose = true; });
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](GameChannel::BeforeStopGame&) { canClose = false; });
}

void GameOrlunModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  if (!canClose) return;
  EventBus::Instance().Publish(NavigationChannel::Open(
      std::make_shared<RAVazuruzud::QFNavigationChannel::QuitMenuScreen>(Navigation::ScreenType::Popup)));
}

void GameOrlunModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) { EventBus::Instance().RemoveAllListeners(this); }

// Reports the entrance as finished at once, and does nothing when the view or its node is gone.
void GameOrlunModal::AtModalEnter(Events::ModalChannel::AtModalEnter&) {
  Modals::ModalViewModel* view = myModalView.Get();
  if (Navigation::Node* node = view ? view->node() : nullptr) node->AfterEnterAnimationFinished();
}

}  // namespace Quenfold
