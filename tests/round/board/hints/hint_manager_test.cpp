/*
 * Plays moves on hand-built boards and checks what the hint manager, the hint button and the magic
 * hint's reporter record and announce. After a card move the history gains the hint then on offer,
 * or an empty entry when there is none; a deck turn adds nothing. Tests call Step between a move
 * and their look at the history, so that the manager has reacted to the move. Listeners that
 * capture a test's locals are removed before that test returns.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "board/hints/hint_button.h"
#include "platform/scene/scene_object.h"
#include "round/board/hints/hints_fixture.h"

namespace Quenfold::AidsTest {
namespace {

using Entry = std::optional<HintPowerUp::HintType>;
using Blocked = InputBlocker::BlockedComponent;

// A manager whose history the test can fill.
class HintManagerProbe : public BoardV2::Hint::HintManager {
 public:
  using HintManager::HintManager;
  // Entries go in oldest first, so the last of the list is the newest. Clearing first keeps one
  // case's entries out of the next.
  void Fill(const std::vector<Entry>& entries) {
    lastNonPowerUpHintTypes.Clear();
    for (const Entry& e : entries) lastNonPowerUpHintTypes.Add(e);
  }
};

class HintManagerTest : public HintsTest {
 protected:
  static std::vector<Entry> Entries(SolitaireBoardModel& board) {
    const auto& history = Get<BoardV2::Hint::HintManager>(board)->History();
    return {history.begin(), history.end()};
  }
  static void Draw(SolitaireBoardModel& board) { ASSERT_TRUE(Tap(board, State(board).GetDrawPile().GetLastCard())); }
};

TEST_F(HintManagerTest, RecentHintsAreJudgedOverTheNewestEntries) {
  HintManagerProbe probe(nullptr);
  const std::vector<HintType> draws{HintType::DrawCard, HintType::ResetDeck};
  struct Case {
    std::vector<Entry> history;
    int moves;
    bool expected;
  };
  // A count limits the judgement to that many newest entries: the CardMove three back spoils a
  // count of 3 but not of 2. An empty oldest entry spoils nothing, yet two entries are too few for
  // a count of 3.
  const Case cases[] = {
      {{std::nullopt, HintType::DrawCard, HintType::ResetDeck}, 3, true},
      {{HintType::CardMove, HintType::DrawCard, HintType::ResetDeck}, 3, false},
      {{HintType::CardMove, HintType::DrawCard, HintType::ResetDeck}, 2, true},
      {{HintType::DrawCard, HintType::DrawCard}, 3, false},
  };
  for (const Case& c : cases) {
    probe.Fill(c.history);
    EXPECT_EQ(probe.AreLastHintsOfType(draws, c.moves), c.expected);
  }
  // A count of zero is an error, not a trivially true answer.
  EXPECT_THROW(probe.AreLastHintsOfType(draws, 0), InvalidOperationException);

  probe.Fill({HintType::DrawCard, HintType::ResetDeck});
  EXPECT_TRUE(probe.AreLastHintsOfType(draws));
  // Asked without a count, an empty newest entry makes the answer false.
  probe.Fill({HintType::DrawCard, std::nullopt});
  EXPECT_FALSE(probe.AreLastHintsOfType(draws));
  probe.Fill({HintType::DrawCard, std::nullopt, HintType::CardMove});
  probe.LogLastNonPowerUpHintTypes();
  EXPECT_TRUE(logs.Contains("Hints: 3 : : DrawCard: null: CardMove"));
}

TEST_F(HintManagerTest, EveryCardMoveAddsOneEntryAndTheHistoryKeepsTheNewestTwenty) {
  SolitaireBoardModel& board = InertBoard(false, 10, 0);
  for (int move = 0; move < 25; ++move) {
    if (State(board).GetDrawPileCardsCount() == 0) {
      ASSERT_TRUE(ResetDeck(board));
      Step();
      // The turn itself adds no entry: at move 10 the size is still 10, and at move 20 it is 20.
      EXPECT_EQ(Entries(board).size(), static_cast<std::size_t>(std::min(move, 20)));
    }
    Draw(board);
    Step();
  }
  const auto entries = Entries(board);
  ASSERT_EQ(entries.size(), 20u);
  // The tenth draw of each pass leaves only a deck turn to propose.
  EXPECT_EQ(entries.back(), Entry(HintType::DrawCard));
  // Of 25 draws the history keeps those of moves 5 to 24, so index 20 - 6 = 14 is move 19, the
  // tenth draw of the second pass.
  EXPECT_EQ(entries[entries.size() - 6], Entry(HintType::ResetDeck));
}

TEST_F(HintManagerTest, AnUndoneMoveDropsItsEntryAndMagicClearsTheHistory) {
  SolitaireBoardModel& board = InertBoard(false, 4, 0);
  Draw(board);
  Step();
  Draw(board);
  Step();
  ASSERT_EQ(Entries(board).size(), 2u);
  ASSERT_TRUE(Undo(board));
  Step();
  EXPECT_EQ(Entries(board).size(), 1u);

  int magicWhileMagicHint = 0;
  EventBus::Instance().AddListener<BoardV2Channel::MagicUsedWhileCurrentHintIsMagic>(
      this, [&](auto&) { ++magicWhileMagicHint; });
  Get<BoardV2::MagicManagerBoardV2>(board)->SendMagicPayload(false, 0.0f);
  Step();
  // The board's next best hint was a draw, so no magic hint was showing.
  EXPECT_EQ(magicWhileMagicHint, 0);
  EXPECT_EQ(Entries(board).size(), 1u);  // cleared, then the entry of the magic move itself

  // The start of a magic hint's animation makes magic the current hint, so the same payload that
  // raised no event above now raises one.
  board.myBus->Publish(BoardChannel::HintAnimationStart(HintType::Magic, nullptr));
  Get<BoardV2::MagicManagerBoardV2>(board)->SendMagicPayload(false, 0.0f);
  Step();
  EXPECT_EQ(magicWhileMagicHint, 1);
  // The bus is shared beyond this test and the listener refers to a local counter, so it has to go
  // before the test returns.
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
}

TEST_F(HintManagerTest, ADeckTurnLeavesHistoryAndHintInputAlone) {
  SolitaireBoardModel& board = InertBoard(true, 1, 0);
  Draw(board);
  Step();
  // Nothing is left to propose on the Orlun board: the hint button closes.
  EXPECT_FALSE(Blocker(board)->CanClick(Blocked::Hint));
  const auto before = Entries(board);
  ASSERT_EQ(before, (std::vector<Entry>{std::nullopt}));
  // A second discard card gives the next draw something to leave behind: the turn puts two cards
  // in the draw pile, one draw leaves one, and DrawCard can be proposed again.
  Place(board, Suit::Spade, Value::Nine, State(board).GetDiscardPile(), Card::Face::Up);
  ASSERT_TRUE(ResetDeck(board));
  Step();
  EXPECT_EQ(Entries(board), before);
  EXPECT_FALSE(Blocker(board)->CanClick(Blocked::Hint));
  Draw(board);
  Step();
  EXPECT_TRUE(Blocker(board)->CanClick(Blocked::Hint));
  EXPECT_EQ(Get<BoardV2::Hint::HintManager>(board)->GetLastHintType(), Entry(HintType::DrawCard));
}

TEST_F(HintManagerTest, TheHintButtonShowsTheBestHintOncePerThrottleAndNotWhilePaused) {
  SolitaireBoardModel& board = InertBoard(false, 3, 0);
  PayloadLog& log = AddPayloadLog(board);
  int announced = 0;
  board.myBus->AddListener<BoardChannel::HintActionEventValid>(this, [&](auto&) { ++announced; });
  auto* object = platform::SceneObject::Create("HintButton", &engine().Root());
  auto* button = object->AddComponent<BoardV2::Hint::HintButton>();
  button->Init(&board);
  Step();

  struct Click {
    float after;  // seconds since the previous click
    bool paused;
    int shown;
  };
  // Throttled for 2 s from the last accepted click; a paused round takes the click but shows nothing.
  const Click clicks[] = {{0.0f, false, 1}, {1.0f, false, 1}, {1.5f, true, 1}, {1.0f, false, 1}, {1.5f, false, 2}};
  // The clicks fall at 0, 1, 2.5, 3.5 and 5 s. The one at 2.5 s is accepted but paused, so it
  // shows nothing and still restarts the throttle; that is why 3.5 s is too early and 5 s shows
  // the second hint.
  for (const Click& c : clicks) {
    SCOPED_TRACE(Now());
    RunUntil(Now() + c.after);
    SetPaused(board, c.paused);
    button->OnClick();
    SetPaused(board, false);
    EXPECT_EQ(static_cast<int>(log.From(MovePayload::Source::Hint).size()), c.shown);
    EXPECT_EQ(announced, c.shown);
  }
  EXPECT_EQ(log.From(MovePayload::Source::Hint).back().type, MovePayload::Type::CardTap);
  board.myBus->RemoveAllListeners(static_cast<const void*>(this));
}

TEST_F(HintManagerTest, TheMagicHintAnimationReportsItsEndOnTheRunningBoard) {
  SolitaireBoardModel& board = InertBoard(true, 0, 0, false);
  auto* object = platform::SceneObject::Create("HintMagic", &engine().Root());
  auto* reporter = object->AddComponent<HintMagicOrlun>();
  Step();
  std::vector<platform::SceneObject*> finished;
  board.myBus->AddListener<BoardChannel::HintAnimationFinish>(this, [&](BoardChannel::HintAnimationFinish& e) {
    EXPECT_EQ(e.type, HintType::Magic);
    finished.push_back(e.animatedObject);
  });
  reporter->TriggerFinishAnimationEvent();  // no round yet: no board to tell
  EXPECT_TRUE(finished.empty());
  StartRound(board);
  reporter->TriggerFinishAnimationEvent();
  // Exactly one report arrives, the one made after the start, and it carries the reporter's own
  // scene object.
  EXPECT_EQ(finished, (std::vector<platform::SceneObject*>{object}));
  board.myBus->RemoveAllListeners(static_cast<const void*>(this));
}

}  // namespace
}  // namespace Quenfold::AidsTest
