/*
 * Checks which cards the magnet sends to the foundations on its own, in what order and with what
 * animation delay, and when it has to hold still. Arrange builds a board whose cards are nearly
 * all face down in the draw pile and attaches the log and the magnet. A test then puts single
 * cards face up within reach and either starts the round or calls StartMagnet itself. The log
 * hears the resulting moves through their valid callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aids_fixture.h"
#include "board/aids/magnet_board_v2.h"
#include "board/aids/magnet_qf_module.h"

namespace Quenfold::AidsTest {
namespace {

using BoardV2::MagnetBoardV2;

// Every valid magnet move of its board: the card and its animation delay.
class MagnetLog : public BoardV2::SolitaireBoardComponent, public BoardV2::IMoveCallbackListener {
 public:
  using SolitaireBoardComponent::SolitaireBoardComponent;
  void CustomRelease() override {}
  void AttachListeners(MovePayload& payload) override {
    payload.validCallback.Add(this, [this](MovePayload& p) {
      // Filtering by source keeps moves made by the player or by other components out of the log.
      if (p.moveCardSource == MovePayload::Source::Magnet) moves.emplace_back(Name(*p.cards.front()), p.animationStartDelay);
    });
  }
  std::vector<std::pair<std::string, float>> moves;
};

class MagnetTest : public AidsTest {
 protected:
  MagnetTest() {
    // The module and its setting are in place before a test calls Arrange, which creates the board
    // and the magnet.
    modules.Add(&magnetModule);
    magnetModule.has_magnet_setting.OverwriteValue("true");
  }

  // The user's board with every card in the draw pile face down; the magnet and a log of its
  // moves come last.
  SolitaireBoardModel& Arrange() {
    SolitaireBoardModel& board = MakeAidedBoard(5, Options{.deal = false, .hintManager = false, .autoWin = true});
    auto& state = State(board);
    // A copy, because the loop takes cards out of the very pile it would otherwise be iterating
    // over.
    CardList all = state.GetInitialPile().cards;
    for (const CardPtr& card : all) {
      state.GetInitialPile().RemoveCard(card.get());
      card->face = Card::Face::Down;
      state.GetDrawPile().AddCard(card);
    }
    // A face-down card stays in the tableau, so auto-win does not take over.
    CardPtr buried = FindCard(board, Suit::Spade, Value::King);
    state.GetDrawPile().RemoveCard(buried.get());
    Tableau(board, 5).AddCard(buried);
    log = board.managers->AddComponent<MagnetLog>(&board);
    magnet = board.managers->AddComponent<MagnetBoardV2>(&board);
    return board;
  }
  // Moves the card face up onto the pile.
  CardPtr Place(SolitaireBoardModel& board, Suit suit, Value value, Pile& pile) {
    CardPtr card = FindCard(board, suit, value);
    // The card is moved, not duplicated, so its current pile has to be looked up before it is
    // added to the new one.
    State(board).GetPileForCard(card.get())->RemoveCard(card.get());
    card->face = Card::Face::Up;
    pile.AddCard(card);
    return card;
  }
  MagnetQFModule magnetModule;
  // Both pointers are borrowed from the board's managers and set anew by each Arrange; they are
  // not valid once that board is released.
  MagnetLog* log = nullptr;
  MagnetBoardV2* magnet = nullptr;
};

TEST_F(MagnetTest, AChainSendsTableauThenDiscardCardsWithGrowingDelays) {
  SolitaireBoardModel* board = &Arrange();
  CardPtr ace = Place(*board, Suit::Heart, Value::Ace, Tableau(*board, 4));
  Place(*board, Suit::Heart, Value::Two, State(*board).GetDiscardPile());
  StartRound(*board);
  EXPECT_TRUE(log->moves.empty()) << "the start waits a moment";
  Step(10);
  // The Two fits only after the Ace has reached the foundation, so two entries prove that one move
  // leads to the next. Each adds 0.3 to the delay: 0.3 for the Ace, 0.6 for the Two.
  ASSERT_EQ(log->moves.size(), 2u);
  EXPECT_EQ(log->moves[0].first, Name(*ace));
  EXPECT_FLOAT_EQ(log->moves[0].second, 0.3f);
  EXPECT_EQ(log->moves[1].first, Name(*FindCard(*board, Suit::Heart, Value::Two)));
  EXPECT_FLOAT_EQ(log->moves[1].second, 0.6f);
  EXPECT_EQ(State(*board).GetFoundation(Suit::Heart).Count(), 2);
  EXPECT_TRUE(board->managers->GetComponent<InputBlocker>()->CanClick(InputBlocker::BlockedComponent::Cards))
      << "each magnet move's lock ends with its animation";
}

TEST_F(MagnetTest, TheLeftmostFittingPileGoesFirst) {
  SolitaireBoardModel& board = Arrange();
  // Placed first but further right, so the order of placing cannot explain the expected result.
  Place(board, Suit::Spade, Value::Ace, Tableau(board, 3));
  Place(board, Suit::Club, Value::Ace, Tableau(board, 1));
  StartRound(board);
  Step(10);
  ASSERT_EQ(log->moves.size(), 2u);
  EXPECT_EQ(log->moves[0].first, Name(*FindCard(board, Suit::Club, Value::Ace)));
  EXPECT_EQ(log->moves[1].first, Name(*FindCard(board, Suit::Spade, Value::Ace)));
}

TEST_F(MagnetTest, SwitchedOffOrStoppedItMovesNothing) {
  for (const char* setting : {"false", "true"}) {
    magnetModule.has_magnet_setting.OverwriteValue(setting);
    SolitaireBoardModel& board = Arrange();
    Place(board, Suit::Diamond, Value::Ace, Tableau(board, 0));
    StartRound(board);
    // Auto-win announced before the start-up wait is over: stopped for good.
    board.myBus->Publish(BoardChannel::AutoWin());
    // Resuming sets a held magnet going again, but it must not revive one that auto-win has
    // stopped.
    EventBus::Instance().Publish(GameChannel::PauseGame());
    EventBus::Instance().Publish(GameChannel::ResumeGame());
    Step(10);
    EXPECT_TRUE(log->moves.empty()) << setting;
    // With the setting off the magnet moves nothing either, yet it does not count as stopped.
    EXPECT_EQ(magnet->isStopped(), std::string(setting) == "true");
    board.Release();
  }
}

TEST_F(MagnetTest, APausedRoundHoldsTheMagnetUntilItResumes) {
  SolitaireBoardModel& board = Arrange();
  StartRound(board);
  // Lets the start-up wait pass while no card fits, so the later move can come only from the
  // explicit StartMagnet call.
  Step(10);
  EventBus::Instance().Publish(GameChannel::PauseGame());
  Place(board, Suit::Diamond, Value::Ace, Tableau(board, 2));
  magnet->StartMagnet(nullptr);
  EXPECT_TRUE(log->moves.empty());
  EventBus::Instance().Publish(GameChannel::ResumeGame());
  // No Step is needed: the held start is carried out while the resume event is being published.
  ASSERT_EQ(log->moves.size(), 1u);
  EXPECT_FLOAT_EQ(log->moves[0].second, 0.3f);
}

TEST_F(MagnetTest, AfterMagicTheDelayWaitsForTheRevealAndTheMagicMove) {
  SolitaireBoardModel& board = Arrange();
  StartRound(board);
  Step(10);
  CardPtr ace = Place(board, Suit::Club, Value::Ace, Tableau(board, 6));
  // One payload serves both rounds of the loop, so it is released only after the loop.
  MovePayload* magic = MovePayload::Magic();
  auto* animator = BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(&board);
  const float move = animator->GetCardAnimationDuration(*magic);
  for (bool reveal : {true, false}) {
    animator->revealMagicCardAnimation = reveal;
    bool found = false;
    // Overwrites an existing entry and appends one only if none was found, so the key is not
    // listed twice.
    for (auto& [key, seconds] : animator->cardAnimationDuration) {
      if (key == "magic_card_reveal") seconds = 0.25f, found = true;
    }
    if (!found) animator->cardAnimationDuration.emplace_back("magic_card_reveal", 0.25f);
    log->moves.clear();
    magnet->StartMagnet(magic);
    ASSERT_EQ(log->moves.size(), 1u);
    // With the reveal shown, the magnet waits 0.5 on top of the magic move's own duration; without
    // it, that duration alone. The usual first delay of 0.3 appears in neither case.
    EXPECT_FLOAT_EQ(log->moves[0].second, reveal ? 0.5f + move : move) << reveal;
    // Back on the tableau for the second round.
    Place(board, Suit::Club, Value::Ace, Tableau(board, 6));
  }
  magic->Release();
}

}  // namespace
}  // namespace Quenfold::AidsTest
