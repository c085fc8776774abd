#pragma once

#include <map>
#include <memory>
#include <string>

#include "board_view/buttons/i_menu_bar_orlun_input_manager.h"
#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"

namespace Quenfold {

class ExtendedMenuButton;

// The menu bar's buttons on the classic board: open from the round's start to its stop, closed
// during auto-win, and held closed by every sender of SetButtonsEnabled until that sender lets go.
class MenuBarOrlunInputManager : public QFBehaviour, public IMenuBarOrlunInputManager {
 public:
  void SetButtons(platform::SceneObject* magic, platform::SceneObject* undo, platform::SceneObject* giveUp,
                  platform::SceneObject* menu) override;
  void EnableAllButtons() override;
  void DisableAllButtons(bool disableMenuButton) override;
  void UpdateMagicButton(bool state);

  platform::Handle<platform::SceneObject> magicButton;
  platform::Handle<platform::SceneObject> undoButton;
  platform::Handle<platform::SceneObject> giveUpButton;
  platform::Handle<ExtendedMenuButton> menuButton;
  std::weak_ptr<IEventBus> boardBus;
  bool gameIsRunning = false;
  bool autoWinStarted = false;
  bool noFaceDownCards = false;
  // Per sender, the `disabled` of its last recorded message; a sender with an entry holds the buttons.
  std::map<std::string, bool> buttonsEnabledStatus;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void AtCheckFaceDownCards(bool hasFaceDownCards);
  void AtSetButtonsEnabled(bool disabled, const std::string& sender, bool afterMagicUsage);
};

}  // namespace Quenfold
