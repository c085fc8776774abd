#include "board/base/solitaire_board_component.h"

namespace Quenfold::BoardV2 {

SolitaireBoardComponent::~SolitaireBoardComponent() = default;

void SolitaireBoardComponent::Release() {
  CustomRelease();
  myBoard = nullptr;
}

}  // namespace Quenfold::BoardV2
