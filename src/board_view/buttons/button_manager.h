#pragma once

#include <utility>
#include <vector>

#include "board/aids/input_blocker.h"
#include "board/model/solitaire_board_go_component.h"
#include "platform/scene/handle.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// Shows the board's gate of each mapped input on its button, and closes every mapped input while
// no button may be pressed: before the round starts, during the automatic finish, once the player
// has sent all cards and from the moment the round stops.
class ButtonManager : public BoardV2::SolitaireBoardGOComponent {
 public:
  using Mapping = std::vector<std::pair<InputBlocker::BlockedComponent, platform::SceneObject*>>;

  // Raises "<input> already added to button manager!" for an input mapped before.
  void AddButton(InputBlocker::BlockedComponent component, platform::SceneObject* button);
  void AddButtons(const Mapping& mapping);
  void Init(BoardV2::SolitaireBoardModel* board) override;
  void EnableAllButtons();
  void DisableAllButtons();

  std::vector<std::pair<InputBlocker::BlockedComponent, platform::Handle<platform::SceneObject>>> buttons;

 protected:
  void Start() override;

 private:
  void OnComponentStatusChanged(InputBlocker::BlockedComponent component, InputBlocker::State state);
  void StopFollowingBoard();
  InputBlocker* Blocker() const;
};

}  // namespace Quenfold
