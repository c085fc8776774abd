#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "board/model/multiple_solitaire_boards_component.h"
#include "platform/base/liveness.h"

namespace Quenfold {

// Shared by the boards of a head-to-head round: tells its listeners that some board's score changed
// (without saying which), and gives the score difference of two boards.
class PlayersScoreManager : public BoardV2::MultipleSolitaireBoardsComponent {
 public:
  using Listener = std::function<void()>;

  // Subscribes to the score of every board's round data.
  explicit PlayersScoreManager(std::vector<BoardV2::SolitaireBoardModel*> roundBoards);
  ~PlayersScoreManager() override;

  void AddOnScoreUpdated(const void* owner, Listener listener);
  void RemoveOnScoreUpdated(const void* owner);

  // The first board's score minus the second's.
  int GetScoreDifference(BoardV2::SolitaireBoardModel* firstPlayerBoard,
                         BoardV2::SolitaireBoardModel* secondPlayerBoard) const;

  void CustomRelease() override;

 private:
  void SingleBoardScoreUpdated();

  std::vector<std::pair<const void*, Listener>> OnScoreUpdated;
  // The copies a relay goes over, one reused list per nesting level: a listener may subscribe or
  // leave, and a score it sets relays again.
  std::vector<std::unique_ptr<std::vector<std::pair<const void*, Listener>>>> callLists_;
  std::size_t callDepth_ = 0;
  // The boards' score events keep their subscriptions; this token turns them off.
  platform::Liveness subscribed_;
};

}  // namespace Quenfold
