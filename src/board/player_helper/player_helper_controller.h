#pragma once

#include "board/base/solitaire_board_component.h"
#include "board/cards/card.h"
#include "board/cards/pile.h"
#include "board/model/move_payload.h"

namespace Quenfold::BoardV2 {

namespace Hint {
class Hint;
}

// Turns a decision of an automatic player into move payloads and processes them on its board.
class PlayerHelperController : public SolitaireBoardComponent {
 public:
  using SolitaireBoardComponent::SolitaireBoardComponent;

  // Plays what the hint proposes as a payload of the given source; the hint is done with then.
  void DoMove(Hint::Hint* hint, MovePayload::Source source);
  // Whether the board accepted the magic use.
  bool UseMagic();
  // Turns the discard pile face down and back onto the draw pile.
  void ResetDeck(MovePayload::Source source, MovePayload::Type type);
  // Puts the card face down into the destination at that position.
  void DoPuzzleMove(const CardPtr& card, const PilePtr& source, const PilePtr& destination, int destinationIndex);

  void CustomRelease() override {}
};

}  // namespace Quenfold::BoardV2
