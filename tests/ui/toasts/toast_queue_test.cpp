/*
 * Exercises the toast queue from arrival to payout: order, pause and resume, stored rewards,
 * damaged files and the debug commands. A test adds toasts or writes the storage file by hand,
 * publishes a resume, runs frames, and compares shown messages, channel messages or credited
 * amounts. The manager loads its file when it starts, so hand-written files must exist before
 * StartManager. Toasts stay queued until a resume, which lets tests inspect the queue and the file
 * while rewards are still pending.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/bus/debug_channel.h"
#include "economy/currencies_channel.h"
#include "platform/system/application.h"
#include "platform/system/log_sink.h"
#include "ui/toasts/debug_toast_notifications.h"
#include "ui/toasts/toast_fixture.h"
#include "ui/toasts/toast_notifications_storage.h"
#include "ui/toasts/toast_reward_messages.h"
#include "ui/toasts/toast_notification_view_model.h"

namespace Quenfold::ToastTest {
namespace {

using Priority = BaseToastNotification::Priority;
using Strings = std::vector<std::string>;

class ToastQueueTest : public ToastTestBase<> {
 protected:
  // Reads the whole storage file as text. A missing file gives an empty string, so a check that
  // some text is absent also holds then.
  std::string ToastFile() const {
    std::ifstream in(DataDir() / (std::string(ToastNotificationsStorage::kKey) + ".dat"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Forces pending changes to disk so that ToastFile sees the current state. It does nothing while
  // there is no manager or the manager has no storage.
  void FlushFile() {
    if (manager && manager->storage) manager->storage->Flush();
  }
};

// The order toasts show in, whatever the order they came in.
TEST_F(ToastQueueTest, ToastsShowByPriorityThenByInternalPriorityThenInArrivalOrder) {
  struct Case {
    const char* name;
    std::vector<std::pair<Priority, int>> added;  // priority, internal priority (-1: none)
    Strings expected;
  };
  // Each toast's message is its arrival index, so the expected list reads as indices. For
  // priorities 3, 1, 3 the toast at index 1 goes first, then 0 and 2 keep their arrival order
  // because they tie.
  const std::vector<Case> cases = {
      {"priorities 3, 1, 3", {{Priority::LeaderboardReset, -1}, {Priority::ChallengeEventReward, -1}, {Priority::LeaderboardReset, -1}},
       {"1", "0", "2"}},
      {"None shows last", {{Priority::None, -1}, {Priority::ItemUnlocked, -1}}, {"1", "0"}},
      {"internal priority 0 goes first", {{Priority::EventEnded, -1}, {Priority::EventEnded, -1}, {Priority::EventEnded, 0}},
       {"2", "0", "1"}},
      {"internal priorities 5, 2, 9", {{Priority::ItemUnlocked, 5}, {Priority::ItemUnlocked, 2}, {Priority::ItemUnlocked, 9}},
       {"1", "0", "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToastNotificationsManager& queue = StartManager();
    shown.clear();
    for (std::size_t i = 0; i < c.added.size(); ++i) {
      ToastPtr toast = Toast(c.added[i].first, std::to_string(i));
      // With -1 the field keeps its unset state. That differs from 0: in the third case the
      // explicit 0 overtakes two toasts of equal priority that have none.
      if (c.added[i].second >= 0) toast->internalPriority = c.added[i].second;
      queue.AddToast(toast);
    }
    Resume();
    // Each toast stays 1 s and also slides in and out, so 3 s apiece leaves slack: three toasts
    // get 3 * 3 + 1 = 10 s.
    RunSeconds(3.0f * static_cast<float>(c.added.size()) + 1.0f);
    EXPECT_EQ(shown, c.expected);
    EXPECT_EQ(queue.GetNotificationCount(), 0);
    // The next case starts its own manager, so this one is destroyed and a frame run first;
    // otherwise two queues would listen on the same bus.
    SceneObject::Destroy(queue.GetSceneObject());
    Step();
  }
}

TEST_F(ToastQueueTest, NothingShowsBeforeResumeAndARunIsAnnouncedOnceFromStartToFinish) {
  ToastsHeard heard;
  ToastNotificationsManager& queue = StartManager();
  queue.AddToast(Toast(Priority::EventEnded, "a"));
  queue.AddToast(Toast(Priority::EventEnded, "b"));
  RunSeconds(2.0f);
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(queue.toastActive);

  Resume();
  Resume();  // a resume while running changes nothing
  // No frame has run since the resume, so "started" is not in the log yet: it comes when the show
  // loop takes a toast.
  EXPECT_EQ(heard.log, (Strings{"resumed"}));
  RunSeconds(0.5f);
  EXPECT_EQ(shown, (Strings{"a"}));
  // A toast added while one shows waits its turn.
  queue.AddToast(Toast(Priority::ChallengeEventReward, "c"));
  RunSeconds(10.0f);
  // "c" has the more urgent priority and overtakes the waiting "b", but does not interrupt "a",
  // which is already on screen.
  EXPECT_EQ(shown, (Strings{"a", "c", "b"}));
  // Three toasts make one run: started and finished frame the whole run, not each toast.
  EXPECT_EQ(heard.log, (Strings{"resumed", "started", "finished"}));
}

TEST_F(ToastQueueTest, APauseEndsTheToastWhenMarkedAsViewedAndOnlyHaltsItOtherwise) {
  ToastsHeard heard;
  ToastNotificationsManager& queue = StartManager();
  std::vector<std::pair<bool, bool>> hidden;
  ToastPtr toast = Toast(Priority::EventEnded, "held", 5.0f);
  toast->hideCallback = [&hidden](bool closed, bool active) { hidden.emplace_back(closed, active); };
  queue.AddToast(toast);
  Resume();
  RunSeconds(1.0f);
  ASSERT_EQ(shown, (Strings{"held"}));

  Pause(false);
  EXPECT_TRUE(queue.CurrentView()->isPaused);
  RunSeconds(20.0f);  // held: its timer does not run
  EXPECT_TRUE(hidden.empty());
  EXPECT_EQ(queue.CurrentView()->toastSettings, toast);

  // Drops the messages of the first resume and start, so the later checks see only what follows
  // the pause.
  heard.log.clear();
  Resume();
  EXPECT_EQ(heard.log, (Strings{"resumed"}));
  EXPECT_FALSE(queue.CurrentView()->isPaused);

  // No frames run between this pause and the checks: the hide callback and "finished" must both
  // arrive during the publish itself.
  Pause(true);
  EXPECT_EQ(hidden, (std::vector<std::pair<bool, bool>>{{true, false}}));
  EXPECT_EQ(heard.log, (Strings{"resumed", "finished"}));
  EXPECT_FALSE(queue.toastActive);
  EXPECT_EQ(shown, (Strings{"held"}));  // shown once
}

TEST_F(ToastQueueTest, ResumingWithNothingQueuedOrShownPublishesNothing) {
  ToastsHeard heard;
  StartManager();
  Resume();
  EXPECT_TRUE(heard.log.empty());
  // The resume still takes effect although no message went out: the queue is running and can show
  // a toast added later.
  EXPECT_TRUE(manager->running);
}

TEST_F(ToastQueueTest, RemovingAToastNotQueuedLogsAndLeavesTheQueue) {
  ToastNotificationsManager& queue = StartManager();
  // The two strangers cover both lookups: one shares its priority with a queued toast, the other
  // has a priority with nothing queued. Neither may take "kept" with it.
  queue.AddToast(Toast(Priority::EventEnded, "kept"));
  queue.RemoveToast(Toast(Priority::EventEnded, "stranger"));
  queue.RemoveToast(Toast(Priority::LeaderboardReset, "other"));
  EXPECT_EQ(queue.GetNotificationCount(), 1);
  EXPECT_TRUE(logs.Contains("Trying to remove notification that is no longer in queue! \"stranger\""));
}

TEST_F(ToastQueueTest, ADisabledModuleStartsNoQueue) {
  // Set before StartManager, because the manager checks the module as it starts.
  module.enabled.OverwriteValue("false");
  ToastsHeard heard;
  ToastNotificationsManager& queue = StartManager();
  EventBus::Instance().Publish(ToastNotificationsChannel::AddSimpleToast("x", Priority::EventEnded, true, 1.0f));
  EXPECT_EQ(queue.GetNotificationCount(), 0);
  // With the module off not even a view is made, and the message published above finds no queue to
  // join.
  EXPECT_EQ(queue.CurrentView(), nullptr);
  EXPECT_TRUE(logs.Contains(ToastNotificationsManager::kModuleDisabledMessage));
}

// Reward toasts wait in the file until they show; after a restart they are queued again and their
// reward is credited when they first show, once.
TEST_F(ToastQueueTest, RewardToastsSurviveARestartAndPayOnceWhenShown) {
  int credited = 0;
  int custom = 0;
  EventBus::Instance().AddListener<CurrenciesChannel::UpdateCurrencyByName>(this, [&credited](auto& e) {
    EXPECT_EQ(e.currency, CurrencyName::Magic);
    EXPECT_EQ(e.updateSource, CurrencyUpdateSource::LeaderboardReward);
    credited += e.quantity;
  });
  EventBus::Instance().AddListener<CurrenciesChannel::UpdateCustomCurrency>(this, [&custom](auto& e) {
    EXPECT_EQ(e.currencyType, "Diamonds");
    custom += e.currencyQuantity;
  });
  {
    ToastNotificationsManager& queue = StartManager();
    auto reward = std::make_shared<RewardToastNotification>(Priority::LeaderboardReset, "You won 5", true, true, 1.0f);
    reward->rewardName = CurrencyName::Magic;
    reward->rewardAmount = 5;
    reward->rewardSource = CurrencyUpdateSource::LeaderboardReward;
    reward->secondaryRewardAmount = 2;
    reward->secondaryRewardName = "Diamonds";
    // This toast has no show callback and its manager never gets a resume, so the payment seen
    // later must come from the copy loaded after the restart.
    queue.AddToast(reward);
    EventBus::Instance().Publish(ToastNotificationsChannel::AddSimpleToast("plain", Priority::EventEnded, true, 1.0f));
    FlushFile();
    const std::string file = ToastFile();
    EXPECT_NE(file.find("\"You won 5\""), std::string::npos);
    // Only reward toasts are kept in the file; a simple toast is lost in a restart.
    EXPECT_EQ(file.find("plain"), std::string::npos);
    // Pins the stored layout: the list is called myList, priority comes first and is written as a
    // number, then the message.
    EXPECT_NE(file.find("\"myList\":[{\"priority\":3,\"message\""), std::string::npos) << file;
    // Destroying the manager stands in for quitting the game; the file stays for the next one to
    // load.
    SceneObject::Destroy(queue.GetSceneObject());
    Step();
  }
  EXPECT_EQ(credited, 0);

  ToastNotificationsManager& again = StartManager();
  ASSERT_EQ(again.GetNotificationCount(), 1);
  FlushFile();
  EXPECT_NE(ToastFile().find("You won 5"), std::string::npos);  // written again on load
  Resume();
  // Long enough for the toast to be shown and credited. The pause and resume that follow must not
  // credit it again.
  RunSeconds(0.6f);
  Pause(false);
  Resume();
  RunSeconds(5.0f);
  EXPECT_EQ(credited, 5);
  EXPECT_EQ(custom, 2);
  FlushFile();
  EXPECT_EQ(ToastFile().find("You won 5"), std::string::npos);  // gone from the file once shown
}

TEST_F(ToastQueueTest, AnUnreadableToastFileStartsAnEmptyQueue) {
  std::ofstream(DataDir() / (std::string(ToastNotificationsStorage::kKey) + ".dat")) << "{\"myList\": [ garbage";
  ToastNotificationsManager& queue = StartManager();
  EXPECT_EQ(queue.GetNotificationCount(), 0);
  // The queue stays usable: its view exists, unlike when the module is disabled.
  EXPECT_NE(queue.CurrentView(), nullptr);
}

// A stored toast with one damaged member: the reader names it by its path and reads the backup,
// so a damaged copy pays nothing.
TEST_F(ToastQueueTest, ADamagedStoredToastIsNamedByItsPathAndTheBackupIsReadInstead) {
  const std::string good = R"({"priority":3,"message":"ok","rewardName":1,"rewardAmount":5,"rewardSource":16})";
  struct Case {
    const char* damaged;
    const char* field;
  };
  // The damage is of three kinds: numbers outside an enum's range, negative amounts, and values of
  // the wrong JSON type, such as text for a number or a bare string for the whole record. The
  // damaged record follows the good one, hence index 1 in every path.
  const Case cases[] = {
      {R"({"rewardName":99})", "myList[1].rewardName"},
      {R"({"rewardName":-1})", "myList[1].rewardName"},
      {R"({"rewardSource":20})", "myList[1].rewardSource"},
      {R"({"secondaryRewardSource":"Shop"})", "myList[1].secondaryRewardSource"},
      {R"({"priority":7})", "myList[1].priority"},
      {R"({"rewardAmount":-5})", "myList[1].rewardAmount"},
      {R"({"secondaryRewardAmount":-1})", "myList[1].secondaryRewardAmount"},
      {R"({"autoHide":1})", "myList[1].autoHide"},
      {R"({"rewardAmount":"5"})", "myList[1].rewardAmount"},
      {R"({"rank":"first"})", "myList[1].rank"},
      {R"({"timeOnScreen":"long"})", "myList[1].timeOnScreen"},
      {R"({"message":7})", "myList[1].message"},
      {R"("a toast")", "myList[1]"},
  };
  const auto main = DataDir() / (std::string(ToastNotificationsStorage::kKey) + ".dat");
  const auto backup = DataDir() / (std::string(ToastNotificationsStorage::kKey) + ".bck");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damaged);
    // Hides the fixture's own log capture, so a message from an earlier case cannot satisfy this
    // one.
    platform::LogSink::Capture logs;
    std::ofstream(main) << R"({"myList":[)" << good << "," << c.damaged << "]}";
    // Without a backup the load returns nothing at all: the good first record is not salvaged from
    // a file with a damaged second one.
    std::filesystem::remove(backup);
    auto store = FileStorage<TostNotificationDictionary>::Create<ToastNotificationsStorage>();
    EXPECT_FALSE(store->LoadFile().has_value());
    EXPECT_TRUE(logs.Contains(std::string("\"") + c.field + "\"")) << c.field;

    // The damaged text is written afresh, so the second load starts from the same state whatever
    // the first did to the file.
    std::ofstream(main) << R"({"myList":[)" << good << "," << c.damaged << "]}";
    std::ofstream(backup) << R"({"myList":[{"message":"from the backup"}]})";
    auto again = FileStorage<TostNotificationDictionary>::Create<ToastNotificationsStorage>();
    const std::optional<TostNotificationDictionary> read = again->LoadFile();
    ASSERT_TRUE(read.has_value());
    // One toast, from the backup alone: the two files are not merged, or the good record would
    // make it two.
    ASSERT_EQ(read->GetNotifications().size(), 1u);
    EXPECT_EQ(read->GetNotifications()[0]->message, "from the backup");
  }
  // The good record alone reads as written.
  std::ofstream(main) << R"({"myList":[)" << good << "]}";
  auto store = FileStorage<TostNotificationDictionary>::Create<ToastNotificationsStorage>();
  const std::optional<TostNotificationDictionary> read = store->LoadFile();
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->GetNotifications().size(), 1u);
  // The stored 16 reads back as LeaderboardReward, so the enum's numbers are part of the file
  // format and renumbering them would change old files' meaning.
  EXPECT_EQ(read->GetNotifications()[0]->rewardSource, CurrencyUpdateSource::LeaderboardReward);
}

// The sliding view reports every show as the first: the toast's own flag keeps a reward to one
// payment however often it shows, is paused or resumed, whichever callback it carries.
TEST_F(ToastQueueTest, ARewardToastShownTwicePaysOnce) {
  int credited = 0;
  EventBus::Instance().AddListener<CurrenciesChannel::UpdateCurrencyByName>(this, [&credited](auto& e) { credited += e.quantity; });
  // The first pass uses the payout installed for stored toasts, the second a callback made by
  // hand; both must end at 5, not 10.
  for (bool stored : {true, false}) {
    SCOPED_TRACE(stored);
    credited = 0;
    // A negative time keeps the toast up until it is closed, so the second Show meets the same
    // toast instead of an ended view.
    auto toast = std::make_shared<RewardToastNotification>(Priority::LeaderboardReset, "won", false, true, -1.0f);
    toast->rewardName = CurrencyName::Magic;
    toast->rewardAmount = 5;
    if (stored) {
      toast->SetStoredRewardPayout();
    } else {
      // The callback has no guard of its own and publishes whenever first is true, so a single
      // payment depends on the toast holding back the repeat.
      toast->showCallback = [](SceneObject*, bool first) {
        if (first) EventBus::Instance().Publish(CurrenciesChannel::UpdateCurrencyByName(CurrencyName::Magic, 5, CurrencyUpdateSource::Reward));
      };
    }
    auto* view = platform::CreateUiObject("Toast")->AddComponent<ToastNotificationViewModel>();
    Step();
    view->Init(toast, nullptr);
    view->Show();
    // 0.3 s falls within the slide in, so the pause and resume hit a moving view.
    RunSeconds(0.3f);
    view->Pause();
    view->Resume();
    RunSeconds(0.6f);
    view->Show();
    RunSeconds(0.6f);
    EXPECT_EQ(credited, 5);
  }
}

// A stored reward reports a paid leaderboard reward only when it came from a leaderboard.
TEST_F(ToastQueueTest, OnlyAStoredLeaderboardRewardReportsItsPayout) {
  std::vector<int> reported;
  // The hook is static and captures a local vector by reference, so it is cleared below before the
  // vector goes out of scope.
  ToastRewardMessages::payedOutLeaderboardRewards = [&reported](CurrencyName, int quantity, CurrencyUpdateSource source,
                                                                int rank) {
    EXPECT_EQ(source, CurrencyUpdateSource::LeaderboardReward);
    EXPECT_EQ(rank, 4);
    reported.push_back(quantity);
  };
  for (CurrencyUpdateSource source : {CurrencyUpdateSource::LeaderboardReward, CurrencyUpdateSource::Reward,
                                      CurrencyUpdateSource::StartingAmount, CurrencyUpdateSource::WelcomeGift}) {
    RewardToastNotification toast(Priority::LeaderboardReset, "won", true, false, 1.0f);
    toast.rewardName = CurrencyName::Magic;
    // The amount doubles as a tag: it equals the source's number, so the reported quantity tells
    // which source got through.
    toast.rewardAmount = static_cast<int>(source);
    toast.rewardSource = source;
    toast.rank = 4;
    toast.SetStoredRewardPayout();
    toast.RunShowCallback(nullptr, true);
  }
  ToastRewardMessages::payedOutLeaderboardRewards = nullptr;
  EXPECT_EQ(reported, (std::vector<int>{static_cast<int>(CurrencyUpdateSource::LeaderboardReward)}));
}

TEST_F(ToastQueueTest, ADamagedToastFileWithoutBackupPaysNothing) {
  int credited = 0;
  EventBus::Instance().AddListener<CurrenciesChannel::UpdateCurrencyByName>(this, [&credited](auto& e) { credited += e.quantity; });
  // The first record would pay 5 if read alone. The 42 in the second is no valid reward name, and
  // that rejects the whole file.
  std::ofstream(DataDir() / (std::string(ToastNotificationsStorage::kKey) + ".dat"))
      << R"({"myList":[{"priority":3,"message":"won","rewardName":1,"rewardAmount":5},{"rewardName":42}]})";
  ToastNotificationsManager& queue = StartManager();
  EXPECT_EQ(queue.GetNotificationCount(), 0);
  Resume();
  RunSeconds(5.0f);
  EXPECT_EQ(credited, 0);
}

}  // namespace
}  // namespace Quenfold::ToastTest

namespace Quenfold::ToastTest {
namespace {

class DebugToastsTest : public ToastTestBase<> {};

TEST_F(DebugToastsTest, TheToastCommandsComeWithTheQueueAndQueueTheirTestToasts) {
  // Switched on before the debug component is created, so that it starts as in a debug build.
  platform::Application::SetDebugBuildForTests(true);
  std::map<std::string, std::function<void()>> commands;
  EventBus::Instance().AddListener<DebugChannel::AddDebugFunction>(
      this, [&commands](DebugChannel::AddDebugFunction& e) { commands[e.name] = e.function; });
  platform::CreateUiObject("Debug")->AddComponent<DebugToastNotifications>();
  Step();
  EXPECT_TRUE(commands.empty());  // not before the queue is there
  // Starting the queue is what makes the component register its commands, so it may be created
  // before the manager.
  auto& queue = StartManager();
  ASSERT_EQ(commands.size(), 4u);
  commands.at("Toasts/Test 10 toasts")();
  commands.at("Toasts/Test toast")();
  // 10 + 1 = 11. Without a resume nothing leaves the queue, so the three reward toasts bring it to
  // 14.
  EXPECT_EQ(queue.GetNotificationCount(), 11);
  commands.at("Toasts/Test reward toasts")();
  EXPECT_EQ(queue.GetNotificationCount(), 14);
  // The first to show is decided by priority, not by which command ran first.
  EXPECT_EQ(queue.GetFirstNotificationToShow()->message, "Test event ended");
}

}  // namespace
}  // namespace Quenfold::ToastTest
