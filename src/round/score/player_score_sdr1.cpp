/*
 * Works out what a card on a foundation is worth from the values of the score module, and stores
 * the new total in the board's round data at the valid move. The same change goes to Hold as pairs
 * of new and old totals, published only when the animation ends, so the stored score runs ahead of
 * the shown one. Whether the card was sent first is asked of the bonus manager the boards share. A
 * board-ready event starts the count again.
 */
#include "round/score/player_score_sdr1.h"

#include <vector>

#include "board/cards/board_state.h"
#include "board/model/board_controller.h"
#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "core/bus/event_bus.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/score/bonus_manager_board_v2.h"
#include "round/score/multiple_solitaire_board_managers.h"
#include "tournaments/sdr1_score_qf_module.h"

namespace Quenfold {

using BoardV2::MovePayload;

PlayerScoreSDR1::PlayerScoreSDR1(BoardV2::SolitaireBoardModel* board) : FoundationScorer(board) {
  // Without the module every point value reads as 0.
  TryGetQFModule(module);
  EventBus::Instance().AddListener<BoardV2Channel::BoardReadyAfterInitPlayer>(
      this, [this](BoardV2Channel::BoardReadyAfterInitPlayer&) { AtBoardReady(); });
}

PlayerScoreSDR1::~PlayerScoreSDR1() = default;

// Null without managers or round data; the getters then report 0 and a move is not scored.
BoardV2::PlayerGameDataBoardV2* PlayerScoreSDR1::Data() const {
  return myBoard && myBoard->managers ? myBoard->managers->GetComponent<BoardV2::PlayerGameDataBoardV2>() : nullptr;
}

std::int64_t PlayerScoreSDR1::GetScore() const {
  BoardV2::PlayerGameDataBoardV2* data = Data();
  return data ? data->Score() : 0;
}

int PlayerScoreSDR1::GetScoreForCard() const { return module ? module->base_points.AsInt() : 0; }
int PlayerScoreSDR1::GetScoreForCardSendFirst() const { return module ? module->score_first_bonus.AsInt() : 0; }
int PlayerScoreSDR1::GetKingsBonus() const {
  return kingsBonusApplied && module ? module->round_win_4k_bonus.AsInt() : 0;
}

int PlayerScoreSDR1::GetNumberOfCardsSendWithScore() const {
  BoardV2::PlayerGameDataBoardV2* data = Data();
  return data ? data->CardsSent : 0;
}

int PlayerScoreSDR1::GetNumberOfCardsWithBonusSendFirst() const {
  BoardV2::PlayerGameDataBoardV2* data = Data();
  return data ? data->CardsSentFirst : 0;
}

// With no shared managers of this type, or no bonus manager in them, the answer is false and the
// card counts as sent first. Data() has already checked myBoard for the caller.
bool PlayerScoreSDR1::HasOpponentScoredFirst(const BoardV2::Card* card) const {
  auto* shared = dynamic_cast<BoardV2::MultipleSolitaireBoardManagers*>(myBoard->sharedManagers);
  BoardV2::BonusManagerBoardV2* bonus = shared ? shared->bonusManager.get() : nullptr;
  return bonus && bonus->HasOpponentScoredFirst(card, myBoard);
}

void PlayerScoreSDR1::AfterMoveCardUpToFoundation(MovePayload& payload) {
  BoardV2::PlayerGameDataBoardV2* data = Data();
  if (!data) return;
  const std::int64_t old = data->Score();
  std::int64_t points = GetScoreForCard();
  BoardV2::Card* card = payload.cards.front().get();
  if (!HasOpponentScoredFirst(card)) {
    points += GetScoreForCardSendFirst();
    ++data->CardsSentFirst;
    // Goes out at the valid move, while the score change waits for the animation.
    BoardV2Channel::AtCardSendFirst first(card);
    if (myBoard->myBus) myBoard->myBus->Publish(first);
  }
  if (points == 0) return;
  std::vector<ScoreData> changes = SpareChanges();
  changes.push_back({old + points, old});
  // Counted at the valid move, not when the animation ends. A card sent again after an undo does
  // not get this far, as it is no longer among the waiting cards, so it is not counted twice.
  cardsSendAtAnimationComplete += static_cast<std::int32_t>(payload.cards.size());
  const auto playingCards = static_cast<std::int32_t>(
      myBoard->boardController->boardState->GetAllCards(BoardV2::Card::Type::PlayingCard).size());
  // The bonus is a second change on top of the card's own. If the last card takes 100 to 103 and
  // the bonus were 20, the list holds 103 from 100 and 123 from 103.
  if (cardsSendAtAnimationComplete == playingCards) {
    kingsBonusApplied = true;
    const std::int64_t withCard = old + points;
    changes.push_back({withCard + (module ? module->round_win_4k_bonus.AsInt() : 0), withCard});
  }
  // Read before the move below, which leaves the list without its entries.
  const std::int64_t last = changes.back().currentScore;
  Hold(payload, std::move(changes));
  data->SetScore(last);
}

void PlayerScoreSDR1::AtBoardReady() {
  if (BoardV2::PlayerGameDataBoardV2* data = Data()) {
    data->SetScore(0);
    data->CardsSentFirst = 0;
  }
  // Count and flag go back together: a flag left set would make GetKingsBonus report the bonus
  // before the last card of the new round.
  cardsSendAtAnimationComplete = 0;
  kingsBonusApplied = false;
}

void PlayerScoreSDR1::CustomRelease() { ReleaseScores(); }

}  // namespace Quenfold
