/*
 * Drives the toast manager through the event bus and checks what the player sees, what is paid and
 * when the queue moves. The fixture stands in for the slot system by handing the manager a
 * prebuilt view, and it logs every currency event and animation trigger it hears. A test calls
 * Start first, publishes events that queue toasts, then publishes a resume, since queued toasts
 * wait for one. Time advances only through explicit steps, so each expectation depends on the
 * steps run before it.
 */
#include "orlun_view/game_screen/orlun_toast_notifications_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/dxl_event_channel.h"
#include "core/bus/announced_provider.h"
#include "economy/currencies_channel.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/manager/orlun_leaderboard_manager.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/manager/leaderboard_manager_qf_module.h"
#include "navigation/core/slot_channel.h"
#include "orlun_view/floors/orlun_floor_channel.h"
#include "orlun_view/game_screen/game_screen_fixture.h"
#include "orlun_view/game_screen/orlun_toast_templates.h"
#include "orlun_view/menu_bar/debug_game_orlun.h"
#include "platform/scene/templates.h"
#include "platform/system/application.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "quests/achievement_channel.h"
#include "tournaments/base_tournament_manager.h"
#include "support/fake_ftue_storage.h"
#include "ui/ftue_storage.h"
#include "ui/toasts/animated_toast_notification_view_model.h"
#include "ui/toasts/toast_notifications_channel.h"
#include "ui/toasts/toast_notifications_qf_module.h"
#include "ui/widgets/trigger_custom.h"

namespace Quenfold::GameScreenTest {
namespace {

using Strings = std::vector<std::string>;
using Priority = BaseToastNotification::Priority;

// Keeps one step number whatever flow is read, starting at 0. A write must name the achievements
// flow, so a manager that advances another tutorial fails the test.
class FakeFtue : public FakeFtueStorage {
 public:
  int GetStepFor(std::string_view) const override { return step; }
  void SetStepFor(int value, std::string_view flow, bool) override {
    EXPECT_EQ(flow, "achievements");
    step = value;
  }
  int step = 0;
};

class FakeLeaderboard : public OrlunLeaderboardManager {
 public:
  void ClearLastVersionReward(LeaderboardTypes::Types type) override { cleared.push_back(type); }
  // Builds a text from the score, rank and reward it receives, so a test can tell that the manager
  // passed them on in the right places: 1200, 4 and 30 give "Rank 4 with 1200: 30 magic".
  LeaderboardResultText GetLastResultText(std::int64_t score, int rank, int reward, int, const std::string&) override {
    return {"Rank " + std::to_string(rank) + " with " + std::to_string(score) + ": " + std::to_string(reward) + " magic",
            {}};
  }
  std::vector<LeaderboardTypes::Types> cleared;
};

// Derives from the base class but not from OrlunLeaderboardManager, so it can be announced as a
// provider yet fails the manager's check for the Orlun kind.
class OtherLeaderboard : public LeaderboardBase {
 public:
  void ClearLastVersionReward(LeaderboardTypes::Types) override {}
};

class FakeTournaments : public BaseTournamentManager {
 public:
  std::shared_ptr<IEndGameResult> GetGameResult() override { return nullptr; }
};

class OrlunToastsTest : public GameScreenTest {
 protected:
  OrlunToastsTest() {
    modules.Add(&toastModule);
    // The navigation's slot manager: the view's template goes into a plain object.
    EventBus::Instance().AddListener<SlotChannel::ForceAttachGameObject>(this, [this](SlotChannel::ForceAttachGameObject& e) {
      EXPECT_EQ(e.slotName, "slot_toast_notifications");
      EXPECT_EQ(e.featureSlug, "ToastNotifications");
      EXPECT_EQ(e.resourceSlug, "AnimatedToastNotification");
      // The view is built on the fixture's popup and handed over inside the listener; this is the
      // object Start later finds as currentToastAnimated.
      platform::SceneObject* view = OrlunToastTemplates::BuildAnimatedToastView(popup);
      e.callback(view);
    });
    // Three event types can credit a currency. All three listeners write "name quantity" into one
    // list, so a test checks the amounts, the order and the absence of a second payment in a
    // single comparison.
    EventBus::Instance().AddListener<CurrenciesChannel::UpdateCurrencyByName>(this, [this](auto& e) {
      credits.push_back(std::string(ToString(e.currency)) + " " + std::to_string(e.quantity));
    });
    EventBus::Instance().AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>>(
        this, [this](auto& e) { credits.push_back("Magic " + std::to_string(e.quantity)); });
    EventBus::Instance().AddListener<CurrenciesChannel::UpdateCustomCurrency>(this, [this](auto& e) {
      credits.push_back(e.currencyType + " " + std::to_string(e.currencyQuantity));
    });
  }

