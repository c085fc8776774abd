/*
 * Pairs each board with its view once, at construction, and answers later lookups from that
 * record. Views are held by handle, so each lookup checks again that the view still lives. A
 * missing view is logged or skipped, while no local player, or a second one, throws.
 */
#include "board/model/multiple_solitaire_boards_component.h"

#include <algorithm>
#include <utility>

#include "board/model/solitaire_board_model.h"
#include "board_view/i_board_view_source.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "round/iround_player.h"

namespace Quenfold::BoardV2 {

MultipleSolitaireBoardsComponent::MultipleSolitaireBoardsComponent(std::vector<SolitaireBoardModel*> boardModels)
    : boards(std::move(boardModels)), _boardViewsDict(std::in_place) {
  // Without a running driver there is nothing to show the boards; asking later logs it.
  IBoardViewSource* source = IBoardViewSource::Current();
  if (!source) return;
  for (SolitaireBoardModel* board : boards) {
    if (!board) continue;
    // A board listed twice gets one entry here but stays twice in boards: for A, B, A, allPlayers
    // returns three players and boardViews at most two.
    const bool known = std::any_of(_boardViewsDict->begin(), _boardViewsDict->end(),
                                   [board](const ViewEntry& entry) { return entry.first == board; });
    if (known) continue;
    platform::Handle<SolitaireBoardView> view = source->GetBoardViewHandle(board);
    if (view) _boardViewsDict->emplace_back(board, std::move(view));
  }
}

MultipleSolitaireBoardsComponent::~MultipleSolitaireBoardsComponent() = default;

SolitaireBoardView* MultipleSolitaireBoardsComponent::BoardView(const SolitaireBoardModel* board) const {
  if (_boardViewsDict) {
    for (const auto& [known, view] : *_boardViewsDict) {
      if (known != board) continue;
      if (SolitaireBoardView* live = view.Get()) return live;
      // Boards are unique in the record, so a dead view ends the search and is logged like an
      // unknown board.
      break;
    }
  }
  Logger::Error(kViewNotFoundMessage);
  return nullptr;
}

std::vector<SolitaireBoardView*> MultipleSolitaireBoardsComponent::boardViews() const {
  std::vector<SolitaireBoardView*> views;
  // Only a reset record is logged; one left empty because no driver was running gives an empty
  // list silently.
  if (!_boardViewsDict) {
    Logger::Error(kNoViewsMessage);
    return views;
  }
  views.reserve(_boardViewsDict->size());
  for (const auto& [board, view] : *_boardViewsDict) {
    if (SolitaireBoardView* live = view.Get()) views.push_back(live);
  }
  return views;
}

SolitaireBoardModel* MultipleSolitaireBoardsComponent::localPlayerBoard() const {
  SolitaireBoardModel* found = nullptr;
  for (SolitaireBoardModel* board : boards) {
    // A board without a player raises here: the round driver sets every player first.
    if (!board || !board->isLocalUser()) continue;
    // The scan goes on past the first match to get here, so the same local board listed twice
    // throws too.
    if (found) throw InvalidOperationException(kManyLocalPlayersMessage);
    found = board;
  }
  if (!found) throw InvalidOperationException(kNoLocalPlayerMessage);
  return found;
}

std::vector<IRoundPlayer*> MultipleSolitaireBoardsComponent::allPlayers() const {
  std::vector<IRoundPlayer*> players;
  if (boards.empty()) {
    Logger::Error(kNoBoardMessage);
    return players;
  }
  players.reserve(boards.size());
  for (SolitaireBoardModel* board : boards) {
    // Null boards are skipped, so an index in the result need not match the one in boards.
    if (board) players.push_back(board->player);
  }
  return players;
}

void MultipleSolitaireBoardsComponent::Release() {
  if (released_) return;
  released_ = true;
  // Runs while boards and views are still filled, so the subclass can use them in its clean-up.
  CustomRelease();
  boards.clear();
  boards.shrink_to_fit();
  _boardViewsDict.reset();
}

}  // namespace Quenfold::BoardV2
