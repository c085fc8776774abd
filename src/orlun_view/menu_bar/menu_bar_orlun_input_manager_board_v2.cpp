/*
 * Turns the round's events into locks on the board's InputBlocker, and the blocker's status
 * changes into the state of the four buttons. EnableAllButtons and DisableAllButtons touch no
 * button themselves; OnComponentStatusChanged shows the result. Locks are taken for two owners,
 * the component itself and allCardsFaceDownLock, so each reason is released apart from the other.
 * Init has to supply a board first, since without a blocker the lock methods simply return.
 */
#include "orlun_view/menu_bar/menu_bar_orlun_input_manager_board_v2.h"

#include "board/model/board_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/buttons/board_button_state.h"
#include "core/bus/event_bus.h"
#include "orlun_view/i_button_interactable_state.h"
#include "orlun_view/menu_bar/extended_menu_button.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "round/game_channel.h"

namespace Quenfold::BoardV2 {

using Blocked = InputBlocker::BlockedComponent;

// Looked up anew at each call; the answer is null before Init and for a board without managers, so
// callers check it.
InputBlocker* MenuBarOrlunInputManagerBoardV2::Blocker() const {
  return myBoard && myBoard->managers ? myBoard->managers->GetComponent<InputBlocker>() : nullptr;
}

void MenuBarOrlunInputManagerBoardV2::Start() {
  SolitaireBoardGOComponent::Start();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<GameChannel::StartGame>(this, [this](auto&) { EnableAllButtons(); });
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { DisableAllButtons(true); });
  // This ends the following of the board, so the locks taken at BeforeStopGame reach the buttons
  // only if that event comes first.
  bus.AddListener<GameChannel::StopGame>(this, [this](auto&) { StopFollowingBoard(); });
}

void MenuBarOrlunInputManagerBoardV2::SetButtons(platform::SceneObject* magic, platform::SceneObject* undo,
                                                 platform::SceneObject* giveUp, platform::SceneObject* menu) {
  magicButton = magic;
  undoButton = undo;
  giveUpButton = giveUp;
  menuButton = menu ? menu->GetComponent<ExtendedMenuButton>() : nullptr;
  // The buttons start closed without the blocker; later changes come through
  // OnComponentStatusChanged.
  for (platform::SceneObject* object : {magic, undo, giveUp}) {
    if (!object) continue;
    if (auto* button = object->GetComponent<platform::Button>()) button->SetInteractable(false);
  }
}

void MenuBarOrlunInputManagerBoardV2::Init(BoardV2::SolitaireBoardModel* board) {
  myBoard = board;
  if (InputBlocker* blocker = Blocker()) {
    // The blocker may outlive this component; a change after its end reaches nobody.
    blocker->AddStatusChangedListener(
        this, [self = platform::Handle<MenuBarOrlunInputManagerBoardV2>(this)](auto component, auto state) {
          if (self) self->OnComponentStatusChanged(component, state);
        });
  }
  // Locked once the listener is in place, so that the closing can reach the buttons.
  // EnableAllButtons, called at StartGame, takes these locks back.
  DisableAllButtons(true);
  if (!myBoard || !myBoard->myBus) return;
  IEventBus& boardBus = *myBoard->myBus;
  boardBus.AddListener<BoardChannel::AutoWin>(this, [this](auto&) { DisableAllButtons(true); });
  boardBus.AddListener<BoardChannel::CheckFaceDownCards>(
      this, [this](BoardChannel::CheckFaceDownCards& e) { AtCheckFaceDownCards(e.hasFaceDownCards); });
  boardBus.AddListener<BoardChannel::PlayerSentAllCards>(this, [this](auto&) { DisableAllButtons(true); });
}

void MenuBarOrlunInputManagerBoardV2::DisableAllButtons(bool disableMenuButton) {
  InputBlocker* blocker = Blocker();
  if (!blocker) return;
  // The locks are held in this component's name, so EnableAllButtons gives back just these and not
  // one taken for allCardsFaceDownLock.
  blocker->LockItem(Blocked::Magic, this);
  blocker->LockItem(Blocked::Undo, this);
  blocker->LockItem(Blocked::NewGame, this);
  if (disableMenuButton) blocker->LockItem(Blocked::Menu, this);
}

