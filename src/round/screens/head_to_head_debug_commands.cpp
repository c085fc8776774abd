#include "round/screens/head_to_head_debug_commands.h"

#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "platform/base/liveness.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "round/game/game_sdr1_board_v2.h"
#include "round/opponents/player_auto_controller_board_v2.h"

namespace Quenfold {
namespace {

template <class Action>
void ForEachOpponentEngine(Action action) {
  auto* game = dynamic_cast<GameSDR1BoardV2*>(GameKlondikeBase::Instance());
  if (!game) return;
  for (BoardV2::SolitaireBoardModel* board : game->GetAllBoardModels()) {
    if (!board || board->isLocalUser() || !board->managers) continue;
    if (auto* engine = board->managers->GetComponent<PlayerAutoControllerBoardV2>()) action(*engine);
  }
}

}  // namespace

void HeadToHeadDebugCommands::AddTo(platform::SceneObject* screen) {
#if QF_DEVELOPMENT_BUILD
  screen->AddComponent<HeadToHeadDebugCommands>();
#else
  (void)screen;
#endif
}

void HeadToHeadDebugCommands::StopOpponents() {
  ForEachOpponentEngine([](PlayerAutoControllerBoardV2& engine) { engine.Stop(); });
}

void HeadToHeadDebugCommands::StartOpponents() {
  ForEachOpponentEngine([](PlayerAutoControllerBoardV2& engine) { engine.Start(); });
}

void HeadToHeadDebugCommands::Start() {
  QFBehaviour::Start();
  if (!platform::Application::IsDebugBuild()) return;
  eventBus->Publish(DebugChannel::AddDebugFunction(kStopCommand, [alive = Liveness()] {
    if (platform::IsAlive(alive)) StopOpponents();
  }));
  eventBus->Publish(DebugChannel::AddDebugFunction(kStartCommand, [alive = Liveness()] {
    if (platform::IsAlive(alive)) StartOpponents();
  }));
}

}  // namespace Quenfold
