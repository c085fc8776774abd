/*
 * Checks the component that groups several solitaire boards, and the manager set that the boards
 * of one round share. Each test builds boards with chosen owners, hands their raw pointers to one
 * or more Watcher components, and reads back players, views, log lines or counters. The last test
 * also points the boards at the shared managers, so that a move on either board travels through
 * them to a Watcher. The tests own the boards, and the components only refer to them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/model/multiple_solitaire_board_managers.h"
#include "board/model/multiple_solitaire_boards_component.h"
#include "core/util/exceptions.h"
#include "platform/scene/scene_object.h"
#include "board/board_fixture.h"

namespace Quenfold::BoardTest {
namespace {

using BoardV2::MultipleSolitaireBoardManagers;
using BoardV2::MultipleSolitaireBoardsComponent;

// A shared component as the round flow makes them; it counts its releases and the payloads it hears.
class Watcher : public MultipleSolitaireBoardsComponent, public BoardV2::IMoveCallbackListener {
 public:
  using MultipleSolitaireBoardsComponent::MultipleSolitaireBoardsComponent;
  void CustomRelease() override { ++released; }
  // Counts payloads without subscribing to them, so a test can tell which component was reached by
  // a move.
  void AttachListeners(MovePayload&) override { ++heard; }
  int released = 0;
  int heard = 0;
};

class MultipleBoardsTest : public BoardTest {
 protected:
  MultipleBoardsTest() {
    opponentA.isUsingOpponentBoard = true;
    opponentB.isUsingOpponentBoard = true;
    player.isLocalPlayer = true;
  }
  std::unique_ptr<SolitaireBoardModel> Board(Player* owner) {
    auto board = MakeBoard(7, false);
    board->player = owner;
    return board;
  }
  // As fixture members, the players outlive the boards a test body creates, which keep plain
  // pointers to them.
  Player opponentA, opponentB;
};

TEST_F(MultipleBoardsTest, FindsTheLocalBoardWhereverItIsAndRefusesZeroOrTwo) {
  auto a = Board(&opponentA), user = Board(&player), b = Board(&opponentB);
  Watcher watcher({a.get(), user.get(), b.get()});
  EXPECT_EQ(watcher.localPlayerBoard(), user.get());
  EXPECT_EQ(watcher.allPlayers(), (std::vector<Player*>{&opponentA, &player, &opponentB}));

  struct Case {
    std::vector<SolitaireBoardModel*> boards;
    const char* error;
  };
  // Same owner as `user`: two boards of one local player already count as multiple local players.
  auto second = Board(&player);
  for (const Case& c : {Case{{a.get(), b.get()}, "MultipleSolitaireBoardsComponent does not have local players!"},
                        Case{{user.get(), second.get()}, "MultipleSolitaireBoardsComponent has multiple local players!"}}) {
    Watcher w(c.boards);
    try {
      w.localPlayerBoard();
      // Reached only when nothing was thrown; the failure is non-fatal, so the other case still
      // runs.
      ADD_FAILURE() << c.error;
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

TEST_F(MultipleBoardsTest, ViewsAreLookedUpOnceAndMissingOnesAreLogged) {
  auto user = Board(&player), other = Board(&opponentA);
  auto* viewObject = platform::SceneObject::Create("view");
  auto* view = viewObject->AddComponent<SolitaireBoardView>();
  // Must be set before the Watcher is built, because the map is cleared right after. `other` gets
  // no entry and so stands for the missing view.
  game.views[user.get()] = view;
  Watcher watcher({user.get(), other.get()});
  game.views.clear();  // later changes of the driver do not matter
  EXPECT_EQ(watcher.BoardView(user.get()), view);
  EXPECT_EQ(watcher.BoardView(other.get()), nullptr);
  EXPECT_TRUE(logs.Contains("BoardView not found for BoardModel! Make sure the board view is initialized!"));
  EXPECT_EQ(watcher.boardViews(), (std::vector<SolitaireBoardView*>{view}));

  watcher.Release();
  EXPECT_EQ(watcher.released, 1);
  EXPECT_TRUE(watcher.boards().empty());
  EXPECT_TRUE(watcher.boardViews().empty());
  EXPECT_TRUE(logs.Contains("No board views found!"));
  EXPECT_TRUE(watcher.allPlayers().empty());
}

TEST_F(MultipleBoardsTest, AnEmptyListHasNoPlayers) {
  Watcher watcher(std::vector<SolitaireBoardModel*>{});
  EXPECT_TRUE(watcher.allPlayers().empty());
  EXPECT_TRUE(logs.Contains("No board found! Returning empty player list"));
}

TEST_F(MultipleBoardsTest, TheSharedEndOfRoundHearsEveryBoardsMovesAndNothingValidates) {
  auto user = Board(&player), other = Board(&opponentA);
  std::vector<SolitaireBoardModel*> boards{user.get(), other.get()};
  Watcher bonus(boards), endgame(boards), scores(boards);
  MultipleSolitaireBoardManagers shared;
  shared.bonusManager = &bonus;
  shared.endgameManager = &endgame;
  shared.scoresManager = &scores;
  // Without this link the boards' moves would not reach the shared listeners.
  for (auto* board : boards) board->sharedManagers = &shared;

  std::vector<BoardV2::IMoveValidator*> validators;
  shared.GetMoveValidators(validators);
  EXPECT_TRUE(validators.empty());
  std::vector<BoardV2::IMoveCallbackListener*> listeners;
  shared.GetMoveListeners(listeners);
  // All three Watchers could listen, but only the one in the endgame slot is handed out.
  EXPECT_EQ(listeners, (std::vector<BoardV2::IMoveCallbackListener*>{&endgame}));

  user->managers->GetComponent<BoardV2::DeckDealer>()->DealCards();
  other->managers->GetComponent<BoardV2::DeckDealer>()->DealCards();
  // Taken after both deals, so anything heard while dealing is left out: the two resets below, one
  // per board, must add exactly 2.
  int before = endgame.heard;
  ResetDeck(*user);
  ResetDeck(*other);
  EXPECT_EQ(endgame.heard, before + 2);
  EXPECT_EQ(bonus.heard + scores.heard, 0);

  shared.Release();
  EXPECT_EQ(bonus.released + endgame.released + scores.released, 3);
  // Releasing the set leaves its pointers in place.
  EXPECT_EQ(shared.endgameManager, &endgame);
  // `shared` is declared after the boards and so destroyed before them; clearing the link keeps
  // them from holding a dangling pointer during their own destruction.
  for (auto* board : boards) board->sharedManagers = nullptr;
}

}  // namespace
}  // namespace Quenfold::BoardTest
