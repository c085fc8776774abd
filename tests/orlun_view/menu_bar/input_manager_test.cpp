/*
 * Drives the classic menu bar's input manager through messages on the global bus and the board's
 * own bus, and reads the result as one short text of open and closed buttons. Round start, round
 * end, automatic win, face-down cards and named senders all act on that text. Holds from several
 * senders add up until each is let go, and the last test adds an event button with a closed state
 * of its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/model/board_channel.h"
#include "classic_board/solitaire_board_model.h"
#include "classic_board/views/dashboard_event_magic_button.h"
#include "core/bus/event_bus.h"
#include "orlun_view/menu_bar/extended_menu_button.h"
#include "orlun_view/menu_bar_channel.h"
#include "orlun_view/menu_bar/menu_bar_orlun_input_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "round/game_channel.h"
#include "round/solitaire_channel.h"
#include "support/core_fixture.h"

namespace Quenfold::MenuBarTest {
namespace {

using platform::SceneObject;

// The classic board's menu bar buttons, as "menu giveUp magic undo" with a "-" for a closed one.
class InputManagerTest : public CoreTest {
 protected:
  // Buttons are stored as Magic, Undo, GiveUp, Menu, while State prints them in the order 3, 2, 0,
  // 1. The step lets the new components start before SetButtons, and the board gets its bus before
  // it is announced, because its messages travel over that bus.
  InputManagerTest() {
    SceneObject* bar = platform::CreateUiObject("MenuBar");
    manager = bar->AddComponent<MenuBarOrlunInputManager>();
    for (const char* name : {"Magic", "Undo", "GiveUp", "Menu"}) {
      SceneObject* o = platform::CreateUiObject(name, bar);
      buttons.push_back(o->AddComponent<platform::Button>());
    }
    menu = buttons[3]->GetSceneObject()->AddComponent<ExtendedMenuButton>();
    menu->myButton = buttons[3];
    Step();
    manager->SetButtons(buttons[0]->GetSceneObject(), buttons[1]->GetSceneObject(), buttons[2]->GetSceneObject(),
                        buttons[3]->GetSceneObject());
    board.myBus = EventBus::BusFactory();
    EventBus::Instance().Publish(SolitaireChannel::BoardReadyAfterInitPlayer(&board));
  }
  std::string State() const {
    auto mark = [](platform::Button* b, const char* name) { return b->Interactable() ? std::string(name) : "-"; };
    return mark(buttons[3], "menu") + " " + mark(buttons[2], "giveUp") + " " + mark(buttons[0], "magic") + " " +
           mark(buttons[1], "undo");
  }
  void Start() { EventBus::Instance().Publish(GameChannel::StartGame({}, nullptr, nullptr)); }
  // The flag means disabled: true closes the buttons in the sender's name, false lets them go.
  void Hold(bool disabled, const std::string& sender, bool afterMagic = false) {
    EventBus::Instance().Publish(MenuBarChannel::SetButtonsEnabled(disabled, sender, afterMagic));
  }
  void FaceDown(bool any) { board.myBus->Publish(BoardChannel::CheckFaceDownCards(any, any ? 3 : 0, 0)); }

  MenuBarOrlunInputManager* manager = nullptr;
  ExtendedMenuButton* menu = nullptr;
  std::vector<platform::Button*> buttons;
  RAVazuruzud::SolitaireBoardModel board;
};

TEST_F(InputManagerTest, SetButtonsClosesThemAndNothingOpensBeforeTheRoundStarts) {
  EXPECT_EQ(State(), "menu - - -");
  // Before a round starts, even a direct call to open everything changes nothing; the menu was
  // open already.
  manager->EnableAllButtons();
  EXPECT_EQ(State(), "menu - - -");
  Start();
  // The magic button stays pressable; undo is left to the senders.
  EXPECT_EQ(State(), "menu giveUp magic -");
  EventBus::Instance().Publish(GameChannel::BeforeStopGame(nullptr));
  EXPECT_EQ(State(), "- - magic -");
}

TEST_F(InputManagerTest, EverySenderHoldsTheButtonsUntilItLetsGo) {
  Start();
  Hold(true, "use_magic_twice");
  Hold(true, "card_magic_12Heart");
  EXPECT_EQ(State(), "- - magic -");
  // One sender has let go and the other still holds, so nothing opens.
  Hold(false, "use_magic_twice");
  EXPECT_EQ(State(), "- - magic -");
  // The end of a move made by magic leaves undo closed.
  Hold(false, "card_magic_12Heart", true);
  EXPECT_EQ(State(), "menu giveUp magic -");
  // A hold and release without afterMagic opens undo too, which the release before had left
  // closed.
  Hold(true, "use_magic_twice");
  Hold(false, "use_magic_twice");
  EXPECT_EQ(State(), "menu giveUp magic undo");
}

TEST_F(InputManagerTest, AutoWinClosesEverythingAndAnEnablingSenderKeepsItClosed) {
  Start();
  // "x" held nothing before, but its release still opens undo, so the state below shows that
  // AutoWin leaves undo as it was.
  Hold(false, "x");
  board.myBus->Publish(BoardChannel::AutoWin());
  EXPECT_EQ(State(), "- - magic undo");
  // After the automatic win a release opens nothing; it closes undo, and the sender stays in the
  // manager's record.
  Hold(false, "use_magic_twice");
  EXPECT_EQ(State(), "- - magic -");
  EXPECT_EQ(manager->buttonsEnabledStatus.count("use_magic_twice"), 1u);
  // The round's end makes the next round start clean.
  EventBus::Instance().Publish(GameChannel::TheGameHasFinished(nullptr));
  Start();
  EXPECT_TRUE(manager->buttonsEnabledStatus.empty());
  EXPECT_EQ(State(), "menu giveUp magic -");
}

TEST_F(InputManagerTest, WithoutFaceDownCardsOnlyTheMenuOpens) {
  Start();
  Hold(false, "x");
  FaceDown(false);
  // This round end comes without TheGameHasFinished. The new start still counts no face-down
  // cards, so give-up stays closed, while undo is open from before.
  EventBus::Instance().Publish(GameChannel::BeforeStopGame(nullptr));
  EventBus::Instance().Publish(GameChannel::StartGame({}, nullptr, nullptr));
  EXPECT_EQ(State(), "menu - magic undo");
  Hold(false, "use_magic_twice");
  EXPECT_EQ(State(), "menu - magic -");
  // Give-up opens as soon as face-down cards are reported, with no new start or release.
  FaceDown(true);
  EXPECT_EQ(State(), "menu giveUp magic -");
}

TEST_F(InputManagerTest, TheBarSwitchesAnEventMagicButtonThroughItsForcedState) {
  auto* eventMagic = buttons[0]->GetSceneObject()->AddComponent<MagicPowerUp::DashboardEventMagicButtonWithQuantity>();
  eventMagic->myButton = buttons[0];
  Step();  // the event button starts
  Start();
  EXPECT_TRUE(eventMagic->canPressButton());
  EXPECT_FALSE(eventMagic->disabledByMenuBar);
  board.myBus->Publish(BoardChannel::AutoWin());
  EXPECT_FALSE(eventMagic->canPressButton());
  EXPECT_TRUE(eventMagic->disabledByMenuBar);
  // The event button closes its button, which the bar alone would leave open.
  EXPECT_EQ(State(), "- - - -");
  EventBus::Instance().Publish(GameChannel::TheGameHasFinished(nullptr));
  Start();
  // The next round lifts the forced state that the automatic win had set.
  EXPECT_TRUE(eventMagic->canPressButton());
  EXPECT_FALSE(eventMagic->disabledByMenuBar);
}

}  // namespace
}  // namespace Quenfold::MenuBarTest
