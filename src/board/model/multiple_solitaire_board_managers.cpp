/*
 * Picks the listeners and validators out of the shared components by casting each one, in the
 * order they were added; once released, both getters append nothing.
 */
#include "board/model/multiple_solitaire_board_managers.h"

namespace Quenfold::BoardV2 {

MultipleSolitaireBoardManagers::~MultipleSolitaireBoardManagers() = default;

void MultipleSolitaireBoardManagers::GetMoveListeners(std::vector<IMoveCallbackListener*>& out) const {
  if (released_) return;
  for (const auto& c : components_) {
    if (auto* l = dynamic_cast<IMoveCallbackListener*>(c.get())) out.push_back(l);
  }
}

void MultipleSolitaireBoardManagers::GetMoveValidators(std::vector<IMoveValidator*>& out) const {
  if (released_) return;
  for (const auto& c : components_) {
    if (auto* v = dynamic_cast<IMoveValidator*>(c.get())) out.push_back(v);
  }
}

void MultipleSolitaireBoardManagers::Release() {
  if (released_) return;
  // Set before the loop, so a nested Release returns at once.
  released_ = true;
  for (const auto& c : components_) c->CustomRelease();
}

}  // namespace Quenfold::BoardV2
