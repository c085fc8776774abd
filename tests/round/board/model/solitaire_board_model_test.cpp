/*
 * Drives a dealt solitaire board with move payloads and checks the piles afterwards, the order in
 * which callbacks run, and which events the board publishes. The fixture deals the board first and
 * then adds a recording listener, so the log starts with the first payload a test sends. Payloads
 * enter through ProcessMovePayload or the Tap helper; while the round is paused they wait in
 * movePayloadQueue until ResumeGame arrives on the global bus. A scripted validator, listener and
 * animator produce refusals, exceptions and unfinished animations on demand. Processed payloads
 * stay readable until the next Step, which is why pool counts are compared only after one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/base/solitaire_board_component.h"
#include "board/cards/light_card.h"
#include "board/cards/treasure_hunt_card.h"
#include "board/model/board_channel.h"
#include "board_view/views/board_animator_without_animations.h"
#include "round/board/round_board_fixture.h"
#include "round/game_channel.h"

namespace Quenfold::BoardTest {
namespace {

using Type = MovePayload::Type;
using Source = MovePayload::Source;
using Suit = PlayingCard::Suit;
using Value = PlayingCard::Value;

// Hears every payload and writes down each callback as "<type> <event>".
class RecordingListener : public BoardV2::SolitaireBoardComponent, public BoardV2::IMoveCallbackListener {
 public:
  using SolitaireBoardComponent::SolitaireBoardComponent;
  void CustomRelease() override { ++released; }
  // With throwOnAttach set, the throw comes before the log entry and before a callback is added,
  // so a failing listener leaves no trace in the log.
  void AttachListeners(MovePayload& p) override {
    if (throwOnAttach) throw std::runtime_error("listener failed");
    // The type name is copied into a string here and captured by value, because the callbacks run
    // after this function has returned.
    const std::string type = MovePayload::TypeName(p.moveCardType);
    log.push_back(type + " attach");
    auto record = [this, type](const char* what) {
      return [this, type, what](MovePayload&) { log.push_back(type + " " + what); };
    };
    p.validCallback.Add(this, record("valid"));
    p.invalidCallback.Add(this, record("invalid"));
    p.afterCardFaceChangeCallback.Add(this, record("afterFaceChange"));
    p.processingFinished.Add(this, record("finished"));
    p.animationFinished.Add(this, record("animated"));
  }
  // Entries stand in the order the callbacks ran; a nested card turn therefore shows up between
  // the entries of the move that caused it.
  std::vector<std::string> log;
  bool throwOnAttach = false;
  int released = 0;
};

// A validator whose answer the test sets; it may also fail outright.
class ScriptedValidator : public BoardV2::SolitaireBoardComponent, public BoardV2::IMoveValidator {
 public:
  using SolitaireBoardComponent::SolitaireBoardComponent;
  void CustomRelease() override {}
  bool ValidateMove(MovePayload&) override {
    // Counted before the throw, so a call that fails is still a call.
    ++calls;
    if (fail) throw std::runtime_error("validator failed");
    return answer;
  }
  // The test of the refusal names puts two of these on one board.
  bool MultipleComponentsAllowed() const override { return true; }
  bool answer = true;
  bool fail = false;
  int calls = 0;
};

// An animator that, once told to, holds every valid payload until the test ends the animations;
// as the tweened animators do, a held payload locks its piles until it finishes.
class HoldingAnimator : public BoardV2::Animations::BoardAnimatorWithoutAnimations {
 public:
  using BoardAnimatorWithoutAnimations::BoardAnimatorWithoutAnimations;
  // Moving the list out first leaves held_ empty, so a payload that is held while these finish
  // lands on a new list and not in the one being walked.
  void FinishAll() {
    auto held = std::move(held_);
    for (MovePayload* p : held) AnimateFinished(*p);
  }
  bool hold = false;

 protected:
  // The hold flag is read per payload, so setting it affects later moves only. A refused payload
  // finishes at once even while holding, so it neither locks a pile nor waits for FinishAll.
  void AnimateMove(MovePayload& payload) override {
    if (hold && payload.isValid) {
      SetPileLocked(payload.source, true, payload);
      SetPileLocked(payload.destination, true, payload);
      held_.push_back(&payload);
    } else {
      AnimateFinished(payload);
    }
  }

 private:
  // Bare pointers without ownership: the payloads have to be alive still when FinishAll runs.
  std::vector<MovePayload*> held_;
};

class BoardModelTest : public RoundBoardTest {
 protected:
  // The listener joins after the deal, so the expected logs below need no entries for dealing.
  void SetUp() override {
    board = MakeBoard(1);
    listener = board->managers->AddComponent<RecordingListener>(board.get());
    board->myBus->AddListener<BoardChannel::CheckFaceDownCards>(
        this, [this](BoardChannel::CheckFaceDownCards& e) { faceDown.push_back(e.numberOfFaceDownPlayingCards); });
  }
  void TearDown() override {
    // The board goes before the base fixture is torn down, while the members that its bus
    // callbacks write to still exist.
    board.reset();
    // The animated boards of the later tests get the board view's animator again.
    if (replacedAnimated) {
      SolitaireBoardModel::SetAnimatorFactory(SolitaireBoardModel::AnimatorType::Animated, std::move(*replacedAnimated));
    }
    BoardTest::TearDown();
  }

  CardPtr Own(Suit s, Value v) { return FindCard(*board, s, v); }
  // Empties the log as it returns it, so a second call sees just the events since the first.
  std::vector<std::string> TakeLog() { return std::exchange(listener->log, {}); }

  std::unique_ptr<SolitaireBoardModel> board;
  // Does not own the listener, which was added to the board's managers; do not use it once the
  // board is reset or released.
  RecordingListener* listener = nullptr;
  // Filled by the test that swaps the animator factory; when empty, TearDown has nothing to put
  // back.
  std::optional<SolitaireBoardModel::AnimatorFactory> replacedAnimated;
  // One entry per CheckFaceDownCards event, oldest first. Tests clear it before a move and read an
  // empty list as "the move published nothing".
  std::vector<int> faceDown;
};

// Deal 1: tableau 0 holds the Six of Hearts alone, tableau 1 the Two of Hearts under the Nine of
// Spades; the draw pile's top is the Jack of Diamonds.

TEST_F(BoardModelTest, AValidTapTurnsTheUncoveredCardInsideTheSameCall) {
  // Give the Nine of Spades somewhere to go: lay the Ten of Hearts face up on tableau 0 by hand.
  CardPtr nine = Own(Suit::Spade, Value::Nine);
  CardPtr tenOfHearts = Own(Suit::Heart, Value::Ten);
  // Moving the Ten by hand goes past ProcessMovePayload, so the log holds no entry for it.
  State(*board).GetPileForCard(tenOfHearts.get())->RemoveCard(tenOfHearts.get());
  tenOfHearts->face = Card::Face::Up;
  Tableau(*board, 0).AddCard(tenOfHearts);

  MovePayload* tap = MovePayload::CardTap(nine);
  ASSERT_TRUE(board->ProcessMovePayload(*tap));

  EXPECT_EQ(Tableau(*board, 0).GetLastCard(), nine);
  CardPtr twoOfHearts = Tableau(*board, 1).GetLastCard();
  EXPECT_EQ(Name(*twoOfHearts), "HeartTwo");
  EXPECT_EQ(twoOfHearts->face, Card::Face::Up);
  // The FaceUp payload runs from attach to finished between the tap's "animated" and its
  // "afterFaceChange". The turn is thus nested in the tap, not queued behind it, and a callback on
  // "finished" can count on the new face.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"CardTap attach", "CardTap valid", "CardTap animated",
                                                 "FaceUp attach", "FaceUp valid", "FaceUp animated",
                                                 "FaceUp finished", "CardTap afterFaceChange", "CardTap finished"}));
  // 21 face-down cards at the deal, less the Ten taken out and the Two turned.
  EXPECT_EQ(faceDown.back(), 19);
}

TEST_F(BoardModelTest, TheTurnCarriesTheSourceAndDelayOfTheMoveThatCausedIt) {
  std::vector<std::pair<Source, float>> turns;
  class TurnSpy : public BoardV2::SolitaireBoardComponent, public BoardV2::IMoveCallbackListener {
   public:
    TurnSpy(SolitaireBoardModel* b) : SolitaireBoardComponent(b) {}
    void CustomRelease() override {}
    // Source and delay are read at attach time, so the turn must carry them before its listeners
    // are told of it; copying them over later would fail here.
    void AttachListeners(MovePayload& p) override {
      if (p.moveCardType == Type::FaceUp) seen->emplace_back(p.moveCardSource, p.animationStartDelay);
    }
    // Points at the test's local vector and has to be set before the first payload arrives, since
    // AttachListeners dereferences it for a card turn.
    std::vector<std::pair<Source, float>>* seen = nullptr;
  };
  board->managers->AddComponent<TurnSpy>(board.get())->seen = &turns;
  CardPtr jack = State(*board).GetDrawPile().GetLastCard();
  MovePayload* draw = MovePayload::Magnet(jack);
  draw->animationStartDelay = 0.5f;
  ASSERT_TRUE(board->ProcessMovePayload(*draw));
  // An assertion that ends the test, because turns[0] below would read past the end of an empty
  // vector.
  ASSERT_EQ(turns.size(), 1u);
  EXPECT_EQ(turns[0].first, Source::Magnet);
  EXPECT_FLOAT_EQ(turns[0].second, 0.5f);
  EXPECT_EQ(jack->face, Card::Face::Up);
}

TEST_F(BoardModelTest, EveryValidatorRunsAndTheRefusersAreNamedInOrder) {
  // The swap has to come before MakeBoard, since the board already has its animator when that
  // returns. The previous factory is kept for TearDown, or later tests would get the holding
  // animator.
  replacedAnimated = SolitaireBoardModel::SetAnimatorFactory(
      SolitaireBoardModel::AnimatorType::Animated, [](SolitaireBoardModel* b) { return std::make_unique<HoldingAnimator>(b); });
  auto animated = MakeBoard(1, true, SolitaireBoardModel::AnimatorType::Animated);
  // The cast holds only because the factory above builds a HoldingAnimator for this animator type.
  auto* holding = static_cast<HoldingAnimator*>(animated->boardAnimator);
  holding->hold = true;
  auto* first = animated->managers->AddComponent<ScriptedValidator>(animated.get());
  auto* second = animated->managers->AddComponent<ScriptedValidator>(animated.get());

  // The draw pile's top goes to the discard pile; while that animates both piles are locked.
  CardPtr jack = State(*animated).GetDrawPile().GetLastCard();
  // The tap is accepted although its animation stays open: a move counts as valid before it has
  // finished.
  ASSERT_TRUE(Tap(*animated, jack));
  // The Nine of Spades has nowhere to go, and tableau 1 is not locked: only the controller.
  MovePayload* stuck = MovePayload::CardTap(FindCard(*animated, Suit::Spade, Value::Nine));
  first->answer = false;
  EXPECT_FALSE(animated->ProcessMovePayload(*stuck));
  // Both saw every payload: the draw, its card turn and the stuck tap.
  EXPECT_EQ(first->calls, 3);
  EXPECT_EQ(second->calls, 3);
  // Names are joined with a comma after each, the last included. The first scripted validator
  // refused; the second was asked as well but agreed, so its name appears once and not twice.
  EXPECT_EQ(stuck->rejectedBy, "ScriptedValidator,BoardController,");
  // The Jack on the locked discard pile has nowhere to go either: the animator refuses too.
  first->answer = true;
  MovePayload* locked = MovePayload::CardTap(jack);
  EXPECT_FALSE(animated->ProcessMovePayload(*locked));
  EXPECT_EQ(locked->rejectedBy, "BoardController,HoldingAnimator,");
  // Finished while the board still exists, because the animator holds bare payload pointers and
  // the piles are still locked.
  holding->FinishAll();
  animated.reset();
}

TEST_F(BoardModelTest, TapsWhilePausedWaitForTheResume) {
  CardPtr jack = State(*board).GetDrawPile().GetLastCard();
  CardPtr nine = Own(Suit::Spade, Value::Nine);
  SetPaused(*board, true);
  // While paused, true means that the tap was taken into the queue, not that it is a legal move;
  // the Nine is accepted here and refused later.
  EXPECT_TRUE(Tap(*board, jack));
  EXPECT_TRUE(Tap(*board, nine));
  // The same card twice: the first tap draws the Jack, so by the time this one is processed the
  // card lies on the discard pile and has nowhere to go.
  EXPECT_TRUE(Tap(*board, jack));
  EXPECT_EQ(board->movePayloadQueue.size(), 3u);
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_EQ(State(*board).GetDiscardPile().Count(), 0);

  // The first queued tap, once processed, pauses the round again: the rest stays queued.
  bool pauseAfterFirst = true;
  // The event is published as part of processing a move, so pausing from here takes effect between
  // the first queued tap and the second.
  board->myBus->AddListener<BoardChannel::CheckFaceDownCards>(this, [&](BoardChannel::CheckFaceDownCards&) {
    if (pauseAfterFirst) SetPaused(*board, true);
  });
  // Draining stops at a paused round, so the flag has to be cleared before the resume event is
  // published.
  SetPaused(*board, false);
  faceDown.clear();
  EventBus::Instance().Publish(GameChannel::ResumeGame{});
  EXPECT_EQ(State(*board).GetDiscardPile().GetLastCard(), jack);
  // Of three queued taps one was processed, which leaves the Nine and the second tap on the Jack.
  EXPECT_EQ(board->movePayloadQueue.size(), 2u);

  pauseAfterFirst = false;
  SetPaused(*board, false);
  EventBus::Instance().Publish(GameChannel::ResumeGame{});
  EXPECT_TRUE(board->movePayloadQueue.empty());
  // The Nine had nowhere to go; the Jack on the discard pile neither: both refused now.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                           "CardTap attach", "CardTap valid", "CardTap animated", "FaceUp attach", "FaceUp valid",
                           "FaceUp animated", "FaceUp finished", "CardTap afterFaceChange", "CardTap finished",
                           "CardTap attach", "CardTap invalid", "CardTap animated", "CardTap finished",
                           "CardTap attach", "CardTap invalid", "CardTap animated", "CardTap finished"}));
  // The face-down count of the resumes comes 0.1 s later, after the queued taps.
  const std::size_t before = faceDown.size();
  // Three steps fall short of the 0.1 s delay, and the eight in total pass it. The two events that
  // then arrive belong to the two resumes.
  Step(3);
  EXPECT_EQ(faceDown.size(), before);
  Step(5);
  EXPECT_EQ(faceDown.size(), before + 2);
}

TEST_F(BoardModelTest, WhichMovesLookAtFaceDownCards) {
  struct Case {
    const char* what;
    // A function and not a ready payload, so each payload is built on the board as the earlier
    // cases have left it.
    std::function<MovePayload*()> make;
    bool publishes;
  };
  CardPtr jack = State(*board).GetDrawPile().GetLastCard();
  CardPtr nine = Own(Suit::Spade, Value::Nine);
  // Publishing does not follow from validity: the refused drag end publishes, while the refused
  // tap does not.
  const Case cases[] = {
      {"refused tap", [&] { return MovePayload::CardTap(nine); }, false},
      {"drag start", [&] { return MovePayload::BeginDrag(nine); }, false},
      {"refused drag end (no view)", [&] { return MovePayload::EndDrag(nine); }, true},
      {"undo",
       [&] {
         MovePayload* p = MovePayload::ObjectPool::Get<MovePayload>();
         p->moveCardType = Type::Undo;
         p->moveCardSource = Source::PlayerInput;
         return p;
       },
       true},
      {"battery refill", [&] { return MovePayload::BatteryRefill(); }, false},
      {"draw", [&] { return MovePayload::CardTap(jack); }, true},
  };
  for (const auto& c : cases) {
    faceDown.clear();
    // The result is ignored on purpose, as the table mixes moves that are accepted with moves that
    // are refused.
    board->ProcessMovePayload(*c.make());
    EXPECT_EQ(!faceDown.empty(), c.publishes) << c.what;
  }
}

TEST_F(BoardModelTest, MovesBackToTheDrawPileTurnEveryCardFaceDownAndUndoTurnsNone) {
  Pile& draw = State(*board).GetDrawPile();
  // The top card is looked up anew on each pass, since the draw before it has changed the pile.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap(*board, draw.GetLastCard()));
  Pile& discard = State(*board).GetDiscardPile();
  for (const auto& c : discard.cards) EXPECT_EQ(c->face, Card::Face::Up);

  // Back as a plain pile-to-pile move (a replay would send it like this).
  MovePayload* back = MovePayload::ObjectPool::Get<MovePayload>();
  back->moveCardType = Type::PileToPile;
  back->moveCardSource = Source::MoveHistoryDealer;
  // The payload lists the discard pile from the top down: after draws of A, B and C the pile is A,
  // B, C and the payload C, B, A.
  back->cards.assign(discard.cards.rbegin(), discard.cards.rend());
  back->source = State(*board).GetPile(Pile::Type::DeckDiscard, 0);
  back->destination = State(*board).GetPile(Pile::Type::DeckDraw, 0);
  // Copied before the move, because the discard pile is empty afterwards and can no longer tell
  // which cards to check.
  const auto moved = back->cards;
  ASSERT_TRUE(board->ProcessMovePayload(*back));
  for (const auto& c : moved) EXPECT_EQ(c->face, Card::Face::Down);
  EXPECT_EQ(discard.Count(), 0);

  // An undo step that uncovers a face-down card leaves it for the undo to turn.
  CardPtr nine = Own(Suit::Spade, Value::Nine);
  MovePayload* undo = MovePayload::ObjectPool::Get<MovePayload>();
  undo->moveCardType = Type::PileToPile;
  // This source is what sets the move apart from the one in the first test, where uncovering the
  // same Two turns it.
  undo->moveCardSource = Source::Undo;
  undo->cards = {nine};
  undo->source = State(*board).GetTableauPiles()[1];
  undo->destination = State(*board).GetTableauPiles()[0];
  // The Nine is the second card of tableau 1, hence index 1, and tableau 0 holds one card, so
  // index 1 appends to it. The Nine of Spades on the Six of Hearts would be no legal tap, yet the
  // undo is accepted.
  undo->sourceCardIndex = 1;
  undo->destinationCardIndex = 1;
  faceDown.clear();
  ASSERT_TRUE(board->ProcessMovePayload(*undo));
  EXPECT_EQ(Tableau(*board, 1).GetLastCard()->face, Card::Face::Down);
  // The face-down check is still published once, even though no card was turned.
  EXPECT_EQ(faceDown.size(), 1u);
}

TEST_F(BoardModelTest, OnlyPlayerMovesKeepACopyOfTheBoardAfterThem) {
  struct Case {
    Source source;
    bool copy;
  };
  for (const Case c : {Case{Source::PlayerInput, true}, Case{Source::Magnet, true}, Case{Source::Dealer, false},
                       Case{Source::PlayerHelper, false}}) {
    MovePayload* tap = MovePayload::CardTap(State(*board).GetDrawPile().GetLastCard());
    // Overwriting the source of an ordinary tap keeps the rest of the payload alike, so a
    // difference between the cases can come only from the source.
    tap->moveCardSource = c.source;
    bool sawCopy = false;
    // Looks at the copy from inside the valid callback, so it must exist before the listeners hear
    // that the move is valid.
    tap->validCallback.Add(this, [&](MovePayload& p) { sawCopy = !p.pilesAfter.Empty(); });
    ASSERT_TRUE(board->ProcessMovePayload(*tap));
    EXPECT_EQ(sawCopy, c.copy) << static_cast<int>(c.source);
    if (c.copy) {
      // The live pile is the key; what comes back is the copy kept for it.
      const PilePtr discard = tap->pilesAfter.Get(&State(*board).GetDiscardPile());
      ASSERT_NE(discard, nullptr);
      // Equal sizes show that the copy was taken after the card had arrived on the discard pile.
      EXPECT_EQ(discard->cards.size(), State(*board).GetDiscardPile().cards.size());
    }
  }
}

TEST_F(BoardModelTest, AMoveKeepsItsOwnPilesAsTheyStoodBeforeTheTurnItCauses) {
  // The Nine of Spades goes onto the Ten of Hearts laid on tableau 0; the Two of Hearts under it turns.
  CardPtr nine = Own(Suit::Spade, Value::Nine);
  CardPtr tenOfHearts = Own(Suit::Heart, Value::Ten);
  State(*board).GetPileForCard(tenOfHearts.get())->RemoveCard(tenOfHearts.get());
  tenOfHearts->face = Card::Face::Up;
  Tableau(*board, 0).AddCard(tenOfHearts);
  // Three states: empty means that no turn was seen, otherwise the value says whether the turn
  // kept piles. The last check wants false, so a spy that never ran fails the test too.
  std::optional<bool> turnKeptPiles;
  class TurnSpy : public BoardV2::SolitaireBoardComponent, public BoardV2::IMoveCallbackListener {
   public:
    using SolitaireBoardComponent::SolitaireBoardComponent;
    void CustomRelease() override {}
    void AttachListeners(MovePayload& p) override {
      if (p.moveCardType != Type::FaceUp) return;
      // Read at the valid callback and not at attach, which comes before the move's outcome is
      // known.
      p.validCallback.Add(this, [this](MovePayload& turn) { *kept = !turn.pilesAfter.Empty(); });
    }
    std::optional<bool>* kept = nullptr;
  };
  board->managers->AddComponent<TurnSpy>(board.get())->kept = &turnKeptPiles;

  MovePayload* tap = MovePayload::CardTap(nine);
  ASSERT_TRUE(board->ProcessMovePayload(*tap));
  ASSERT_EQ(Tableau(*board, 1).GetLastCard()->face, Card::Face::Up);

  const PilePtr source = tap->pilesAfter.Get(&Tableau(*board, 1));
  const PilePtr destination = tap->pilesAfter.Get(&Tableau(*board, 0));
  ASSERT_TRUE(source && destination);
  ASSERT_EQ(source->cards.size(), 1u);
  EXPECT_EQ(Name(*source->cards[0]), "HeartTwo");
  // The live Two is already face up here, while the copy still shows it face down: the copy was
  // taken after the Nine left but before the turn.
  EXPECT_EQ(source->cards[0]->face, Card::Face::Down);
  // A different object, so the cards are copied as well as the pile. Sharing them would let the
  // later turn change the kept state.
  EXPECT_NE(source->cards[0], Tableau(*board, 1).GetLastCard());
  // The Six of Hearts from the deal, the Ten laid by hand and the Nine just moved.
  ASSERT_EQ(destination->cards.size(), 3u);
  EXPECT_EQ(Name(*destination->cards.back()), "SpadeNine");
  // Piles the move did not touch are not kept; the turn keeps none at all.
  EXPECT_EQ(tap->pilesAfter.Get(&Tableau(*board, 2)), nullptr);
  EXPECT_EQ(turnKeptPiles, std::optional<bool>(false));
}

TEST_F(BoardModelTest, HintsAreShownWithoutChangingTheBoardAndNotWhilePaused) {
  // A plain local and not a pooled payload, which lets the test send the same hint twice.
  MovePayload hint;
  hint.moveCardType = Type::CardTap;
  hint.moveCardSource = Source::Hint;
  hint.cards = {Own(Suit::Spade, Value::Nine)};
  int valid = 0;
  hint.validCallback.Add(this, [&](MovePayload&) { ++valid; });
  EXPECT_TRUE(board->ProcessHint(hint));
  EXPECT_EQ(valid, 1);
  EXPECT_EQ(Tableau(*board, 1).Count(), 2);
  // Stops at "animated": no turn of the Two and no "finished", because the move is shown and not
  // carried out.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"CardTap attach", "CardTap valid", "CardTap animated"}));
  SetPaused(*board, true);
  EXPECT_FALSE(board->ProcessHint(hint));
  // A hint sent during a pause is dropped, whereas a tap would wait in the queue.
  EXPECT_TRUE(board->movePayloadQueue.empty());
}

TEST_F(BoardModelTest, AllCardsSentFinishesTheRoundUntilTheRoundStops) {
  std::vector<BoardChannel::UserFinishedGame> finished;
  board->myBus->AddListener<BoardChannel::UserFinishedGame>(
      this, [&](BoardChannel::UserFinishedGame& e) { finished.push_back(e); });
  // Sent without a player, yet the answer below names the board's own one, so the user is not
  // taken from the event.
  board->myBus->Publish(BoardChannel::PlayerSentAllCards(nullptr));
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].user, &player);
  EXPECT_TRUE(finished[0].finished4k);
  EXPECT_FALSE(finished[0].isStuck);
  EXPECT_FALSE(finished[0].customResultType.has_value());

  EventBus::Instance().Publish(GameChannel::StopGame{});
  // The same event as before, now after StopGame: the count stays at one.
  board->myBus->Publish(BoardChannel::PlayerSentAllCards(&player));
  EXPECT_EQ(finished.size(), 1u);
  // Nor does it drain its queue any more.
  SetPaused(*board, true);
  Tap(*board, State(*board).GetDrawPile().GetLastCard());
  SetPaused(*board, false);
  EventBus::Instance().Publish(GameChannel::ResumeGame{});
  // The tap queued after the stop is still there, although the round is unpaused and was told to
  // resume.
  EXPECT_EQ(board->movePayloadQueue.size(), 1u);
}

// A fault in one callee is logged; the move goes on, and the payload still goes back.
TEST_F(BoardModelTest, AFailingCalleeDoesNotAbortTheMove) {
  auto* failing = board->managers->AddComponent<ScriptedValidator>(board.get());
  failing->fail = true;
  listener->throwOnAttach = true;
  // Taken before the first payload is fetched, as the baseline for the check at the end.
  const int activeBefore = MovePayload::ObjectPool::ActiveCount<MovePayload>();

  MovePayload* draw = MovePayload::CardTap(State(*board).GetDrawPile().GetLastCard());
  int finished = 0;
  // The third thrower on one payload, after the validator and the listener; the three log checks
  // below show that none of them hides another.
  draw->invalidCallback.Add(this, [](MovePayload&) { throw std::runtime_error("callback failed"); });
  draw->processingFinished.Add(this, [&](MovePayload&) { ++finished; });
  EXPECT_FALSE(board->ProcessMovePayload(*draw));
  // A validator that throws counts as one that refuses, and is named like one.
  EXPECT_EQ(draw->rejectedBy, "ScriptedValidator,");
  // The processingFinished callback still runs, once, after the invalid callback has thrown.
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(logs.Contains("validator failed"));
  EXPECT_TRUE(logs.Contains("listener failed"));
  EXPECT_TRUE(logs.Contains("callback failed"));
  EXPECT_EQ(State(*board).GetDiscardPile().Count(), 0);

  failing->fail = false;
  listener->throwOnAttach = false;
  EXPECT_TRUE(Tap(*board, State(*board).GetDrawPile().GetLastCard()));
  // Payloads go back to the pool in a later step and not inside ProcessMovePayload, which is also
  // why rejectedBy could be read above.
  Step();
  EXPECT_EQ(MovePayload::ObjectPool::ActiveCount<MovePayload>(), activeBefore);
}

TEST_F(BoardModelTest, AMoveWithBadIndicesIsRefusedAndLeavesThePiles) {
  MovePayload* p = MovePayload::ObjectPool::Get<MovePayload>();
  p->moveCardType = Type::PileToPile;
  p->moveCardSource = Source::Dealer;
  // The source side is correct: the Nine is at index 1 of tableau 1. Only the destination is
  // wrong, since tableau 2 has three cards and index 3 would be the last one that appends.
  p->cards = {Own(Suit::Spade, Value::Nine)};
  p->source = State(*board).GetTableauPiles()[1];
  p->destination = State(*board).GetTableauPiles()[2];
  p->sourceCardIndex = 1;
  p->destinationCardIndex = 9;  // past the end of tableau 2
  EXPECT_FALSE(board->ProcessMovePayload(*p));
  EXPECT_TRUE(logs.Contains("Received incorrect indices in DoMove! Payload "));
  // Both piles keep their size, so the refusal must not leave the Nine taken out of one pile and
  // not yet put into the other.
  EXPECT_EQ(Tableau(*board, 1).Count(), 2);
  EXPECT_EQ(Tableau(*board, 2).Count(), 3);
}

TEST_F(BoardModelTest, ReleaseLetsTheComponentsGoAndReturnsQueuedPayloads) {
  const int activeBefore = MovePayload::ObjectPool::ActiveCount<MovePayload>();
  SetPaused(*board, true);
  // Queued because of the pause, so its payload is still active when Release runs.
  Tap(*board, State(*board).GetDrawPile().GetLastCard());
  board->Release();
  EXPECT_EQ(board->managers, nullptr);
  EXPECT_TRUE(board->movePayloadQueue.empty());
  // The bus itself outlives Release but has lost its listeners, including the one that SetUp
  // registered.
  EXPECT_EQ(board->myBus->GetNumberOfListeners<BoardChannel::CheckFaceDownCards>(), 0);
  Step();
  EXPECT_EQ(MovePayload::ObjectPool::ActiveCount<MovePayload>(), activeBefore);
}

TEST_F(BoardModelTest, LocalUserAndModuleSwitches) {
  struct Case {
    bool local;
    bool opponentBoard;
    bool isLocalUser;
  };
  for (const Case c : {Case{true, false, true}, Case{true, true, true}, Case{false, false, true},
                       Case{false, true, false}}) {
    player.isLocalPlayer = c.local;
    player.isUsingOpponentBoard = c.opponentBoard;
    // False for just one of the four combinations: a player who is not local and who uses the
    // opponent board.
    EXPECT_EQ(board->isLocalUser(), c.isLocalUser);
  }
  // Without a player there is no answer to give, so the call throws instead of returning false.
  board->player = nullptr;
  EXPECT_THROW(board->isLocalUser(), Exception);

  EXPECT_FALSE(board->OneWayFoundationsEnabled());
  rulesModule.one_way_foundations.OverwriteValue("True");
  EXPECT_TRUE(board->OneWayFoundationsEnabled());
  // Follows from switching one-way foundations on; the second switch, overwritten below, can turn
  // it off again on its own.
  EXPECT_TRUE(board->ResetUndoHistoryAtFoundationMove());
  rulesModule.owf_undo_disabled.OverwriteValue("False");
  EXPECT_FALSE(board->ResetUndoHistoryAtFoundationMove());
}

TEST_F(BoardModelTest, WithoutTheRulesModuleOneWayFoundationsAreOff) {
  // With no module to ask, both switches read as off and nothing is thrown.
  modules.Clear();
  EXPECT_FALSE(board->OneWayFoundationsEnabled());
  EXPECT_FALSE(board->ResetUndoHistoryAtFoundationMove());
}

TEST_F(BoardModelTest, ConstructionAndVariants) {
  // The value 3 names no animator type that Create can build, so it throws instead of falling back
  // to some default.
  EXPECT_THROW(SolitaireBoardModel::Create(static_cast<SolitaireBoardModel::AnimatorType>(3)), NotImplementedException);
  auto events = SolitaireBoardModel::Create<BoardV2::DashboardEventsSolitaireBoardModel>(
      SolitaireBoardModel::AnimatorType::Teleport);
  EXPECT_EQ(State(*events).GetPile(Pile::Type::TreasureHuntDeck, 0)->ToString(), "TreasureHuntDeck");
  auto basement =
      SolitaireBoardModel::Create<BoardV2::BasementSolitaireBoardModel>(SolitaireBoardModel::AnimatorType::Teleport);
  // Asking for a pile that this board variant lacks gives null, so callers have to check before
  // they use it.
  EXPECT_EQ(State(*basement).GetPile(Pile::Type::TreasureHuntDeck, 0), nullptr);
  EXPECT_EQ(State(*basement).GetPile(Pile::Type::LightDeck, 0)->ToString(), "LightDeck");
  EXPECT_NE(BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(board.get()), nullptr);
}

// After a move the face-down cards still in play are told by kind: the event cards count apart, a
// consumed one or one face up not at all.
TEST_F(BoardModelTest, AMoveTellsTheFaceDownCardsOfEachKindStillInPlay) {
  std::vector<BoardChannel::CheckFaceDownCards> seen;
  board->myBus->AddListener<BoardChannel::CheckFaceDownCards>(
      this, [&](BoardChannel::CheckFaceDownCards& e) { seen.push_back(e); });
  // Inserts at the front of the list, which is the bottom of the pile. The top cards stay as
  // dealt, so the move below is still legal.
  auto under = [this](std::size_t tableau, CardPtr card, Card::Face face) {
    card->face = face;
    Pile& pile = Tableau(*board, tableau);
    pile.cards.insert(pile.cards.begin(), std::move(card));
  };
  under(6, std::make_shared<BoardV2::LightCard>(board.get(), 1), Card::Face::Down);
  auto consumed = std::make_shared<BoardV2::LightCard>(board.get(), 2);
  consumed->consumed = true;
  under(6, consumed, Card::Face::Down);
  under(5, std::make_shared<BoardV2::TreasureHuntCard>(board.get(), 3), Card::Face::Down);
  under(4, std::make_shared<BoardV2::LightCard>(board.get(), 4), Card::Face::Up);

  // The Nine of Spades onto the Ten of Hearts, laid face up on tableau 0 by hand.
  CardPtr tenOfHearts = Own(Suit::Heart, Value::Ten);
  State(*board).GetPileForCard(tenOfHearts.get())->RemoveCard(tenOfHearts.get());
  tenOfHearts->face = Card::Face::Up;
  Tableau(*board, 0).AddCard(tenOfHearts);
  ASSERT_TRUE(board->ProcessMovePayload(*MovePayload::CardTap(Own(Suit::Spade, Value::Nine))));

  ASSERT_FALSE(seen.empty());
  const BoardChannel::CheckFaceDownCards& last = seen.back();
  EXPECT_TRUE(last.hasFaceDownCards);
  // Compared with the board's own count and not a fixed number, so the check does not depend on
  // the deal.
  EXPECT_EQ(last.numberOfFaceDownPlayingCards, State(*board).TableauCardCount(Card::Face::Down, Card::Type::PlayingCard));
  // Of the four event cards added, the face-down light card and the treasure hunt card count; the
  // consumed one and the one lying face up do not.
  EXPECT_EQ(last.numberOfFaceDownOtherCards, 2);
}

TEST_F(BoardModelTest, BlockedCardsCountEventCardsAmongPlayingCards) {
  auto events = SolitaireBoardModel::Create<BoardV2::DashboardEventsSolitaireBoardModel>(
      SolitaireBoardModel::AnimatorType::Teleport);
  std::vector<BoardChannel::CheckFaceDownCards> seen;
  events->myBus->AddListener<BoardChannel::CheckFaceDownCards>(
      this, [&](BoardChannel::CheckFaceDownCards& e) { seen.push_back(e); });
  auto light = std::make_shared<BoardV2::LightCard>(events.get(), 1);
  auto queen = std::make_shared<PlayingCard>(events.get(), Suit::Club, Value::Queen);
  State(*events).AddCards({light, queen}, Pile::Type::DeckDraw, nullptr);
  Tableau(*events, 3).AddCard(queen);
  Tableau(*events, 3).AddCard(light);
  // Unlike the count after a move, this one does not split by kind: the Queen and the light card
  // give 2 playing cards and 0 others.
  events->CheckBlockedCards(false);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].hasFaceDownCards);
  EXPECT_EQ(seen[0].numberOfFaceDownPlayingCards, 2);
  EXPECT_EQ(seen[0].numberOfFaceDownOtherCards, 0);
}

}  // namespace
}  // namespace Quenfold::BoardTest
