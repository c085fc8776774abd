#pragma once

#include <memory>

#include "board/model/solitaire_board_go_component.h"

namespace Quenfold {

class ThrottleCallback;

namespace BoardV2 {

// The board's shop button: opens the magic shop, at most once a second.
class ShopButtonBoardV2 : public BoardV2::SolitaireBoardGOComponent {
 public:
  ShopButtonBoardV2();
  ~ShopButtonBoardV2() override;

  void Init(BoardV2::SolitaireBoardModel* board) override { myBoard = board; }
  void OnClick();

  std::unique_ptr<ThrottleCallback> throttleClick;

 protected:
  void Start() override;
};

}  // namespace BoardV2

}  // namespace Quenfold
