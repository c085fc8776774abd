#pragma once

#include <cstddef>

#include "board/aids/input_blocker.h"
#include "board/model/solitaire_board_go_component.h"
#include "board_view/buttons/i_menu_bar_orlun_input_manager.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class SceneObject;
}  // namespace platform

namespace Quenfold {

class ExtendedMenuButton;
class IButtonInteractableState;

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

  // What a gated button's object carries, as its lookups answered. An object only ever gains
  // components (they go with it), so the answers hold while it has as many as when they were
  // asked and is not on its way out; the blocker tells of many changes a move.
  struct ButtonParts {
    platform::Handle<platform::SceneObject> object;
    std::size_t components = 0;
    platform::Button* button = nullptr;
    IButtonInteractableState* view = nullptr;
  };
  ButtonParts& PartsOf(platform::SceneObject& object, InputBlocker::BlockedComponent component);
  ButtonParts parts_[4];
};

}  // namespace BoardV2

}  // namespace Quenfold
