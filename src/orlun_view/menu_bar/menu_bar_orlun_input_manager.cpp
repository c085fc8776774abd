/*
 * Keeps the magic, undo, give-up and menu buttons in step with the round, using three flags and a
 * map of senders. The main bus brings the round's moments and each ready board, whose own bus adds
 * auto-win and the face-down check. Handlers change the flags before they call EnableAllButtons,
 * which reads them. Undo stands apart: it opens only through a SetButtonsEnabled message.
 */
#include "orlun_view/menu_bar/menu_bar_orlun_input_manager.h"

#include <exception>
#include <string>

#include "board/model/board_channel.h"
#include "classic_board/solitaire_board_model.h"
#include "classic_board/views/dashboard_event_magic_button.h"
#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "orlun_view/menu_bar/extended_menu_button.h"
#include "orlun_view/menu_bar_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "round/game_channel.h"
#include "round/solitaire_channel.h"

namespace Quenfold {

namespace {

void Switch(platform::SceneObject* object, bool enabled) {
  if (object == nullptr) return;
  // A throw is logged with the button's name and goes no further, so a caller that switches
  // several buttons still reaches the rest.
  try {
    if (auto* button = object->GetComponent<platform::Button>()) button->SetInteractable(enabled);
  } catch (const std::exception& ex) {
    Logger::Error(std::string("MenuBar single player. ") + (enabled ? "Enable" : "Disable") + " button " +
                  object->Name() + " failed! " + ex.what());
  }
}

}  // namespace

void MenuBarOrlunInputManager::Start() {
  QFBehaviour::Start();
  IEventBus& bus = *eventBus;
  bus.AddListener<SolitaireChannel::BoardReadyAfterInitPlayer>(this, [this](SolitaireChannel::BoardReadyAfterInitPlayer& e) {
    if (e.board == nullptr || e.board->myBus == nullptr) return;
    // Held weakly, so this component does not prolong the life of a board's bus; OnDestroy locks
    // it before use.
    boardBus = e.board->myBus;
    e.board->myBus->AddListener<BoardChannel::AutoWin>(this, [this](auto&) {
      autoWinStarted = true;
      DisableAllButtons(true);
    });
    e.board->myBus->AddListener<BoardChannel::CheckFaceDownCards>(
        this, [this](BoardChannel::CheckFaceDownCards& check) { AtCheckFaceDownCards(check.hasFaceDownCards); });
  });
  bus.AddListener<GameChannel::StartGame>(this, [this](auto&) {
    // Holds left from the last round are dropped, and the running flag goes up before
    // EnableAllButtons, which returns at once without it.
    buttonsEnabledStatus.clear();
    gameIsRunning = true;
    EnableAllButtons();
  });
  bus.AddListener<GameChannel::BeforeStopGame>(this, [this](auto&) {
    // With the flag down, a late face-down check cannot reopen the buttons before the next
    // StartGame.
    gameIsRunning = false;
    DisableAllButtons(true);
  });
  bus.AddListener<GameChannel::TheGameHasFinished>(this, [this](auto&) {
    // Left set, autoWinStarted would make EnableAllButtons return early in the next round.
    autoWinStarted = false;
    noFaceDownCards = false;
  });
  bus.AddListener<MenuBarChannel::SetButtonsEnabled>(this, [this](MenuBarChannel::SetButtonsEnabled& e) {
    AtSetButtonsEnabled(e.disabled, e.sender, e.afterMagicUsage);
  });
}

void MenuBarOrlunInputManager::OnDestroy() {
  if (std::shared_ptr<IEventBus> bus = boardBus.lock()) bus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
}

void MenuBarOrlunInputManager::SetButtons(platform::SceneObject* magic, platform::SceneObject* undo,
                                          platform::SceneObject* giveUp, platform::SceneObject* menu) {
  magicButton = magic;
  undoButton = undo;
  giveUpButton = giveUp;
  menuButton = menu ? menu->GetComponent<ExtendedMenuButton>() : nullptr;
  // These three start closed; the menu is left as it is.
  for (platform::SceneObject* object : {magic, undo, giveUp}) Switch(object, false);
}

// The magic button's own component stays pressable; an event's magic button decides from the state
// whether it can be pressed.
void MenuBarOrlunInputManager::UpdateMagicButton(bool state) {
  platform::SceneObject* magic = magicButton.Get();
  Switch(magic, true);
  if (magic == nullptr) return;
  if (auto* eventMagic = magic->GetComponent<MagicPowerUp::DashboardEventMagicButtonWithQuantity>()) {
    eventMagic->ForceSetState(state);
  }
}

void MenuBarOrlunInputManager::EnableAllButtons() {
  if (!gameIsRunning || autoWinStarted) return;
  try {
    if (ExtendedMenuButton* menu = menuButton.Get()) menu->Enable();
    // With no face-down card left, just the menu opens here.
    if (noFaceDownCards) return;
    Switch(giveUpButton.Get(), true);
    UpdateMagicButton(true);
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

void MenuBarOrlunInputManager::DisableAllButtons(bool disableMenuButton) {
  try {
    if (disableMenuButton) {
      if (ExtendedMenuButton* menu = menuButton.Get()) menu->Disable();
    }
    Switch(giveUpButton.Get(), false);
    UpdateMagicButton(false);
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

void MenuBarOrlunInputManager::AtCheckFaceDownCards(bool hasFaceDownCards) {
  if (hasFaceDownCards) {
    noFaceDownCards = false;
    EnableAllButtons();
    return;
  }
  noFaceDownCards = true;
  if (autoWinStarted) {
    DisableAllButtons(false);
  } else {
    EnableAllButtons();
  }
}

void MenuBarOrlunInputManager::AtSetButtonsEnabled(bool disabled, const std::string& sender, bool afterMagicUsage) {
  if (disabled || autoWinStarted || noFaceDownCards) {
    buttonsEnabledStatus[sender] = disabled;
    Switch(undoButton.Get(), false);
    // The menu is spared only when no face-down card is left and auto-win has not begun: false ||
    // !true gives false. A plain hold with both flags down gives false || !false, so the menu
    // closes too.
    DisableAllButtons(autoWinStarted || !noFaceDownCards);
    return;
  }
  buttonsEnabledStatus.erase(sender);
  // The last holder to let go opens the buttons: with entries from two senders, the first release
  // ends here and the second goes on.
  if (!buttonsEnabledStatus.empty()) return;
  // After a use of magic, undo keeps its present state while the others open.
  if (!afterMagicUsage) Switch(undoButton.Get(), true);
  EnableAllButtons();
}

}  // namespace Quenfold
