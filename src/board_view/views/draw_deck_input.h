#pragma once

#include "board/model/solitaire_board_go_component.h"
#include "platform/input/event_handlers.h"

namespace Quenfold {

// The input of the draw pile view: a click on the empty draw pile turns the discard pile over and
// draws its first card. Cards lie above it and take the clicks where they are hit.
class DrawDeckInput : public BoardV2::SolitaireBoardGOComponent, public platform::IPointerClickHandler {
 public:
  void Init(BoardV2::SolitaireBoardModel* board) override { myBoard = board; }
  void OnPointerClick(platform::PointerEventData& eventData) override;
  // A click made by code (the auto-win, the fast draw).
  virtual void OnPointerClick();
  void Release();
};

}  // namespace Quenfold
