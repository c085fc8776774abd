#pragma once

#include <cstdint>

#include "board/model/board_channel.h"
#include "core/base/qf_model.h"
#include "round/score/i_player_score.h"

namespace Quenfold {

class BonusManager;
class IEventBus;
class Player;
namespace RAVazuruzud {
class Card;
class SolitaireBoardModel;
}  // namespace RAVazuruzud

// Scores one player's classic board: a card on a foundation earns 1, 1 more when no other player
// sent it before, and the whole deck 50 more; a card taken back gives its points back.
class PlayerScore : public QFModel, public IPlayerScore {
 public:
  static constexpr std::int64_t BASE_POINTS = 1;
  static constexpr std::int64_t SCORE_FIRST_BONUS = 1;
  static constexpr std::int64_t ROUND_WIN_4K_BONUS = 50;

  PlayerScore(Player* player, BonusManager* bonusManager);
  ~PlayerScore() override;

  void SetBonusManager(BonusManager* manager) { bonusManager = manager; }
  void SetGameStarted(bool started) { gameStarted = started; }

  virtual void AtAfterCardReachedDestination(BoardChannel::AfterCardsReachedDestination& e);

  RAVazuruzud::SolitaireBoardModel* playerBoard = nullptr;
  Player* player = nullptr;
  BonusManager* bonusManager = nullptr;
  bool gameStarted = false;
  // Paid at most once a round: sending the last card again after an undo pays nothing.
  bool allCardsBonusPaid = false;

 protected:
  // Points of one scored card: base, plus the first-sender bonus.
  void ScoreCard(BoardChannel::AfterCardsReachedDestination& e, RAVazuruzud::Card* card);
  void GiveAllCardsBonus(BoardChannel::AfterCardsReachedDestination& e);
  void SubstractPointsOnUndoAction(RAVazuruzud::Card* card);
  void RemoveListeners();
  IEventBus* BoardBus() const;
};

// The single-player helper's scorer: a card scores once a round; taking it back costs nothing.
class PlayerScoreWithAiHelper : public PlayerScore {
 public:
  using PlayerScore::PlayerScore;
  void AtAfterCardReachedDestination(BoardChannel::AfterCardsReachedDestination& e) override;
};

}  // namespace Quenfold
