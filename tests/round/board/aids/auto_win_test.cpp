/*
 * Checks when auto-win starts on a headless board, how it paces its moves, and what pauses, stops
 * or forbids it. Most tests lay out a nearly finished game by hand, start the round and then tap
 * the last King of hearts, which sets auto-win off. From there the engine is stepped frame by
 * frame, while a payload log and a list of start times record what happened and when. The checks
 * compare those times on the game clock and count the cards on the foundations.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/aids/auto_win_message_board_v2.h"
#include "board/support/klondike_solver.h"
#include "round/board/aids/aids_fixture.h"
#include "ui/widgets/user_profile_settings.h"

namespace Quenfold::AidsTest {
namespace {

using Source = MovePayload::Source;

// The log and the start times belong to the fixture rather than to a board, so a test that builds
// a second board has to clear whatever would carry over from the first.
class AutoWinTest : public AidsTest {
 protected:
  // The log joins after the board is built, so the payloads of the deal itself are not in it. Each
  // call points log at the newest board but leaves the old entries of autoWinAt in place.
  SolitaireBoardModel& Board(std::int32_t deal, bool dealt = true, bool roundData = true) {
    SolitaireBoardModel& board =
        MakeAidedBoard(deal, {.deal = dealt, .hintManager = false, .magic = false, .roundData = roundData});
    log = &AddPayloadLog(board);
    board.myBus->AddListener<BoardChannel::AutoWin>(this, [this](auto&) { autoWinAt.push_back(Now()); });
    return board;
  }

  // Every suit on its foundation up to the Queen, the four Kings on the first tableau piles.
  SolitaireBoardModel& NearlyWonBoard(bool roundData = true) {
    // The cards are placed straight into the piles without payloads, so the log stays empty: 4 x
    // 12 = 48 cards lie on the foundations. No frame runs here, so the clock stands where it stood
    // when the caller goes on.
    SolitaireBoardModel& board = Board(1, false, roundData);
    ClearBoard(board);
    for (Suit suit : PlayingCard::Suits) {
      for (int v = 0; v < 12; ++v) {
        Place(board, suit, static_cast<Value>(v), State(board).GetFoundation(suit), Card::Face::Up);
      }
    }
    int pile = 0;
    for (Suit suit : PlayingCard::Suits) Place(board, suit, Value::King, Tableau(board, pile++), Card::Face::Up);
    StartRound(board);
    return board;
  }

  // The test deck input counts a click before it asks the blocker, so clicks that are refused
  // count too.
  static int DeckClicks(SolitaireBoardModel& board) {
    return static_cast<TestBoardView*>(board.boardAnimator->ViewHost())->drawInput->clicks;
  }
  static BoardV2::AutoWinBoardV2& AutoWin(SolitaireBoardModel& board) { return *Get<BoardV2::AutoWinBoardV2>(board); }
  static int OnFoundations(SolitaireBoardModel& board) {
    int cards = 0;
    for (const PilePtr& pile : State(board).GetFoundations()) cards += pile->Count();
    return cards;
  }
  // The moves that auto-win made: every tap after its start.
  std::vector<float> AutoMoveTimes() const {
    // A tap that triggers auto-win carries the same game time as the start, because no frame
    // passes between them, so the strict comparison leaves it out. Deck resets are left out by
    // their type. Only the first recorded start is used, and the empty check has to come before
    // front().
    std::vector<float> times;
    for (const auto& e : log->entries) {
      if (e.type == MovePayload::Type::CardTap && !autoWinAt.empty() && e.time > autoWinAt.front())
        times.push_back(e.time);
    }
    return times;
  }
  // The last King goes up as the player's own tap, with this start delay.
  static void TapKingOfHearts(SolitaireBoardModel& board, float delay = 0.0f) {
    // The start is announced inside this call, so callers can look at autoWinAt without stepping.
    // A failed assertion leaves only this helper; the calling test goes on.
    MovePayload* tap = MovePayload::CardTap(FindCard(board, Suit::Heart, Value::King));
    tap->animationStartDelay = delay;
    ASSERT_TRUE(board.ProcessMovePayload(*tap));
  }

  PayloadLog* log = nullptr;
  std::vector<float> autoWinAt;
};

// Deal 16 is won by taps: the player plays until no card is face down, and auto-win takes it
// from there to the last card.
TEST_F(AutoWinTest, OnceNoCardIsFaceDownTheRoundFinishesByItself) {
  SolitaireBoardModel& board = Board(16);
  StartRound(board);
  // The solver reads the position after the deal, so it must run before the first move is played.
  Quenfold::BoardTest::KlondikeSolver solver(State(board));
  auto moves = solver.Solve(50000);
  ASSERT_TRUE(moves.has_value());

  std::size_t played = 0;
  // The loop ends as soon as auto-win runs, which leaves the tail of the solution unplayed; the
  // check on played below depends on that.
  for (; played < moves->size() && !AutoWin(board).isRunning(); ++played) {
    const auto& move = (*moves)[played];
    // Holds before each of the player's moves: with no face-down card left, auto-win would already
    // be running and the loop over.
    EXPECT_TRUE(State(board).HasFaceDownCards());
    if (move.kind == Quenfold::BoardTest::KlondikeSolver::Move::Kind::ResetDeck) {
      ASSERT_TRUE(ResetDeck(board));
    } else {
      // The solver numbers cards by value first and suit second: card 51 gives suit 51 % 4 = 3 and
      // value 51 / 4 = 12, a King.
      ASSERT_TRUE(Tap(board, FindCard(board, static_cast<Suit>(move.card % 4), static_cast<Value>(move.card / 4))));
    }
    Step();
  }
  ASSERT_TRUE(AutoWin(board).isRunning());
  EXPECT_FALSE(State(board).HasFaceDownCards());
  EXPECT_LT(played, moves->size());
  EXPECT_EQ(autoWinAt.size(), 1u);
  EXPECT_FALSE(Blocker(board)->CanClick(InputBlocker::BlockedComponent::Cards));

  // The frame limit of 36000 keeps a stalled routine from hanging the test; normally the card
  // count ends the loop much earlier.
  for (int frame = 0; frame < 60 * 600 && OnFoundations(board) < 52; ++frame) Step();
  EXPECT_EQ(OnFoundations(board), 52);
  // The round data announces the last card; auto-win stops there.
  EXPECT_FALSE(AutoWin(board).isRunning());
  ASSERT_FALSE(AutoMoveTimes().empty());
  // The first automatic move keeps the start delay of 1.2 seconds, with one frame of tolerance.
  EXPECT_GE(AutoMoveTimes().front() - autoWinAt.front(), 1.2f - kFrame);
  board.myBus->RemoveAllListeners(static_cast<const void*>(this));
}

// Without round data nothing announces the last card home; a deck the player may not click
// refuses every reset. Either way the board stops changing, and auto-win stops with it.
TEST_F(AutoWinTest, ItStopsOnceItsStepsNoLongerChangeTheBoard) {
  {
    SCOPED_TRACE("every card home, no round data");
    SolitaireBoardModel& board = NearlyWonBoard(false);
    TapKingOfHearts(board);
    // The three Kings left need about 1.2 + 2 x 0.2 = 1.6 seconds, so the rest of the three
    // seconds is for the idle steps after which the routine gives up.
    RunUntil(Now() + 3.0f);
    ASSERT_EQ(OnFoundations(board), 52);
    EXPECT_FALSE(AutoWin(board).isRunning());
    // Ten more seconds show that a stopped routine does not go on clicking the empty deck.
    RunUntil(Now() + 10.0f);
    EXPECT_EQ(DeckClicks(board), 0);
  }
  {
    SCOPED_TRACE("the last hearts stuck in the discard pile, the deck locked");
    SolitaireBoardModel& board = Board(1, false);
    ClearBoard(board);
    for (Suit suit : PlayingCard::Suits) {
      for (int v = 0; v < 13; ++v) {
        // Values count from zero, so the hearts stop at value 9, the Ten. That makes 3 x 13 + 10 =
        // 49 cards on the foundations, the number that must still be there at the end.
        if (suit == Suit::Heart && v > 9) continue;
        Place(board, suit, static_cast<Value>(v), State(board).GetFoundation(suit), Card::Face::Up);
      }
    }
    // The Queen on top plays nowhere until the deck turns.
    for (Value value : {Value::King, Value::Jack, Value::Queen}) {
      Place(board, Suit::Heart, value, State(board).GetDiscardPile(), Card::Face::Up);
    }
    StartRound(board);
    // The fixture is the owner of this lock. The deck input still counts the clicks it gets, but
    // turns nothing over, so no step can change the board.
    Blocker(board)->LockItem(InputBlocker::BlockedComponent::DeckDraw, this);
    Step();
    ASSERT_TRUE(AutoWin(board).isRunning());
    RunUntil(Now() + 30.0f);
    EXPECT_FALSE(AutoWin(board).isRunning());
    // Each idle step clicks the deck once. The step that exceeds the allowance has clicked as well
    // before the routine stops, hence the one extra.
    EXPECT_EQ(DeckClicks(board), BoardV2::AutoWinBoardV2::kIdleStepsAllowed + 1);
    EXPECT_EQ(OnFoundations(board), 49);
  }
}

TEST_F(AutoWinTest, FaceDownCardsInTheTableauKeepItOffWhateverTheDeckHolds) {
  SolitaireBoardModel& board = Board(1);
  StartRound(board);
  // Drawing the whole deck leaves the tableau as the only place with face-down cards, so an empty
  // draw pile alone must not start auto-win.
  while (State(board).GetDrawPileCardsCount() > 0) {
    ASSERT_TRUE(Tap(board, State(board).GetDrawPile().GetLastCard()));
    Step();
  }
  RunUntil(5.0f);
  EXPECT_TRUE(autoWinAt.empty());
  EXPECT_FALSE(AutoWin(board).isRunning());
}

// The first move comes after the longer of the two waits: a delay of 0 gives 1.2 seconds, a delay
// of 2 gives 2.0. The moves after it follow 0.2 seconds apart.
TEST_F(AutoWinTest, TheFirstMoveWaitsForTheTriggeringMoveButAtLeastTheStartDelay) {
  for (float delay : {0.0f, 2.0f}) {
    SCOPED_TRACE(delay);
    SolitaireBoardModel& board = NearlyWonBoard();
    const float start = Now();
    TapKingOfHearts(board, delay);
    ASSERT_EQ(autoWinAt.size(), 1u);
    EXPECT_FLOAT_EQ(autoWinAt.front(), start);
    RunUntil(start + 4.0f);
    // The player's tap took one of the four Kings, so three are left for auto-win.
    ASSERT_EQ(AutoMoveTimes().size(), 3u);
    EXPECT_NEAR(AutoMoveTimes()[0] - start, std::max(delay, 1.2f), 2 * kFrame);
    EXPECT_NEAR(AutoMoveTimes()[1] - AutoMoveTimes()[0], 0.2f, 2 * kFrame);
    EXPECT_EQ(OnFoundations(board), 52);
    // AutoMoveTimes measures from the first recorded start, so a start left over from this pass
    // would spoil the next one.
    autoWinAt.clear();
    log->entries.clear();
  }
}

// A round rebuilt from a save made while auto-win ran starts with its tableau face up, and one
// saved at its end with every card home: no move of the player comes to start anything.
TEST_F(AutoWinTest, ARoundThatStartsFaceUpPlaysItselfOutButOneThatStartsWonIsLeftToEnd) {
  for (bool allHome : {false, true}) {
    SCOPED_TRACE(allHome);
    autoWinAt.clear();
    SolitaireBoardModel& board = NearlyWonBoard();
    if (allHome) {
      // The Kings go home after the round has started but before the next frame. The check for a
      // face-up start waits for that frame, so it finds the game already won.
      for (Suit suit : PlayingCard::Suits) Place(board, suit, Value::King, State(board).GetFoundation(suit), Card::Face::Up);
    }
    // Once every part of the round has heard the start.
    EXPECT_TRUE(autoWinAt.empty());
    Step();
    EXPECT_EQ(autoWinAt.size(), allHome ? 0u : 1u);
    EXPECT_EQ(AutoWin(board).isRunning(), !allHome);
    RunUntil(Now() + 3.0f);
    EXPECT_EQ(OnFoundations(board), 52);
    // The cards stay blocked after auto-win has finished the game; they are open only where it
    // never ran.
    EXPECT_EQ(Blocker(board)->CanClick(InputBlocker::BlockedComponent::Cards), allHome);
  }
}

// enabled and toggle are the raw texts written over the module's values. The player's setting
// counts only while toggle is true: Defaults starts although the setting is false, and ModuleOff
// stays off although it is true.
struct SwitchCase {
  const char* name;
  const char* enabled;
  const char* toggle;
  bool playerSetting;
  bool starts;
};

class AutoWinSwitchTest : public AutoWinTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(AutoWinSwitchTest, TheModuleAndThePlayersSettingDecide) {
  autoWinModule.enabled.OverwriteValue(GetParam().enabled);
  autoWinModule.has_auto_win_toggle_setting.OverwriteValue(GetParam().toggle);
  RAVazuruzud::UserProfileSettings::SetAutoWinSetting(GetParam().playerSetting);
  SolitaireBoardModel& board = NearlyWonBoard();
  TapKingOfHearts(board);
  RunUntil(4.0f);
  // Where auto-win stays off, only the tapped King goes up and the count ends at 49.
  EXPECT_EQ(OnFoundations(board) == 52, GetParam().starts);
  EXPECT_EQ(autoWinAt.size(), GetParam().starts ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Switches, AutoWinSwitchTest,
                         ::testing::Values(SwitchCase{"Defaults", "TRUE", "false", false, true},
                                           SwitchCase{"ModuleOff", "FALSE", "true", true, false},
                                           SwitchCase{"PlayerSettingOff", "TRUE", "true", false, false},
                                           SwitchCase{"PlayerSettingOn", "TRUE", "true", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoWinTest, NestedPausesHoldTheRoutineUntilTheLastResume) {
  SolitaireBoardModel& board = NearlyWonBoard();
  AutoWin(board).PauseAutoWin();  // not running: nothing to hold
  TapKingOfHearts(board);
  // Two pauses need two resumes. The resume at 3 seconds leaves one pause in force, so no move may
  // come before the one at 6 seconds. Had the earlier call on the idle routine counted, a third
  // resume would be needed.
  EventBus::Instance().Publish(GameChannel::PauseGame());
  EventBus::Instance().Publish(GameChannel::PauseGame());
  RunUntil(3.0f);
  EventBus::Instance().Publish(GameChannel::ResumeGame());
  RunUntil(6.0f);
  EXPECT_TRUE(AutoMoveTimes().empty());
  EventBus::Instance().Publish(GameChannel::ResumeGame());
  RunUntil(8.0f);
  ASSERT_EQ(AutoMoveTimes().size(), 3u);
  // Held, the routine looks again every half second.
  EXPECT_LE(AutoMoveTimes()[0] - 6.0f, 0.5f + kFrame);
  EXPECT_EQ(OnFoundations(board), 52);
}

TEST_F(AutoWinTest, TheLastFaceDownCardGoingWhilePausedStartsItOnResume) {
  SolitaireBoardModel& board = NearlyWonBoard();
  SetPaused(board, false);
  // The pause comes before the first frame after the start, so the check for a face-up start has
  // not run yet either.
  EventBus::Instance().Publish(GameChannel::PauseGame());
  // The board reports no face-down card while the round is paused: nothing starts yet.
  board.CheckBlockedCards(false);
  RunUntil(3.0f);
  EXPECT_TRUE(autoWinAt.empty());
  // The resume starts auto-win within the publish itself, without a frame. No King was tapped
  // here, so the routine has to bring up all four.
  EventBus::Instance().Publish(GameChannel::ResumeGame());
  EXPECT_EQ(autoWinAt.size(), 1u);
  RunUntil(6.0f);
  EXPECT_EQ(OnFoundations(board), 52);
}

TEST_F(AutoWinTest, StoppingDuringAWaitMakesNoFurtherMove) {
  SolitaireBoardModel& board = NearlyWonBoard();
  TapKingOfHearts(board);
  // Moves fall due at about 1.2, 1.4 and 1.6 seconds, so 1.3 lies in the wait between the first
  // and the second. The final count is 48 + the player's King + one automatic move = 50.
  RunUntil(1.3f);
  ASSERT_EQ(AutoMoveTimes().size(), 1u);
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  RunUntil(5.0f);
  EXPECT_EQ(AutoMoveTimes().size(), 1u);
  EXPECT_EQ(OnFoundations(board), 50);
}

TEST_F(AutoWinTest, TheMessageShowsShortlyAfterAutoWinStarts) {
  auto* object = platform::SceneObject::Create("AutoWinMessage", &engine().Root());
  auto* message = platform::SceneObject::Create("Message", object);
  auto* view = object->AddComponent<BoardV2::AutoWinMessageBoardV2>();
  view->autoWinMessage = message;
  Step();  // the view starts
  EXPECT_FALSE(message->ActiveSelf());
  SolitaireBoardModel& board = NearlyWonBoard();
  TapKingOfHearts(board);
  const float start = Now();
  // The two looks at 0.35 and 0.45 seconds bracket the moment the message appears. The stop event
  // later hides it at once, with no frame in between.
  RunUntil(start + 0.35f);
  EXPECT_FALSE(message->ActiveSelf());
  RunUntil(start + 0.45f);
  EXPECT_TRUE(message->ActiveSelf());
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  EXPECT_FALSE(message->ActiveSelf());
}

TEST_F(AutoWinTest, TheDebugFillSendsEveryCardToItsFoundationAndTurnsAutoWinOff) {
  SolitaireBoardModel& board = Board(1);
  StartRound(board);
  // Outside a debug build the fill does nothing, so after two seconds the foundations are still
  // empty. The same call then works once the build counts as debug.
  platform::Application::SetDebugBuildForTests(false);
  AutoWin(board).FillFoundations();
  RunUntil(2.0f);
  EXPECT_EQ(OnFoundations(board), 0);

  platform::Application::SetDebugBuildForTests(true);
  AutoWin(board).FillFoundations();
  EXPECT_FALSE(AutoWin(board).IsEnabled());
  // The cards travel over time rather than all at once, so the clock has to run before they are
  // counted.
  RunUntil(14.0f);
  EXPECT_EQ(OnFoundations(board), 52);
  for (const PilePtr& pile : State(board).GetFoundations()) {
    EXPECT_EQ(static_cast<const Pile::Foundation&>(*pile).suit, pile->cards.back()->AsPlayingCard()->suit);
  }
  EXPECT_FALSE(Blocker(board)->CanClick(InputBlocker::BlockedComponent::Cards));
}

}  // namespace
}  // namespace Quenfold::AidsTest
