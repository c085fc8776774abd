/*
 * Replaces four hooks of the base round driver and leaves the rest alone: the base class still
 * builds the board and runs the round, and calls in here for the prefab, the start and the screen
 * transition.
 */
#include "orlun_view/game_screen/debug_game_orlun_board_v2.h"

#include <string>

#include "account/dxl_event_channel.h"
#include "board/aids/magic_manager_and_events_board_v2.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "navigation/core/resource_loader.h"

namespace Quenfold::BoardV2 {

void DebugGameOrlunBoardV2::InitSolitaireBoard(Player* player) {
  GameOrlunBoardV2::InitSolitaireBoard(player);
  // The base call has to come first, because it creates boardModel and the managers read here.
  if (auto* magic = boardModel->managers->GetComponent<MagicManagerAndEventsBoardV2>()) {
    magic->ForceSetDetectiveMagicEventAction();
  }
}

platform::SceneObject* DebugGameOrlunBoardV2::GetBoardPrefabCopy() {
  auto prefab = ResourceLoader::LoadPrefab(std::string(kBoardFeature), std::string(kDebugBoardTemplate));
  return prefab ? prefab->Instantiate(BoardParent()) : nullptr;
}

void DebugGameOrlunBoardV2::CustomInAnimationFinished() { StartRound(false); }

void DebugGameOrlunBoardV2::AtTournamentStartTransitionComplete() {
  eventBus->Publish(DxlEventChannel::SyncDXLNow());
}

}  // namespace Quenfold::BoardV2
