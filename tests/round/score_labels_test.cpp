/*
 * Tests what the player sees of the score: the label with its red highlight for being behind, and
 * the numbers that float up after a gain. Score updates come over the board's bus, while start,
 * stop, resume and the behind state come over the master bus, so the tests publish on both. Tweens
 * run on stepped time, which lets a test look at a position or an alpha at a chosen moment.
 * Floating numbers come from an object pool and stay out until the round stops; the stop also
 * unbinds labels and generators from their board.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "board/model/board_channel.h"
#include "board/model/board_v2_channel.h"
#include "platform/animation/transform_tweens.h"
#include "platform/animation/tween_animation.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/text.h"
#include "round/board/aids/aids_fixture.h"
#include "round/game_channel.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/score/player_score_sdr1.h"
#include "round/score/score_view.h"
#include "round/score/scoring_animations_vm.h"
#include "support/allocation_counter.h"
#include "ui/widgets/trigger_custom.h"

namespace Quenfold::AidsTest {
namespace {

using BoardV2::Score::ScoreView;
using BoardV2::Score::ScoringAnimationsVM;
using BoardV2::Score::SinglePlayerScoringAnimationsVM;
using Strings = std::vector<std::string>;
using ScoreUpdate = BoardV2Channel::ScoreUpdateEvent;

class ScoreLabelTest : public AidsTest {
 protected:
  // Makes updates for this player count as another's score; the fixture's own player is the local
  // one.
  ScoreLabelTest() { opponent.isLocalPlayer = false; }

  // A label whose "RedScore" and "RedScoreOut" plays are recorded, with a long "RedScore" tween.
  ScoreView& Label(platform::SceneObject* parent = nullptr) {
    platform::SceneObject* object = platform::CreateUiObject("Label", parent);
    // Each animation sits on a child named after its id, which is how Holder finds it. The
    // children and the text exist before the ScoreView is added last.
    for (const char* id : {ScoreView::kBehindAnimation, ScoreView::kBehindOutAnimation}) {
      platform::SceneObject* holder = platform::CreateUiObject(id, object);
      auto* trigger = holder->AddComponent<TriggerCustom>();
      trigger->ID = id;
      trigger->CustomEvent.AddListener([this, id] { played.push_back(id); });
      auto* tween = holder->AddComponent<platform::TweenAnimation>();
      tween->id = id;
      tween->kind = platform::TweenAnimation::Kind::Scale;
      tween->endFloat = 2.0f;
      // Long enough that the highlight is still running whenever a test looks at it.
      tween->duration = 30.0f;
      tween->autoPlay = false;
    }
    // Points to the newest label only; a test with two labels has to save the first pointer.
    text = object->AddComponent<platform::Text>();
    return *object->AddComponent<ScoreView>();
  }
  static platform::SceneObject* Holder(ScoreView& label, const char* id) { return label.GetSceneObject()->Find(id); }
  void Announce(SolitaireBoardModel& board, std::int64_t score, Player* of) {
    // The previous score is simply ten less, and there is no payload, so this suits only listeners
    // that need neither.
    board.myBus->Publish(ScoreUpdate(score, score - 10, of, nullptr, false));
  }

  Player opponent;
  platform::Text* text = nullptr;
  Strings played;
};

TEST_F(ScoreLabelTest, WhileBehindOnlyAnOpponentsScoreRestartsTheRedHighlight) {
  SolitaireBoardModel& board = MakeAidedBoard(1, {.hintManager = false, .magic = false});
  ScoreView& label = Label();
  Step();
  label.AttachToBoardBus(&board);
  platform::Tween red = Holder(label, ScoreView::kBehindAnimation)->GetComponent<platform::TweenAnimation>()->GetTween();
  struct Case {
    const char* name;
    bool behind;
    bool local;
    std::int64_t score;
    const char* shown;
    bool restarted;
  };
  const Case cases[] = {
      {"behind, own score", true, true, 2000, "2,000", false},
      {"behind, opponent's score", true, false, 12, "12", true},
      // The highlight still runs from before; a score no longer restarts it.
      {"not behind, own score", false, true, 1250, "1,250", false},
      {"not behind, opponent's score", false, false, 1500, "1,500", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventBus::Instance().Publish(BoardChannel::AnimateBeingBehind(c.behind));
    // Turning the highlight on plays it once at once.
    EXPECT_EQ(played, c.behind ? Strings{"RedScore"} : Strings{});
    played.clear();
    // Lets time pass on the tween, so that a restart shows as an elapsed time smaller than before.
    Step(30);
    const float before = red.Elapsed();
    Announce(board, c.score, c.local ? &player : &opponent);
    EXPECT_EQ(red.Elapsed() < before, c.restarted);
    EXPECT_EQ(text->GetText(), c.shown);
    // The score restarts the tween directly; the trigger, which fires when the highlight is turned
    // on, stays silent.
    EXPECT_TRUE(played.empty());
  }
  // Releasing the label also puts its text back to zero.
  label.ReleaseObject();
  EXPECT_EQ(text->GetText(), "0");
}

TEST_F(ScoreLabelTest, AtRoundStartTheLabelShowsTheScorersScoreAndWithoutOneKeepsItsTextAndLogs) {
  SolitaireBoardModel& scored = MakeAidedBoard(1, {.hintManager = false, .magic = false});
  scored.managers->AddComponent<PlayerScoreSDR1>(&scored);
  // Set before the label is attached, so no event can bring it there; the label has to read it
  // from the scorer when the round starts.
  Get<BoardV2::PlayerGameDataBoardV2>(scored)->SetScore(4200);
  SolitaireBoardModel& bare = MakeAidedBoard(2, {.hintManager = false, .magic = false});
  ScoreView& withScorer = Label();
  Step();
  withScorer.AttachToBoardBus(&scored);
  platform::Text* scoredText = text;
  ScoreView& without = Label();
  Step();
  without.AttachToBoardBus(&bare);
  // A marker: it survives only if the start leaves this label's text alone.
  text->SetText("7");
  // One start reaches both labels, though only the first one's board has a scorer.
  StartRound(scored);
  EXPECT_EQ(scoredText->GetText(), "4,200");
  EXPECT_EQ(text->GetText(), "7");
  EXPECT_TRUE(logs.Contains(ScoreView::kMissingScorerMessage));
}

TEST_F(ScoreLabelTest, TheRoundStopFinishesOnlyTheLabelsOwnHighlightsAndUnbindsIt) {
  SolitaireBoardModel& board = MakeAidedBoard(1, {.hintManager = false, .magic = false});
  ScoreView& label = Label();
  // Another red highlight on the screen, not under the label.
  platform::SceneObject* elsewhere = platform::CreateUiObject("Elsewhere");
  // Shares its id with the label's highlight, so a stop that searched by id across the whole scene
  // would finish this one too.
  auto* other = elsewhere->AddComponent<platform::TweenAnimation>();
  other->id = ScoreView::kBehindAnimation;
  other->kind = platform::TweenAnimation::Kind::Scale;
  other->endFloat = 3.0f;
  other->duration = 30.0f;
  Step();
  label.AttachToBoardBus(&board);
  for (const char* id : {ScoreView::kBehindAnimation, ScoreView::kBehindOutAnimation}) {
    Holder(label, id)->GetComponent<platform::TweenAnimation>()->CreateTween().Play();
  }
  Step(3);
  EventBus::Instance().Publish(GameChannel::StopGame());
  for (const char* id : {ScoreView::kBehindAnimation, ScoreView::kBehindOutAnimation}) {
    SCOPED_TRACE(id);
    // Finished means at the end value of 2, not halted partway after three frames.
    EXPECT_FLOAT_EQ(Holder(label, id)->GetTransform().LocalScale().x, 2.0f);
  }
  EXPECT_TRUE(other->GetTween().IsPlaying());
  EXPECT_LT(elsewhere->GetTransform().LocalScale().x, 3.0f);
  // Unbound: neither the board's scores nor the highlight reach it any more.
  text->SetText("5");
  played.clear();
  EventBus::Instance().Publish(BoardChannel::AnimateBeingBehind(true));
  Announce(board, 900, &opponent);
  EXPECT_EQ(text->GetText(), "5");
  EXPECT_TRUE(played.empty());
}

TEST_F(ScoreLabelTest, OnResumeALabelMovedElsewhereReturnsToItsParentAtScaleOne) {
  SolitaireBoardModel& board = MakeAidedBoard(1, {.hintManager = false, .magic = false});
  platform::SceneObject* home = platform::CreateUiObject("Home");
  platform::SceneObject* popup = platform::CreateUiObject("Popup");
  ScoreView& label = Label(home);
  Step();
  label.AttachToBoardBus(&board);
  platform::SceneObject* object = label.GetSceneObject();
  // An unusual scale as a marker: a resume that reset the label without checking its parent would
  // turn it into 1.
  object->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
  EventBus::Instance().Publish(GameChannel::ResumeGame());
  // Still at home: nothing changes.
  EXPECT_EQ(object->Parent(), home);
  EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 0.5f);
  object->SetParent(popup);
  object->GetTransform().SetLocalScale({1.6f, 1.6f, 1.6f});
  EventBus::Instance().Publish(GameChannel::ResumeGame());
  EXPECT_EQ(object->Parent(), home);
  const platform::Vector3 scale = object->GetTransform().LocalScale();
  EXPECT_FLOAT_EQ(scale.x, 1.0f);
  EXPECT_FLOAT_EQ(scale.y, 1.0f);
  EXPECT_FLOAT_EQ(scale.z, 1.0f);
}

// The floating numbers of the user's board, spawned into the board view's animation layer.
class FloatingScoreTest : public ScoreLabelTest {
 protected:
  // Exposes the placing step, for the faults no event reaches.
  template <class Base>
  class Exposed : public Base {
   public:
    using Base::PositionAndStartAnimate;
  };

  // The numbers are spawned under the view's animation container, so it has to be set before a
  // gain is published. The payload stands for a tap that sends the ace of hearts to the first
  // foundation, which gives the gains a card and a destination.
  void SetUp() override {
    AidsTest::SetUp();
    board = &MakeAidedBoard(1, {.hintManager = false, .magic = false});
    SolitaireBoardView* view = game.views[board];
    layer = platform::CreateUiObject("Animations", view->GetSceneObject());
    view->animationContainer = layer;
    ace = FindCard(*board, Suit::Heart, Value::Ace);
    payload = MovePayload::CardTap(ace);
    payload->destination = State(*board).GetFoundations()[0];
  }
  void TearDown() override {
    // The test holds the payload itself and gives it back before the base class takes the board
    // down.
    payload->Release();
    ScoreLabelTest::TearDown();
  }

  template <class T = ScoringAnimationsVM>
  Exposed<T>& Numbers() {
    // A bound generator answers gains until StopGame unbinds it. Loops that publish gains and
    // build a new generator in each pass therefore end the pass with a stop; otherwise one gain
    // would spawn several numbers.
    platform::SceneObject* object = platform::CreateUiObject("ScoreAnimationGenerator");
    object->GetTransform().SetPosition({600.0f, 900.0f, 0.0f});
    auto* numbers = object->AddComponent<Exposed<T>>();
    Step();
    numbers->Init(board);
    return *numbers;
  }
  // Takes the old score first, while the event takes the new one first. Without a payload of its
  // own the gain uses the ace's move.
  void Gain(std::int64_t from, std::int64_t to, bool bonus = false, MovePayload* of = nullptr) {
    board->myBus->Publish(ScoreUpdate(to, from, &player, of ? of : payload, bonus));
  }
  // Counts over the whole pool, so tests compare it with the count taken before.
  static int Spawned() { return platform::ObjectPool::Instance().SpawnedCount(ScoringAnimationsVM::kTemplate); }
  static std::string TextOf(ScoringAnimationsVM& numbers) {
    platform::SceneObject* number = numbers.lastFloatingScoreInstance.Get();
    return number ? number->GetComponent<platform::Text>()->GetText() : "";
  }

  SolitaireBoardModel* board = nullptr;
  platform::SceneObject* layer = nullptr;
  CardPtr ace;
  MovePayload* payload = nullptr;
};

TEST_F(FloatingScoreTest, ANumberFloatsOnlyForAGainWithCardsInAStartedRound) {
  auto& numbers = Numbers();
  // A deck reset carries no cards, so there is no card for a number to rise from.
  MovePayload* empty = MovePayload::ResetDrawDeck();
  struct Case {
    const char* name;
    bool started;
    std::int64_t from, to;
    MovePayload* of;
    int spawned;
  };
  const Case cases[] = {
      {"before the start", false, 0, 10, nullptr, 0},
      {"a gain", true, 10, 40, nullptr, 1},
      {"no change", true, 40, 40, nullptr, 0},
      {"a loss", true, 40, 20, nullptr, 0},
      {"a move without cards", true, 40, 60, empty, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetStarted(*board, c.started);
    const int before = Spawned();
    Gain(c.from, c.to, false, c.of);
    EXPECT_EQ(Spawned() - before, c.spawned);
    if (c.spawned) {
      // The number shows the difference and not the new score: from 10 to 40 gives "+30".
      EXPECT_EQ(TextOf(numbers), "+" + std::to_string(c.to - c.from));
      EXPECT_EQ(numbers.lastFloatingScoreInstance->Parent(), layer);
      EXPECT_EQ(numbers.lastFloatingScoreInstance->Name(), ScoringAnimationsVM::kSpawnedName);
    }
  }
  empty->Release();
}

TEST_F(FloatingScoreTest, ABonusNumberFliesAfterHalfASecondWhereTheSingleBoardNumberRisesAtOnce) {
  struct Case {
    const char* name;
    bool single;
    bool bonus;
    bool movedAtAQuarterSecond;
  };
  const Case cases[] = {
      {"several boards, plain", false, false, true},
      {"several boards, bonus", false, true, false},
      {"single board, bonus", true, true, true},
  };
  SetStarted(*board, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScoringAnimationsVM& numbers = c.single ? static_cast<ScoringAnimationsVM&>(Numbers<SinglePlayerScoringAnimationsVM>())
                                            : Numbers();
    Gain(0, 10, c.bonus);
    platform::SceneObject* number = numbers.lastFloatingScoreInstance.Get();
    ASSERT_NE(number, nullptr);
    const platform::Vector3 start = number->GetTransform().Position();
    // A quarter of a second lies inside the bonus delay, so a delayed number has not moved yet.
    // The next run ends 0.75 seconds after the gain, when the delay is over and the number must be
    // on its way.
    RunUntil(Now() + 0.25f);
    const platform::Vector3 quarter = number->GetTransform().Position();
    EXPECT_EQ(quarter.x != start.x || quarter.y != start.y, c.movedAtAQuarterSecond);
    RunUntil(Now() + 0.5f);
    const platform::Vector3 later = number->GetTransform().Position();
    EXPECT_TRUE(later.x != start.x || later.y != start.y);
    // Unbinds this generator, so that the next case's gain is answered by its own alone.
    EventBus::Instance().Publish(GameChannel::StopGame());
  }
}

TEST_F(FloatingScoreTest, TheSingleBoardNumberRisesByItsHeightInWholeUnits) {
  SetStarted(*board, true);
  auto& numbers = Numbers<SinglePlayerScoringAnimationsVM>();
  // A fractional offset, so that positions would fall between whole units if the flight did not
  // round them.
  numbers.foundationYOffset = 40.25f;
  Gain(0, 10);
  platform::SceneObject* number = numbers.lastFloatingScoreInstance.Get();
  ASSERT_NE(number, nullptr);
  const float start = number->GetTransform().LocalPosition().y;
  for (int frame = 0; frame < 10; ++frame) {
    Step();
    const float y = number->GetTransform().LocalPosition().y;
    // Checked on single frames because rounding only the end position would leave fractions on the
    // way.
    EXPECT_EQ(y, std::round(y)) << "frame " << frame;
  }
  RunUntil(Now() + numbers.numberMoveAnimDuration);
  // The rise is 100 units and the sum is rounded: a start at 40.25 would end at 140.
  EXPECT_EQ(number->GetTransform().LocalPosition().y, std::round(start + 100.0f));
}

TEST_F(FloatingScoreTest, TheRoundsNumbersStayOutOfThePoolUntilTheRoundStopsAndThenGoBackTogether) {
  SetStarted(*board, true);
  auto& numbers = Numbers<SinglePlayerScoringAnimationsVM>();
  const int before = Spawned();
  for (int gain = 1; gain <= 3; ++gain) {
    Gain(0, gain * 10);
    RunUntil(Now() + 3.0f);  // each flight ends long before the next
  }
  // The flights are over, yet the three numbers still count as spawned; only the stop returns
  // them.
  EXPECT_EQ(Spawned() - before, 3);
  EXPECT_EQ(numbers.allFloatingScores.size(), 3u);
  EventBus::Instance().Publish(GameChannel::StopGame());
  EXPECT_EQ(Spawned(), before);
  EXPECT_TRUE(numbers.allFloatingScores.empty());
  EXPECT_FALSE(numbers.lastFloatingScoreInstance);
  // Unbound until the next round binds it.
  Gain(30, 40);
  EXPECT_EQ(Spawned(), before);
}

#if QF_COUNTS_ALLOCATIONS
// A round's second number is one the pool has never handed out: it comes named and placed
// without heap, as an opponent's move shows it (the first number has warmed what a flight uses).
TEST_F(FloatingScoreTest, ANumberNeverShownBeforeFloatsWithoutHeap) {
  // The tweens have room, and objects of earlier rounds have had theirs, as in a game.
  engine().Tweens().Reserve(64);
  for (int i = 0; i < 4; ++i) platform::LocalMoveY(platform::CreateUiObject("Earlier")->GetTransform(), 1.0f, 0.1f);
  SetStarted(*board, true);
  auto& numbers = Numbers<SinglePlayerScoringAnimationsVM>();
  Gain(0, 10);
  RunUntil(Now() + 3.0f);
  // Taken after the first flight has ended, so the difference covers the second gain alone.
  const auto before = AllocationCounter::OnThisThread();
  Gain(10, 20);
  EXPECT_EQ(AllocationCounter::OnThisThread() - before, 0);
  // The first number is still held, so the second cannot be the same object reused.
  ASSERT_EQ(numbers.allFloatingScores.size(), 2u);
  EXPECT_EQ(numbers.lastFloatingScoreInstance->Name(), ScoringAnimationsVM::kSpawnedName);
}
#endif

// Kept out of the pool for the whole round, a number must not stay on the board once it has
// risen; taken again from the pool in the next round it shows from the start.
TEST_F(FloatingScoreTest, ANumberIsSeenAsItRisesAndGoneWhenItStopsAlsoWhenTakenAgainFromThePool) {
  SetStarted(*board, true);
  auto alphaOf = [](platform::SceneObject* number) {
    const auto* group = number->GetComponent<platform::CanvasGroup>();
    // Without a canvas group the result is -1, which fails both the visible and the hidden check.
    return group ? group->Alpha() : -1.0f;
  };
  // Remembers the first round's object, to prove that the second round really tests a reused one.
  platform::SceneObject* first = nullptr;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    auto& numbers = Numbers<SinglePlayerScoringAnimationsVM>();
    Gain(0, 10);
    platform::SceneObject* number = numbers.lastFloatingScoreInstance.Get();
    ASSERT_NE(number, nullptr);
    if (round == 0) first = number;
    if (round == 1) {
      EXPECT_EQ(number, first);  // the same pooled object
    }
    Step();
    EXPECT_EQ(alphaOf(number), 1.0f);
    RunUntil(Now() + 0.5f);
    EXPECT_EQ(alphaOf(number), 1.0f);
    // The object goes back to the pool with alpha 0, so the next round has to set it to 1 again
    // before the first check.
    RunUntil(Now() + numbers.numberMoveAnimDuration);
    EXPECT_EQ(alphaOf(number), 0.0f);
    EventBus::Instance().Publish(GameChannel::StopGame());
  }
}

TEST_F(FloatingScoreTest, PlacingWithoutANumberOrAPlayerFailsWithItsMessage) {
  SetStarted(*board, true);
  ScoreUpdate gain(10, 0, &player, payload, false);
  struct Case {
    const char* name;
    bool number;
    bool player;
    const char* message;
  };
  // Each case lacks just one thing, so the message tells which check caught it.
  const Case cases[] = {
      {"no number", false, true, "lastFloatingScoreInstance is null after generate"},
      {"no player", true, false, "boardView/is null after cards destination"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& several = Numbers();
    auto& single = Numbers<SinglePlayerScoringAnimationsVM>();
    if (c.number) {
      several.lastFloatingScoreInstance = platform::CreateUiObject("Number", layer);
      single.lastFloatingScoreInstance = platform::CreateUiObject("Number", layer);
    }
    // Both generators read the player from the shared board, so clearing it here affects both.
    board->player = c.player ? &player : nullptr;
    // The several-board version raises; the single-board one logs.
    try {
      several.PositionAndStartAnimate(gain, 0.0f);
      // Reached only when nothing was thrown; it records a failure without throwing, so the
      // handler below does not hide it.
      ADD_FAILURE() << "no error raised";
    } catch (const std::exception& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
    // Drops earlier log lines, so the message found below comes from the single-board generator.
    logs.Clear();
    EXPECT_NO_THROW(single.PositionAndStartAnimate(gain, 0.0f));
    EXPECT_TRUE(logs.Contains(c.message));
    // Put back in each pass, since the next case and the teardown use the same board.
    board->player = &player;
  }
}

TEST_F(FloatingScoreTest, ANumberGoneDuringTheBonusDelayIsLoggedWhenItsFlightWouldStart) {
  SetStarted(*board, true);
  auto& numbers = Numbers();
  // A bonus on the several-board version, because its half-second delay leaves time for the number
  // to vanish before it flies.
  Gain(0, 50, true);
  platform::SceneObject* number = numbers.lastFloatingScoreInstance.Get();
  ASSERT_NE(number, nullptr);
  platform::SceneObject::Destroy(number);
  RunUntil(Now() + 0.75f);
  // The "(2)" sets the check after the delay apart from the one made when the number is placed.
  EXPECT_TRUE(logs.Contains("lastFloatingScoreInstance is null after generate (2)"));
}

}  // namespace
}  // namespace Quenfold::AidsTest
