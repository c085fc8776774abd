#pragma once

#include <memory>

#include "classic_board/card_hint.h"
#include "core/bus/game_event.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class CardPileModel;

// Requests of the board's input to show or take away the card a pile is waiting for; published on
// the user's board bus.
struct SolitaireBoardCardHintChannel : GameEvent {
  struct AddCardHint;
  struct RemoveCardHint;
};

struct SolitaireBoardCardHintChannel::AddCardHint : SolitaireBoardCardHintChannel {
  std::shared_ptr<RAVazuruzud::CardHint> cardHint;
  platform::SceneObject* target = nullptr;
  CardPileModel* pile = nullptr;
};

struct SolitaireBoardCardHintChannel::RemoveCardHint : SolitaireBoardCardHintChannel {
  std::shared_ptr<RAVazuruzud::CardHint> cardHint;
  CardPileModel* pile = nullptr;
};

}  // namespace Quenfold