  // Must run before a test touches manager or view, which are null until then. The three steps
  // give the new component time to request and receive its view. Providers a test needs are
  // announced before this call.
  OrlunAnimatedToastNotificationsManager& Start() {
    manager = platform::SceneObject::Create("Toasts")->AddComponent<OrlunAnimatedToastNotificationsManager>();
    Step(3);
    view = manager->currentToastAnimated;
    EXPECT_NE(view, nullptr);
    // What the view plays, by animation id.
    for (const char* id : {"ToastIN", "ToastNEXT", "ToastOUT", "ToastIDLE"}) {
      auto* trigger = view->GetSceneObject()->AddComponent<TriggerCustom>();
      trigger->ID = id;
      // The id is captured as a pointer to a string literal, which outlives the loop, so the
      // listener can still read it when the animation fires later.
      trigger->CustomEvent.AddListener([this, id] { played.push_back(id); });
    }
    return *manager;
  }
  std::string Shown() const { return view->text->GetText(); }
  // The expected text is the title that Unlocked sets plus the fixed second line, so the two
  // helpers have to change together.
  static std::string Achieved(int index) { return "Win " + std::to_string(index) + " rounds\nCollection item unlocked!"; }
  void Resume() { EventBus::Instance().Publish(ToastNotificationsChannel::ResumeToasts(0.0f)); }
  void Pause(bool mark) { EventBus::Instance().Publish(ToastNotificationsChannel::PauseToasts(mark)); }
  // Counts 60 steps to a second. Adding 0.5 before the cast rounds to the nearest step instead of
  // cutting off: 1.0 gives 60 steps and 7.5 gives 450.
  void RunSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // With magic left at 0 the reward fields stay as the constructor made them, which is the plain
  // achievement; a positive amount makes one that pays.
  std::shared_ptr<Achievement> Unlocked(int index, int magic = 0) {
    auto a = std::make_shared<Achievement>();
    a->index = index;
    a->title = "Win " + std::to_string(index) + " rounds";
    if (magic > 0) {
      a->rewardCurrencyName = CurrencyName::Magic;
      a->rewardCurrencyQuantity = magic;
    }
    return a;
  }
  void Unlock(std::vector<std::shared_ptr<Achievement>> list, bool fromStartUp = false) {
    EventBus::Instance().Publish(AchievementChannel::AchievementsUnlocked(std::move(list), fromStartUp));
  }

