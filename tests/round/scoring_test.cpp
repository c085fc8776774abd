/*
 * Checks how cards sent to a foundation turn into points, on one board and on two boards that
 * compete, and when the first such move is reported for tracking. A scoring test lays out a board,
 * attaches the scoring components with Scored, links two boards with Share, starts the round and
 * sends a card as a move payload. The score is then read from the scorer, while announcements
 * collect in events and firstSends, which the boards of a test share. Unless a test overrides it,
 * a card brings one base point and one more for being sent first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/model/board_v2_channel.h"
#include "board_view/views/board_animator.h"
#include "board_view/views/board_animator_without_animations.h"
#include "round/board/aids/aids_fixture.h"
#include "round/landing_animator.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/score/bonus_manager_board_v2.h"
#include "round/score/multiple_solitaire_board_managers.h"
#include "round/score/player_score_bonus_cards_board_v2.h"
#include "round/score/player_score_sdr1.h"
#include "round/score/players_score_manager.h"
#include "round/tracking/tracking_events_manager.h"
#include "tournaments/sdr1_score_qf_module.h"

namespace Quenfold::AidsTest {
namespace {

using Source = MovePayload::Source;

// What a ScoreUpdateEvent carried, copied because the tests look at it after the handler has
// returned. Of the payload only its presence is noted, so no pointer to it is kept.
struct ScoreEvent {
  std::int64_t oldScore;
  std::int64_t score;
  bool hasPayload;
};

class ScoringTest : public AidsTest {
 protected:
  ScoringTest() { modules.Add(&sdr1Module); }

  void TearDown() override {
    // The shared managers were built over the boards, so they are released while the boards still
    // exist. The opponents' boards then get two steps between their release and their destruction.
    shared.Release();
    for (auto& board : opponents_) board->Release();
    Step(2);
    opponents_.clear();
    AidsTest::TearDown();
    // The animator factory is set on the class and not on a single board, so a test that replaces
    // it would affect later tests. Registering the standard animator again puts it back.
    BoardV2::Animations::BoardAnimator::Register();
  }

  // A head-to-head board: its round data, the cards that wait to score and the scorer.
  SolitaireBoardModel& Scored(SolitaireBoardModel& board) {
    // The waiting cards are worked out from the layout at this moment. Lay the board out before
    // calling Scored, or call CalculateMissingCards again afterwards.
    board.managers->AddComponent<BoardV2::PlayerScoreBonusCardsBoardV2>(&board)->CalculateMissingCards();
    board.managers->AddComponent<PlayerScoreSDR1>(&board);
    // The board gets the address of the fixture's member, so Share can fill in the managers later.
    // On a lone board they stay empty.
    board.sharedManagers = &shared;
    board.myBus->AddListener<BoardV2Channel::ScoreUpdateEvent>(this, [this](BoardV2Channel::ScoreUpdateEvent& e) {
      events.push_back({e.oldScore, e.score, e.movePayload != nullptr});
    });
    board.myBus->AddListener<BoardV2Channel::AtCardSendFirst>(this, [this](auto&) { ++firstSends; });
    return board;
  }
  SolitaireBoardModel& UserBoard() { return MakeAidedBoard(1, {.hintManager = false, .magic = false}); }
  // Made after the user's board, which stays the driver's user board.
  SolitaireBoardModel& OpponentBoard() {
    // The driver's user board is remembered and set back after the build, so that building a
    // second board on the same game leaves the first one in that role.
    opponent.isLocalPlayer = false;
    SolitaireBoardModel* userBoard = game.userBoard;
    opponents_.push_back(BuildAidedBoard(1, {.hintManager = false, .magic = false}, engine().Root(), game, opponent));
    game.SetUserBoard(userBoard);
    return *opponents_.back();
  }
  // The shared managers over the boards, as the head-to-head game makes them.
  void Share(std::vector<SolitaireBoardModel*> boards) {
    // The managers belong to shared; scores is only a borrowed pointer to one of them, and stays
    // null in tests that don't call Share.
    shared.bonusManager = std::make_unique<BoardV2::BonusManagerBoardV2>(boards);
    shared.scoresManager = std::make_unique<PlayersScoreManager>(boards);
    scores = shared.scoresManager.get();
  }

  // Every card off the board, then the given suit's cards below `top` on its foundation and `top`
  // face up on the first tableau, ready to be tapped home.
  static CardPtr ReadyToSend(SolitaireBoardModel& board, Suit suit, Value top) {
    // The loop stops below `top`: for a five it lays down the ace to the four, and for an ace it
    // lays down nothing, so the tapped card is the next one its foundation takes.
    ClearBoard(board);
    for (int v = 0; v < static_cast<int>(top); ++v) {
      Place(board, suit, static_cast<Value>(v), State(board).GetFoundation(suit), Card::Face::Up);
    }
    Place(board, suit, top, Tableau(board, 0), Card::Face::Up);
    return FindCard(board, suit, top);
  }
  static bool Send(SolitaireBoardModel& board, const CardPtr& card, Source source = Source::PlayerInput) {
    MovePayload* tap = MovePayload::CardTap(card);
    // The source is replaced after the tap is built, so the same move can be played as a player's
    // tap, an undo, a hint and so on, with nothing else different.
    tap->moveCardSource = source;
    return board.ProcessMovePayload(*tap);
  }
  static PlayerScoreSDR1& Scorer(SolitaireBoardModel& board) { return *Get<PlayerScoreSDR1>(board); }
  static BoardV2::PlayerScoreBonusCardsBoardV2& Waiting(SolitaireBoardModel& board) {
    return *Get<BoardV2::PlayerScoreBonusCardsBoardV2>(board);
  }

  SDR1ScoreQFModule sdr1Module;
  BoardV2::MultipleSolitaireBoardManagers shared;
  PlayersScoreManager* scores = nullptr;
  Player opponent;
  std::vector<ScoreEvent> events;
  int firstSends = 0;

 private:
  std::vector<std::unique_ptr<SolitaireBoardModel>> opponents_;
};

// Plays the same ace once per move source on one board. Only the source changes between cases, so
// a score of 2 or 0 shows whether that source counts.
TEST_F(ScoringTest, OnlyThePlayersOwnFoundationMovesScore) {
  struct Case {
    Source source;
    bool scores;
  };
  const Case cases[] = {
      {Source::PlayerInput, true},  {Source::AutoEnd, true},     {Source::Magnet, true},
      {Source::MoveHistoryDealer, true}, {Source::Undo, false}, {Source::Controller, false},
      {Source::PlayerHelper, false}, {Source::Dealer, false},   {Source::Hint, false},
  };
  SolitaireBoardModel& board = Scored(UserBoard());
  StartRound(board);
  for (const Case& c : cases) {
    SCOPED_TRACE(MovePayload::SourceName(c.source));
    CardPtr ace = ReadyToSend(board, Suit::Heart, Value::Ace);
    // The previous case may already have scored this ace, and a card scores only while it is
    // waiting. Recalculating from the new layout makes it wait again; the score and the events are
    // reset for the same reason.
    Waiting(board).CalculateMissingCards();
    Get<BoardV2::PlayerGameDataBoardV2>(board)->SetScore(0);
    events.clear();
    Send(board, ace, c.source);
    Step();
    // A lone board sends every card first: the base point and the first-send bonus.
    EXPECT_EQ(Scorer(board).GetScore(), c.scores ? 2 : 0);
    EXPECT_EQ(events.size(), c.scores ? 1u : 0u);
  }
}

// Scoring takes the card off the waiting list and the undo does not put it back. The second send
// therefore finds nothing to score: still 2 points, one announcement, and 51 of 52 cards waiting.
TEST_F(ScoringTest, ACardScoresOnceEvenWhenUndoneAndSentAgainAndTheUndoKeepsThePoints) {
  SolitaireBoardModel& board = UserBoard();
  CardPtr ace = ReadyToSend(board, Suit::Spade, Value::Ace);
  Scored(board);
  StartRound(board);
  ASSERT_TRUE(Send(board, ace));
  Step();
  ASSERT_TRUE(Undo(board));
  Step(2);
  ASSERT_EQ(Tableau(board, 0).GetLastCard(), ace);
  EXPECT_EQ(Scorer(board).GetScore(), 2);
  ASSERT_TRUE(Send(board, ace));
  Step();
  EXPECT_EQ(Scorer(board).GetScore(), 2);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(Scorer(board).cardsSendAtAnimationComplete, 1);
  EXPECT_EQ(Waiting(board).GetRemainingCardsCount(), 51);
}

// Separates the two moments of scoring: the points are added while the move is processed, but the
// announcement waits for the card's animation to finish.
TEST_F(ScoringTest, TheScoreChangesAtOnceAndIsAnnouncedWhenTheCardLands) {
  SolitaireBoardModel::SetAnimatorFactory(SolitaireBoardModel::AnimatorType::Animated,
                                          [](SolitaireBoardModel* b) { return std::make_unique<LandingAnimator>(b); });
  SolitaireBoardModel& board =
      MakeAidedBoard(1, {.hintManager = false, .magic = false, .animator = SolitaireBoardModel::AnimatorType::Animated});
  // The cast holds only because the factory set above makes a LandingAnimator for animated boards,
  // so the factory must be set before the board is made.
  auto& animator = static_cast<LandingAnimator&>(*board.boardAnimator);
  CardPtr ace = ReadyToSend(board, Suit::Diamond, Value::Ace);
  Scored(board);
  StartRound(board);
  ASSERT_TRUE(Send(board, ace));
  // No step and no landing has happened yet, so this reads the state between the send and the
  // arrival.
  EXPECT_EQ(Scorer(board).GetScore(), 2);
  EXPECT_TRUE(events.empty());
  animator.LandAll();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].oldScore, 0);
  EXPECT_EQ(events[0].score, 2);
  EXPECT_TRUE(events[0].hasPayload);
  // The scorer keeps the payload here while the card is under way; an entry left after the landing
  // would mean the announcement was not settled.
  EXPECT_TRUE(Scorer(board).movePayloadsWithScore.empty());
}

// Both boards send the same five. The user's gets 1 + 1 = 2 and the opponent's, coming second, 1 +
// 0 = 1. The order of the two sends decides this, so it must not be swapped.
TEST_F(ScoringTest, TheFirstBoardToSendACardEarnsTheBonusAndTheOtherOnlyTheBasePoint) {
  SolitaireBoardModel& user = UserBoard();
  SolitaireBoardModel& other = OpponentBoard();
  CardPtr userFive = ReadyToSend(user, Suit::Heart, Value::Five);
  CardPtr otherFive = ReadyToSend(other, Suit::Heart, Value::Five);
  Scored(user);
  Scored(other);
  Share({&user, &other});
  StartRound(user);
  ASSERT_TRUE(Send(user, userFive));
  EXPECT_EQ(firstSends, 1);
  ASSERT_TRUE(Send(other, otherFive));
  Step();
  EXPECT_EQ(Scorer(user).GetScore(), 2);
  EXPECT_EQ(Scorer(other).GetScore(), 1);
  EXPECT_EQ(firstSends, 1);
  EXPECT_EQ(Scorer(user).GetNumberOfCardsWithBonusSendFirst(), 1);
  EXPECT_EQ(Scorer(other).GetNumberOfCardsWithBonusSendFirst(), 0);
  // The opponent's board first: negative while the user leads.
  EXPECT_EQ(scores->GetScoreDifference(&other, &user), -1);
  EXPECT_EQ(scores->GetScoreDifference(&user, &other), 1);
}

// With a base of 0 the first sender still earns the bonus, 0 + 1 = 1, while the second gains 0 + 0
// = 0. A gain of nothing is not announced and does not raise the count of landed cards.
TEST_F(ScoringTest, WithoutBasePointsACardAnotherBoardSentFirstChangesNothing) {
  sdr1Module.base_points.OverwriteValue("0");
  SolitaireBoardModel& user = UserBoard();
  SolitaireBoardModel& other = OpponentBoard();
  CardPtr userAce = ReadyToSend(user, Suit::Club, Value::Ace);
  CardPtr otherAce = ReadyToSend(other, Suit::Club, Value::Ace);
  Scored(user);
  Scored(other);
  Share({&user, &other});
  StartRound(user);
  ASSERT_TRUE(Send(user, userAce));
  ASSERT_TRUE(Send(other, otherAce));
  Step();
  EXPECT_EQ(Scorer(user).GetScore(), 1);
  EXPECT_EQ(Scorer(other).GetScore(), 0);
  EXPECT_EQ(Scorer(other).cardsSendAtAnimationComplete, 0);
  ASSERT_EQ(events.size(), 1u);
}

// The king brings 100 + 2 = 102 first and then 102 + 50 = 152, as two events whose old and new
// scores join up.
TEST_F(ScoringTest, TheBoardsLastCardBringsTheKingsBonusAsASecondAnnouncement) {
  SolitaireBoardModel& board = UserBoard();
  ClearBoard(board);
  for (Suit suit : PlayingCard::Suits) {
    for (int v = 0; v <= static_cast<int>(Value::King); ++v) {
      if (suit == Suit::Club && v == static_cast<int>(Value::King)) continue;
      Place(board, suit, static_cast<Value>(v), State(board).GetFoundation(suit), Card::Face::Up);
    }
  }
  Place(board, Suit::Club, Value::King, Tableau(board, 0), Card::Face::Up);
  // Attached after the layout, so that the king of clubs is the one card still waiting. The cards
  // placed by hand did not pass through the scorer, which is why its count is set to 51 below; the
  // king makes it 52.
  Scored(board);
  StartRound(board);
  Get<BoardV2::PlayerGameDataBoardV2>(board)->SetScore(100);
  // Fifty-one cards scored earlier in the round.
  Scorer(board).cardsSendAtAnimationComplete = 51;
  ASSERT_TRUE(Send(board, FindCard(board, Suit::Club, Value::King)));
  Step();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].oldScore, 100);
  EXPECT_EQ(events[0].score, 102);
  EXPECT_EQ(events[1].oldScore, 102);
  EXPECT_EQ(events[1].score, 152);
  EXPECT_EQ(Scorer(board).GetKingsBonus(), 50);
  EXPECT_EQ(Scorer(board).GetScore(), 152);
}

TEST_F(ScoringTest, TheRoundStartResetsTheBoardsScoreAndScoreChangesReachTheSharedListeners) {
  SolitaireBoardModel& user = UserBoard();
  SolitaireBoardModel& other = OpponentBoard();
  CardPtr ace = ReadyToSend(user, Suit::Spade, Value::Ace);
  Scored(user);
  Scored(other);
  Share({&user, &other});
  int relayed = 0;
  scores->AddOnScoreUpdated(this, [&relayed] { ++relayed; });
  Get<BoardV2::PlayerGameDataBoardV2>(user)->SetScore(40);
  // Set by hand so that the reset has something to clear; a flag left over from an earlier round
  // would otherwise go unnoticed.
  Scorer(user).kingsBonusApplied = true;
  EventBus::Instance().Publish(BoardV2Channel::BoardReadyAfterInitPlayer(&other));
  // Every scorer hears every board's announcement: both boards' scores were set to 0.
  EXPECT_EQ(Scorer(user).GetScore(), 0);
  EXPECT_FALSE(Scorer(user).kingsBonusApplied);
  // One call for setting 40, then one for each board set to 0. The opponent's score was 0 already,
  // so setting an equal value is relayed too.
  EXPECT_EQ(relayed, 3);
  StartRound(user);
  ASSERT_TRUE(Send(user, ace));
  EXPECT_EQ(relayed, 4);
  // After the release a score change on a board no longer reaches listeners of the shared manager,
  // so the count stays at 4.
  shared.Release();
  Get<BoardV2::PlayerGameDataBoardV2>(user)->SetScore(7);
  EXPECT_EQ(relayed, 4);
}

// Adds the tracking component and counts its first-card reports. Boards here are not passed
// through Scored, so the reports do not depend on the scorer.
class TrackingEventsTest : public ScoringTest {
 protected:
  SolitaireBoardModel& Tracked(SolitaireBoardModel& board) {
    board.managers->AddComponent<BoardV2::TrackingEvents::TrackingEventsManager>(&board);
    board.myBus->AddListener<BoardV2Channel::FirstCardSentToFoundation>(this, [this](auto&) { ++firstCards; });
    return board;
  }
  int firstCards = 0;
};

// Each case makes a first move from the given source and then a player's tap. If the first move
// counted, the tap must not add a report; if it did not, the tap must still bring one. Either way
// the count ends at 1.
TEST_F(TrackingEventsTest, TheFirstFoundationMoveOfThePlayerAfterTheStartIsReportedOnce) {
  struct Case {
    const char* name;
    bool started;
    Source firstSource;
    int afterFirst;
  };
  const Case cases[] = {
      {"tap", true, Source::PlayerInput, 1},
      {"magnet", true, Source::Magnet, 1},
      {"hint", true, Source::Hint, 0},
      {"automatic finish", true, Source::AutoEnd, 0},
      {"before the start", false, Source::PlayerInput, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    firstCards = 0;
    SolitaireBoardModel& board = Tracked(UserBoard());
    CardPtr ace = ReadyToSend(board, Suit::Heart, Value::Ace);
    // A second ace on another pile gives the later tap a card that can go home whatever became of
    // the first.
    Place(board, Suit::Spade, Value::Ace, Tableau(board, 1), Card::Face::Up);
    if (c.started) {
      StartRound(board);
    } else {
      SetDealt(board);
      SetStarted(board, false);
    }
    Send(board, ace, c.firstSource);
    Step();
    EXPECT_EQ(firstCards, c.afterFirst);
    // Matters for the case before the start, whose round has to be running by the second move; the
    // other cases are started already.
    SetStarted(board, true);
    ASSERT_TRUE(Send(board, FindCard(board, Suit::Spade, Value::Ace)));
    Step();
    EXPECT_EQ(firstCards, 1);
  }
}

// The ace is placed on its foundation directly and then moved down, neither of which is a move
// onto a foundation. The undo is the first move that ends there, so it brings the report.
TEST_F(TrackingEventsTest, AnUndoThatPutsACardBackOnAFoundationCountsAsTheFirst) {
  SolitaireBoardModel& board = Tracked(UserBoard());
  ClearBoard(board);
  Place(board, Suit::Heart, Value::Ace, State(board).GetFoundation(Suit::Heart), Card::Face::Up);
  Place(board, Suit::Spade, Value::Two, Tableau(board, 0), Card::Face::Up);
  StartRound(board);
  // The player takes the ace back down onto the two.
  MovePayload* down = MovePayload::CardDeal({FindCard(board, Suit::Heart, Value::Ace)},
                                            State(board).GetFoundations()[0], State(board).GetTableauPiles()[0]);
  // The foundation at index 0 need not be the one for hearts, so the source is replaced by the
  // pile that really holds the ace.
  down->source = State(board).GetPileForCard(FindCard(board, Suit::Heart, Value::Ace).get());
  down->moveCardSource = Source::PlayerInput;
  ASSERT_TRUE(board.ProcessMovePayload(*down));
  Step();
  ASSERT_EQ(Tableau(board, 0).GetLastCard(), FindCard(board, Suit::Heart, Value::Ace));
  EXPECT_EQ(firstCards, 0);
  ASSERT_TRUE(Undo(board));
  Step(2);
  EXPECT_EQ(State(board).GetFoundation(Suit::Heart).GetLastCard(), FindCard(board, Suit::Heart, Value::Ace));
  EXPECT_EQ(firstCards, 1);
}

}  // namespace
}  // namespace Quenfold::AidsTest
