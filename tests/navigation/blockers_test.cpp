/*
 * Checks two overlays, a loading blocker and a retry blocker, which are shown and hidden by bus
 * messages. The loading blocker leaves only after a delay, and a later request changes the pending
 * hide. A retry press first shows a loader and runs the given action about a second later, and the
 * retry gives way to the lost-connection popup while that is open. Waits are turned into frames
 * and set just before and after each delay.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/bus/event_bus.h"
#include "navigation/navigation_fixture.h"
#include "navigation/screens/loading_blocker_channel.h"
#include "navigation/screens/loading_blocker_manager.h"
#include "navigation/screens/retry_blocker_channel.h"
#include "navigation/screens/retry_blocker_manager.h"
#include "navigation/screens/retry_blocker_modal.h"
#include "navigation/screens/screen_templates.h"
#include "net/persistent_connection_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace Quenfold::Testing {
namespace {

class BlockersTest : public NavigationTest {
 public:
  BlockersTest() {
    // Registered before the managers are added, so the screens can be found when the first show
    // message asks for them.
    ScreenTemplates::Register(*bundle);
    BuildNavigationScene();
    loading = services->AddComponent<LoadingBlockerManager>();
    retry = services->AddComponent<RetryBlockerManager>();
    Step();
  }

  // Frames of about that many seconds.
  void Wait(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // The blocker does not exist before its first show, so the pointer is tested before its state.
  bool LoadingShown() const { return loading->LoadingBlocker() && loading->LoadingBlocker()->ActiveInHierarchy(); }
  bool RetryShown() const { return retry->RetryModal() && retry->RetryModal()->GetSceneObject()->ActiveInHierarchy(); }
  void ShowRetry(bool autoHide) {
    bus().Publish(RetryBlockerChannel::ShowRetryBlocker([this] { ++retries; }, autoHide));
  }
  // Needs a retry to have been shown before, because RetryModal is null until then; Loader has the
  // same condition.
  platform::Button* RetryButton() const { return retry->RetryModal()->retryButton.Get(); }
  bool Loader() const { return retry->RetryModal()->loaderHolder->ActiveSelf(); }

  LoadingBlockerManager* loading = nullptr;
  RetryBlockerManager* retry = nullptr;
  int retries = 0;
};

TEST_F(BlockersTest, ALoadingShownAgainWithinTheMinimumTimeNeverDisappears) {
  bus().Publish(LoadingBlockerChannel::HideLoadingBlocker());
  EXPECT_EQ(loading->LoadingBlocker(), nullptr) << "a hide before any show does nothing";
  bus().Publish(LoadingBlockerChannel::ShowLoadingBlocker());
  ASSERT_TRUE(LoadingShown());
  bus().Publish(LoadingBlockerChannel::HideLoadingBlocker());
  Wait(0.3f);
  // Comes 0.3 s after the hide, within its half second, and must cancel it. The following second
  // is long enough for an uncancelled hide to show.
  bus().Publish(LoadingBlockerChannel::ShowLoadingBlocker());
  Wait(1.0f);
  EXPECT_TRUE(LoadingShown());
}

TEST_F(BlockersTest, ALoadingHiddenTwiceGoesHalfASecondAfterTheSecondRequest) {
  bus().Publish(LoadingBlockerChannel::ShowLoadingBlocker());
  bus().Publish(LoadingBlockerChannel::HideLoadingBlocker());
  Wait(0.3f);
  // Restarts the delay at 0.3 s, so the blocker is due to go at 0.8 s. At 0.7 s it must still be
  // there, though the first request alone would have removed it at 0.5 s; at 0.85 s it must be
  // gone.
  bus().Publish(LoadingBlockerChannel::HideLoadingBlocker());
  Wait(0.4f);
  EXPECT_TRUE(LoadingShown());
  Wait(0.15f);
  EXPECT_FALSE(LoadingShown());
}

TEST_F(BlockersTest, ARetryPressWithAutoHideLoadsThenHidesAndRetriesOnce) {
  ShowRetry(true);
  ASSERT_TRUE(RetryShown());
  RetryButton()->Press();
  EXPECT_FALSE(RetryButton()->Interactable());
  EXPECT_TRUE(Loader());
  // The checks at 0.9 s and 1.1 s enclose the one-second load: no retry before it, then the hide
  // and a single retry.
  Wait(0.9f);
  EXPECT_EQ(retries, 0);
  Wait(0.2f);
  EXPECT_FALSE(RetryShown());
  EXPECT_EQ(retries, 1);
  RetryButton()->Press();
  Wait(1.2f);
  EXPECT_EQ(retries, 1) << "the button lost its action";
}

TEST_F(BlockersTest, OnePressRetriesOnceHoweverOftenTheOverlayWasShown) {
  // The overlay comes up three times here: two shows and a return after the popup. If each one
  // added its action to the button, a single press would retry more than once.
  ShowRetry(false);
  bus().Publish(RetryBlockerChannel::HideRetryBlocker());
  ShowRetry(false);
  bus().Publish(PersistentConnectionChannel::OnShowLostConnectionPopup());
  bus().Publish(PersistentConnectionChannel::OnCloseLostConnectionPopup());
  ASSERT_TRUE(RetryShown());
  RetryButton()->Press();
  Wait(1.2f);
  EXPECT_EQ(retries, 1);
}

TEST_F(BlockersTest, ARetryGivesWayToTheLostConnectionPopupAndComesBackWithItsRequest) {
  // Runs the popup's full cycle before any retry was requested, so closing it has nothing to bring
  // back and must not create the modal.
  bus().Publish(PersistentConnectionChannel::OnShowLostConnectionPopup());
  bus().Publish(PersistentConnectionChannel::OnCloseLostConnectionPopup());
  EXPECT_EQ(retry->RetryModal(), nullptr) << "a retry that was not showing stays hidden";
  ShowRetry(true);
  bus().Publish(PersistentConnectionChannel::OnShowLostConnectionPopup());
  EXPECT_FALSE(RetryShown());
  bus().Publish(PersistentConnectionChannel::OnCloseLostConnectionPopup());
  ASSERT_TRUE(RetryShown());
  // Pressing after the return shows that the action and the auto-hide setting both outlived the
  // interruption.
  RetryButton()->Press();
  Wait(1.1f);
  EXPECT_EQ(retries, 1);
  EXPECT_FALSE(RetryShown()) << "the request kept its auto-hide";
}

TEST_F(BlockersTest, ARetryWithoutAutoHideStaysLoadingUntilHiddenAndShowsFreshNextTime) {
  ShowRetry(false);
  RetryButton()->Press();
  Wait(1.1f);
  EXPECT_EQ(retries, 1);
  EXPECT_TRUE(RetryShown());
  EXPECT_TRUE(Loader());
  bus().Publish(RetryBlockerChannel::HideRetryBlocker());
  // The last press left the loader on and the button disabled, so showing again has to reset both.
  ShowRetry(false);
  EXPECT_FALSE(Loader());
  EXPECT_TRUE(RetryButton()->Interactable());
}

TEST_F(BlockersTest, AShowWhileTheRetryIsVisibleIsDropped) {
  ShowRetry(true);
  int other = 0;
  // Brings its own action while the first request is visible. The press must run the first one
  // only, so the later request neither replaces it nor waits behind it.
  bus().Publish(RetryBlockerChannel::ShowRetryBlocker([&] { ++other; }, true));
  RetryButton()->Press();
  Wait(1.1f);
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(other, 0);
}

}  // namespace
}  // namespace Quenfold::Testing
