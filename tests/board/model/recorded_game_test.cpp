#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/board_fixture.h"
#include "board/model/i_board_animator.h"
#include "board/support/klondike_solver.h"

namespace Quenfold::BoardTest {
namespace {

using Type = MovePayload::Type;
using Source = MovePayload::Source;

// What the board asked its animator to show, one entry per payload.
struct Shown {
  Type type;
  Source source;
  bool valid;
  std::vector<std::string> cards;
  Pile::Type from;
  Pile::Type to;
};

// Shows nothing and finishes every payload at once, as a view that plays no tweens would; keeps
// what it was asked.
class RecordingAnimator : public BoardV2::IBoardAnimator {
 public:
  bool ValidateMove(MovePayload&) override {
    ++validated;
    return true;
  }
  void Animate(MovePayload& payload) override {
    shown.push_back({payload.moveCardType, payload.moveCardSource, payload.isValid, Names(payload.cards),
                     payload.source ? payload.source->type : Pile::Type::Initial,
                     payload.destination ? payload.destination->type : Pile::Type::Initial});
    if (payload.isValid && payload.moveCardType == Type::DragStart) dragging = true;
    if (payload.moveCardType == Type::DragEnd) dragging = false;
    payload.TriggerAnimationFinishedCallback();
    payload.Release();
  }
  bool IsDragging() const override { return dragging; }
  void CancelHintAnimation() override { ++hintsCancelled; }
  float GetCardAnimationDuration(const MovePayload&) const override { return 0.0f; }
  bool RevealsMagicCard() const override { return false; }
  float MagicCardRevealDuration() const override { return 0.0f; }
  platform::Component* ViewHost() override { return nullptr; }
  bool CardPosition(const Card&, platform::Vector3&) override { return false; }
  bool TapAsPlayer(const Card&) override { return false; }
  bool ClickDrawPile() override { return false; }
  void Release() override { released = true; }

  std::vector<Shown> shown;
  int validated = 0;
  int hintsCancelled = 0;
  bool dragging = false;
  bool released = false;
};

// Boards of the Animated kind get a recording animator; whatever the kind had before comes back
// after the test. There is no round driver, no player and no view: the board alone.
class RecordedGameTest : public EngineTest {
 protected:
  using Kind = SolitaireBoardModel::AnimatorType;

  RecordedGameTest() { modules.Add(&rulesModule); }

  void SetUp() override {
    replaced_ = SolitaireBoardModel::SetAnimatorFactory(Kind::Animated, [this](SolitaireBoardModel*) {
      auto animator = std::make_unique<RecordingAnimator>();
      animators.push_back(animator.get());
      return animator;
    });
  }
  void TearDown() override {
    SolitaireBoardModel::SetAnimatorFactory(Kind::Animated, std::move(replaced_));
    // The payloads of the test go back to their pools while the engine still runs.
    Step(2);
    EngineTest::TearDown();
  }

  // A board with the Klondike rules, dealt from `dealNumber`.
  static std::unique_ptr<SolitaireBoardModel> MakeBoard(int dealNumber, Kind kind = Kind::Teleport) {
    auto board = SolitaireBoardModel::Create(kind);
    board->boardController->cardRules = std::make_unique<BoardV2::KlondikeCardRules>();
    Shuffler<CardPtr> shuffler(dealNumber);
    board->boardController->boardState->AddCards(board->CreateCards(), Pile::Type::Initial, &shuffler);
    board->managers = std::make_unique<BoardV2::SolitaireBoardManagers>();
    board->managers->AddComponent<BoardV2::DeckDealer>(board.get())->DealCards();
    return board;
  }
  std::unique_ptr<SolitaireBoardModel> MakeRecordedBoard(int dealNumber) {
    auto board = MakeBoard(dealNumber, Kind::Animated);
    EXPECT_EQ(board->boardAnimator, animators.back());
    return board;
  }

  static BoardV2::BoardState& State(SolitaireBoardModel& board) { return *board.boardController->boardState; }
  static Pile& Tableau(SolitaireBoardModel& board, int index) {
    return *State(board).GetTableauPiles()[static_cast<std::size_t>(index)];
  }
  static CardPtr FindCard(SolitaireBoardModel& board, PlayingCard::Suit suit, PlayingCard::Value value) {
    PlayingCard probe(nullptr, suit, value);
    return State(board).GetCard(&probe);
  }
  static bool Tap(SolitaireBoardModel& board, const CardPtr& card) {
    return board.ProcessMovePayload(*MovePayload::CardTap(card));
  }
  static bool ResetDeck(SolitaireBoardModel& board) { return board.ProcessMovePayload(*MovePayload::ResetDrawDeck()); }

