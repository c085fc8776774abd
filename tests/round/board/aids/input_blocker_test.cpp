/*
 * Checks how locks and disables from several owners combine into one state for each input, and
 * which events the listeners get. The blocker runs without a board, and a listener set up by the
 * fixture collects the events. The tests empty that list before the call under test, so that each
 * comparison sees only what that call raised.
 */
#include "board/aids/input_blocker.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Quenfold {
namespace {

using Component = InputBlocker::BlockedComponent;
using State = InputBlocker::State;

class InputBlockerTest : public ::testing::Test {
 protected:
  InputBlockerTest() {
    blocker.AddStatusChangedListener(this, [this](Component c, State s) { events.emplace_back(c, s); });
  }

  // Hands over the events so far and leaves the list empty for the next step.
  std::vector<std::pair<Component, State>> TakeEvents() { return std::exchange(events, {}); }

  InputBlocker blocker{nullptr};
  std::vector<std::pair<Component, State>> events;
  // Owners are told apart by address alone, so the equal values do not matter.
  const int ownerA = 0;
  const int ownerB = 0;
};

// An input without an entry counts as closed. The lock creates the entry and the unlock opens it,
// while Magic, which nobody touched, stays closed.
TEST_F(InputBlockerTest, UntouchedInputIsNotClickableUntilRegisteredByALockAndUnlock) {
  EXPECT_FALSE(blocker.CanClick(Component::Undo));
  blocker.LockItem(Component::Undo, &ownerA);
  EXPECT_FALSE(blocker.CanClick(Component::Undo));
  blocker.UnlockItem(Component::Undo, &ownerA);
  EXPECT_TRUE(blocker.CanClick(Component::Undo));
  EXPECT_FALSE(blocker.CanClick(Component::Magic));
}

TEST_F(InputBlockerTest, TwoLockingOwnersBothHaveToUnlock) {
  blocker.LockItem(Component::Undo, &ownerA);
  blocker.LockItem(Component::Undo, &ownerB);
  TakeEvents();
  blocker.UnlockItem(Component::Undo, &ownerA);
  // The first unlock raises an event even though the state does not change: it reports Locked,
  // because the other owner still holds on.
  EXPECT_EQ(TakeEvents(), (std::vector<std::pair<Component, State>>{{Component::Undo, State::Locked}}));
  EXPECT_FALSE(blocker.CanClick(Component::Undo));
  blocker.UnlockItem(Component::Undo, &ownerB);
  EXPECT_EQ(TakeEvents(), (std::vector<std::pair<Component, State>>{{Component::Undo, State::Unlocked}}));
  EXPECT_TRUE(blocker.CanClick(Component::Undo));
}

TEST_F(InputBlockerTest, ALockWinsOverADisableAndTheDisableShowsOnceTheLockIsGone) {
  blocker.LockItem(Component::Magic, &ownerA);
  TakeEvents();
  blocker.DisableItem(Component::Magic, &ownerB);
  // The event carries the resulting state of the input, not the request: the disable is kept but
  // reported as Locked. It shows as Unclickable only when the lock goes.
  EXPECT_EQ(TakeEvents(), (std::vector<std::pair<Component, State>>{{Component::Magic, State::Locked}}));
  blocker.UnlockItem(Component::Magic, &ownerA);
  EXPECT_EQ(TakeEvents(), (std::vector<std::pair<Component, State>>{{Component::Magic, State::Unclickable}}));
  EXPECT_FALSE(blocker.CanClick(Component::Magic));
}

TEST_F(InputBlockerTest, UnlockByAStrangerRaisesAndChangesNothing) {
  blocker.UnlockItem(Component::Menu, &ownerA);
  blocker.LockItem(Component::Menu, &ownerA);
  TakeEvents();
  // Only the owner that locked an input can unlock it; a call from another owner finds nothing to
  // clear and raises no event.
  blocker.UnlockItem(Component::Menu, &ownerB);
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_FALSE(blocker.CanClick(Component::Menu));
}

// Locks of one owner are not counted: two locks raise two events, yet a single unlock opens the
// input.
TEST_F(InputBlockerTest, EachLockRaisesButOneUnlockClearsTheOwner) {
  blocker.LockItem(Component::Hint, &ownerA);
  blocker.LockItem(Component::Hint, &ownerA);
  EXPECT_EQ(TakeEvents().size(), 2u);
  blocker.UnlockItem(Component::Hint, &ownerA);
  EXPECT_TRUE(blocker.CanClick(Component::Hint));
}

TEST_F(InputBlockerTest, TheLastCallOfAnOwnerWins) {
  blocker.DisableItem(Component::Shop, &ownerA);
  // The lock replaces the same owner's earlier disable. Once the other owner is gone, the state is
  // therefore Locked and not Unclickable.
  blocker.LockItem(Component::Shop, &ownerA);
  blocker.DisableItem(Component::Shop, &ownerB);
  TakeEvents();
  blocker.UnlockItem(Component::Shop, &ownerB);
  EXPECT_EQ(TakeEvents(), (std::vector<std::pair<Component, State>>{{Component::Shop, State::Locked}}));
}

TEST_F(InputBlockerTest, LockAllAndUnlockAllWalkEveryInputInOrder) {
  blocker.LockAllItems(&ownerA);
  auto locked = TakeEvents();
  ASSERT_EQ(locked.size(), 8u);
  // The events have to follow the order of the enum, values 0 to 7, with one event for each input.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(locked[i], std::make_pair(static_cast<Component>(i), State::Locked));
  blocker.UnlockAllItems(&ownerA);
  auto unlocked = TakeEvents();
  ASSERT_EQ(unlocked.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(unlocked[i], std::make_pair(static_cast<Component>(i), State::Unlocked));
    EXPECT_TRUE(blocker.CanClick(static_cast<Component>(i)));
  }
}

TEST_F(InputBlockerTest, ReleaseDropsListenersAndEntries) {
  blocker.LockItem(Component::Cards, &ownerA);
  blocker.UnlockItem(Component::Cards, &ownerA);
  TakeEvents();
  blocker.CustomRelease();
  // The input was open before the release; with its entry gone it counts as untouched and is
  // closed again. The later lock raises nothing, since the fixture's listener was dropped too.
  EXPECT_FALSE(blocker.CanClick(Component::Cards));
  blocker.LockItem(Component::Cards, &ownerA);
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(InputBlockerTest, AListenerMayRemoveItselfWhileBeingTold) {
  int calls = 0;
  const int self = 0;
  blocker.AddStatusChangedListener(&self, [&](Component, State) {
    ++calls;
    // Removing a listener in the middle of a notification must not disturb the others: this one
    // hears only the first lock, while the fixture's listener hears both.
    blocker.RemoveStatusChangedListener(&self);
  });
  blocker.LockItem(Component::Cards, &ownerA);
  blocker.LockItem(Component::Cards, &ownerA);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(TakeEvents().size(), 2u);
}

}  // namespace
}  // namespace Quenfold
