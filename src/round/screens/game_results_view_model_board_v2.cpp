/*
 * Feeds the count-up of the base screen with figures from the boards of the running round. Init
 * binds the driver once, and each getter then goes through ScoreOf, so a missing driver, player,
 * board or score component yields zero instead of an error.
 */
#include "round/screens/game_results_view_model_board_v2.h"

#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/util/exceptions.h"
#include "round/score/player_score_sdr1.h"

namespace Quenfold {

void GameResultsViewModelBoardV2::Init() {
  GameResultsViewModel::Init();
  GameKlondikeBase* running = GameKlondikeBase::Instance();
  // With no round running, game stays unset and the getters answer zero.
  if (!running) return;
  auto* headToHead = dynamic_cast<GameSDR1BoardV2*>(running);
  if (!headToHead) throw InvalidCastException(kWrongDriverMessage);
  game = headToHead;
}

// Follows driver, board and managers afresh on each call and keeps no pointer, since the driver
// behind the handle may be gone by the next one.
PlayerScoreSDR1* GameResultsViewModelBoardV2::ScoreOf(Player* player) const {
  GameSDR1BoardV2* driver = game.Get();
  BoardV2::SolitaireBoardModel* board = driver && player ? driver->GetPlayerBoard(player) : nullptr;
  return board && board->managers ? board->managers->GetComponent<PlayerScoreSDR1>() : nullptr;
}

std::int64_t GameResultsViewModelBoardV2::GetKingsBonus(Player* player) {
  PlayerScoreSDR1* score = ScoreOf(player);
  return score ? score->GetKingsBonus() : 0;
}

std::int64_t GameResultsViewModelBoardV2::GetNumberOfCardsSendFirst(Player* player) {
  PlayerScoreSDR1* score = ScoreOf(player);
  return score ? score->GetNumberOfCardsWithBonusSendFirst() : 0;
}

std::int64_t GameResultsViewModelBoardV2::GetNumberOfCardsSendWithPoints(Player* player) {
  PlayerScoreSDR1* score = ScoreOf(player);
  return score ? score->GetNumberOfCardsSendWithScore() : 0;
}

std::int64_t GameResultsViewModelBoardV2::GetPointsForCardsSend(Player* player) {
  PlayerScoreSDR1* score = ScoreOf(player);
  // The count is widened before the multiplication, so the product is formed in 64 bits: 12 cards
  // at 10 points give 120.
  return score ? static_cast<std::int64_t>(score->GetNumberOfCardsSendWithScore()) * score->GetScoreForCard() : 0;
}

std::int64_t GameResultsViewModelBoardV2::GetPointsForCardsSendFirst(Player* player) {
  PlayerScoreSDR1* score = ScoreOf(player);
  return score ? static_cast<std::int64_t>(score->GetNumberOfCardsWithBonusSendFirst()) * score->GetScoreForCardSendFirst()
               : 0;
}

}  // namespace Quenfold
