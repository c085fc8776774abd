/*
 * Decides a multi-board round from data that hangs on each player's board, reached through the
 * running round driver. The constructor takes the face-down facts from the local player's board,
 * gathers one Standing per player and passes them to EstablishGameResult. BoardOf and RoundDataOf
 * do the lookups for the constructor and the getters, and turn a missing link into null.
 */
#include "round/results/end_game_result_board_v2.h"

#include <exception>
#include <utility>

#include "board/cards/board_state.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/util/logger.h"
#include "round/game/game_klondike_base.h"
#include "round/players/player.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/results/standings.h"

namespace Quenfold::BoardV2 {

EndGameResultBoardV2::EndGameResultBoardV2(std::vector<Player*> roundPlayers, bool fullTime)
    : RoundResultBase(std::move(roundPlayers), fullTime) {
  // When any link is missing, the face-down facts keep their defaults of false and 0.
  if (BoardV2::SolitaireBoardModel* board = BoardOf(localPlayer); board && board->boardController &&
                                                                  board->boardController->boardState) {
    hasFaceDownCards = board->boardController->boardState->HasFaceDownCards();
    numberOfFaceDownCards = board->boardController->boardState->NumberOfFaceDownCards();
  }
  std::vector<Standing> standings;
  for (Player* player : players) {
    Standing s{.player = player};
    // Without round data the entry stays not loaded, which makes the result Lost whatever the
    // other scores are.
    if (PlayerGameDataBoardV2* data = RoundDataOf(player)) {
      s.loaded = true;
      s.score = data->Score();
      // RoundDataOf has just needed this player's board to find the data, so only the controller
      // and its state are tested below.
      BoardV2::SolitaireBoardModel* board = BoardOf(player);
      // The target is the number of playing cards in the board's own state, not a fixed deck size:
      // with 40 such cards, CardsSent must be 40.
      s.sentAllCards = board->boardController && board->boardController->boardState &&
                       data->CardsSent == static_cast<std::int32_t>(board->boardController->boardState
                                                                        ->GetAllCards(BoardV2::Card::Type::PlayingCard)
                                                                        .size());
    }
    standings.push_back(s);
  }
  result = EstablishGameResult(standings, localPlayer, kNotLoadedMessage, lossPointsDifference);
}

BoardV2::SolitaireBoardModel* EndGameResultBoardV2::BoardOf(Player* player) {
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  if (!game || !player) return nullptr;
  try {
    return game->GetPlayerBoard(player);
  } catch (const std::exception& e) {
    // A single-board driver refuses; its players count as not loaded.
    Logger::Exception(e);
    return nullptr;
  }
}

PlayerGameDataBoardV2* EndGameResultBoardV2::RoundDataOf(Player* player) {
  BoardV2::SolitaireBoardModel* board = BoardOf(player);
  return board && board->managers ? board->managers->GetComponent<PlayerGameDataBoardV2>() : nullptr;
}

// Asks the running driver again at each call, as do the two card counts: without a driver they
// answer 0, while result keeps what the constructor decided.
std::int64_t EndGameResultBoardV2::GetLocalUserScore() const {
  PlayerGameDataBoardV2* data = RoundDataOf(localPlayer);
  return data ? data->Score() : 0;
}

std::int32_t EndGameResultBoardV2::GetLocalUserCardsSent() const {
  PlayerGameDataBoardV2* data = RoundDataOf(localPlayer);
  return data ? data->CardsSent : 0;
}

std::int32_t EndGameResultBoardV2::GetLocalUserCardsSentFirst() const {
  PlayerGameDataBoardV2* data = RoundDataOf(localPlayer);
  return data ? data->CardsSentFirst : 0;
}

}  // namespace Quenfold::BoardV2
