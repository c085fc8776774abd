#include "board/model/multiple_solitaire_boards_component.h"

#include <utility>

#include "board/model/solitaire_board_model.h"
#include "core/util/exceptions.h"
#include "round/iround_player.h"

namespace Quenfold::BoardV2 {

MultipleSolitaireBoardsComponent::MultipleSolitaireBoardsComponent(std::vector<SolitaireBoardModel*> roundBoards)
    : boards(std::move(roundBoards)) {}

MultipleSolitaireBoardsComponent::~MultipleSolitaireBoardsComponent() = default;

SolitaireBoardModel* MultipleSolitaireBoardsComponent::localPlayerBoard() const {
  SolitaireBoardModel* found = nullptr;
  for (SolitaireBoardModel* board : boards) {
    if (!board || !board->player || !board->player->IsLocalPlayer()) continue;
    if (found) throw InvalidOperationException(kManyLocalPlayersMessage);
    found = board;
  }
  if (!found) throw InvalidOperationException(kNoLocalPlayerMessage);
  return found;
}

std::vector<IRoundPlayer*> MultipleSolitaireBoardsComponent::allPlayers() const {
  std::vector<IRoundPlayer*> players;
  players.reserve(boards.size());
  for (SolitaireBoardModel* board : boards) players.push_back(board ? board->player : nullptr);
  return players;
}

}  // namespace Quenfold::BoardV2
