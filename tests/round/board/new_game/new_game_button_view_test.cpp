/*
 * Checks the new-game button: EnableNewGameButton on the board's bus shows or hides its container,
 * and a click leads to UserGotStuck and marks the player's game data as stuck. The constructor
 * builds board, scene objects and view, but Init is left to the tests, since binding is part of
 * what they check.
 */
#include <gtest/gtest.h>

#include "board/new_game/new_game_button_view_model.h"
#include "round/board/aids/aids_fixture.h"

namespace Quenfold::AidsTest {
namespace {

using BoardV2::NewGameButtonViewModel;

class NewGameButtonViewTest : public AidsTest {
 protected:
  NewGameButtonViewTest() {
    board = &MakeAidedBoard(6, Options{});
    StartRound(*board);
    auto* object = platform::SceneObject::Create("NewGame", &engine().Root());
    // A child of the view's object, so hiding it leaves the view itself active.
    container = platform::SceneObject::Create("Button", object);
    view = object->AddComponent<NewGameButtonViewModel>();
    view->buttonContainer = container;
    board->myBus->AddListener<BoardChannel::UserGotStuck>(this, [this](auto&) { ++stuck; });
  }
  void TearDown() override {
    // The listener captures this fixture, so it is removed before the base teardown.
    board->myBus->RemoveAllListeners(this);
    AidsTest::TearDown();
  }
  void Offer(bool enabled) { board->myBus->Publish(BoardChannel::EnableNewGameButton(enabled)); }

  SolitaireBoardModel* board = nullptr;
  platform::SceneObject* container = nullptr;
  NewGameButtonViewModel* view = nullptr;
  int stuck = 0;
};

TEST_F(NewGameButtonViewTest, ShowsTheOfferAndATapMarksThePlayerStuckOnce) {
  view->Init(board);
  EXPECT_FALSE(container->ActiveSelf()) << "hidden at every bind";
  Offer(true);
  EXPECT_TRUE(container->ActiveSelf());
  view->OnClick();
  RunUntil(Now() + 0.5f);
  view->OnClick();
  EXPECT_EQ(stuck, 1);
  EXPECT_TRUE(Get<BoardV2::PlayerGameDataBoardV2>(*board)->IsStuck());
  EXPECT_FALSE(container->ActiveSelf());
  Offer(true);
  Offer(false);
  EXPECT_FALSE(container->ActiveSelf()) << "auto-win hides it again";
}

TEST_F(NewGameButtonViewTest, AReleasedViewNoLongerFollowsTheBoard) {
  view->Init(board);
  view->ReleaseObject();
  Offer(true);
  // Stays hidden as Init left it.
  EXPECT_FALSE(container->ActiveSelf());
  view->OnClick();
  EXPECT_EQ(stuck, 0);
}

}  // namespace
}  // namespace Quenfold::AidsTest