  static CardPtr CardOf(SolitaireBoardModel& board, KlondikeSolver::Code code) {
    return FindCard(board, static_cast<PlayingCard::Suit>(code % 4), static_cast<PlayingCard::Value>(code / 4));
  }

  TestModuleManager modules;
  KlondikeCardRulesQFModule rulesModule;
  std::vector<RecordingAnimator*> animators;

 private:
  SolitaireBoardModel::AnimatorFactory replaced_;
};

// A known deal, played to the end by taps and deck resets through the move pipeline: the animator
// is asked to show the deal, then each move in the order it was played, each followed by the card
// turns it caused, and every shown payload goes back to its pool.
TEST_F(RecordedGameTest, ADealtGameIsShownMoveByMoveUntilItIsWon) {
  const int activeBefore = MovePayload::ObjectPool::ActiveCount<MovePayload>();
  auto board = MakeRecordedBoard(16);
  RecordingAnimator& animator = *animators.back();

  // The deal: every card leaves the initial pile once, and the tableau's tops are turned up.
  std::vector<std::string> dealt;
  int turnedUp = 0;
  for (const Shown& s : animator.shown) {
    ASSERT_TRUE(s.valid);
    ASSERT_NE(s.type, Type::FaceDown);
    if (s.type == Type::FaceUp) {
      ++turnedUp;
      continue;
    }
    EXPECT_EQ(s.from, Pile::Type::Initial);
    dealt.insert(dealt.end(), s.cards.begin(), s.cards.end());
  }
  std::sort(dealt.begin(), dealt.end());
  EXPECT_EQ(std::unique(dealt.begin(), dealt.end()), dealt.end());
  EXPECT_EQ(dealt.size(), 52u);
  EXPECT_EQ(turnedUp, 7);
  const std::size_t dealShown = animator.shown.size();

  KlondikeSolver solver(State(*board));
  const auto moves = solver.Solve(50000);
  ASSERT_TRUE(moves.has_value());

  for (std::size_t i = 0; i < moves->size(); ++i) {
    SCOPED_TRACE(i);
    const KlondikeSolver::Move& move = (*moves)[i];
    const std::size_t before = animator.shown.size();
    const int validatedBefore = animator.validated;
    CardPtr tapped;
    if (move.kind == KlondikeSolver::Move::Kind::ResetDeck) {
      ASSERT_TRUE(ResetDeck(*board));
    } else {
      tapped = CardOf(*board, move.card);
      ASSERT_TRUE(Tap(*board, tapped));
    }
    Step();

    // The move first, then only the turns it caused, each asked of the animator as a validator too.
    ASSERT_GT(animator.shown.size(), before);
    const Shown& first = animator.shown[before];
    EXPECT_TRUE(first.valid);
    EXPECT_EQ(first.source, tapped ? Source::PlayerInput : Source::Controller);
    if (tapped) {
      EXPECT_EQ(first.type, Type::CardTap);
      ASSERT_FALSE(first.cards.empty());
      EXPECT_EQ(first.cards.front(), Name(*tapped));
      EXPECT_EQ(State(*board).GetPileForCard(tapped.get())->type, first.to);
    } else {
      EXPECT_EQ(first.type, Type::DrawDeckReset);
      EXPECT_EQ(first.from, Pile::Type::DeckDiscard);
      EXPECT_EQ(first.to, Pile::Type::DeckDraw);
    }
    for (std::size_t k = before + 1; k < animator.shown.size(); ++k) {
      EXPECT_TRUE(animator.shown[k].type == Type::FaceUp || animator.shown[k].type == Type::FaceDown);
    }
    EXPECT_EQ(animator.validated - validatedBefore, static_cast<int>(animator.shown.size() - before));
  }

  EXPECT_GE(animator.shown.size() - dealShown, moves->size());
  for (const PilePtr& pile : State(*board).GetFoundations()) EXPECT_EQ(pile->Count(), 13);
  const auto toFoundation = std::count_if(animator.shown.begin() + static_cast<std::ptrdiff_t>(dealShown),
                                          animator.shown.end(),
                                          [](const Shown& s) { return s.to == Pile::Type::Foundation; });
  EXPECT_EQ(toFoundation, 52);

  board->Release();
  EXPECT_TRUE(animator.released);
  Step(2);
  EXPECT_EQ(MovePayload::ObjectPool::ActiveCount<MovePayload>(), activeBefore);
}

// The view sends the piles under a dropped run, nearest first; the rules pick the first that takes
// it, and a drop over none that does goes back.
TEST_F(RecordedGameTest, ADropGoesToTheFirstPileUnderItThatTakesTheRun) {
  auto board = MakeRecordedBoard(1);
  RecordingAnimator& animator = *animators.back();
  BoardV2::BoardState& state = State(*board);
  // A red eight on tableau 5, a black nine on tableau 1 and a red ten on tableau 2.
  auto place = [&](PlayingCard::Suit suit, PlayingCard::Value value, int tableau) {
    CardPtr card = FindCard(*board, suit, value);
    if (PilePtr from = state.GetPileForCard(card.get())) from->RemoveCard(card.get());
    card->face = Card::Face::Up;
    Tableau(*board, tableau).AddCard(card);
    return card;
  };
  place(PlayingCard::Suit::Spade, PlayingCard::Value::Nine, 1);
  place(PlayingCard::Suit::Diamond, PlayingCard::Value::Ten, 2);
  CardPtr eight = place(PlayingCard::Suit::Heart, PlayingCard::Value::Eight, 5);
  const PilePtr refusing = state.GetTableauPiles()[2];
  const PilePtr taking = state.GetTableauPiles()[1];
  const PilePtr own = state.GetTableauPiles()[5];

  struct Case {
    const char* name;
    std::vector<PilePtr> under;
    PilePtr expected;
  };
  for (const Case& c : {Case{"over a refusing and a taking pile", {refusing, taking}, taking},
                        Case{"over a refusing pile only", {refusing}, own},
                        Case{"over no pile", {}, own}}) {
    SCOPED_TRACE(c.name);
    if (PilePtr at = state.GetPileForCard(eight.get()); at != own) {
      at->RemoveCard(eight.get());
      own->AddCard(eight);
    }
    const std::size_t before = animator.shown.size();
    ASSERT_TRUE(board->ProcessMovePayload(*MovePayload::BeginDrag(eight)));
    EXPECT_TRUE(board->IsDragging());
    MovePayload* drop = MovePayload::EndDrag(eight);
    drop->dropPiles = c.under;
    EXPECT_EQ(board->ProcessMovePayload(*drop), c.expected != own);
    EXPECT_FALSE(board->IsDragging());
    EXPECT_EQ(state.GetPileForCard(eight.get()), c.expected);
    ASSERT_GE(animator.shown.size(), before + 2);
    EXPECT_EQ(animator.shown[before].type, Type::DragStart);
    EXPECT_EQ(animator.shown[before + 1].type, Type::DragEnd);
    EXPECT_EQ(animator.shown[before + 1].valid, c.expected != own);
    Step();
  }
}

// With no animator installed for any kind, a board still plays: each payload finishes as soon as
// it is applied.
TEST_F(RecordedGameTest, ABoardNothingShowsFinishesEachPayloadAtOnce) {
  // Every kind's animator comes back after the test, whatever happens in it.
  struct NoAnimators {
    NoAnimators() {
      for (Kind kind : {Kind::Teleport, Kind::Animated, Kind::Opponent}) {
        replaced.emplace_back(kind, SolitaireBoardModel::SetAnimatorFactory(kind, nullptr));
      }
    }
    ~NoAnimators() {
      for (auto& [kind, factory] : replaced) SolitaireBoardModel::SetAnimatorFactory(kind, std::move(factory));
    }
    std::vector<std::pair<Kind, SolitaireBoardModel::AnimatorFactory>> replaced;
  } none;
  const int activeBefore = MovePayload::ObjectPool::ActiveCount<MovePayload>();
  {
    auto board = MakeBoard(16);
    EXPECT_EQ(board->boardAnimator, nullptr);
    EXPECT_FALSE(board->IsDragging());
    CardPtr top = State(*board).GetDrawPile().GetLastCard();
    ASSERT_TRUE(top);
    MovePayload* tap = MovePayload::CardTap(top);
    bool finished = false;
    tap->animationFinished.Add(this, [&](MovePayload&) { finished = true; });
    ASSERT_TRUE(board->ProcessMovePayload(*tap));
    EXPECT_TRUE(finished);
    EXPECT_EQ(State(*board).GetDiscardPile().GetLastCard(), top);
    board->Release();
    Step(2);
  }
  EXPECT_EQ(MovePayload::ObjectPool::ActiveCount<MovePayload>(), activeBefore);
}

}  // namespace
}  // namespace Quenfold::BoardTest
