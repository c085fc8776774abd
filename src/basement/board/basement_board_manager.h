#pragma once

#include <vector>

#include "board/base/solitaire_board_component.h"
#include "board/cards/light_card.h"
#include "board/model/board_component_interfaces.h"

namespace Quenfold {

class BasementPlayerStorage;
class BasementPower;
namespace BoardV2 {
class MovePayload;
}

// Judges every payload of the user's board in a basement round: gives each light card its kind as
// it turns face up (by the order of reveal, wherever it lies), sends it to the light deck where it
// is consumed, and charges power for each draw by hand while a tableau card is still face down.
// Outside an active basement it is present and does nothing.
class BasementBoardManager : public BoardV2::SolitaireBoardComponent,
                             public BoardV2::IMoveValidator,
                             public BoardV2::IMoveCallbackListener {
 public:
  explicit BasementBoardManager(BoardV2::SolitaireBoardModel* board);
  ~BasementBoardManager() override;

  void AttachListeners(BoardV2::MovePayload& payload) override;
  // Never refuses a move.
  bool ValidateMove(BoardV2::MovePayload& payload) override;
  void CustomRelease() override;

  int GetNumberOfLightCardsToDeal() const;
  int ContainsLightCardType(BoardV2::LightCard::LightType kind) const;
  // Gives the card the next kind the floor has left, and its value.
  void UpdateLightCard(BoardV2::LightCard& card);

  static bool IsLightCardFaceUp(const BoardV2::MovePayload& payload);
  static bool IsLightCardMove(const BoardV2::MovePayload& payload);
  static bool IsPenaltyMove(const BoardV2::MovePayload& payload);

  const std::vector<BoardV2::LightCard*>& CardsForRound() const { return cardsForRound; }

 private:
  void AtValidMove(BoardV2::MovePayload& payload);
  void AtProcessingFinished(BoardV2::MovePayload& payload);
  void AtAnimationFinished(BoardV2::MovePayload& payload);
  bool RoundStarted() const;
  BasementPower* Power() const;

  // The board owns the cards.
  std::vector<BoardV2::LightCard*> cardsForRound;
};

}  // namespace Quenfold
