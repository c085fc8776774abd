/*
 * Drives the classic board's card moves through its event bus and by direct calls, then compares
 * the piles, the recorded events and the answers given to callbacks. Immediate moves finish inside
 * the publish call, so their results are read at once. Animated moves change the model at the
 * start and announce the arrival when the flight lands, which the tests reach by stepping frames
 * at 60 per second. Recording is switched on after the setup moves, so the expected event lists
 * hold the tested move alone. Most tests end by checking that the board's card-to-pile map still
 * agrees with the piles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classic_board/model/classic_board_fixture.h"
#include "core/base/model_animator.h"
#include "platform/scene/scene_object.h"
#include "round/game_channel.h"

namespace Quenfold::RAVazuruzud {
namespace {

// Gives each test a freshly dealt board from deal 11. The helpers bypass the rules, so a test can
// build positions that ordinary play would not allow.
class BoardMovesTest : public ClassicBoardTest {
 protected:
  using Strings = std::vector<std::string>;
  using Animated = BoardChannel::MoveCardsFromPileToPileWithAnimation;

  void SetUp() override { board = MakeBoard(11); }

  Card* Find(CardSuit suit, CardValue value) { return board->GetCardBySuitAndValue(suit, value); }
  void Immediate(Card* card, CardPileModel* from, CardPileModel* to, Source source, bool rollback = false,
                 bool shortSwipe = false, CardPileModel* userTarget = nullptr) {
    // The board handles the event during Publish, so callers may read the piles on the next line.
    board->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(card, from, to, source, rollback, false, shortSwipe,
                                                                userTarget));
  }
  // Puts a card face up on top of a tableau, whatever the rules say.
  void Place(Card* card, CardPileModel* tableau) {
    // The magic source takes the named card alone, so a buried card can be pulled out without
    // bringing along those above it.
    Immediate(card, board->GetPileForCard(card), tableau, Source::MAGIC);
    card->TurnFaceUp(false);
  }
  // Lists the cards of each pile in order with a bar after every pile, so a card that changes pile
  // or position changes the text.
  std::string Snapshot() const {
    std::string text;
    for (const CardPileModel* pile : board->allPiles) {
      for (const Card* card : pile->cards) text += card->ToString() + ",";
      text += "|";
    }
    return text;
  }

  std::unique_ptr<SolitaireBoardModelKlondike> board;
};

TEST_F(BoardMovesTest, AMoveFromTheMiddleOfATableauCarriesTheCardsAbove) {
  CardPileModel* t0 = board->pilesTableau[0];
  CardPileModel* t1 = board->pilesTableau[1];
  // The first tableau column is dealt one card, so its last card is also its bottom card, and a
  // and b then go on top of it.
  Card* bottom = t0->GetLastCard();
  Card* a = board->pileDraw->cards[0];
  Card* b = board->pileDraw->cards[1];
  Place(a, t0);
  Place(b, t0);
  // Recording starts after both Place calls, otherwise their events would land in the expected
  // list too.
  Record(*board);
  Immediate(bottom, t0, t1, Source::HINT);
  EXPECT_EQ(t0->GetCardsCount(), 0);
  // The second column had two cards. The three carried ones follow in their old order, bottom
  // first, making five.
  EXPECT_EQ(t1->cards, (std::vector<Card*>{t1->cards[0], t1->cards[1], bottom, a, b}));
  EXPECT_EQ(board->atMoveCards, (std::vector<Card*>{bottom, a, b}));
  EXPECT_EQ(heard, (Strings{"before", "views", "arrived"}));
  ExpectMapExact(*board);

  // Magic carries only the named card.
  heard.clear();
  // The same card lies under a and b again, but this time they must stay behind, which leaves b on
  // top of the second column.
  Immediate(bottom, t1, t0, Source::MAGIC);
  EXPECT_EQ(t0->cards, (std::vector<Card*>{bottom}));
  EXPECT_EQ(t1->GetLastCard(), b);
  ExpectMapExact(*board);
}

TEST_F(BoardMovesTest, ImmediateMoveCases) {
  struct Case {
    const char* name;
    bool dealt;
    bool rollback;
    bool shortSwipe;
    bool aimed;
    Strings expected;
  };
  const Case cases[] = {
      {"a dealing move", false, false, false, false, {"before", "arrived"}},
      {"a dropped drag sent back", true, true, false, false, {"before", "views", "failed"}},
      {"a drag aimed at a pile sent back", true, true, false, true, {"before", "views", "failed", "failedTarget"}},
      {"a short swipe sent back", true, true, true, true, {"before", "views"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets a new board, since the previous one has already moved its cards.
    board = MakeBoard(11, c.dealt);
    heard.clear();
    if (!c.dealt) {
      Record(*board);
      // On an undealt board the cards still wait in the first moving pile, which serves as the
      // deck for the dealing move.
      MovingPileModel* deck = board->pileMovingFamily.front();
      Card* card = deck->GetLastCard();
      Immediate(card, deck, board->pilesTableau[0], Source::DEALER);
      // Dealing turns nothing over: neither the card that lands nor the next one in the deck.
      EXPECT_TRUE(card->IsFaceDown());
      EXPECT_TRUE(deck->GetLastCard()->IsFaceDown());
    } else {
      CardPileModel* t3 = board->pilesTableau[3];
      Card* top = t3->GetLastCard();
      MovingPileModel* drag = board->GetFirstFreeMovingPile(true);
      // The pick-up happens before recording starts, so the expected lists describe just the way
      // back.
      Immediate(top, t3, drag, Source::PLAYER_INPUT);
      EXPECT_EQ(drag->FromPileModel(), t3);
      Card* uncovered = t3->GetLastCard();
      // Lifting the top card must not reveal the one below, because the drag may still be sent
      // back, and the later check sees it face down after the return as well.
      EXPECT_TRUE(uncovered->IsFaceDown());
      Record(*board);
      // The aimed-at pile adds "failedTarget" to the events, while a short swipe silences both
      // "failed" and "failedTarget" even when a target is given.
      Immediate(top, drag, t3, Source::PLAYER_INPUT, true, c.shortSwipe, c.aimed ? board->pilesTableau[5] : nullptr);
      EXPECT_EQ(t3->GetLastCard(), top);
      EXPECT_TRUE(uncovered->IsFaceDown());
    }
    EXPECT_EQ(heard, c.expected);
    ExpectMapExact(*board);
  }
}

TEST_F(BoardMovesTest, RefusedImmediateMovesChangeNothing) {
  CardPileModel* t6 = board->pilesTableau[6];
  Card* top = t6->GetLastCard();
  // A pile of the right type that this board doesn't own. It is refused both as source and as
  // destination, each with its own log message.
  CardPileModel stranger(CardPileType::Pile);
  const std::string before = Snapshot();
  Record(*board);

  // A card whose view is still flying may not be moved again. The flag is cleared afterwards so
  // that the next refusals are caused by their own reason.
  top->hasViewInTransit = true;
  Immediate(top, t6, board->pilesTableau[0], Source::HINT);
  EXPECT_TRUE(logs.Contains("hasViewInTransit"));
  top->hasViewInTransit = false;
  Immediate(top, &stranger, board->pilesTableau[0], Source::HINT);
  Immediate(top, t6, &stranger, Source::HINT);
  // An empty card list is refused too, and must not be treated as a move of nothing that still
  // sends events.
  board->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(std::vector<Card*>{}, t6, board->pilesTableau[0],
                                                              Source::HINT, false, false, false));
  // A card under its foundation's top card.
  Card* ace = Find(top->Suit(), CardValue::ACE);
  Card* two = Find(top->Suit(), CardValue::TWO);
  FoundationPileModel* foundation = board->pileFoundations.at(top->Suit());
  // The setup moves the ace and two of this suit. If the column's top card is one of them, the
  // foundation part is skipped and the snapshot is compared with the first one instead.
  if (top != ace && top != two) {
    Place(ace, board->pilesTableau[0]);
    Immediate(ace, board->pilesTableau[0], foundation, Source::MAGIC);
    Place(two, board->pilesTableau[0]);
    Immediate(two, board->pilesTableau[0], foundation, Source::MAGIC);
    const std::string withTwo = Snapshot();
    // Drops the events of the four setup moves, so the empty list checked at the end speaks for
    // the refused undo.
    heard.clear();
    // The ace lies under the two, and taking it out would leave a foundation without its lowest
    // card. Even an undo is refused.
    Immediate(ace, foundation, board->pilesTableau[1], Source::UNDO);
    EXPECT_EQ(Snapshot(), withTwo);
    EXPECT_TRUE(logs.Contains("Moved a card that supposed to be in foundation!!"));
  } else {
    EXPECT_EQ(Snapshot(), before);
  }
  EXPECT_TRUE(logs.Contains("AtMoveCardsFromPileToPile but not (from) my pile "));
  EXPECT_TRUE(logs.Contains("AtMoveCardsFromPileToPile but not (to) my pile "));
  EXPECT_TRUE(logs.Contains("AtMoveCardsFromPileToPile  e.sentCards.Count == 0"));
  EXPECT_TRUE(heard.empty());
  ExpectMapExact(*board);
}

// Five calls, each refused for a different reason: same pile as source and target, rules against
// it, card in flight, reserved pile occupied, no free moving pile. Each must call the answer once
// with false, because a caller waiting for it would otherwise never continue.
TEST_F(BoardMovesTest, AnimatedRefusalsAnswerFalseAndChangeNothing) {
  CardPileModel* t5 = board->pilesTableau[5];
  Card* top = t5->GetLastCard();
  const std::string before = Snapshot();
  int answers = 0, refusals = 0;
  auto answer = [&](bool ok) {
    ++answers;
    if (!ok) ++refusals;
  };
  Record(*board);
  // Dereferencing the new object gives the handler an lvalue to bind to. The event lives until the
  // end of this statement.
  board->AtMoveCardsFromPileToPileWithAnimation(*std::make_unique<Animated>(top, t5, t5, Source::HINT, answer, false));
  // The final true asks for the rules check, and the rules never let a card go onto the draw pile.
  board->AtMoveCardsFromPileToPileWithAnimation(
      *std::make_unique<Animated>(top, t5, board->pileDraw, Source::HINT, answer, true));
  top->hasViewInTransit = true;
  board->AtMoveCardsFromPileToPileWithAnimation(
      *std::make_unique<Animated>(top, t5, board->pilesTableau[0], Source::HINT, answer, false));
  top->hasViewInTransit = false;
  Animated full(top, t5, board->pilesTableau[0], Source::HINT, answer, false);
  full.useReservedMovingPile = board->pileMovingFamily.front();
  // The borrowed card makes the requested moving pile non-empty. It is taken off again below,
  // since the closing snapshot must match the first.
  full.useReservedMovingPile->AddCard(board->pileDraw->GetLastCard());
  board->AtMoveCardsFromPileToPileWithAnimation(full);
  full.useReservedMovingPile->RemoveLastCard();
  // With the whole family reserved there is no pile left to carry the flight, so the move has to
  // fail rather than wait.
  for (MovingPileModel* pile : board->pileMovingFamily) pile->SetReserved("test");
  board->AtMoveCardsFromPileToPileWithAnimation(
      *std::make_unique<Animated>(top, t5, board->pilesTableau[0], Source::HINT, answer, false));
  EXPECT_EQ(answers, 5);
  EXPECT_EQ(refusals, 5);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(board->IsBoardBusyWithAnimation());
}

// The duration follows from source and piles together. A hint from the first column takes 0.6 s to
// a foundation but 0.3 s to another column, and returning the discard takes 0.4 s for the player
// but 0.3 s for an undo.
TEST_F(BoardMovesTest, DurationTable) {
  CardPileModel* t0 = board->pilesTableau[0];
  CardPileModel* foundation = board->pileFoundations.at(CardSuit::SPADE);
  struct Case {
    Source source;
    CardPileModel* from;
    CardPileModel* to;
    float seconds;
  };
  const Case cases[] = {
      {Source::PLAYER_INPUT, board->pileDiscard, board->pileDraw, 0.4f},
      {Source::UNDO, board->pileDiscard, board->pileDraw, 0.3f},
      {Source::MAGIC, t0, foundation, 0.7f},
      {Source::FREE_MAGIC, board->pileDraw, t0, 0.7f},
      {Source::PLAYER_INPUT, board->pileDraw, board->pileDiscard, 0.3f},
      {Source::HINT, t0, foundation, 0.6f},
      {Source::HINT, t0, board->pilesTableau[1], 0.3f},
  };
  for (const Case& c : cases) {
    // One null card is enough here, because the duration doesn't depend on which card flies.
    Animated e(std::vector<Card*>{nullptr}, c.from, c.to, c.source, false);
    EXPECT_FLOAT_EQ(board->GetAnimationDurationCard(e), c.seconds);
  }
}

// Adds flights to the foundations plus three logs, of start durations, landings and answers, so
// that overlapping moves can be compared in order.
class AnimationQueueTest : public BoardMovesTest {
 protected:
  // Sends a card to its foundation animated, without the rules; records the start's duration.
  void Fly(Card* card) {
    Animated e(card, board->GetPileForCard(card), board->pileFoundations.at(card->Suit()), Source::HINT,
               [this](bool ok) { answers.push_back(ok); }, false);
    // The aces may be buried in a column, and without this the cards lying on them would fly along
    // to the foundation.
    e.alsoMoveCardsBelow = false;
    board->AtMoveCardsFromPileToPileWithAnimation(e);
  }
  void Listen() {
    // The start event carries the duration the board finally chose, including any slowing by
    // flights already in the air.
    board->myBus->AddListener<BoardChannel::MoveCardsFromPileToPileStart>(
        &recorder, [this](BoardChannel::MoveCardsFromPileToPileStart& e) { durations.push_back(e.animationDuration); });
    board->myBus->AddListener<BoardChannel::AfterCardsReachedDestination>(
        &recorder, [this](BoardChannel::AfterCardsReachedDestination& e) { arrivals.push_back(e.cards.front()); });
  }
  std::vector<float> durations;
  std::vector<Card*> arrivals;
  std::vector<bool> answers;
};

TEST_F(AnimationQueueTest, AFlightToAFoundationSlowsTheNextMove) {
  Listen();
  Card* spade = Find(CardSuit::SPADE, CardValue::ACE);
  Card* heart = Find(CardSuit::HEART, CardValue::ACE);
  CardPileModel* from = board->GetPileForCard(spade);
  Fly(spade);
  // The model moves at the start; the arrival comes at the end.
  EXPECT_EQ(board->GetPileForCard(spade), board->pileFoundations.at(CardSuit::SPADE));
  EXPECT_EQ(board->pileFoundations.at(CardSuit::SPADE)->GetLastCard(), spade);
  EXPECT_TRUE(spade->hasViewInTransit);
  EXPECT_TRUE(board->IsAnyCardMovingNowToFoundation());
  // The two aces come from different piles, so the slower second flight can't be explained by a
  // shared source.
  EXPECT_NE(board->GetPileForCard(heart), from);
  Fly(heart);
  ASSERT_EQ(durations.size(), 2u);
  EXPECT_FLOAT_EQ(durations[0], 0.6f);
  // The second hint alone would also take 0.6 s. With the first still in the air it is stretched
  // by 1.6, giving 0.96 s.
  EXPECT_FLOAT_EQ(durations[1], 0.96f);
  EXPECT_TRUE(arrivals.empty());
  // Between the two durations: the spade landed at 0.6 s and the heart is still flying until 0.96
  // s.
  Step(40);  // 0.67 s
  EXPECT_EQ(arrivals, (std::vector<Card*>{spade}));
  EXPECT_FALSE(spade->hasViewInTransit);
  // Now 70 frames, about 1.17 s, have passed, which is beyond the longer flight.
  Step(30);
  EXPECT_EQ(arrivals, (std::vector<Card*>{spade, heart}));
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  EXPECT_FALSE(board->IsBoardBusyWithAnimation());
  EXPECT_TRUE(board->moveAnimationsQueueEvents.empty());
  for (MovingPileModel* moving : board->pileMovingFamily) {
    // The pile kept for resetting the deck is left out, as its reservation is not tied to these
    // flights.
    if (moving != board->deckResetMovingPile) {
      EXPECT_FALSE(moving->IsReserved());
    }
  }
  ExpectMapExact(*board);
}

TEST_F(AnimationQueueTest, CompletingTheQueueLandsEveryCardOnce) {
  Listen();
  std::vector<Card*> aces{Find(CardSuit::SPADE, CardValue::ACE), Find(CardSuit::DIAMOND, CardValue::ACE),
                          Find(CardSuit::CLUB, CardValue::ACE)};
  for (Card* ace : aces) Fly(ace);
  ASSERT_EQ(board->moveAnimationsQueue.size(), 3u);
  // Five frames are about 0.08 s, so all three flights are still in the air when the game stops.
  Step(5);
  // Published on the global bus, not the board's own. The board answers by finishing its queue at
  // once, in starting order, with the arrivals and answers a normal landing would give.
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  EXPECT_EQ(arrivals, aces);
  EXPECT_EQ(answers, (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(board->moveAnimationsQueue.empty());
  EXPECT_TRUE(board->moveAnimationsQueueEvents.empty());
  for (Card* ace : aces) {
    EXPECT_FALSE(ace->hasViewInTransit);
    EXPECT_EQ(board->pileFoundations.at(ace->Suit())->GetLastCard(), ace);
  }
  // The killed tweens run no finish step later.
  Step(120);
  EXPECT_EQ(arrivals.size(), 3u);
  ExpectMapExact(*board);
}

TEST_F(AnimationQueueTest, TheFinishTurnsTheSourceTopOnlyWhenUnchanged) {
  CardPileModel* t4 = board->pilesTableau[4];
  CardPileModel* t2 = board->pilesTableau[2];
  Card* top = t4->GetLastCard();
  // The fifth column has five cards, so index 3 is the one directly under the top.
  Card* below = t4->cards[3];
  // Send the top away; before it lands another move changes the source pile.
  Animated e(top, t4, board->pileDraw, Source::HINT, false);
  board->AtMoveCardsFromPileToPileWithAnimation(e);
  // The model has already let the top card go, but the card below is turned when the flight ends,
  // not when it starts.
  EXPECT_TRUE(below->IsFaceDown());
  Step(60);
  EXPECT_TRUE(below->IsFaceUp());

  Card* other = t2->GetLastCard();
  Card* under = t2->cards[1];
  Animated second(other, t2, board->pileDraw, Source::HINT, false);
  board->AtMoveCardsFromPileToPileWithAnimation(second);
  // Covers the exposed card while the flight is still under way. The fallback takes the bottom of
  // the draw pile, because its top is the card now flying and would be refused.
  Place(board->pileDiscard->GetCardsCount() ? board->pileDiscard->GetLastCard() : board->pileDraw->cards[0], t2);
  Step(60);
  // The landing finds a different top card than the one it left behind, so it must not turn the
  // buried card.
  EXPECT_TRUE(under->IsFaceDown());
  ExpectMapExact(*board);
}

}  // namespace
}  // namespace Quenfold::RAVazuruzud

namespace Quenfold::RAVazuruzud {
namespace {

class FillFoundationsTest : public ClassicBoardTest {};

TEST_F(FillFoundationsTest, TheDebugFillSendsEveryCardHomeOneAfterTheOther) {
  // The fill is spread over many frames, so the object with the animator is set up before it
  // starts.
  platform::SceneObject::Create(QFModel::kRoutineHostName)->AddComponent<ModelAnimator>();
  auto board = MakeBoard(21);
  board->FillFoundations();
  EXPECT_TRUE(board->debugIsFillingFoundations);
  board->FillFoundations();  // ignored while running
  // After two frames the first card is home but not all 52, which shows that the fill is not done
  // in one go.
  Step(2);
  int home = 0;
  for (const auto& [suit, foundation] : board->pileFoundations) home += foundation->GetCardsCount();
  EXPECT_GT(home, 0);
  EXPECT_LT(home, 52);
  // 52 waits of 0.7 s make 36.4 s. The 40 s stepped here leave 3.6 s to spare.
  Step(60 * 40);  // 52 waits of 0.7 s
  home = 0;
  for (const auto& [suit, foundation] : board->pileFoundations) {
    home += foundation->GetCardsCount();
    // A king on top of each foundation together with 52 cards in total means that every suit is
    // complete.
    EXPECT_EQ(foundation->GetLastCard()->Value(), CardValue::KING);
  }
  EXPECT_EQ(home, 52);
  EXPECT_FALSE(board->debugIsFillingFoundations);
  ExpectMapExact(*board);
}

}  // namespace
}  // namespace Quenfold::RAVazuruzud
