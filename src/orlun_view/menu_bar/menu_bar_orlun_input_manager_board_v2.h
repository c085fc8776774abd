#pragma once

#include "board/aids/input_blocker.h"
#include "board/model/solitaire_board_go_component.h"
#include "board_view/buttons/i_menu_bar_orlun_input_manager.h"
#include "platform/scene/handle.h"

namespace Quenfold {

class ExtendedMenuButton;

namespace BoardV2 {

// The Orlun menu bar's four gated buttons: magic, undo, give-up (the new-game input) and menu.
// Besides the round's own moments, magic and give-up stay closed while the board has no
// face-down card left.
class MenuBarOrlunInputManagerBoardV2 : public BoardV2::SolitaireBoardGOComponent, public IMenuBarOrlunInputManager {
 public:
  void Init(BoardV2::SolitaireBoardModel* board) override;
  void SetButtons(platform::SceneObject* magic, platform::SceneObject* undo, platform::SceneObject* giveUp,
                  platform::SceneObject* menu) override;
  void EnableAllButtons() override;
  void DisableAllButtons(bool disableMenuButton) override;

  platform::Handle<platform::SceneObject> magicButton;
  platform::Handle<platform::SceneObject> undoButton;
  platform::Handle<platform::SceneObject> giveUpButton;
  platform::Handle<ExtendedMenuButton> menuButton;
  // The face-down rule's own lock owner, apart from the component's.
  struct AllCardsFaceDownLock {
  } allCardsFaceDownLock;

 protected:
  void Start() override;

 private:
  void OnComponentStatusChanged(InputBlocker::BlockedComponent component, InputBlocker::State state);
  void AtCheckFaceDownCards(bool hasFaceDownCards);
  void StopFollowingBoard();
  InputBlocker* Blocker() const;
};

}  // namespace BoardV2

}  // namespace Quenfold
