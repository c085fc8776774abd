/*
 * Exercises a registry of tweens that keeps two lists: one admits a single tween of a kind per
 * target and answers what is animating, the other accepts several and gives the longest wait. The
 * tests register timers on objects under one parent, then remove, kill or clear them and read back
 * the results. No frame is stepped, so a tween that completes here does so through the registry.
 * The last test covers the mapping from payload type to animation kind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/model/move_payload.h"
#include "board_view/animations/board_running_animations.h"
#include "core/util/exceptions.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace Quenfold::BoardViewTest {
namespace {

using BoardV2::MovePayload;
using BoardV2::Animations::BoardRunningAnimations;
using Kind = BoardRunningAnimations::AnimationType;

class RunningAnimationsTest : public EngineTest {
 protected:
  // The shared parent gives the objects paths such as Tableau/A, which the error text of a refused
  // tween spells out.
  platform::SceneObject* Make(const char* name) { return platform::SceneObject::Create(name, pile); }
  static platform::Tween Timer(float seconds, float delay = 0.0f) {
    return platform::DelayedCall(seconds, [] {}).SetDelay(delay);
  }

  platform::SceneObject* pile = platform::SceneObject::Create("Tableau", &engine().Root());
  BoardRunningAnimations registry;
};

TEST_F(RunningAnimationsTest, OneAnimationOfAKindRunsOnATargetAndLinkedTargetsOnlyCount) {
  platform::SceneObject* a = Make("A");
  platform::SceneObject* b = Make("B");
  platform::SceneObject* c = Make("C");
  EXPECT_FALSE(registry.IsAnimating(a));
  registry.AddAnimation(a, Kind::Move, Timer(1.0f));
  registry.AddAnimation(a, Kind::Flip, Timer(1.0f));
  try {
    // The refused tween must leave no trace: the count for a is still 2 further down.
    registry.AddAnimation(a, Kind::Move, Timer(1.0f));
    FAIL() << "a second move was taken";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Tableau/A is already running a Move animation. Kill it before starting a new one!");
  }
  const platform::Tween carried = Timer(1.0f);
  // Here c is linked to b's tween, which adds to c's count without making c itself animating.
  registry.AddAnimation(b, {c}, Kind::Move, carried);
  EXPECT_EQ(registry.GetAnimationCount(c), 1);
  EXPECT_FALSE(registry.IsAnimating(c));
  EXPECT_TRUE(registry.IsAnimating(a, Kind::Flip));
  EXPECT_FALSE(registry.IsAnimating(b, Kind::Flip));
  EXPECT_EQ(registry.GetAnimationCount(a), 2);
  EXPECT_EQ(registry.GetAnimationCount(a, Kind::Flip), 1);
  EXPECT_EQ(registry.GetAnimationCount(a, {Kind::Flip, Kind::Move, Kind::Drag}), 2);
  EXPECT_EQ(registry.GetAnimationCount(a, {Kind::Drag, Kind::WrongMove}), 0);
  EXPECT_EQ(registry.runningAnimations().back().ToString(), "RunningAnimation Move B C, ");
}

TEST_F(RunningAnimationsTest, RemovingTellsWhetherTheLastAnimationOfTheTargetEnded) {
  platform::SceneObject* a = Make("A");
  const platform::Tween move = Timer(1.0f);
  const platform::Tween flip = Timer(1.0f);
  registry.AddAnimation(a, Kind::Move, move);
  registry.AddAnimation(a, Kind::Flip, flip);
  std::vector<bool> told;
  auto tell = [&](bool last) { told.push_back(last); };
  registry.RemoveAnimation(a, move, tell);
  registry.RemoveAnimation(a, flip, tell);
  registry.RemoveAnimation(a, flip, tell);  // not registered any more: nothing to drop
  // The first answer is false because flip is still registered after move is gone. The repeated
  // removal finds nothing but still calls back, with true, as a has no animation left.
  EXPECT_EQ(told, (std::vector<bool>{false, true, true}));
}

TEST_F(RunningAnimationsTest, TheLongestRegisteredTweenGivesTheWait) {
  EXPECT_FLOAT_EQ(registry.GetMaxAnimationsDuration(), 0.0f);
  platform::SceneObject* a = Make("A");
  const platform::Tween late = Timer(0.3f, 0.4f);
  registry.AddAnimationInAllAnimations(a, Kind::Move, late);
  registry.AddAnimationInAllAnimations(a, Kind::Move, Timer(0.6f));
  // The delay counts: 0.4 + 0.3 = 0.7 seconds beats the plain 0.6, which becomes the longest once
  // late is dropped. Both are moves on a, which this list accepts.
  EXPECT_FLOAT_EQ(registry.GetMaxAnimationsDuration(), 0.7f);
  registry.RemoveAnimationFromAllAnimations(a, late);
  EXPECT_FLOAT_EQ(registry.GetMaxAnimationsDuration(), 0.6f);
}

TEST_F(RunningAnimationsTest, KillingOneKindRunsItsCompletionAndLeavesTheOthers) {
  platform::SceneObject* a = Make("A");
  int moveCompleted = 0;
  int flipCompleted = 0;
  platform::Tween move = Timer(1.0f);
  // The handler unregisters its own tween while the kill is still at work, so the list can change
  // during the kill. It captures move by reference, so move has to outlive the call.
  move.OnComplete([&] {
    ++moveCompleted;
    registry.RemoveAnimation(a, move);
  });
  platform::Tween flip = Timer(1.0f);
  flip.OnComplete([&] { ++flipCompleted; });
  registry.AddAnimation(a, Kind::Move, move);
  registry.AddAnimation(a, Kind::Flip, flip);
  EXPECT_EQ(registry.KillRunningAnimations(a, Kind::Move), 1);
  EXPECT_EQ(moveCompleted, 1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_TRUE(flip.IsActive());
  EXPECT_FALSE(registry.IsAnimating(a, Kind::Move));
  EXPECT_EQ(registry.KillRunningAnimations(a, Kind::Drag), 0);

  // Clearing completes every tween, running or only registered, and empties both lists.
  registry.AddAnimationInAllAnimations(a, Kind::Flip, flip);
  registry.Clear();
  // The flip tween sits in both lists, yet its completion runs once.
  EXPECT_EQ(flipCompleted, 1);
  EXPECT_FALSE(flip.IsActive());
  EXPECT_TRUE(registry.runningAnimations().empty());
  EXPECT_TRUE(registry.allAnimations().empty());
}

TEST_F(RunningAnimationsTest, APayloadPlaysTheKindOfItsType) {
  using Type = MovePayload::Type;
  struct Case {
    Type type;
    Kind kind;
  };
  const Case cases[] = {{Type::PileToPile, Kind::Move},  {Type::Magic, Kind::Move},        {Type::FreeMagic, Kind::Move},
                        {Type::DragEnd, Kind::Move},     {Type::CardTap, Kind::Move},      {Type::FaceUp, Kind::Flip},
                        {Type::FaceDown, Kind::Flip},    {Type::DrawDeckReset, Kind::DeckReset},
                        {Type::DragStart, Kind::Drag}};
  MovePayload payload;
  // Validity outranks type: each type listed gives its own kind while valid and WrongMove once
  // invalid.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    payload.moveCardType = c.type;
    payload.isValid = true;
    EXPECT_EQ(BoardRunningAnimations::GetAnimationTypeForMovePayload(payload), c.kind);
    payload.isValid = false;
    EXPECT_EQ(BoardRunningAnimations::GetAnimationTypeForMovePayload(payload), Kind::WrongMove);
  }
  // The loop above left the payload invalid. It must be valid again, or WrongMove could be the
  // answer before the type is looked at.
  payload.isValid = true;
  for (Type type : {Type::Undo, Type::WrongMove, Type::Hint, Type::LightCardGrow, Type::BatteryRefill,
                    Type::TreasureHuntCardGrow}) {
    payload.moveCardType = type;
    EXPECT_THROW(BoardRunningAnimations::GetAnimationTypeForMovePayload(payload), NotImplementedException);
  }
}

}  // namespace
}  // namespace Quenfold::BoardViewTest
