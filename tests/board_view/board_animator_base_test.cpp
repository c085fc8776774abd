/*
 * Checks the rules a board animator keeps even when it plays no animations: which moves locked
 * piles turn away, when locks and drags are let go, how long a payload lasts and when it finishes.
 * The fixture makes a fresh board and an animator on it for each test. A lock is held on behalf of
 * a payload, so the tests pass payloads such as holder to take locks and to give them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/board_fixture.h"
#include "board/model/move_payload.h"
#include "board_view/animations/board_running_animations.h"
#include "board_view/views/board_animator_without_animations.h"
#include "core/util/exceptions.h"
#include "round/game_channel.h"

namespace Quenfold::BoardTest {
namespace {

using BoardV2::Animations::BoardAnimatorWithoutAnimations;
using Type = MovePayload::Type;
using Source = MovePayload::Source;

// The base animator with its protected steps in reach.
class OpenAnimator : public BoardAnimatorWithoutAnimations {
 public:
  using BoardAnimatorWithoutAnimations::BoardAnimatorWithoutAnimations;
  using BoardAnimatorWithoutAnimations::CheckIfShouldLockDeckReset;
  using BoardAnimatorWithoutAnimations::ReleaseLockedPiles;
  using BoardAnimatorWithoutAnimations::SetPileLocked;
};

class AnimatorBaseTest : public BoardTest {
 protected:
  void SetUp() override {
    board = MakeBoard(1);
    animator = std::make_unique<OpenAnimator>(board.get());
  }
  void TearDown() override {
    // The animator was built on a bare pointer to the board, so it goes first, and both go before
    // the base fixture is torn down.
    animator.reset();
    board.reset();
    BoardTest::TearDown();
  }
  PilePtr TableauPile(int i) const { return State(*board).GetTableauPiles()[static_cast<std::size_t>(i)]; }
  PilePtr Pile(BoardV2::Pile::Type type) const { return State(*board).GetPile(type, 0); }

  std::unique_ptr<SolitaireBoardModel> board;
  std::unique_ptr<OpenAnimator> animator;
  MovePayload holder;  // the payload that holds the locks
};

TEST_F(AnimatorBaseTest, LockedPilesRefuseOnlyThePlayersMovesAndADropOnAnotherPile) {
  const PilePtr locked = TableauPile(0);
  const PilePtr free = TableauPile(1);
  animator->SetPileLocked(locked, true, holder);
  struct Case {
    Type type;
    Source source;
    PilePtr from, to;
    bool valid;
  };
  // A tap is refused when either end is locked, a dropped drag when its destination is locked and
  // is not the pile it came from. The deck reset is refused although its source is Controller and
  // not PlayerInput.
  const Case cases[] = {
      {Type::CardTap, Source::PlayerInput, locked, free, false},
      {Type::CardTap, Source::PlayerInput, free, locked, false},
      {Type::CardTap, Source::PlayerInput, free, free, true},
      {Type::DrawDeckReset, Source::Controller, locked, free, false},
      {Type::DragEnd, Source::PlayerInput, free, locked, false},
      {Type::DragEnd, Source::PlayerInput, locked, locked, true},  // back on its own pile
      {Type::DragEnd, Source::PlayerInput, locked, free, true},
  };
  for (const Case& c : cases) {
    MovePayload payload;
    payload.moveCardType = c.type;
    payload.moveCardSource = c.source;
    payload.source = c.from;
    payload.destination = c.to;
    EXPECT_EQ(animator->ValidateMove(payload), c.valid) << static_cast<int>(c.type) << " " << c.to->ToString();
    // A refused move is turned back on itself: its destination becomes its source pile.
    EXPECT_EQ(payload.destination, c.valid ? c.to : c.from);
  }
  // Moves from these sources pass even with both ends on the locked pile.
  for (Source source : {Source::Dealer, Source::Undo, Source::Hint, Source::AutoEnd, Source::Magnet,
                        Source::PlayerHelper, Source::MoveHistoryDealer}) {
    MovePayload payload;
    payload.moveCardType = Type::PileToPile;
    payload.moveCardSource = source;
    payload.source = locked;
    payload.destination = locked;
    EXPECT_TRUE(animator->ValidateMove(payload)) << static_cast<int>(source);
  }

  // Two holds on one pile need two releases; the pile stays listed once unlocked.
  MovePayload second;
  second.source = locked;
  animator->SetPileLocked(locked, true, second);
  // Drops the hold of second alone; the one taken for holder keeps the pile locked until it is
  // given back below.
  animator->ReleaseLockedPiles(second);
  EXPECT_TRUE(animator->IsPileLocked(locked.get()));
  animator->SetPileLocked(locked, false, holder);
  EXPECT_FALSE(animator->IsPileLocked(locked.get()));
  animator->PrintLockedPiles();
  EXPECT_TRUE(logs.Contains("Found 1 locked piles - Tableau 0 : "));
}

TEST_F(AnimatorBaseTest, ADragWhoseEndNeverCameHoldsNothingOnceTheRoundStops) {
  const PilePtr source = TableauPile(3);
  MovePayload drag;
  drag.moveCardType = Type::DragStart;
  drag.source = source;
  holder.moveCardType = Type::CardTap;
  animator->SetPileLocked(source, true, drag);
  animator->SetPileLocked(TableauPile(4), true, holder);
  animator->WatchDraggedCard(source->cards.back());
  ASSERT_TRUE(animator->IsDragging());
  // Nothing calls the animator directly here, so it has to learn of the stop through the event
  // bus. The DragStart payload loses its lock and the CardTap payload keeps its own.
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  EXPECT_FALSE(animator->IsDragging());
  EXPECT_FALSE(animator->IsPileLocked(source.get()));
  EXPECT_TRUE(animator->IsPileLocked(TableauPile(4).get()));  // other moves finish on their own
  // A card of another board is never watched.
  auto other = MakeBoard(2);
  EXPECT_THROW(animator->WatchDraggedCard(State(*other).GetAllCards().front()), Exception);
  other->Release();
}

TEST_F(AnimatorBaseTest, EachKindOfPayloadTakesItsDuration) {
  struct Case {
    Type type;
    bool valid;
    BoardV2::Pile::Type to;
    float seconds;
  };
  using P = BoardV2::Pile::Type;
  // A valid tap takes 0.6 seconds to a foundation but 0.3 to a tableau pile, and an invalid one
  // takes 0.3 even to a foundation. DragEnd takes 0.05 whether valid or not.
  const Case cases[] = {
      {Type::PileToPile, true, P::Foundation, 0.6f}, {Type::CardTap, true, P::Foundation, 0.6f},
      {Type::CardTap, true, P::Tableau, 0.3f},       {Type::Magic, true, P::Tableau, 0.7f},
      {Type::FreeMagic, true, P::Foundation, 0.7f},  {Type::DrawDeckReset, true, P::DeckDraw, 0.3f},
      {Type::DragEnd, true, P::Tableau, 0.05f},      {Type::DragEnd, false, P::Tableau, 0.05f},
      {Type::LightCardGrow, true, P::Tableau, 0.1f}, {Type::TreasureHuntCardGrow, true, P::Tableau, 0.1f},
      {Type::FaceUp, true, P::Tableau, 0.3f},        {Type::CardTap, false, P::Foundation, 0.3f},
  };
  for (const Case& c : cases) {
    MovePayload payload;
    payload.moveCardType = c.type;
    payload.isValid = c.valid;
    payload.destination = Pile(c.to);
    EXPECT_FLOAT_EQ(animator->GetCardAnimationDuration(payload), c.seconds) << static_cast<int>(c.type);
  }
  EXPECT_FLOAT_EQ(animator->flipAnimationDelay(), 0.1f);
  EXPECT_FLOAT_EQ(animator->arrangePileDuration(), 0.15f);
  EXPECT_FLOAT_EQ(animator->magicCardRevealDuration(), 0.5f);
  EXPECT_FLOAT_EQ(animator->magicCardRevealDelayBeforeMove(), 0.4f);
}

TEST_F(AnimatorBaseTest, OnlyTheLastCardBetweenTheDecksHoldsTheReset) {
  BoardV2::Pile& draw = *Pile(BoardV2::Pile::Type::DeckDraw);
  // More than one card is needed, so that kept.front() below is a different card from the last
  // one.
  ASSERT_GT(draw.Count(), 1);
  MovePayload payload;
  payload.isValid = true;
  payload.cards = {draw.GetLastCard()};
  payload.source = Pile(BoardV2::Pile::Type::DeckDraw);
  payload.destination = Pile(BoardV2::Pile::Type::DeckDiscard);
  EXPECT_FALSE(animator->CheckIfShouldLockDeckReset(payload));  // the draw pile still holds cards
  const CardList kept = draw.cards;
  draw.cards.clear();
  EXPECT_TRUE(animator->CheckIfShouldLockDeckReset(payload));
  // The way back follows the same rule: the discard pile is now the source and has to be empty, so
  // its cards are cleared before the check.
  std::swap(payload.source, payload.destination);
  payload.source->cards.clear();
  EXPECT_TRUE(animator->CheckIfShouldLockDeckReset(payload));
  payload.cards.push_back(kept.front());  // two cards at once
  EXPECT_FALSE(animator->CheckIfShouldLockDeckReset(payload));
  payload.cards.pop_back();
  payload.destination = TableauPile(0);
  EXPECT_FALSE(animator->CheckIfShouldLockDeckReset(payload));
  draw.cards = kept;
}

TEST_F(AnimatorBaseTest, PayloadsFinishAtOnceAndCardTurnsOfTheDealWaitForTheBoard) {
  int finished = 0;
  MovePayload* refill = MovePayload::BatteryRefill();
  refill->animationFinished.Add(this, [&](MovePayload&) { ++finished; });
  // The callback has to run inside Animate, as no frame is stepped before the count is checked.
  animator->Animate(*refill);
  EXPECT_EQ(finished, 1);

  // With the board not started, a face turn is not over when Animate returns: it is still InUse
  // and marked for release after processing, so the test releases it by hand.
  SetStarted(*board, false);
  MovePayload* turn = MovePayload::TurnFaceUp(TableauPile(1)->cards.front(), TableauPile(1));
  turn->isValid = true;
  animator->Animate(*turn);
  EXPECT_TRUE(turn->releaseAfterProcessing);
  EXPECT_EQ(turn->status, MovePayload::Status::InUse);
  turn->Release();

  // Release completes what still runs and forgets the locks.
  int completed = 0;
  platform::Tween tween = platform::DelayedCall(5.0f, [&] { ++completed; });
  // This list takes a null target. The tween lasts 5 seconds and no frame is stepped, so its
  // completion can only come from Release.
  animator->GetBoardRunningAnimations().AddAnimationInAllAnimations(nullptr, BoardV2::Animations::BoardRunningAnimations::AnimationType::Move, tween);
  animator->SetPileLocked(TableauPile(0), true, holder);
  animator->Release();
  EXPECT_EQ(completed, 1);
  // A pile that is merely unlocked stays listed, so an empty list shows that Release drops the
  // entries themselves.
  EXPECT_TRUE(animator->lockedPiles.empty());
}

}  // namespace
}  // namespace Quenfold::BoardTest
