#include "round/launch/round_launch.h"

#include "core/app/data_saving_manager.h"
#include "core/app/debug_command_line.h"
#include "platform/scene/scene_object.h"
#include "round/deals/shuffle_manager.h"
#include "round/game_channel.h"

namespace Quenfold {

void RoundLaunch::Install() {
  DataSavingManager::AddSaveTrigger<GameChannel::StartGame>(false);
  DataSavingManager::AddSaveTrigger<GameChannel::TheGameHasFinished>(false);
  platform::SceneObject::Create("ShuffleManager")->AddComponent<ShuffleManager>();
}

void RoundLaunch::RepeatEachRound(DebugCommandLine& commands) { commands.RunAgainAfter<GameChannel::StartGame>(); }

}  // namespace Quenfold
