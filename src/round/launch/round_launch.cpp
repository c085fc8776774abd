/*
 * Ties round messages to the save system and fills the callbacks through which other code reaches
 * the running round's user board. Install also sets up those callbacks; each one that needs the
 * game looks it up when called, so installing them does not require a round to exist.
 */
#include "round/launch/round_launch.h"

#include "board/model/board_channel.h"
#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_model.h"
#include "core/app/data_saving_manager.h"
#include "core/app/debug_command_line.h"
#include "economy/running_round_hooks.h"
#include "platform/scene/scene_object.h"
#include "round/deals/shuffle_manager.h"
#include "round/game/game_klondike_base.h"
#include "round/game_channel.h"

namespace Quenfold {

void RoundLaunch::Install() {
  DataSavingManager::AddSaveTrigger<GameChannel::StartGame>(false);
  DataSavingManager::AddSaveTrigger<GameChannel::TheGameHasFinished>(false);
  platform::SceneObject::Create("ShuffleManager")->AddComponent<ShuffleManager>();
  InstallRunningRoundHooks();
}

void RoundLaunch::InstallRunningRoundHooks() {
  // Returns null when there is no game or it has no user board, so callers must check the result.
  // The raw pointer does not keep the bus alive, so fetch it again for each use.
  RunningRoundHooks::userBoardBus = []() -> IEventBus* {
    GameKlondikeBase* game = GameKlondikeBase::Instance();
    BoardV2::SolitaireBoardModel* board = game != nullptr ? game->GetUserBoard() : nullptr;
    return board != nullptr ? board->myBus.get() : nullptr;
  };
  RunningRoundHooks::startNarrowLossTimer = [](IEventBus& bus, int minutes) {
    bus.Publish(BoardChannel::StartNarrowLossTimer(minutes));
  };
  RunningRoundHooks::animateMagicButtonHint = [](IEventBus& bus) { bus.Publish(BoardV2Channel::AnimateMagicButtonHint()); };
}

void RoundLaunch::RepeatEachRound(DebugCommandLine& commands) { commands.RunAgainAfter<GameChannel::StartGame>(); }

}  // namespace Quenfold
