#include "board/model/multiple_solitaire_boards_component.h"

#include "board/model/solitaire_board_model.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "round/game_klondike_base.h"

namespace Quenfold::BoardV2 {

MultipleSolitaireBoardsComponent::MultipleSolitaireBoardsComponent(const std::vector<SolitaireBoardModel*>& boardModels)
    : boards_(boardModels), _boardViewsDict(std::in_place) {
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  for (SolitaireBoardModel* board : boards_) {
    SolitaireBoardView* view = game != nullptr ? game->GetBoardView(board) : nullptr;
    if (view != nullptr) _boardViewsDict->emplace_back(board, view);
  }
}

SolitaireBoardView* MultipleSolitaireBoardsComponent::BoardView(SolitaireBoardModel* board) const {
  if (_boardViewsDict) {
    for (const auto& [model, view] : *_boardViewsDict) {
      if (model == board) return view;
    }
  }
  Logger::Error("BoardView not found for BoardModel! Make sure the board view is initialized!");
  return nullptr;
}

std::vector<SolitaireBoardView*> MultipleSolitaireBoardsComponent::boardViews() const {
  std::vector<SolitaireBoardView*> views;
  if (!_boardViewsDict) {
    Logger::Error("No board views found!");
    return views;
  }
  for (const auto& entry : *_boardViewsDict) views.push_back(entry.second);
  return views;
}

SolitaireBoardModel* MultipleSolitaireBoardsComponent::localPlayerBoard() const {
  SolitaireBoardModel* local = nullptr;
  int count = 0;
  for (SolitaireBoardModel* board : boards_) {
    if (board->isLocalUser()) {
      local = board;
      ++count;
    }
  }
  if (count == 0) throw Exception("MultipleSolitaireBoardsComponent does not have local players!");
  if (count > 1) throw Exception("MultipleSolitaireBoardsComponent has multiple local players!");
  return local;
}

std::vector<Player*> MultipleSolitaireBoardsComponent::allPlayers() const {
  std::vector<Player*> players;
  if (boards_.empty()) {
    Logger::Error("No board found! Returning empty player list");
    return players;
  }
  for (SolitaireBoardModel* board : boards_) players.push_back(board->player);
  return players;
}

void MultipleSolitaireBoardsComponent::Release() {
  CustomRelease();
  boards_.clear();
  _boardViewsDict.reset();
}

}  // namespace Quenfold::BoardV2
