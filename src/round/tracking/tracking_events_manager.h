#pragma once

#include "board/base/solitaire_board_component.h"
#include "board/model/board_component_interfaces.h"

namespace Quenfold::BoardV2::TrackingEvents {

// Tells the board's bus, once a round, that the user sent a first card to a foundation by playing;
// analytics counts it as a step of the first-time funnel.
class TrackingEventsManager : public SolitaireBoardComponent, public IMoveCallbackListener {
 public:
  explicit TrackingEventsManager(SolitaireBoardModel* board) : SolitaireBoardComponent(board) {}

  // Only card moves of a started round, until the first has been reported.
  void AttachListeners(MovePayload& payload) override;
  void CustomRelease() override {}

  bool firstCardSentToFoundation = false;

 private:
  void AtValidMove(MovePayload& payload);
};

}  // namespace Quenfold::BoardV2::TrackingEvents
