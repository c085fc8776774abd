/*
 * Checks the sliding toast view without a running queue: slide timing, pauses, reward flights and
 * background height. A test makes a view, passes it a toast with Init, calls Show, runs frames and
 * reads the anchored y, which is 300 when hidden and 0 when fully in. Init has to come before
 * Show, since it supplies the toast to display. Flights are collected through a static hook that
 * the fixture sets and clears.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "ui/toasts/toast_fixture.h"
#include "ui/toasts/toast_reward_messages.h"
#include "ui/widgets/custom_canvas_scaler.h"

namespace Quenfold::ToastTest {
namespace {

using Priority = BaseToastNotification::Priority;

class ToastViewTest : public ToastTestBase<> {
 protected:
  ToastViewTest() {
    // The hook is static and captures this fixture, so the destructor clears it; otherwise a later
    // toast could call into a destroyed test.
    ToastRewardMessages::currencyPackReceived = [this](CurrencyName currency, platform::Vector3) {
      flights.push_back(currency);
    };
  }
  ~ToastViewTest() override { ToastRewardMessages::currencyPackReceived = nullptr; }

  // A sliding view on its own, started.
  ToastNotificationViewModel& View() {
    SceneObject* object = platform::CreateUiObject("Toast");
    auto* view = object->AddComponent<ToastNotificationViewModel>();
    view->animationObject = platform::CreateUiObject("Icon", object);
    // Gives the view a frame to start, which leaves it at its hidden position before Init is
    // called.
    Step();
    return *view;
  }
  float Y(ToastNotificationViewModel& view) { return view.rect->AnchoredPosition().y; }

  std::vector<CurrencyName> flights;
};

TEST_F(ToastViewTest, TheSlidingViewComesInStaysItsTimeAndLeaves) {
  ToastNotificationViewModel& view = View();
  EXPECT_EQ(Y(view), 300.0f);
  std::vector<bool> ended;
  ToastPtr toast = Toast(Priority::EventEnded, "hello", 2.0f);
  toast->hideCallback = [&ended](bool closed, bool active) {
    ended.push_back(closed);
    EXPECT_FALSE(active);
  };
  view.Init(toast, nullptr);
  view.Show();
  // A slide takes about 0.5 s, so 0.6 s completes it. The whole show lasts about 0.5 + 2 + 0.5 = 3
  // s: not ended at 2.6 s, ended at 3.2 s.
  RunSeconds(0.6f);
  EXPECT_EQ(Y(view), 0.0f);
  EXPECT_EQ(shown, (std::vector<std::string>{"hello"}));
  RunSeconds(2.0f);
  EXPECT_TRUE(ended.empty());
  RunSeconds(0.6f);
  EXPECT_EQ(ended, (std::vector<bool>{true}));
  EXPECT_EQ(Y(view), 300.0f);
  // An ended view lets go of its toast.
  EXPECT_EQ(view.toastSettings, nullptr);
}

TEST_F(ToastViewTest, ATimeOfZeroOrLessKeepsTheToastUntilClosed) {
  for (float seconds : {0.0f, -1.0f}) {
    ToastNotificationViewModel& view = View();
    bool ended = false;
    ToastPtr toast = Toast(Priority::EventEnded, "stay", seconds);
    toast->hideCallback = [&ended](bool, bool) { ended = true; };
    view.Init(toast, nullptr);
    view.Show();
    RunSeconds(30.0f);
    EXPECT_FALSE(ended);
    EXPECT_EQ(Y(view), 0.0f);
    // Closing by hand still slides the view out, so the hide callback is checked only after 0.6 s.
    view.AtClosePressed();
    RunSeconds(0.6f);
    EXPECT_TRUE(ended);
    EXPECT_EQ(Y(view), 300.0f);
  }
}

TEST_F(ToastViewTest, PausingHalfwayInHidesTheToastAndResumingContinuesFromThere) {
  ToastNotificationViewModel& view = View();
  view.Init(Toast(Priority::EventEnded, "slide", 5.0f), nullptr);
  view.Show();
  RunSeconds(0.25f);
  const float halfway = Y(view);
  EXPECT_GT(halfway, 100.0f);
  EXPECT_LT(halfway, 200.0f);
  view.Pause();
  EXPECT_TRUE(view.isPaused);
  // The pause hides the view at once, without a frame, yet the view remembers how far it had come:
  // Resume puts back exactly the same y.
  EXPECT_EQ(Y(view), 300.0f);
  RunSeconds(3.0f);
  view.Resume();
  EXPECT_EQ(Y(view), halfway);
  // 0.25 s before the pause plus 0.3 s now covers the 0.5 s slide; the 3 s spent paused do not
  // count.
  RunSeconds(0.3f);
  EXPECT_EQ(Y(view), 0.0f);
}

TEST_F(ToastViewTest, AMagicOrMultiplierRewardFliesInOnceAndOtherCurrenciesDoNot) {
  struct Case {
    CurrencyName currency;
    int amount;
    bool flies;
    bool markedPaid;
  };
  // Flying and being paid are separate: coins are marked paid without a flight, and an amount of 0
  // gives neither.
  const Case cases[] = {{CurrencyName::Multiplier, 2, true, true},
                        {CurrencyName::Magic, 5, true, true},
                        {CurrencyName::Coins, 5, false, true},
                        {CurrencyName::Magic, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.currency));
    flights.clear();
    ToastNotificationViewModel& view = View();
    auto reward = std::make_shared<RewardToastNotification>(Priority::LeaderboardReset, "r", false, true, -1.0f);
    reward->rewardName = c.currency;
    reward->rewardAmount = c.amount;
    view.Init(reward, nullptr);
    view.Show();
    RunSeconds(0.6f);
    // A second Show of the same reward must not add another flight.
    view.Show();
    RunSeconds(0.6f);
    EXPECT_EQ(flights, c.flies ? std::vector<CurrencyName>{c.currency} : std::vector<CurrencyName>{});
    EXPECT_EQ(reward->rewardPayedOut, c.markedPaid);
  }
}

TEST_F(ToastViewTest, TheBackgroundIsShorterOnACanvasWhoseScaleWasAdjusted) {
  for (bool adjusted : {false, true}) {
    SceneObject* canvas = platform::CreateUiObject("Canvas");
    auto* scaler = canvas->AddComponent<UI::CustomCanvasScaler>();
    SceneObject* object = platform::CreateUiObject("Toast", canvas);
    auto* view = object->AddComponent<ToastNotificationViewModel>();
    view->backgroundRect = platform::RectTransform::Of(platform::CreateUiObject("Background", object));
    view->backgroundRect->SetSizeDelta({800.0f, 10.0f});
    Step();
    // Set before Init, which picks the height: 230 when adjusted, 260 otherwise. The starting
    // height of 10 matches neither, so Init must have written it, and the width of 800 must
    // survive.
    scaler->scaleAdjusted = adjusted;
    view->Init(Toast(Priority::EventEnded, "bg"), nullptr);
    EXPECT_EQ(view->backgroundRect->SizeDelta(), (platform::Vector2{800.0f, adjusted ? 230.0f : 260.0f}));
  }
}

}  // namespace
}  // namespace Quenfold::ToastTest
