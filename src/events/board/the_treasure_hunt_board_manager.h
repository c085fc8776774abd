#pragma once

#include <vector>

#include "board/base/solitaire_board_component.h"
#include "board/cards/treasure_hunt_card.h"
#include "board/model/board_component_interfaces.h"

namespace Quenfold {

class DashboardEventsManager;
class TheTreasureHuntEventManager;
namespace BoardV2 {
class MovePayload;
}

// Watches the user's board while a treasure hunt is Active: a treasure card turning face up gets
// its kind and value from the hunt, flies into the treasure deck while the round waits, and is
// consumed there, which starts or completes the hunt's challenge. Undo payloads are left alone and
// Hint payloads get no callbacks; without an Active hunt it does nothing.
class TheTreasureHuntBoardManager : public BoardV2::SolitaireBoardComponent,
                                    public BoardV2::IMoveValidator,
                                    public BoardV2::IMoveCallbackListener {
 public:
  explicit TheTreasureHuntBoardManager(BoardV2::SolitaireBoardModel* board);
  ~TheTreasureHuntBoardManager() override;

  void AttachListeners(BoardV2::MovePayload& payload) override;
  // Never refuses a move.
  bool ValidateMove(BoardV2::MovePayload& payload) override;
  void CustomRelease() override;

  // The hunt's answers, 0 without a hunt.
  int GetNumberOfTreasureHuntCardsToDeal() const;
  int GetSeedForRandom() const;
  // Revealed cards of that kind this round, consumed ones too.
  int ContainsHuntCardType(BoardV2::TreasureHuntCard::HuntCardType kind) const;
  const std::vector<BoardV2::TreasureHuntCard*>& CardsForRound() const { return cardsForRound; }

  // The hunt's rules, none when the events manager runs no treasure hunt.
  TheTreasureHuntEventManager* HuntManager() const;
  // The rules while the events manager's active event is Active, else none.
  TheTreasureHuntEventManager* ActiveHunt() const;
  // The same test for any holder of the events manager (the dealer too).
  static TheTreasureHuntEventManager* ActiveHuntOf(const DashboardEventsManager* events);

  static bool IsTreasureCardFaceUp(const BoardV2::MovePayload& payload);
  static bool IsTreasureCardMove(const BoardV2::MovePayload& payload);

 private:
  void AtValidMove(BoardV2::MovePayload& payload);
  void AtProcessingFinished(BoardV2::MovePayload& payload);
  bool RoundStarted() const;

  DashboardEventsManager* dashboardEventsManager = nullptr;
  // The board owns the cards.
  std::vector<BoardV2::TreasureHuntCard*> cardsForRound;
};

}  // namespace Quenfold
