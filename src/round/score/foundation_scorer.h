#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "board/base/solitaire_board_component.h"
#include "board/model/board_component_interfaces.h"
#include "board/model/move_payload.h"
#include "round/score/iboard_score_manager.h"

namespace Quenfold::BoardV2::Score {

// What both scorers of the live board share: which moves score (a card of the player's own making
// that reaches a foundation for the first time in the round), and the score changes each move holds
// until its animation ends, so the label counts up when the card lands.
class FoundationScorer : public SolitaireBoardComponent, public IMoveCallbackListener, public IBoardScoreManager {
 public:
  struct ScoreData {
    std::int64_t currentScore;
    std::int64_t oldScore;
  };

  explicit FoundationScorer(SolitaireBoardModel* board);

  // Neither the dealer's nor a hint's payloads are heard.
  void AttachListeners(MovePayload& payload) final;

  // A card move onto a foundation from the player, the automatic finish, the magnet or the replay
  // of a saved round, with cards.
  static bool IsScoringMove(const MovePayload& payload);

  // The score changes that wait for each payload's animation.
  std::vector<std::pair<const MovePayload*, std::vector<ScoreData>>> movePayloadsWithScore;

 protected:
  // Scores the payload's first card, already struck off the board's cards that wait.
  virtual void AfterMoveCardUpToFoundation(MovePayload& payload) = 0;
  // Replaces what the payload held before.
  void Hold(const MovePayload& payload, std::vector<ScoreData> changes);
  // An empty list for Hold, reusing the buffer of one already published.
  std::vector<ScoreData> SpareChanges();
  // Forgets every held change and every bus entry of the scorer.
  void ReleaseScores();

 private:
  void AtValidMove(MovePayload& payload);
  void AtAnimationFinished(MovePayload& payload);

  std::vector<std::vector<ScoreData>> spareChanges_;
};

}  // namespace Quenfold::BoardV2::Score