void MenuBarOrlunInputManagerBoardV2::EnableAllButtons() {
  InputBlocker* blocker = Blocker();
  if (!blocker) return;
  for (Blocked component : {Blocked::Magic, Blocked::Undo, Blocked::NewGame, Blocked::Menu}) {
    blocker->UnlockItem(component, this);
  }
}

void MenuBarOrlunInputManagerBoardV2::AtCheckFaceDownCards(bool hasFaceDownCards) {
  InputBlocker* blocker = Blocker();
  if (!blocker) return;
  // Undo and menu are outside this rule. Example: with no face-down card left, Magic is locked for
  // allCardsFaceDownLock; EnableAllButtons then unlocks it for the component alone, and the other
  // lock waits for a check that finds a face-down card.
  for (Blocked component : {Blocked::Magic, Blocked::NewGame}) {
    if (hasFaceDownCards) {
      blocker->UnlockItem(component, &allCardsFaceDownLock);
    } else {
      blocker->LockItem(component, &allCardsFaceDownLock);
    }
  }
}

void MenuBarOrlunInputManagerBoardV2::OnComponentStatusChanged(Blocked component, InputBlocker::State state) {
  platform::SceneObject* object = nullptr;
  switch (component) {
    case Blocked::Undo: object = undoButton.Get(); break;
    case Blocked::Magic: object = magicButton.Get(); break;
    case Blocked::NewGame: object = giveUpButton.Get(); break;
    // This handle holds the component, so its object is asked for; without a menu the result is
    // null and the method ends below.
    case Blocked::Menu: object = menuButton ? menuButton->GetSceneObject() : nullptr; break;
    default: return;
  }
  // Here a button that would swallow clicks shows as not interactable.
  const bool interactable = state == InputBlocker::State::Unlocked;
  if (!object) return;
  // The object's parts are looked up once, and again only when the object changed.
  SetBoardButtonState(object, PartsOf(*object, component).button, interactable,
                      [this, component, interactable](platform::SceneObject& o, platform::Button*) {
                        // Asked again: the button's change may have reached the object.
                        if (IButtonInteractableState* view = PartsOf(o, component).view) {
                          view->InteractableStateChanged(interactable);
                        }
                      });
}

MenuBarOrlunInputManagerBoardV2::ButtonParts& MenuBarOrlunInputManagerBoardV2::PartsOf(platform::SceneObject& object,
                                                                                        Blocked component) {
  std::size_t slot = 0;
  switch (component) {
    case Blocked::Undo: slot = 0; break;
    case Blocked::Magic: slot = 1; break;
    case Blocked::NewGame: slot = 2; break;
    // Menu lands here; OnComponentStatusChanged has already turned other components away.
    default: slot = 3; break;
  }
  ButtonParts& parts = parts_[slot];
  // A new object in the slot, a changed component count or an object being destroyed makes the
  // lookups run again. Example: asked at 5 components, the object gains one, 6 differs from 5, and
  // both pointers are refreshed. A null answer is kept like any other.
  if (parts.object.Get() != &object || parts.components != object.Components().size() || object.BeingDestroyed()) {
    parts.object = &object;
    parts.components = object.Components().size();
    parts.button = object.GetComponent<platform::Button>();
    parts.view = object.GetComponent<IButtonInteractableState>();
  }
  return parts;
}

void MenuBarOrlunInputManagerBoardV2::StopFollowingBoard() {
  // Undoes what Init registered for this board, so it has to run before another Init replaces
  // myBoard; after that the old board can no longer be reached from here.
  if (InputBlocker* blocker = Blocker()) blocker->RemoveStatusChangedListener(this);
  if (myBoard && myBoard->myBus) myBoard->myBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

}  // namespace Quenfold::BoardV2