  ToastNotificationsQFModule toastModule;
  platform::SceneObject* popup = platform::CreateUiObject("Popup");
  OrlunAnimatedToastNotificationsManager* manager = nullptr;
  AnimatedToastNotificationViewModel* view = nullptr;
  Strings played;
  Strings credits;
};

TEST_F(OrlunToastsTest, PlainAchievementToastsShowInIndexOrderSevenSecondsEachRunningIntoEachOther) {
  Start();
  // Unlocked out of order on purpose: 5, 2, 9 must be shown as 2, 5, 9.
  Unlock({Unlocked(5), Unlocked(2), Unlocked(9)});
  ASSERT_EQ(manager->GetNotificationCount(), 3);
  for (const auto& [priority, toasts] : manager->notificationsDict) {
    EXPECT_EQ(priority, Priority::ItemUnlocked);
    for (const ToastPtr& toast : toasts) {
      EXPECT_TRUE(toast->autoHide);
      EXPECT_TRUE(toast->hasCloseButton);
      EXPECT_EQ(toast->timeOnScreen, 7.0f);
    }
  }
  Resume();
  // The checks fall at 1, 9 and 16.5 seconds after the resume, each inside the time of a different
  // toast, and the last run reaches 25.5 seconds, when all three are over.
  RunSeconds(1.0f);
  EXPECT_EQ(Shown(), Achieved(2));
  RunSeconds(8.0f);
  EXPECT_EQ(Shown(), Achieved(5));
  RunSeconds(7.5f);
  EXPECT_EQ(Shown(), Achieved(9));
  RunSeconds(9.0f);
  // Only the first toast flies in and only the last flies out; each one between takes over through
  // ToastNEXT.
  EXPECT_EQ(played, (Strings{"ToastIN", "ToastNEXT", "ToastNEXT", "ToastOUT", "ToastIDLE"}));
  EXPECT_FALSE(manager->toastActive);
}

TEST_F(OrlunToastsTest, AchievementsUnlockedAtStartUpQueueNothing) {
  Start();
  Unlock({Unlocked(1), Unlocked(2, 5)}, true);
  EXPECT_EQ(manager->GetNotificationCount(), 0);
}

// The reward is paid when the player first sees the toast, and once: a pause and resume plays the
// toast in again without paying again.
TEST_F(OrlunToastsTest, AMagicAchievementPaysWhenFirstShownAndOnlyOnce) {
  for (bool withFlyIn : {true, false}) {
    SCOPED_TRACE(withFlyIn);
    credits.clear();
    Start();
    // Without an animation object there is no fly-in to play, so this pass shows that the payment
    // doesn't hang on that animation.
    if (!withFlyIn) view->animationObject = nullptr;
    Unlock({Unlocked(3, 25)});
    RunSeconds(1.0f);
    // A second passes without a resume and nothing is paid: queueing alone gives no reward.
    EXPECT_TRUE(credits.empty());
    Resume();
    RunSeconds(1.0f);
    EXPECT_EQ(credits, (Strings{"Magic 25"}));
    Pause(false);
    Resume();
    RunSeconds(1.0f);
    Pause(false);
    Resume();
    RunSeconds(1.0f);
    EXPECT_EQ(credits, (Strings{"Magic 25"}));
    // Start makes a new manager and view on each pass, so the old pair is removed first; a manager
    // left behind would answer the next pass's events as well.
    platform::SceneObject::Destroy(manager->GetSceneObject());
    platform::SceneObject::Destroy(view->GetSceneObject());
    Step();
  }
}

TEST_F(OrlunToastsTest, ALeaderboardResetToastPaysBothRewardsOnceAndClearsTheStoredReward) {
  FakeLeaderboard leaderboard;
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(&leaderboard));
  Start();
  LeaderboardChannel::LeaderboardReset reset;
  reset.score = 1200;
  reset.playerRank = 4;
  reset.reward = 30;
  reset.secondaryReward = 2;
  reset.secondaryRewardType = "Diamonds";
  EventBus::Instance().Publish(reset);
  reset.movingToNewLeaderboard = true;  // a move to a new leaderboard is shown elsewhere
  EventBus::Instance().Publish(reset);
  // Two resets were published, but only the first, without the move flag, may queue a toast.
  ASSERT_EQ(manager->GetNotificationCount(), 1);
  Resume();
  RunSeconds(1.0f);
  EXPECT_EQ(Shown(), "Rank 4 with 1200: 30 magic");
  Pause(false);
  Resume();
  RunSeconds(1.0f);
  // The list is compared after a pause and a second showing, so a repeated payment would appear
  // here as extra entries.
  EXPECT_EQ(credits, (Strings{"Magic 30", "Diamonds 2"}));
  EXPECT_EQ(leaderboard.cleared, (std::vector<LeaderboardTypes::Types>{LeaderboardTypes::Types::ORLUN_DAILY}));
  // It waits for the close button.
  RunSeconds(30.0f);
  EXPECT_EQ(played.back(), "ToastIN");
  view->AtClosePressed();
  RunSeconds(1.0f);
  EXPECT_EQ(played.back(), "ToastIDLE");
}

TEST_F(OrlunToastsTest, ALeaderboardOfAnotherKindQueuesNoResultToast) {
  OtherLeaderboard other;
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(&other));
  Start();
  EventBus::Instance().Publish(LeaderboardChannel::LeaderboardReset());
  EXPECT_EQ(manager->GetNotificationCount(), 0);
  // The wrong kind is reported in the log, not just passed over.
  EXPECT_TRUE(logs.Contains("ldbManager is not OrlunLeaderboardManager!"));
}

// The debug command shows a result with nothing won through the local leaderboard manager the
// Orlun build starts; without a toast manager it does nothing.
TEST_F(OrlunToastsTest, TheLastLeaderboardResultCommandQueuesAToastOfNothingWon) {
  platform::Application::SetDebugBuildForTests(true);
  DebugGameOrlun::RegisterTemplate();
  DebugMenu menu;
  platform::TemplateRegistry::Instantiate(DebugGameOrlun::kTemplateName, nullptr);
  Step();
  // Run before Start, so there is no manager to take the toast; the command has to get through
  // this without one.
  menu.Run("Leaderboard/Show last ldb result");  // no toasts yet

  LeaderboardManagerQFModule leaderboards;
  // The type is overwritten before AtStartApp, which creates and announces the manager for the
  // type it finds.
  leaderboards.leaderboard_type.OverwriteValue(LeaderboardManagerQFModule::kOrlunType);
  leaderboards.AtStartApp();
  ASSERT_NE(AnnouncedProvider<LeaderboardBase>(), nullptr);
  Start();
  menu.Run("Leaderboard/Show last ldb result");
  ASSERT_EQ(manager->GetNotificationCount(), 1);
  Resume();
  RunSeconds(1.0f);
  EXPECT_EQ(Shown(), "The leaderboard was reset. Here are 0 Magic for playing!");
  view->AtClosePressed();
  RunSeconds(1.0f);
  // Both rewards are announced even when they are zero. The second has no currency name, so the
  // listener's "name quantity" form leaves just a space and the 0.
  EXPECT_EQ(credits, (Strings{"Magic 0", " 0"}));
  leaderboards.AtCloseApp();
  EXPECT_EQ(AnnouncedProvider<LeaderboardBase>(), nullptr);
}

