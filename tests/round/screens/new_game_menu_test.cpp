/*
 * Presses the buttons and the overlay of the new-game menu and checks which notices reach the
 * master bus, and in what order. The constructor subscribes before it opens the menu, so the
 * opening notice comes first in the heard list, which the tests then compare or count. What a test
 * checks before a Wait happened at the press itself; what it checks after one may come from the
 * menu's exit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/base/game_object_helper.h"
#include "navigation/core/modal.h"
#include "navigation/core/modal_channel.h"
#include "orlun_view/menu_bar_channel.h"
#include "platform/ui/button.h"
#include "round/game_channel.h"
#include "round/screens/new_game_menu_modal.h"
#include "round/screens/round_screens_fixture.h"

namespace Quenfold::Testing {
namespace {

class NewGameMenuTest : public RoundScreensTest {
 public:
  NewGameMenuTest() {
    bus().AddListener<MenuBarChannel::OpenNewGameContextMenu>(&owner, [this](auto& e) {
      heard.push_back(e.checkGameResult ? "Open:check" : "Open");
    });
    bus().AddListener<MenuBarChannel::CloseNewGameContextMenu>(&owner, [this](auto&) { heard.push_back("Close"); });
    bus().AddListener<GameChannel::NewGameSinglePlayerPressed>(&owner, [this](auto& e) {
      heard.push_back(e.isRedeal ? "NewGame:redeal" : "NewGame");
    });
    Open<QFNavigationChannel::NewGameMenuScreen>();
    Wait(0.5f);
  }
  platform::Button* ButtonOf(const char* name) {
    return GameObjectHelper::FindChildRecursive(Content(menu), name)->GetComponent<platform::Button>();
  }
};

TEST_F(NewGameMenuTest, ContinueClosesTheMenuWithTwoCloseNoticesAndTheRoundGoesOn) {
  EXPECT_EQ(heard, Strings{"Open"});
  platform::Button* keep = ButtonOf("ContinueButton");
  keep->Press();
  // A second press in the same frame must add nothing: one Close belongs to the click, the other
  // to the exit.
  keep->Press();
  EXPECT_EQ(heard, (Strings{"Open", "Close"})) << "at the click";
  Wait(1.0f);
  EXPECT_EQ(menu.modal(), nullptr);
  EXPECT_EQ(heard, (Strings{"Open", "Close", "Close"})) << "and as the menu exits";
}

TEST_F(NewGameMenuTest, QuitAsksForTheNewDealOnlyOnceTheMenuIsGone) {
  platform::Button* leave = ButtonOf("QuitButton");
  leave->Press();
  leave->Press();
  // The first press also locks the other button, so the round cannot be continued while the menu
  // is leaving.
  EXPECT_FALSE(ButtonOf("ContinueButton")->IsInteractable());
  EXPECT_EQ(heard, Strings{"Open"}) << "the round goes on until the menu is gone";
  Wait(1.0f);
  EXPECT_EQ(heard, (Strings{"Open", "Close", "NewGame"}));
  EXPECT_EQ(menu.modal(), nullptr);
}

TEST_F(NewGameMenuTest, ATapOnTheOverlayKeepsPlaying) {
  menu.modal()->myBus().Publish(Events::ModalChannel::AtModalClickOverlay());
  Wait(1.0f);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Close"), 2);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "NewGame"), 0);
}

}  // namespace
}  // namespace Quenfold::Testing
