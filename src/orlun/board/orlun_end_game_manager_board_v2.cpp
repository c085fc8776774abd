/*
 * Closes a round with an Orlun result and, while the basement runs, replaces the base's end
 * sequence with two timed ones. The first announces the coming stop and leaves a short gap, in
 * which the RestorePlayerPower listener can set restoringPlayerPower. The second reads that flag
 * to choose the pause before the stop is published.
 */
#include "orlun/board/orlun_end_game_manager_board_v2.h"

#include "basement/basement_channel.h"
#include "basement/power/basement_power_manager.h"
#include "basement/storage/basement_player_storage.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "orlun/board/basement_round.h"
#include "orlun/run/end_game_result_orlun.h"
#include "orlun/storage/player_storage_orlun_base.h"

namespace Quenfold::BoardV2 {

using StorageAnnounced = StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>;

OrlunEndGameManagerBoardV2::OrlunEndGameManagerBoardV2(BoardV2::SolitaireBoardModel* board)
    : EndGameManagerBoardV2(board) {
  // The base's constructor subscribed the base's handlers; this class adds its own.
  AttachOwnListeners();
  EventBus::Instance().AddListener<StorageAnnounced>(this, [this](StorageAnnounced& e) { playerStorage = e.Instance(); });
}

void OrlunEndGameManagerBoardV2::AttachListeners() {
  EndGameManagerBoardV2::AttachListeners();
  AttachOwnListeners();
}

// Shared with the constructor, because a virtual call made while the base is being constructed
// does not reach this class's AttachListeners.
void OrlunEndGameManagerBoardV2::AttachOwnListeners() {
  EventBus::Instance().AddListener<BasementChannel::RestorePlayerPower>(
      this, [this](BasementChannel::RestorePlayerPower& e) {
        restoringPlayerPower = BasementPowerManager::Instance().CanChargeBattery(e.gameResult.get());
      });
}

void OrlunEndGameManagerBoardV2::CustomRelease() {
  // Cleared so that a charge in one round does not lengthen the pause of the next.
  restoringPlayerPower = false;
  EndGameManagerBoardV2::CustomRelease();
}

void OrlunEndGameManagerBoardV2::AtFinishedGame(BoardChannel::UserFinishedGame& e) {
  GameFinished(GetOrlunGameResult(e.customResultType));
}

std::shared_ptr<EndGameResultOrlun> OrlunEndGameManagerBoardV2::GetOrlunGameResult(
    std::optional<ResultType> customResultType) {
  // The storage is required even in the basement, where the level comes from elsewhere.
  if (!playerStorage) throw Exception(kNoStorageMessage);
  const int level = IsBasementActive() ? BasementPlayerStorage::Instance().round : playerStorage->RoundCurrent();
  return std::make_shared<EndGameResultOrlun>(myBoard, level, customResultType);
}

void OrlunEndGameManagerBoardV2::DoEndGameSequence(std::shared_ptr<IEndGameResult> result, float delay) {
  if (!IsBasementActive()) {
    EndGameManagerBoardV2::DoEndGameSequence(std::move(result), delay);
    return;
  }
  // With a delay of 1 s, the early notice goes out at 1 s and the flag is read at 1.05 s; when
  // charging, the stop follows at 3.55 s. The callbacks hold the result by shared pointer, so it
  // outlives this call.
  platform::Sequence sequence = platform::CreateSequence();
  sequence.AppendInterval(delay);
  sequence.AppendCallback([result] { PublishBeforeStop(result); });
  sequence.AppendInterval(kPowerAnswerDelay);
  sequence.AppendCallback([this, result] { CheckRestoringPlayerPower(result); });
  Keep(sequence);
}

void OrlunEndGameManagerBoardV2::CheckRestoringPlayerPower(const std::shared_ptr<IEndGameResult>& result) {
  // A second sequence is built here because the length of its interval depends on a flag that is
  // not yet known when the first one is put together.
  platform::Sequence sequence = platform::CreateSequence();
  sequence.AppendInterval(restoringPlayerPower ? kChargeDelay : kStopDelay);
  sequence.AppendCallback([result] { PublishStop(result); });
  Keep(sequence);
}

}  // namespace Quenfold::BoardV2