TEST_F(OrlunToastsTest, TheFirstTimeAchievementsToastComesOnlyAtTutorialStepTwo) {
  FakeTournaments tournaments;
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournaments));
  FakeFtue ftue;
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(&ftue));
  Quenfold::OrlunTest::Heard<AchievementChannel::AchievementsFTUEToastShown> shown;
  Quenfold::OrlunTest::Heard<AchievementChannel::AchievementsFTUEToastClosed> closed;
  Start();
  // Covers the steps on both sides of 2. None may queue a toast or move the tutorial on.
  for (int step : {0, 1, 3, 4}) {
    ftue.step = step;
    EventBus::Instance().Publish(OrlunFloorChannel::LockedItemsShown());
    EXPECT_EQ(ftue.step, step);
  }
  EXPECT_EQ(manager->GetNotificationCount(), 0);
  ftue.step = 2;
  EventBus::Instance().Publish(OrlunFloorChannel::LockedItemsShown());
  // The step advances as the toast is queued, before it is shown. As step 3 queues nothing, a
  // repeat of the event cannot add a second toast.
  EXPECT_EQ(ftue.step, 3);
  ASSERT_EQ(manager->GetNotificationCount(), 1);
  Resume();
  RunSeconds(1.0f);
  EXPECT_EQ(shown.messages.size(), 1u);
  EXPECT_TRUE(closed.messages.empty());
  view->AtClosePressed();
  RunSeconds(1.0f);
  EXPECT_EQ(closed.messages.size(), 1u);
}

TEST_F(OrlunToastsTest, ACloudIdentityEmptiesTheQueueAndTheGuestKeepsIt) {
  Start();
  Unlock({Unlocked(1), Unlocked(2)});
  // True stands for the guest, whose queue of two stays; false, published below, is the cloud
  // identity, which drops the waiting toast and the one on screen and blanks the text.
  EventBus::Instance().Publish(DxlEventChannel::IdentitySwitchFinished(true));
  EXPECT_EQ(manager->GetNotificationCount(), 2);
  Resume();
  RunSeconds(1.0f);
  ASSERT_TRUE(manager->toastActive);
  EventBus::Instance().Publish(DxlEventChannel::IdentitySwitchFinished(false));
  EXPECT_EQ(manager->GetNotificationCount(), 0);
  EXPECT_FALSE(manager->toastActive);
  EXPECT_FALSE(manager->running);
  EXPECT_EQ(Shown(), "");
}

TEST_F(OrlunToastsTest, APauseMarkedAsViewedEndsTheToastOtherwiseItContinuesOnResume) {
  Start();
  std::vector<bool> ended;
  auto toast = std::make_shared<BaseToastNotification>(Priority::EventEnded, "hello", false, true, -1.0f);
  toast->hideCallback = [&ended](bool closed, bool) { ended.push_back(closed); };
  EventBus::Instance().Publish(ToastNotificationsChannel::AddToast(toast));
  Quenfold::OrlunTest::Heard<ToastNotificationsChannel::ToastsResumed> resumed;
  Resume();
  RunSeconds(1.0f);
  Pause(false);
  EXPECT_TRUE(view->isPaused);
  EXPECT_TRUE(ended.empty());
  // The first resume may already have been heard, so the count is taken here and the check looks
  // for exactly one more.
  const std::size_t before = resumed.messages.size();
  Resume();
  EXPECT_EQ(resumed.messages.size(), before + 1);
  RunSeconds(1.0f);
  EXPECT_EQ(Shown(), "hello");
  // The mark makes this pause final: hideCallback runs during the publish, with no step in
  // between, and reports the toast as closed. The unmarked pause above left the list empty.
  Pause(true);
  EXPECT_EQ(ended, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace Quenfold::GameScreenTest
