/*
 * Checks the bookkeeping of unlock animations, which are keyed by container kind and not by slot.
 * AddAnimation reserves a kind and reports whether it did, StartAnimation plays what was reserved,
 * and the end of play or a recycle frees the kind again. The tests advance frames by hand and
 * count callbacks to see which of these ends was reached.
 */
#include <gtest/gtest.h>

#include <memory>

#include "orlun_view/floors/orlun_unlocking_animations_manager.h"
#include "orlun_view_fixture.h"

namespace Quenfold::OrlunViewTest {
namespace {

class UnlockAnimationTest : public ViewTest {
 protected:
  UnlockAnimationTest() { manager = std::make_unique<OrlunUnlockingAnimationsManager>(); }
  ~UnlockAnimationTest() override { manager.reset(); }
  platform::SceneObject* Slot(const char* name) {
    platform::SceneObject* slot = platform::CreateUiObject(name, canvas);
    Step();
    return slot;
  }
  std::unique_ptr<OrlunUnlockingAnimationsManager> manager;
};

TEST_F(UnlockAnimationTest, OneAnimationPerKindPlaysAndEndsWithItsCallback) {
  int ends = 0;
  ASSERT_TRUE(manager->AddAnimation(Slot("a"), Container::A1, [&ends] { ++ends; }));
  // A second unlock of the kind, on any floor, waits; another kind plays beside it.
  EXPECT_FALSE(manager->AddAnimation(Slot("b"), Container::A1, [&ends] { ++ends; }));
  EXPECT_TRUE(manager->AddAnimation(Slot("c"), Container::B2, nullptr));
  // Kinds without an animation swap at once.
  EXPECT_FALSE(manager->AddAnimation(Slot("d"), Container::Wallpaper, nullptr));
  // Starts A1 alone. B2 was reserved above without a start, so it must still count as running
  // after the second has passed, while A1 has ended and can be reserved again.
  manager->StartAnimation(Container::A1);
  Step(static_cast<int>(1.0f / kFrame));
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(manager->IsRunning(Container::A1));
  EXPECT_TRUE(manager->IsRunning(Container::B2));  // prepared, never started
  EXPECT_TRUE(manager->AddAnimation(Slot("e"), Container::A1, nullptr));
}

TEST_F(UnlockAnimationTest, RecyclingEndsRunningAnimationsWithoutTheirCallbacks) {
  int ends = 0;
  ASSERT_TRUE(manager->AddAnimation(Slot("a"), Container::X, [&ends] { ++ends; }));
  manager->StartAnimation(Container::X);
  Step(5);
  manager->RecycleRunningAnimations();
  // Runs well past the normal end, so a callback that was merely delayed by the recycle would show
  // up in the count.
  Step(static_cast<int>(1.0f / kFrame));
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(manager->IsRunning(Container::X));
  manager->StartAnimation(Container::X);
  EXPECT_TRUE(logs.Contains("Trying tos tart animation in container X but no active animation!"));
}

}  // namespace
}  // namespace Quenfold::OrlunViewTest
