#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board_view/buttons/button_manager.h"
#include "board_view/buttons/shop_button_board_v2.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "orlun_view/menu_bar/extended_menu_button.h"
#include "orlun_view/menu_bar/menu_bar_orlun_input_manager_board_v2.h"
#include "round/board/aids/aids_fixture.h"
#include "ui/widgets/transition_inherit_button.h"

namespace Quenfold::AidsTest {
namespace {

using Blocked = InputBlocker::BlockedComponent;

class GatedButtonsTest : public AidsTest {
 protected:
  template <class B = platform::Button>
  B& MakeButton(const std::string& name) {
    auto* button = platform::SceneObject::Create(name, &engine().Root())->AddComponent<B>();
    button->OnClick().AddListener([this] { ++clicks; });
    return *button;
  }
  template <class C>
  C& MakeComponent() {
    auto* component = platform::SceneObject::Create("Buttons", &engine().Root())->AddComponent<C>();
    Step();  // started: it hears the round's messages
    return *component;
  }
  // The Orlun menu bar's four buttons, mapped and bound to the board as the menu bar does it.
  BoardV2::MenuBarOrlunInputManagerBoardV2& MakeMenuBar(SolitaireBoardModel& board) {
    auto& bar = MakeComponent<BoardV2::MenuBarOrlunInputManagerBoardV2>();
    menu = &MakeButton("Menu");
    menuView = menu->GetSceneObject()->AddComponent<ExtendedMenuButton>();
    bar.SetButtons(MakeButton("Magic").GetSceneObject(), MakeButton("Undo").GetSceneObject(),
                   MakeButton("GiveUp").GetSceneObject(), menu->GetSceneObject());
    bar.Init(&board);
    return bar;
  }
  static bool Interactable(const platform::Handle<platform::SceneObject>& o) {
    return o->GetComponent<platform::Button>()->Interactable();
  }

