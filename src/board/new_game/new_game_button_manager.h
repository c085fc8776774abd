#pragma once

#include <cstdint>
#include <memory>

#include "board/base/solitaire_board_component.h"
#include "board/model/board_component_interfaces.h"

namespace Quenfold {
class IEventBus;
}

namespace Quenfold::BoardV2 {

// Offers a stuck player a new game, once per round: after the draw pile was turned over twice,
// or once the draw and discard piles are both used up. The offer comes with the next card move.
class NewGameButtonManager : public SolitaireBoardComponent, public IMoveCallbackListener {
 public:
  explicit NewGameButtonManager(SolitaireBoardModel* board);
  ~NewGameButtonManager() override;

  void AttachListeners(MovePayload& payload) override;
  void Reset();
  void CustomRelease() override;

  bool newGameEventSent = false;
  std::int32_t deckResetCount = 0;
  std::int32_t enableNewGameButtonResetTimes = 2;

 private:
  void AtValidMove(MovePayload& payload);
  void AtProcessingFinished(MovePayload& payload);
  void Announce();

  std::weak_ptr<IEventBus> boardBus_;
};

}  // namespace Quenfold::BoardV2
