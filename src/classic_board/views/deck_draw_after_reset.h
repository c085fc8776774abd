#pragma once

#include <cstdint>
#include <memory>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class IEventBus;
class SolitaireBoardKlondikeVM;
struct BoardChannel;

// After the player turns the deck over, the first card is drawn without a further tap; undoing
// that draw also takes the deck turn back.
class DeckDrawAfterReset : public QFBehaviour {
 public:
  void AttachBoard(SolitaireBoardKlondikeVM* board);

  SolitaireBoardKlondikeVM* boardViewModel = nullptr;
  // Moves in a row, undos not counted, that ended on the draw or the discard pile.
  std::int32_t previousDeckDrawCounts = 0;

 protected:
  void OnDestroy() override;

 private:
  void Detach();
  std::shared_ptr<IEventBus> bus_;
};

}  // namespace Quenfold
