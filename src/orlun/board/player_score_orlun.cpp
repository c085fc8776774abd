/*
 * Keeps the running Orlun score in the announced storage and carries it from round to round. When
 * the board is ready the saved score is loaded into memory, each card sent to a foundation adds to
 * it, and the end of the game saves it again. Both load and save ask whether the basement runs,
 * and use its storage or the Orlun cache accordingly. Until a storage is announced, no score is
 * changed.
 */
#include "orlun/board/player_score_orlun.h"

#include "basement/storage/basement_player_storage.h"
#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/undo/move_history_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "orlun/board/basement_round.h"
#include "orlun/score/orlun_points.h"
#include "orlun/score/orlun_score_qf_module.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "round/game_channel.h"
#include "round/players/player_game_data_board_v2.h"

namespace Quenfold::BoardV2::Score {

using StorageAnnounced = StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>;

PlayerScoreOrlun::PlayerScoreOrlun(SolitaireBoardModel* board) : FoundationScorer(board) {
  TryGetQFModule(module);
  IEventBus& bus = EventBus::Instance();
  // The event is sticky, so a storage announced earlier can arrive during this call, and AtStorage
  // may run before the constructor has ended.
  bus.AddListener<StorageAnnounced>(this, [this](StorageAnnounced& e) { AtStorage(e.Instance()); });
  bus.AddListener<BoardV2Channel::BoardReadyAfterInitPlayer>(
      this, [this](BoardV2Channel::BoardReadyAfterInitPlayer&) { AtBoardReady(); });
  bus.AddListener<GameChannel::TheGameHasFinished>(this, [this](GameChannel::TheGameHasFinished&) {
    AtTheGameHasFinished();
  });
  bus.AddListener<MoveHistoryChannel::MoveFromHistoryStarted>(
      this, [this](MoveHistoryChannel::MoveFromHistoryStarted&) { AtMoveFromHistoryStarted(); });
}

PlayerScoreOrlun::~PlayerScoreOrlun() = default;

std::int64_t PlayerScoreOrlun::GetScore() const { return storage ? storage->ScoreCurrentMemory() : 0; }

int PlayerScoreOrlun::GetMultiplier() const {
  // The basement's multiplier takes precedence and does not need the Orlun storage.
  if (IsBasementActive()) return BasementPlayerStorage::Instance().multiplier;
  return storage ? storage->ScoreMultiplier() : 1;
}

void PlayerScoreOrlun::AtStorage(PlayerStorageOrlunBase* announced) {
  // An announcement of null drops the storage, and scoring pauses until another one comes.
  storage = announced;
  if (storage) ConvertScoringVersion();
}

void PlayerScoreOrlun::ConvertScoringVersion() {
  // A missing preference counts as version 1, whose current score is added to the lifetime sum:
  // 500 and 120 give 620. A version below 1 only has the new number stored.
  currentVersion = QFPlayerPrefs::GetPref(scoringVersionPPKey, 1);
  if (currentVersion > 1) return;
  if (currentVersion == 1) {
    storage->SetScoreLifetimeSumCache(
        OrlunPoints::Add(storage->ScoreLifetimeSumCache(), storage->ScoreCurrentMemory(), "lifetime score"));
  }
  QFPlayerPrefs::SetPref(scoringVersionPPKey, scoringVersion);
}

void PlayerScoreOrlun::AfterMoveCardUpToFoundation(MovePayload& payload) {
  if (!storage) return;
  // Taken before the score is written, since the change is judged against it and handed on with
  // the payload. With a base of 50, a multiplier of 3 and a score of 1000, the card earns 150 and
  // the pair held is 1150 and 1000.
  const std::int64_t old = storage->ScoreCurrentMemory();
  // Both factors are remote numbers: their product and the sums are taken in 64 bits, held at
  // the bounds past them.
  const std::int64_t points =
      OrlunPoints::Multiply(module ? module->fundation_base_score.AsInt() : 0, GetMultiplier(), "points of a card");
  storage->SetScoreCurrentMemory(OrlunPoints::Add(old, points, "score"));
  storage->SetScoreThisRound(OrlunPoints::Add(storage->ScoreThisRound(), points, "score of the round"));
  // The score stays put when the card earns 0, as without the module, or when the sum is already
  // held at its bound; the payload then gets no score pair.
  if (storage->ScoreCurrentMemory() == old) return;
  Hold(payload, {{storage->ScoreCurrentMemory(), old}});
}

void PlayerScoreOrlun::AtBoardReady() {
  if (storage) {
    // Overwrites the score in memory with the saved one, so points from a round that never reached
    // AtTheGameHasFinished are not carried over.
    storage->SetScoreCurrentMemory(IsBasementActive() ? BasementPlayerStorage::Instance().score
                                                      : storage->ScoreCurrentCache());
    storage->SetScoreThisRound(0);
  }
  // The count of cards sent is reset even without a storage.
  if (myBoard && myBoard->managers) {
    if (auto* data = myBoard->managers->GetComponent<PlayerGameDataBoardV2>()) data->CardsSent = 0;
  }
}

void PlayerScoreOrlun::AtTheGameHasFinished() {
  if (!storage) return;
  // Must choose the same place as AtBoardReady does for the same basement state, or the next round
  // would load a score that this one did not save.
  if (IsBasementActive()) {
    BasementPlayerStorage::Instance().score = storage->ScoreCurrentMemory();
  } else {
    storage->SetScoreCurrentCache(storage->ScoreCurrentMemory());
  }
}

void PlayerScoreOrlun::AtMoveFromHistoryStarted() {
  // Only the round's score restarts; the running score is left as it is here.
  if (storage) storage->SetScoreThisRound(0);
}

void PlayerScoreOrlun::CustomRelease() { ReleaseScores(); }

}  // namespace Quenfold::BoardV2::Score
