/*
 * Plays short games on boards of a few placed cards, and once on a dealt board, to pin down what
 * the undo history records, how it groups moves into steps and what an undo puts back. The tests
 * place cards, send a tap, drag, magic or hint through the board and step the engine. They then
 * read the history in two forms: Count() and Steps() give what one undo takes back at a time,
 * while RawHistory() gives the single recorded payloads. The input blocker tells whether the Undo
 * button can be clicked, which has to agree with the history.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/hints/hint.h"
#include "board/undo/qf_move_history.h"
#include "round/board/aids/aids_fixture.h"

namespace Quenfold::AidsTest {
namespace {

using Type = MovePayload::Type;
using Blocked = InputBlocker::BlockedComponent;

class UndoTest : public AidsTest {
 protected:
  // Clears the board before the round starts, so the history begins empty and the piles hold just
  // what the test places. The deal, the hint manager and auto-win are off, which leaves the test's
  // own moves as the ones to count.
  SolitaireBoardModel& EmptyBoard() {
    SolitaireBoardModel& board = MakeAidedBoard(1, {.deal = false, .hintManager = false, .autoWin = false});
    ClearBoard(board);
    StartRound(board);
    return board;
  }
  // Steps are numbered from zero with the oldest first, and the types come in the order in which
  // the step stores its payloads. The index has to be below Count().
  static std::vector<Type> StepTypes(SolitaireBoardModel& board, int step) {
    std::vector<Type> types;
    for (const auto& move : *History(board).Steps()[static_cast<std::size_t>(step)])
      types.push_back(move->moveCardType);
    return types;
  }
  static Pile& Discard(SolitaireBoardModel& board) { return State(board).GetDiscardPile(); }
  static Pile& Draw(SolitaireBoardModel& board) { return State(board).GetDrawPile(); }
};

// The ace goes to its foundation and the five under it turns face up. That makes two payloads,
// CardTap and FaceUp, but Count() is 1, so a single undo must take back both.
TEST_F(UndoTest, AMoveAndTheCardItUncoversAreOneStep) {
  SolitaireBoardModel& board = EmptyBoard();
  Pile& pile = Tableau(board, 0);
  Place(board, Suit::Spade, Value::Five, pile, Card::Face::Down);
  Place(board, Suit::Heart, Value::Ace, pile, Card::Face::Up);
  // With nothing recorded yet, the button is blocked; it opens with the first step and closes
  // again once that step is undone.
  EXPECT_FALSE(Blocker(board)->CanClick(Blocked::Undo));

  ASSERT_TRUE(Tap(board, FindCard(board, Suit::Heart, Value::Ace)));
  Step();
  ASSERT_EQ(History(board).Count(), 1);
  EXPECT_EQ(StepTypes(board, 0), (std::vector<Type>{Type::CardTap, Type::FaceUp}));
  EXPECT_TRUE(Blocker(board)->CanClick(Blocked::Undo));

  int undoneMessages = 0;
  board.myBus->AddListener<BoardChannel::UndoActionEventValid>(this, [&](auto&) { ++undoneMessages; });
  ASSERT_TRUE(Undo(board));
  Step();
  EXPECT_EQ(Names(pile.cards), (std::vector<std::string>{"SpadeFive", "HeartAce"}));
  // The five has to be face down again. Moving the ace back without undoing the FaceUp payload
  // would leave a card showing that the player had not uncovered.
  EXPECT_EQ(pile.cards[0]->face, Card::Face::Down);
  EXPECT_EQ(pile.cards[1]->face, Card::Face::Up);
  EXPECT_EQ(State(board).GetFoundation(Suit::Heart).Count(), 0);
  EXPECT_EQ(History(board).Count(), 0);
  EXPECT_TRUE(History(board).RawHistory().empty());
  EXPECT_FALSE(Blocker(board)->CanClick(Blocked::Undo));
  EXPECT_EQ(undoneMessages, 1);
}

// History copies are reused from earlier boards and undone steps: each records only its own move.
TEST_F(UndoTest, ARecordedCopyDescribesOnlyItsOwnMove) {
  SolitaireBoardModel& board = EmptyBoard();
  Pile& pile = Tableau(board, 0);
  Place(board, Suit::Spade, Value::Five, pile, Card::Face::Down);
  Place(board, Suit::Heart, Value::Ace, pile, Card::Face::Up);
  Place(board, Suit::Club, Value::Ace, Tableau(board, 1), Card::Face::Up);
  ASSERT_TRUE(Tap(board, FindCard(board, Suit::Heart, Value::Ace)));
  Step();
  ASSERT_TRUE(Undo(board));
  Step();
  ASSERT_TRUE(History(board).RawHistory().empty());

  // This move differs from the undone one in each field checked below. Data left over from the
  // heart ace would show up as a second payload, the first tableau pile as source, card index 1 or
  // the name HeartAce.
  ASSERT_TRUE(Tap(board, FindCard(board, Suit::Club, Value::Ace)));
  Step();
  ASSERT_EQ(History(board).RawHistory().size(), 1u);
  const MovePayload& copy = *History(board).RawHistory()[0];
  EXPECT_EQ(copy.moveCardType, Type::CardTap);
  EXPECT_EQ(copy.source.get(), &Tableau(board, 1));
  EXPECT_EQ(copy.sourceCardIndex, 0);
  EXPECT_EQ(Names(copy.cards), (std::vector<std::string>{"ClubAce"}));
  EXPECT_TRUE(copy.rejectedBy.empty());
  EXPECT_TRUE(copy.isValid);
  EXPECT_EQ(StepTypes(board, 0), (std::vector<Type>{Type::CardTap}));
}

// Three actions, a reset and two draws, give two steps, because the reset shares a step with the
// draw that follows it. The first undo takes back the second draw and leaves the two of clubs; the
// second undo takes back the first draw and the reset together, so all three cards lie on the
// discard pile again.
TEST_F(UndoTest, TheFirstDrawAfterADeckResetIsUndoneWithTheReset) {
  SolitaireBoardModel& board = EmptyBoard();
  Place(board, Suit::Club, Value::Two, Discard(board), Card::Face::Up);
  Place(board, Suit::Diamond, Value::Seven, Discard(board), Card::Face::Up);
  Place(board, Suit::Spade, Value::Nine, Discard(board), Card::Face::Up);

  ASSERT_TRUE(ResetDeck(board));
  Step();
  ASSERT_TRUE(Tap(board, Draw(board).GetLastCard()));
  Step();
  ASSERT_TRUE(Tap(board, Draw(board).GetLastCard()));
  Step();
  ASSERT_EQ(History(board).Count(), 2);
  EXPECT_EQ(StepTypes(board, 0).front(), Type::DrawDeckReset);
  // A plain draw is a tap plus the turning of the drawn card, with no reset in its step.
  EXPECT_EQ(StepTypes(board, 1), (std::vector<Type>{Type::CardTap, Type::FaceUp}));

  ASSERT_TRUE(Undo(board));
  Step();
  EXPECT_EQ(Names(Discard(board).cards), (std::vector<std::string>{"ClubTwo"}));
  ASSERT_TRUE(Undo(board));
  Step();
  EXPECT_EQ(Names(Discard(board).cards), (std::vector<std::string>{"ClubTwo", "DiamondSeven", "SpadeNine"}));
  for (const CardPtr& card : Discard(board).cards) EXPECT_EQ(card->face, Card::Face::Up);
  EXPECT_EQ(Draw(board).Count(), 0);
  EXPECT_EQ(History(board).Count(), 0);
}

TEST_F(UndoTest, MagicClearsTheStepsAndLocksUndoButTheRoundKeepsBothMoves) {
  SolitaireBoardModel& board = EmptyBoard();
  Place(board, Suit::Diamond, Value::Four, Tableau(board, 0), Card::Face::Down);
  Place(board, Suit::Spade, Value::Jack, Tableau(board, 0), Card::Face::Up);
  Place(board, Suit::Club, Value::Ace, Tableau(board, 1), Card::Face::Up);
  // Starts the stored history from an empty list, so the check at the end sees this test's moves
  // and no others.
  History(board).SetMoveHistoryForStorage(std::make_shared<QFMoveHistory::MoveHistory>());

  ASSERT_TRUE(Tap(board, FindCard(board, Suit::Club, Value::Ace)));
  Step();
  ASSERT_EQ(History(board).Count(), 1);
  Get<BoardV2::MagicManagerBoardV2>(board)->SendMagicPayload(false, 0.0f);
  Step();

  // Magic has pulled the face-down four out from under the jack and put it on the discard pile.
  EXPECT_EQ(Discard(board).GetLastCard()->ToString(), "DiamondFour");
  // The step of the earlier ace tap is gone too, so undo cannot reach back past the magic.
  EXPECT_EQ(History(board).Count(), 0);
  EXPECT_FALSE(Blocker(board)->CanClick(Blocked::Undo));
  EXPECT_FALSE(Undo(board));

  // Saving still writes both moves, although the steps were cleared: the stored list does not
  // depend on what can be undone.
  History(board).SaveOnStorage();
  std::vector<Type> stored;
  for (const auto& move : History(board).moveHistoryForStorage()->movePayloadList) stored.push_back(move->moveCardType);
  EXPECT_EQ(stored, (std::vector<Type>{Type::CardTap, Type::Magic}));
}

struct OneWayCase {
  const char* undoDisabled;
  // The Count() expected after one ace has gone to its foundation: 0 when the setting empties the
  // steps, 1 when the move stays undoable.
  int stepsAfterFoundationMove;
};

class OneWayFoundationUndoTest : public UndoTest, public ::testing::WithParamInterface<OneWayCase> {};

TEST_P(OneWayFoundationUndoTest, AFoundationMoveEmptiesTheStepsOnlyWhenTheModuleSaysSo) {
  rulesModule.one_way_foundations.OverwriteValue("true");
  rulesModule.owf_undo_disabled.OverwriteValue(GetParam().undoDisabled);
  SolitaireBoardModel& board = EmptyBoard();
  // Replaces the rules on the finished board, before any card is placed or moved.
  board.boardController->cardRules = std::make_unique<BoardV2::KlondikeCardRulesOneWayFoundations>();
  Place(board, Suit::Heart, Value::Ace, Tableau(board, 2), Card::Face::Up);

  ASSERT_TRUE(Tap(board, FindCard(board, Suit::Heart, Value::Ace)));
  Step();
  ASSERT_EQ(History(board).Count(), GetParam().stepsAfterFoundationMove);
  if (GetParam().stepsAfterFoundationMove == 0) {
    EXPECT_FALSE(Undo(board));
    return;
  }
  // The undo takes the card back although the rules let nothing leave a foundation.
  ASSERT_TRUE(Undo(board));
  Step();
  EXPECT_EQ(Names(Tableau(board, 2).cards), (std::vector<std::string>{"HeartAce"}));
}

INSTANTIATE_TEST_SUITE_P(Settings, OneWayFoundationUndoTest,
                         ::testing::Values(OneWayCase{"true", 0}, OneWayCase{"false", 1}),
                         [](const ::testing::TestParamInfo<OneWayCase>& info) {
                           // Comparing with a std::string compares the text; two plain char
                           // pointers would compare addresses. The names come out as
                           // UndoDisabledTrue and UndoDisabledFalse, since test names may hold no
                           // spaces or punctuation.
                           return std::string("UndoDisabled") + (info.param.undoDisabled == std::string("true") ? "True" : "False");
                         });

TEST_F(UndoTest, DealHintAndHelperMovesAreNotRecorded) {
  // The deal stays on here, unlike in EmptyBoard(), to show that dealing a whole board leaves no
  // history.
  SolitaireBoardModel& board = MakeAidedBoard(1, {.hintManager = false, .autoWin = false});
  StartRound(board);
  EXPECT_EQ(History(board).Count(), 0);
  EXPECT_TRUE(History(board).RawHistory().empty());

  auto* hint = BoardV2::Hint::Hint::DrawHint(Draw(board).GetLastCard(), State(board).GetPile(Pile::Type::DeckDraw, 0),
                                             State(board).GetPile(Pile::Type::DeckDiscard, 0));
  ASSERT_TRUE(board.ProcessMovePayload(*hint));
  MovePayload* helper = MovePayload::CardTap(Draw(board).GetLastCard());
  // The source is what marks this tap as a helper's move. It is carried out like another tap but
  // not recorded.
  helper->moveCardSource = MovePayload::Source::PlayerHelper;
  ASSERT_TRUE(board.ProcessMovePayload(*helper));
  Step();
  // Two payloads were accepted but one card was drawn: the hint moves nothing, the helper's tap
  // does.
  EXPECT_EQ(Discard(board).Count(), 1);
  EXPECT_TRUE(History(board).RawHistory().empty());
  EXPECT_FALSE(Blocker(board)->CanClick(Blocked::Undo));
}

TEST_F(UndoTest, AnUndoWhileACardIsDraggedIsRefusedAndChangesNothing) {
  SolitaireBoardModel& board = EmptyBoard();
  Place(board, Suit::Heart, Value::Ace, Tableau(board, 0), Card::Face::Up);
  Place(board, Suit::Club, Value::King, Tableau(board, 1), Card::Face::Up);
  // Gives the history a step to undo, so the refusal below comes from the drag and not from an
  // empty history.
  ASSERT_TRUE(Tap(board, FindCard(board, Suit::Heart, Value::Ace)));
  Step();
  // The drag is begun and never dropped, so the board still counts as dragging when the undo is
  // asked for.
  ASSERT_TRUE(board.ProcessMovePayload(*MovePayload::BeginDrag(FindCard(board, Suit::Club, Value::King))));
  ASSERT_TRUE(board.IsDragging());

  EXPECT_FALSE(Get<BoardV2::Undo::UndoManager>(board)->CanUseUndo());
  EXPECT_FALSE(Undo(board));
  Step();
  EXPECT_EQ(History(board).Count(), 1);
  EXPECT_EQ(State(board).GetFoundation(Suit::Heart).Count(), 1);
}

TEST_F(UndoTest, TheLastMoveTypeOfAnEmptyHistoryIsAnError) {
  SolitaireBoardModel& board = EmptyBoard();
  EXPECT_THROW(History(board).GetLastMoveType(), InvalidOperationException);
  Place(board, Suit::Heart, Value::Ace, Tableau(board, 0), Card::Face::Up);
  ASSERT_TRUE(Tap(board, FindCard(board, Suit::Heart, Value::Ace)));
  // Read without a Step() after the tap, so the move has to be in the history as soon as the tap
  // returns. The ace lay alone in its pile, so no FaceUp follows it as the last type.
  EXPECT_EQ(History(board).GetLastMoveType(), Type::CardTap);
  EXPECT_EQ(History(board).ToString(), "KlondikeMoveHistory : Count = 1");
}

}  // namespace
}  // namespace Quenfold::AidsTest
