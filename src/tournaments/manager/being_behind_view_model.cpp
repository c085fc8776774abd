/*
 * Compares the user's and the opponent's scores during a round and signals when the gap crosses
 * the module's lead. Each board that becomes ready is followed on its own bus; every score update
 * is stored for its side and then checked. The change of state is published once per crossing,
 * whereas the glow is tried again on later opponent scores. The end of the game or the object's
 * destruction drops the listeners on both kinds of bus.
 */
#include "tournaments/manager/being_behind_view_model.h"

#include <exception>

#include "board/model/board_channel.h"
#include "classic_board/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "core/modules/module_registry.h"
#include "core/util/logger.h"
#include "platform/scene/engine.h"
#include "round/game_channel.h"
#include "round/iround_player.h"
#include "round/players/player.h"
#include "round/solitaire_channel.h"
#include "tournaments/manager/being_behind_qf_module.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

namespace {
const ModuleRegistration<BeingBehindQFModule> beingBehindViewModelRegistration;
}

void BeingBehindViewModel::Start() {
  QFBehaviour::Start();
  // Without an enabled module nothing is subscribed, which is why the score handlers can use
  // module without a null check.
  if (!TryGetQFModule(module) || module == nullptr || !module->enabled.AsBool()) return;
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<GameChannel::StopGame>(this, [this](auto&) { Stop(); });
  bus.AddListener<GameChannel::TheGameHasFinished>(this, [this](auto&) { Stop(); });
  bus.AddListener<SolitaireChannel::BoardReadyAfterInitPlayer>(
      this, [this](SolitaireChannel::BoardReadyAfterInitPlayer& e) { AtBoardReady(e.board); });
}

void BeingBehindViewModel::AtBoardReady(RAVazuruzud::SolitaireBoardModel* board) {
  if (board == nullptr || board->player == nullptr || !board->myBus) return;
  if (board->player->IsLocalPlayer()) {
    userBoard = board;
  } else {
    oppBoard = board;
  }
  board->myBus->AddListener<BoardChannel::ScoreUpdateEvent>(
      this, [this](BoardChannel::ScoreUpdateEvent& e) { AtScoreUpdate(e.score, e.player); });
}

void BeingBehindViewModel::AtScoreUpdate(std::int64_t score, const IRoundPlayer* player) {
  // A score that names no player is counted as the opponent's.
  const bool fromOpponent = player == nullptr || !player->IsLocalPlayer();
  if (fromOpponent) {
    opponentScore = score;
  } else {
    userScore = score;
  }
  Check(fromOpponent);
}

void BeingBehindViewModel::Check(bool fromOpponent) {
  // The lead itself counts as behind: with advance_points 6, 10 against 4 sets the state, and 10
  // against 5 ends it.
  if (opponentScore - userScore >= module->advance_points.AsInt()) {
    if (!alreadyAnimatedBeingBehind) {
      alreadyAnimatedBeingBehind = true;
      Publish(true);
    }
    if (fromOpponent) Glow();
  } else if (alreadyAnimatedBeingBehind) {
    alreadyAnimatedBeingBehind = false;
    Publish(false);
  }
}

void BeingBehindViewModel::Publish(bool behind) {
  BoardChannel::AnimateBeingBehind message(behind);
  EventBus::Instance().Publish(message);
}

void BeingBehindViewModel::Glow() {
  try {
    const float now = platform::Engine::Current().GetTime().TimeSinceStart();
    // With a cooldown of 5, a glow at 20.0 blocks one at 24.9 and allows one at 25.0. The stored
    // time begins at zero, so the first 5 seconds of engine time give no glow.
    if (now - timeSinceLastAnimation < static_cast<float>(module->glow_cooldown_seconds.AsInt())) return;
    timeSinceLastAnimation = now;
    if (GetSceneObject() == nullptr) {
      Logger::Error(kNoObjectError);
      return;
    }
    AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), kGlowId);
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
}

// May run several times, from either end message and again from OnDestroy; later calls find the
// board pointers null and skip them.
void BeingBehindViewModel::Stop() {
  // A failure in the animations is caught here so that the listeners below are still removed.
  try {
    if (GetSceneObject() != nullptr) AnimationHelper::KillTweenAnimationsInChildren(GetSceneObject(), kGlowId);
  } catch (const std::exception& error) {
    Logger::Exception(error);
  }
  for (RAVazuruzud::SolitaireBoardModel* board : {userBoard, oppBoard}) {
    if (board && board->myBus) board->myBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  }
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  userBoard = nullptr;
  oppBoard = nullptr;
}

void BeingBehindViewModel::OnDestroy() {
  Stop();
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold
