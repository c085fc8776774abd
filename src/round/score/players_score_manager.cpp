/*
 * Passes on a score update from any board of the round to the listeners registered here, and
 * compares the scores of two boards. The constructor hooks into each board's round data; from then
 * on every update runs SingleBoardScoreUpdated. Listeners are called from a copy, with one
 * reusable list for each level of nested calls.
 */
#include "round/score/players_score_manager.h"

#include <algorithm>

#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/score/player_score_sdr1.h"

namespace Quenfold {

PlayersScoreManager::PlayersScoreManager(std::vector<BoardV2::SolitaireBoardModel*> roundBoards)
    : MultipleSolitaireBoardsComponent(std::move(roundBoards)) {
  // The first relay's list, made with the round.
  callLists_.push_back(std::make_unique<std::vector<std::pair<const void*, Listener>>>());
  callLists_.back()->reserve(4);
  // Walks the base class's boards, since roundBoards has been moved from by now.
  for (BoardV2::SolitaireBoardModel* board : boards) {
    if (!board || !board->managers) continue;
    if (auto* data = board->managers->GetComponent<BoardV2::PlayerGameDataBoardV2>()) {
      // This callback is not taken out of the round data again, so it carries a watch on
      // subscribed_ and does nothing once CustomRelease has ended it.
      data->OnScoreUpdated.push_back([this, alive = subscribed_.Watch()](std::int64_t) {
        if (platform::IsAlive(alive)) SingleBoardScoreUpdated();
      });
    }
  }
}

PlayersScoreManager::~PlayersScoreManager() = default;

void PlayersScoreManager::AddOnScoreUpdated(const void* owner, Listener listener) {
  OnScoreUpdated.emplace_back(owner, std::move(listener));
}

void PlayersScoreManager::RemoveOnScoreUpdated(const void* owner) {
  std::erase_if(OnScoreUpdated, [owner](const auto& entry) { return entry.first == owner; });
}

void PlayersScoreManager::SingleBoardScoreUpdated() {
  // Over a copy: a listener may subscribe or leave.
  using Listeners = std::vector<std::pair<const void*, Listener>>;
  // A listener that changes a score comes back in here one level deeper and gets the next list, so
  // the outer loop's copy stays untouched. The lists sit behind unique_ptr because growing
  // callLists_ must not move the one an outer call is reading.
  if (callDepth_ == callLists_.size()) callLists_.push_back(std::make_unique<Listeners>());
  Listeners& listeners = *callLists_[callDepth_];
  listeners.assign(OnScoreUpdated.begin(), OnScoreUpdated.end());
  ++callDepth_;
  // Done in a destructor so that the depth is restored even if a listener throws. Clearing also
  // lets go of whatever the copied listeners captured.
  struct Leave {
    PlayersScoreManager& manager;
    Listeners& list;
    ~Leave() {
      list.clear();
      --manager.callDepth_;
    }
  } leave{*this, listeners};
  // A listener removed during this loop is still called in it, because the copy was made before;
  // one added waits for the next update.
  for (const auto& [owner, listener] : listeners) {
    if (listener) listener();
  }
}

// Positive when the first board leads: 120 against 95 gives 25. A board without a scorer counts as
// 0.
int PlayersScoreManager::GetScoreDifference(BoardV2::SolitaireBoardModel* firstPlayerBoard,
                                            BoardV2::SolitaireBoardModel* secondPlayerBoard) const {
  auto scoreOf = [](BoardV2::SolitaireBoardModel* board) -> std::int64_t {
    if (!board || !board->managers) return 0;
    auto* scorer = board->managers->GetComponent<PlayerScoreSDR1>();
    return scorer ? scorer->GetScore() : 0;
  };
  return static_cast<int>(scoreOf(firstPlayerBoard) - scoreOf(secondPlayerBoard));
}

// Ending subscribed_ silences the callbacks left in the boards' round data.
void PlayersScoreManager::CustomRelease() {
  subscribed_.End();
  OnScoreUpdated.clear();
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

}  // namespace Quenfold
