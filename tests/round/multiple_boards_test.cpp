/*
 * Tests what the boards of one round share, at two levels: a bare component holding a list of
 * boards, and the set of managers that the boards point at. The component tests build a probe on a
 * chosen list and ask it for the local player's board, the players and the views, reading the log
 * where an answer is missing. The manager tests put recording subclasses into the shared set, then
 * play moves or release the set. The recorders append to lists held by the test, so the order of
 * calls across several objects can be compared as one vector of strings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/model/board_component_interfaces.h"
#include "board/model/multiple_solitaire_boards_component.h"
#include "core/util/exceptions.h"
#include "platform/system/log_sink.h"
#include "round/end_game/multiple_board_end_game_manager.h"
#include "round/multiple_boards_fixture.h"
#include "round/score/bonus_manager_board_v2.h"
#include "round/score/players_score_manager.h"

namespace Quenfold::AidsTest {
namespace {

using BoardV2::MultipleSolitaireBoardsComponent;

// The smallest shared feature: notes its clean-up and what it still held then.
class ProbeComponent : public MultipleSolitaireBoardsComponent {
 public:
  using MultipleSolitaireBoardsComponent::MultipleSolitaireBoardsComponent;
  // Copies the size at this moment because the list is empty once Release has finished. The
  // counter tells a second Release that repeats the clean-up from one that does nothing.
  void CustomRelease() override {
    ++releases;
    boardsAtRelease = boards.size();
  }
  int releases = 0;
  std::size_t boardsAtRelease = 0;
};

using MultipleBoardsComponentTest = MultipleBoardsTest;

// The user stands first, in the middle and last, so a lookup that simply took a fixed position
// would fail for at least one order.
TEST_F(MultipleBoardsComponentTest, TheLocalPlayersBoardIsFoundWhereverItStands) {
  SolitaireBoardModel& user = User();
  SolitaireBoardModel& first = Opponent();
  // The first opponent's reference survives this call: the fixture keeps boards behind unique_ptr
  // and players in a deque, so adding another moves neither.
  SolitaireBoardModel& second = Opponent();
  const std::vector<std::vector<SolitaireBoardModel*>> orders = {
      {&user, &first, &second}, {&first, &user, &second}, {&first, &second, &user}};
  for (const auto& order : orders) {
    ProbeComponent component(order);
    EXPECT_EQ(component.localPlayerBoard(), &user);
  }
}

TEST_F(MultipleBoardsComponentTest, ABoardListWithoutExactlyOneLocalUserRaises) {
  SolitaireBoardModel& user = User();
  SolitaireBoardModel& opponent = Opponent();
  SolitaireBoardModel& other = Opponent();
  // A computer player shown on no opponent board counts as the user's, as the board says.
  SolitaireBoardModel& ownBoard = Opponent();
  // The cast holds because the fixture built this board with a Player. Clearing the flag is enough
  // to make the board count as local, so together with the user's it gives two.
  static_cast<Player*>(ownBoard.player)->isUsingOpponentBoard = false;
  struct Case {
    const char* name;
    std::vector<SolitaireBoardModel*> boards;
    const char* message;
  };
  // Zero matches and more than one have separate messages. Listing the same board twice counts as
  // two matches; duplicates are not merged.
  const Case cases[] = {
      {"opponents only", {&opponent, &other}, MultipleSolitaireBoardsComponent::kNoLocalPlayerMessage},
      {"no boards", {}, MultipleSolitaireBoardsComponent::kNoLocalPlayerMessage},
      {"the user twice", {&user, &opponent, &user}, MultipleSolitaireBoardsComponent::kManyLocalPlayersMessage},
      {"a second local user", {&opponent, &user, &ownBoard}, MultipleSolitaireBoardsComponent::kManyLocalPlayersMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built outside the try block, so a constructor that threw would fail the test: bad lists are
    // accepted here and raise only when the local board is asked for.
    ProbeComponent component(c.boards);
    try {
      component.localPlayerBoard();
      ADD_FAILURE() << "no error raised";
    } catch (const InvalidOperationException& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST_F(MultipleBoardsComponentTest, ThePlayersComeInBoardOrderAndAnEmptyListIsLogged) {
  SolitaireBoardModel& user = User();
  SolitaireBoardModel& opponent = Opponent();
  // The opponent is listed first, so a result that put the user in front would not match.
  ProbeComponent both({&opponent, &user});
  EXPECT_EQ(both.allPlayers(), (std::vector<IRoundPlayer*>{opponent.player, user.player}));

  platform::LogSink::Capture logs;
  ProbeComponent none(std::vector<SolitaireBoardModel*>{});
  EXPECT_TRUE(none.allPlayers().empty());
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, MultipleSolitaireBoardsComponent::kNoBoardMessage));
}

TEST_F(MultipleBoardsComponentTest, EachBoardsViewIsLookedUpOnceWhenTheComponentIsMade) {
  SolitaireBoardModel& user = User();
  SolitaireBoardModel& opponent = Opponent();
  SolitaireBoardModel& unshown = Opponent();
  SolitaireBoardView* userView = game.views[&user];
  SolitaireBoardView* opponentView = game.views[&opponent];
  // This board now has a model but no view when the component is made. The component accepts that
  // and leaves it out of the view list: three boards give two views, still in board order.
  game.views.erase(&unshown);
  ProbeComponent component({&opponent, &unshown, &user});
  EXPECT_EQ(component.boardViews(), (std::vector<SolitaireBoardView*>{opponentView, userView}));
  EXPECT_EQ(component.BoardView(&user), userView);

  // The driver showing the board elsewhere later changes nothing.
  game.views[&user] = opponentView;
  // A view registered now comes too late for the board that had none: the lookup below still
  // answers null and logs the error.
  game.views[&unshown] = userView;
  EXPECT_EQ(component.BoardView(&user), userView);
  platform::LogSink::Capture logs;
  EXPECT_EQ(component.BoardView(&unshown), nullptr);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, MultipleSolitaireBoardsComponent::kViewNotFoundMessage));
}

TEST_F(MultipleBoardsComponentTest, ADestroyedViewIsAnsweredWithNone) {
  SolitaireBoardModel& user = User();
  SolitaireBoardModel& opponent = Opponent();
  SolitaireBoardView* userView = game.views[&user];
  SolitaireBoardView* opponentView = game.views[&opponent];
  ProbeComponent component({&user, &opponent});
  // The entry leaves the driver's map first, so the map never holds a pointer to a destroyed view.
  game.views.erase(&opponent);
  platform::SceneObject::Destroy(opponentView->GetSceneObject());
  // The step lets the destruction take effect before the component is asked. The component had
  // stored this view when it was made, so it must notice by itself that the view is gone.
  Step();
  platform::LogSink::Capture logs;
  EXPECT_EQ(component.BoardView(&opponent), nullptr);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, MultipleSolitaireBoardsComponent::kViewNotFoundMessage));
  // Only the dead view drops out; the other board's view is still listed.
  EXPECT_EQ(component.boardViews(), (std::vector<SolitaireBoardView*>{userView}));
}

TEST_F(MultipleBoardsComponentTest, AReleasedComponentHoldsNoBoardsAndNoViews) {
  SolitaireBoardModel& user = User();
  SolitaireBoardModel& opponent = Opponent();
  ProbeComponent component({&user, &opponent});
  component.Release();
  // The component's own clean-up still saw its boards.
  EXPECT_EQ(component.releases, 1);
  // Two boards during the clean-up and none after it: the list is emptied after CustomRelease has
  // run, so subclasses may still use their boards there.
  EXPECT_EQ(component.boardsAtRelease, 2u);
  EXPECT_TRUE(component.boards.empty());

  platform::LogSink::Capture logs;
  EXPECT_TRUE(component.boardViews().empty());
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, MultipleSolitaireBoardsComponent::kNoViewsMessage));
  EXPECT_EQ(component.BoardView(&user), nullptr);
  EXPECT_TRUE(component.allPlayers().empty());
  // Releasing again is allowed and does not run the clean-up a second time.
  component.Release();
  EXPECT_EQ(component.releases, 1);
}

// The three shared managers of a round, each noting its release in one list.
class ReleaseOrder {
 public:
  // One list for all the managers, because separate counters could not show which was released
  // first.
  std::vector<std::string> released;
};

// Holds the release list by reference, as the other recorders do, so the list must outlive any
// release of the manager.
class NotedBonus : public BoardV2::BonusManagerBoardV2 {
 public:
  NotedBonus(std::vector<SolitaireBoardModel*> boards, ReleaseOrder& order)
      : BonusManagerBoardV2(std::move(boards)), order_(order) {}
  void CustomRelease() override { order_.released.push_back("bonus"); }

 private:
  ReleaseOrder& order_;
};

// Notes each payload it hears; it also offers itself as a validator that refuses everything, which
// the shared set must never consult.
class NotedEndGame : public MultipleBoardEndGameManager, public BoardV2::IMoveValidator {
 public:
  NotedEndGame(std::vector<SolitaireBoardModel*> boards, ReleaseOrder& order, std::vector<std::string>& heard)
      : MultipleBoardEndGameManager(std::move(boards)), order_(order), heard_(heard) {}
  // Notes the payload before passing it on, so the real end-of-round manager still attaches
  // whatever it needs to the move.
  void AttachListeners(MovePayload& payload) override {
    heard_.push_back("shared");
    MultipleBoardEndGameManager::AttachListeners(payload);
  }
  // Refusing makes a wrong consultation show twice: the counter rises and the move itself would be
  // turned down.
  bool ValidateMove(MovePayload&) override {
    ++validations;
    return false;
  }
  // Writes its name before the base clean-up, so the list shows when the release reached this
  // manager.
  void CustomRelease() override {
    order_.released.push_back("end");
    MultipleBoardEndGameManager::CustomRelease();
  }
  int validations = 0;

 private:
  ReleaseOrder& order_;
  std::vector<std::string>& heard_;
};

// Records and then runs the real clean-up, like the end-of-round recorder.
class NotedScores : public PlayersScoreManager {
 public:
  NotedScores(std::vector<SolitaireBoardModel*> boards, ReleaseOrder& order)
      : PlayersScoreManager(std::move(boards)), order_(order) {}
  void CustomRelease() override {
    order_.released.push_back("scores");
    PlayersScoreManager::CustomRelease();
  }

 private:
  ReleaseOrder& order_;
};

// A board component of the board's own set that notes each payload it hears.
class OwnListener : public BoardV2::SolitaireBoardComponent, public BoardV2::IMoveCallbackListener {
 public:
  OwnListener(SolitaireBoardModel* board, std::vector<std::string>& heard) : SolitaireBoardComponent(board), heard_(heard) {}
  // Nothing to let go here: the list it writes to belongs to the test.
  void CustomRelease() override {}
  void AttachListeners(MovePayload&) override { heard_.push_back("own"); }

 private:
  std::vector<std::string>& heard_;
};

class SharedManagersTest : public MultipleBoardsTest {
 protected:
  // Gives each manager the same board list, then points the boards at the set. Both directions are
  // needed: the managers know their boards through the list, and a board finds the managers
  // through sharedManagers.
  void Fill(const std::vector<SolitaireBoardModel*>& boards) {
    shared.bonusManager = std::make_unique<NotedBonus>(boards, order);
    shared.endgameManager = std::make_unique<NotedEndGame>(boards, order, heard);
    shared.scoresManager = std::make_unique<NotedScores>(boards, order);
    Share(boards);
  }
  // Valid only after Fill, which puts a NotedEndGame into this slot.
  NotedEndGame& EndGame() { return static_cast<NotedEndGame&>(*shared.endgameManager); }

  // The managers live in the base fixture and are destroyed after these two lists. The base
  // TearDown releases the set while the lists still exist, so the recorders can write to them
  // then.
  ReleaseOrder order;
  std::vector<std::string> heard;
};

TEST_F(SharedManagersTest, OnlyTheEndOfTheRoundListensAndNothingValidates) {
  SolitaireBoardModel& user = User();
  SolitaireBoardModel& opponent = Opponent();
  std::vector<BoardV2::IMoveCallbackListener*> listeners;
  std::vector<BoardV2::IMoveValidator*> validators;
  // Asked first while the slots are still null: an empty set adds nothing to either list.
  shared.GetMoveListeners(listeners);
  shared.GetMoveValidators(validators);
  EXPECT_TRUE(listeners.empty());

  Fill({&user, &opponent});
  shared.GetMoveListeners(listeners);
  shared.GetMoveValidators(validators);
  EXPECT_EQ(listeners, (std::vector<BoardV2::IMoveCallbackListener*>{shared.endgameManager.get()}));
  // The end-of-round recorder does implement IMoveValidator, so an empty list shows that the set
  // does not collect validators from its managers even when one is there to be found.
  EXPECT_TRUE(validators.empty());
}

TEST_F(SharedManagersTest, EveryPayloadOfEveryBoardReachesTheSharedListenerAfterTheBoardsOwn) {
  SolitaireBoardModel& user = User();
  SolitaireBoardModel& opponent = Opponent();
  for (SolitaireBoardModel* board : {&user, &opponent}) {
    // The own listener goes into the board's own managers, while the shared one is reached through
    // the set, so the two arrive by different routes and their order is worth checking.
    board->managers->AddComponent(std::make_unique<OwnListener>(board, heard));
  }
  Fill({&user, &opponent});
  StartRound(user);
  SetStarted(opponent, true);
  for (SolitaireBoardModel* board : {&user, &opponent}) {
    SCOPED_TRACE(board == &user ? "user" : "opponent");
    // Cleared for each board so that the user's entries cannot make up for missing ones from the
    // opponent.
    heard.clear();
    // A draw and the turn of the drawn card: each payload heard by the board's own listener, then
    // by the shared one.
    ASSERT_TRUE(board->ProcessMovePayload(*MovePayload::CardTap(State(*board).GetDrawPile().GetLastCard())));
    // Two payloads heard by two listeners give four entries. The alternation shows that both
    // listeners get the first payload before either gets the second.
    EXPECT_EQ(heard, (std::vector<std::string>{"own", "shared", "own", "shared"}));
  }
  EXPECT_EQ(EndGame().validations, 0);
}

TEST_F(SharedManagersTest, ReleaseGoesBonusEndOfRoundScoresAndKeepsTheFields) {
  SolitaireBoardModel& user = User();
  SolitaireBoardModel& opponent = Opponent();
  Fill({&user, &opponent});
  shared.Release();
  EXPECT_EQ(order.released, (std::vector<std::string>{"bonus", "end", "scores"}));
  // Asserted rather than expected because the next line dereferences the end-of-round manager.
  // Release leaves the pointers filled and empties the managers behind them.
  ASSERT_TRUE(shared.bonusManager && shared.endgameManager && shared.scoresManager);
  EXPECT_TRUE(shared.endgameManager->boards.empty());
  // A board let go drops its reference only; the set is released once, by the driver.
  opponent.Release();
  EXPECT_EQ(opponent.sharedManagers, nullptr);
  // The list stays at three entries, so the fixture's own release in TearDown may follow a test
  // that has already released the set.
  shared.Release();
  EXPECT_EQ(order.released.size(), 3u);
}

TEST_F(SharedManagersTest, ASetWithoutItsManagersReleasesWhatItHas) {
  SolitaireBoardModel& user = User();
  // Fills one slot by hand instead of calling Fill. The two null slots must be skipped, leaving a
  // single entry.
  shared.scoresManager = std::make_unique<NotedScores>(std::vector<SolitaireBoardModel*>{&user}, order);
  shared.Release();
  EXPECT_EQ(order.released, (std::vector<std::string>{"scores"}));
}

}  // namespace
}  // namespace Quenfold::AidsTest