  int clicks = 0;
  platform::Button* menu = nullptr;
  ExtendedMenuButton* menuView = nullptr;
};

TEST_F(GatedButtonsTest, TheButtonManagerShowsEachGateStateOnItsKindOfButton) {
  SolitaireBoardModel& board = MakeAidedBoard(1, {.hintManager = false, .autoWin = false});
  auto& manager = MakeComponent<ButtonManager>();
  auto& shop = MakeButton<TransitionInheritButton>("Shop");
  auto& hint = MakeButton("Hint");
  manager.AddButtons({{Blocked::Shop, shop.GetSceneObject()}, {Blocked::Hint, hint.GetSceneObject()}});
  try {
    manager.AddButton(Blocked::Undo, shop.GetSceneObject());
    manager.AddButton(Blocked::Undo, shop.GetSceneObject());
    FAIL() << "a second undo button was taken";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Undo already added to button manager!");
  }
  manager.buttons.pop_back();  // the undo input was mapped only to see it refused twice
  manager.Init(&board);
  EXPECT_FALSE(shop.Interactable());
  EXPECT_FALSE(hint.Interactable());

  StartRound(board);
  const int other = 0;
  struct Case {
    InputBlocker::State state;
    bool interactable;
    bool inheritClicks;
  };
  for (const Case& c : {Case{InputBlocker::State::Unclickable, true, false}, Case{InputBlocker::State::Locked, false, false},
                        Case{InputBlocker::State::Unlocked, true, true}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    for (Blocked input : {Blocked::Shop, Blocked::Hint}) {
      if (c.state == InputBlocker::State::Unclickable) Blocker(board)->DisableItem(input, &other);
      if (c.state == InputBlocker::State::Locked) Blocker(board)->LockItem(input, &other);
      if (c.state == InputBlocker::State::Unlocked) Blocker(board)->UnlockItem(input, &other);
    }
    EXPECT_EQ(shop.Interactable(), c.interactable);
    EXPECT_EQ(hint.Interactable(), c.interactable);
    clicks = 0;
    shop.Press();
    EXPECT_EQ(clicks, c.inheritClicks ? 1 : 0);
    hint.Press();  // a plain button takes clicks whenever it is interactable
    EXPECT_EQ(clicks, (c.inheritClicks ? 1 : 0) + (c.interactable ? 1 : 0));
  }

  // The round's closing moments lock every mapped input again.
  board.myBus->Publish(BoardChannel::AutoWin(false));
  EXPECT_FALSE(Blocker(board)->CanClick(Blocked::Shop));
  EXPECT_FALSE(shop.Interactable());
  manager.EnableAllButtons();
  board.myBus->Publish(BoardChannel::PlayerSentAllCards(&player));
  EXPECT_FALSE(Blocker(board)->CanClick(Blocked::Hint));
  manager.EnableAllButtons();
  EventBus::Instance().Publish(GameChannel::BeforeStopGame{});
  EXPECT_FALSE(Blocker(board)->CanClick(Blocked::Hint));

  // Once the round has finished, the buttons no longer follow the board.
  EventBus::Instance().Publish(GameChannel::TheGameHasFinished(nullptr));
  manager.EnableAllButtons();
  EXPECT_TRUE(Blocker(board)->CanClick(Blocked::Shop));
  EXPECT_FALSE(shop.Interactable());
  board.myBus->Publish(BoardChannel::AutoWin(false));
  EXPECT_TRUE(Blocker(board)->CanClick(Blocked::Shop));
}

TEST_F(GatedButtonsTest, TheOrlunMenuBarIsLockedUntilTheRoundStartsAndFollowsTheGateAfter) {
  SolitaireBoardModel& board = MakeAidedBoard(1, {.hintManager = false, .magic = false, .autoWin = false});
  BoardV2::MenuBarOrlunInputManagerBoardV2& bar = MakeMenuBar(board);
  for (Blocked input : {Blocked::Magic, Blocked::Undo, Blocked::NewGame, Blocked::Menu}) {
    EXPECT_FALSE(Blocker(board)->CanClick(input)) << InputBlocker::ToString(input);
  }
  EXPECT_FALSE(Interactable(bar.magicButton));
  EXPECT_FALSE(menu->Interactable());
  EXPECT_FALSE(menuView->interactable);

  StartRound(board);
  EXPECT_TRUE(Interactable(bar.giveUpButton));
  EXPECT_TRUE(menu->Interactable());
  EXPECT_TRUE(menuView->interactable);

  // The undo manager holds undo while there is nothing to undo.
  EXPECT_FALSE(Interactable(bar.undoButton));

  // Unclickable shows as not interactable on the menu bar.
  const int other = 0;
  Blocker(board)->DisableItem(Blocked::Menu, &other);
  EXPECT_FALSE(menu->Interactable());
  EXPECT_FALSE(menuView->interactable);
  Blocker(board)->UnlockItem(Blocked::Menu, &other);
  EXPECT_TRUE(menuView->interactable);

  // Magic and give-up wait for face-down cards; the menu does not.
  board.myBus->Publish(BoardChannel::CheckFaceDownCards(false, 0, 0));
  EXPECT_FALSE(Interactable(bar.magicButton));
  EXPECT_FALSE(Interactable(bar.giveUpButton));
  EXPECT_TRUE(menu->Interactable());
  EventBus::Instance().Publish(GameChannel::StartGame({}, nullptr, nullptr));
  EXPECT_FALSE(Blocker(board)->CanClick(Blocked::Magic));
  board.myBus->Publish(BoardChannel::CheckFaceDownCards(true, 3, 0));
  EXPECT_TRUE(Interactable(bar.magicButton));
  EXPECT_TRUE(Interactable(bar.giveUpButton));

  // The automatic finish locks the menu as well.
  board.myBus->Publish(BoardChannel::AutoWin(false));
  EXPECT_FALSE(menuView->interactable);
  EXPECT_FALSE(Interactable(bar.giveUpButton));

  // Once the round stops, the bar no longer follows the board.
  bar.EnableAllButtons();
  EventBus::Instance().Publish(GameChannel::StopGame{});
  bar.DisableAllButtons(true);
  EXPECT_TRUE(menuView->interactable);
  board.myBus->Publish(BoardChannel::CheckFaceDownCards(false, 0, 0));
  EXPECT_FALSE(Blocker(board)->CanClick(Blocked::Magic));
  EXPECT_FALSE(Blocker(board)->CanClick(Blocked::Menu));
}

// The bar keeps what each button's object carries between the blocker's changes: a part added
// to an object it has set before, and an object put in place of another, are followed as well.
TEST_F(GatedButtonsTest, TheOrlunMenuBarFollowsPartsAndButtonsAddedAfterItSetThem) {
  SolitaireBoardModel& board = MakeAidedBoard(1, {.hintManager = false, .magic = false, .autoWin = false});
  BoardV2::MenuBarOrlunInputManagerBoardV2& bar = MakeMenuBar(board);
  StartRound(board);
  board.myBus->Publish(BoardChannel::CheckFaceDownCards(true, 3, 0));
  ASSERT_TRUE(Interactable(bar.magicButton));
  const int other = 0;
  Blocker(board)->LockItem(Blocked::Magic, &other);
  EXPECT_FALSE(Interactable(bar.magicButton));

  // A view added to the magic button's object hears the next change.
  auto* late = bar.magicButton->AddComponent<ExtendedMenuButton>();
  late->interactable = false;
  Blocker(board)->UnlockItem(Blocked::Magic, &other);
  EXPECT_TRUE(Interactable(bar.magicButton));
  EXPECT_TRUE(late->interactable);

  // Another object in the magic button's place takes the changes from then on.
  platform::SceneObject* before = bar.magicButton.Get();
  platform::SceneObject::DestroyImmediate(before);
  bar.magicButton = MakeButton("Magic2").GetSceneObject();
  Blocker(board)->LockItem(Blocked::Magic, &other);
  EXPECT_FALSE(Interactable(bar.magicButton));
  Blocker(board)->UnlockItem(Blocked::Magic, &other);
  EXPECT_TRUE(Interactable(bar.magicButton));

  // The menu's view still follows its own gate.
  Blocker(board)->DisableItem(Blocked::Menu, &other);
  EXPECT_FALSE(menuView->interactable);
  Blocker(board)->UnlockItem(Blocked::Menu, &other);
  EXPECT_TRUE(menuView->interactable);
}

TEST_F(GatedButtonsTest, TheShopButtonOpensTheMagicShopOncePerSecond) {
  int opened = 0;
  EventBus::Instance().AddListener<NavigationChannel::Open>(this, [&](NavigationChannel::Open& e) {
    EXPECT_NE(std::dynamic_pointer_cast<RAVazuruzud::QFNavigationChannel::MagicShopMetaScreen>(e.screen), nullptr);
    ++opened;
  });
  auto& shop = MakeComponent<BoardV2::ShopButtonBoardV2>();
  shop.OnClick();
  RunUntil(0.9f);
  shop.OnClick();
  EXPECT_EQ(opened, 1);
  RunUntil(2.1f);
  shop.OnClick();
  EXPECT_EQ(opened, 2);
  EventBus::Instance().RemoveAllListeners(this);
}

}  // namespace
}  // namespace Quenfold::AidsTest
