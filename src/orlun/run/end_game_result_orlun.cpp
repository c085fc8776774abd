/*
 * Builds the result of an Orlun round, either by reading a live board or from numbers handed in.
 * Both constructors let a custom result override the outcome, and otherwise compare the cards sent
 * with the playing cards.
 */
#include "orlun/run/end_game_result_orlun.h"

#include "board/cards/board_state.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/util/exceptions.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/score/iboard_score_manager.h"

namespace Quenfold {

EndGameResultOrlun::EndGameResultOrlun(BoardV2::SolitaireBoardModel* board, int roundLevel,
                                       std::optional<ResultType> customResultType)
    : level(roundLevel) {
  BoardV2::PlayerGameDataBoardV2* data = nullptr;
  IBoardScoreManager* scorer = nullptr;
  // Stays -1 when the board has no state to count, so that a count of 0 sent cards does not match
  // it and pass for a win.
  int playingCards = -1;
  if (board && board->managers) {
    data = board->managers->GetComponent<BoardV2::PlayerGameDataBoardV2>();
    scorer = board->managers->GetComponent<IBoardScoreManager>();
  }
  if (board && board->boardController && board->boardController->boardState) {
    playingCards = static_cast<int>(
        board->boardController->boardState->GetAllCards(BoardV2::Card::Type::PlayingCard).size());
  }
  cardsSent = data ? data->CardsSent : 0;
  score = scorer ? scorer->GetScore() : 0;
  if (customResultType) {
    result = *customResultType;
  } else {
    // Without player data cardsSent is 0, so the test for data keeps a board with 0 playing cards
    // from counting as won. With data, 52 sent of 52 is Won4K and 51 is Lost.
    result = data && cardsSent == playingCards ? ResultType::Won4K : ResultType::Lost;
  }
}

// Equal counts decide here too, and 0 of 0 gives Won4K because there is no board data to test.
EndGameResultOrlun::EndGameResultOrlun(int cardsSentByUser, int playingCards, std::int64_t boardScore, int roundLevel,
                                       std::optional<ResultType> customResultType)
    : result(customResultType ? *customResultType
                              : (cardsSentByUser == playingCards ? ResultType::Won4K : ResultType::Lost)),
      level(roundLevel),
      score(boardScore),
      cardsSent(cardsSentByUser) {}

// Callers holding this class can read the count from the cardsSent field instead.
std::int32_t EndGameResultOrlun::GetLocalUserCardsSent() const { throw NotImplementedException(kNotImplementedMessage); }
std::int32_t EndGameResultOrlun::GetLocalUserCardsSentFirst() const { throw NotImplementedException(kNotImplementedMessage); }

}  // namespace Quenfold
