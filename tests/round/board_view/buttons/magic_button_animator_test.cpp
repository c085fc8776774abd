/*
 * Runs the magic button's animator through the event bus and the object pool. A click plays a
 * face-down card in the board model and sends a pooled particle off from the button, while a
 * particle asked for directly on the bus is cut short when the game is about to stop. Both tests
 * build the button with MakeButton, read the particles in flight from the animator, then let time
 * pass and check that the particle lies idle in the pool again.
 */
#include "board_view/buttons/magic_button_animator.h"

#include <gtest/gtest.h>

#include "board/aids/magic_button_with_quantity_and_events_board_v2.h"
#include "platform/scene/object_pool.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "round/board/aids/aids_fixture.h"

namespace Quenfold::AidsTest {
namespace {

using RAVazuruzud::MagicButtonAnimator;

// The Orlun magic button on the navigation's canvas, as the menu bar shows it, with the balance
// keeper of a player who has magic.
class MagicButtonAnimatorTest : public AidsTest {
 protected:
  MagicButtonAnimatorTest() {
    platform::ObjectPool::ResetForTests();
    MagicButtonAnimator::ResetForTests();
  }
  void TearDown() override {
    AidsTest::TearDown();
    platform::ObjectPool::ResetForTests();
  }

  // The board is passed by address, so it has to outlive the button. The button object is moved to
  // kButtonAt before anything is clicked, because a spark starts from there, and modalLayer is
  // kept because sparks are parented to it.
  BoardV2::MagicButtonWithQuantityAndEventsBoardV2& MakeButton(SolitaireBoardModel& board) {
    platform::SceneObject* nav = platform::CreateUiObject(QFBehaviour::kNavManagerName, &engine().Root());
    nav->AddComponent<platform::Canvas>();
    modalLayer = platform::CreateUiObject(QFBehaviour::kCanvasModalName, nav);
    platform::SceneObject* object = platform::CreateUiObject("MagicButtonLarge", nav);
    object->GetTransform().SetPosition(kButtonAt);
    animator = object->AddComponent<MagicButtonAnimator>();
    auto* button = object->AddComponent<BoardV2::MagicButtonWithQuantityAndEventsBoardV2>();
    button->Init(&board);
    Step();
    return *button;
  }

  void RunSeconds(float seconds) { RunUntil(Now() + seconds); }

  static constexpr platform::Vector3 kButtonAt{900.0f, 1800.0f, 0.0f};
  MagicButtonAnimator* animator = nullptr;
  platform::SceneObject* modalLayer = nullptr;
};

TEST_F(MagicButtonAnimatorTest, APressPlaysABuriedCardAndSendsTheSparkToIt) {
  SolitaireBoardModel& board = MakeAidedBoard(21, {});
  BoardV2::MagicButtonWithQuantityAndEventsBoardV2& button = MakeButton(board);
  StartRound(board);
  // Counted after the round has started, so that the press alone accounts for the difference of
  // one.
  const int buried = State(board).NumberOfFaceDownCards();

  button.OnClick();
  ASSERT_EQ(animator->ActiveParticles().size(), 1u);
  platform::SceneObject* spark = animator->ActiveParticles().front();
  EXPECT_EQ(spark->Parent(), modalLayer);
  EXPECT_EQ(spark->GetTransform().Position().x, kButtonAt.x);
  // The card is played at once; its own flight waits for the spark's.
  EXPECT_EQ(State(board).NumberOfFaceDownCards(), buried - 1);

  RunSeconds(1.5f);
  EXPECT_TRUE(animator->ActiveParticles().empty());
  EXPECT_TRUE(platform::ObjectPool::Instance().IsIdle(spark));
  EXPECT_EQ(magicKeeper.Balance(), 2);
}

TEST_F(MagicButtonAnimatorTest, ARoundThatStopsTakesTheSparksInFlightBack) {
  SolitaireBoardModel& board = MakeAidedBoard(21, {});
  MakeButton(board);
  int landed = 0;
  // Published without a click, so `landed` can be raised only by this one spark's callback.
  EventBus::Instance().Publish(BoardV2Channel::StartMagicButtonUseMagicAnimation({100.0f, 100.0f, 0.0f}, [&] { ++landed; }));
  platform::SceneObject* spark = animator->ActiveParticles().front();
  Step(10);

  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  EXPECT_TRUE(animator->ActiveParticles().empty());
  EXPECT_TRUE(platform::ObjectPool::Instance().IsIdle(spark));
  // Longer than the 1.5 s after which the other test finds its spark gone, so a callback that was
  // still pending would have run by now. Zero shows that stopping drops it and does not just delay
  // it.
  RunSeconds(2.0f);
  EXPECT_EQ(landed, 0);
}

}  // namespace
}  // namespace Quenfold::AidsTest
