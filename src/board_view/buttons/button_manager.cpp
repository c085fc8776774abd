/*
 * Ties board buttons to the components of the board's input blocker. Game and board events do not
 * touch the buttons directly: they lock or unlock the blocker's components, and the blocker's
 * status changes then set the matching button. Init supplies the board and begins with everything
 * locked; the start of a game unlocks it, and the end of the game detaches this object from the
 * board.
 */
#include "board_view/buttons/button_manager.h"

#include <string>
#include <typeinfo>

#include "board/model/board_channel.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/buttons/board_button_state.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "round/game_channel.h"
#include "ui/widgets/transition_inherit_button.h"

namespace Quenfold {

// One button per component: a second one throws and leaves the list as it was.
void ButtonManager::AddButton(InputBlocker::BlockedComponent component, platform::SceneObject* button) {
  for (const auto& [mapped, object] : buttons) {
    if (mapped == component) throw Exception(std::string(InputBlocker::ToString(component)) + " already added to button manager!");
  }
  buttons.emplace_back(component, button);
}

void ButtonManager::AddButtons(const Mapping& mapping) {
  // Adds one by one, so when a duplicate throws, the pairs before it stay added.
  for (const auto& [component, button] : mapping) AddButton(component, button);
}

InputBlocker* ButtonManager::Blocker() const {
  // Null without a board, its managers or the blocker; callers then skip their work.
  return myBoard && myBoard->managers ? myBoard->managers->GetComponent<InputBlocker>() : nullptr;
}

void ButtonManager::Start() {
  SolitaireBoardGOComponent::Start();
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<GameChannel::StartGame>(this, [this](auto&) { EnableAllButtons(); });
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) { DisableAllButtons(); });
  bus.AddListener<GameChannel::TheGameHasFinished>(this, [this](auto&) { StopFollowingBoard(); });
}

void ButtonManager::Init(BoardV2::SolitaireBoardModel* board) {
  myBoard = board;
  if (InputBlocker* blocker = Blocker()) {
    // The blocker may outlive this component; a change after its end reaches nobody.
    blocker->AddStatusChangedListener(this, [self = platform::Handle<ButtonManager>(this)](auto component, auto state) {
      if (self) self->OnComponentStatusChanged(component, state);
    });
  }
  // Comes after the listener is added, so status changes raised by this lock reach the buttons.
  DisableAllButtons();
  if (myBoard && myBoard->myBus) {
    myBoard->myBus->AddListener<BoardChannel::AutoWin>(this, [this](auto&) { DisableAllButtons(); });
    myBoard->myBus->AddListener<BoardChannel::PlayerSentAllCards>(this, [this](auto&) { DisableAllButtons(); });
  }
}

void ButtonManager::EnableAllButtons() {
  InputBlocker* blocker = Blocker();
  if (!blocker) return;
  // Passes the same owner as DisableAllButtons, so the two calls form a pair.
  for (const auto& [component, button] : buttons) blocker->UnlockItem(component, this);
}

void ButtonManager::DisableAllButtons() {
  InputBlocker* blocker = Blocker();
  if (!blocker) return;
  for (const auto& [component, button] : buttons) blocker->LockItem(component, this);
}

void ButtonManager::OnComponentStatusChanged(InputBlocker::BlockedComponent component, InputBlocker::State state) {
  for (const auto& [mapped, button] : buttons) {
    if (mapped != component) continue;
    // Locked turns the button off and Unlocked makes it fully usable. Any other state keeps it
    // interactable but sets canClick to false.
    const bool canClick = state == InputBlocker::State::Unlocked;
    SetBoardButtonState(button.Get(), state != InputBlocker::State::Locked,
                        [canClick](platform::SceneObject&, platform::Button* plain) {
                          // Only this kind of button can look enabled and still swallow clicks.
                          if (plain && typeid(*plain) == typeid(TransitionInheritButton)) {
                            static_cast<TransitionInheritButton*>(plain)->canClick = canClick;
                          }
                        });
    // AddButton admits a component once, so the first match is enough.
    return;
  }
}

void ButtonManager::StopFollowingBoard() {
  // From here on, blocker changes no longer alter the buttons.
  if (InputBlocker* blocker = Blocker()) blocker->RemoveStatusChangedListener(this);
  if (myBoard && myBoard->myBus) myBoard->myBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

}  // namespace Quenfold
