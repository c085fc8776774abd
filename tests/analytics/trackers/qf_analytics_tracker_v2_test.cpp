/*
 * Drives the second analytics tracker through sending, failure, restart and resume against a
 * loopback service. Logged events join one queue in memory; each sender cycle takes the oldest as
 * a batch, and the answer either removes them or puts them back in their old place. An event's
 * status (New, TimestampFixed, Sending, Done) records how far it has come and is saved with the
 * queue. Time moves only when a test advances the clock, so Cycle runs one pause to its answer,
 * StartCycleRequest stops while the request is still out, and Restart replaces the tracker while
 * keeping its files.
 */
#include "analytics/trackers/qf_analytics_tracker_v2.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "account/facebook_channel.h"
#include "app/game_process.h"
#include "account/facebook_user_data.h"
#include "analytics/trackers/qf_analytics_helper.h"
#include "core/bus/application_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/timestamp_manager.h"
#include "platform/scene/scene_object.h"
#include "support/case_name.h"
#include "analytics/support/analytics_tracker_fixture.h"

namespace Quenfold {
namespace {

using Status = QFAnalyticsTrackerV2::TrackingLogEvent::Status;
using qftest::LoopbackServer;

// The server's clock at a fixed distance from the device's.
class FixedOffsetTimestamps : public TimestampManager {
 public:
  // The object installs itself as the shared timestamp source and removes itself on destruction,
  // so it must be created before the tracker that is to read it, and two of them must not overlap.
  explicit FixedOffsetTimestamps(std::int64_t offset) : offset_(offset) { SetInstance(this); }
  ~FixedOffsetTimestamps() override { SetInstance(nullptr); }
  bool HasValidTimestamp() override { return true; }
  // The offset is in seconds and positive when the device runs ahead: with 120, the server's time
  // is the device's less two minutes.
  std::int64_t GetServerTimestamp() override { return platform::Clock::UnixNow() - offset_; }
  std::int64_t GetServerTimestampOffset() override { return offset_; }

 private:
  std::int64_t offset_;
};

class OwnTrackerTest : public AnalyticsTrackerTest {
 protected:
  // Init is called directly, so the tracker listens and has loaded its queue on return, without a
  // frame in between.
  QFAnalyticsTrackerV2* StartTracker() {
    holder = platform::SceneObject::Create("TrackingManager");
    tracker = holder->AddComponent<QFAnalyticsTrackerV2>();
    tracker->Init();
    return tracker;
  }

  // Ends the tracker as a closing game does, after saving its queue.
  void StopTracker() {
    tracker->Save();
    // The flush puts the saved queue on disk before the tracker goes; tests change or reload that
    // file right after this method.
    tracker->Storage()->Flush();
    platform::SceneObject::Destroy(holder);
    Step();
    holder = nullptr;
    // Tests that loop over cases start a tracker only while this is null, and a destroyed object
    // must not be reached through it.
    tracker = nullptr;
  }

  // A new process: the stores in memory and the bus's kept events are gone, the files stay.
  void Restart() {
    // The order matters. The queue is saved before the stores in memory are dropped, and the bus's
    // kept events go before the new tracker subscribes; otherwise it would receive them again
    // beside the copies loaded from the file.
    StopTracker();
    StorageTest::ResetStores();
    EventBus::Instance().RemoveStickyEvents<TrackingChannel::LogEvent>();
    StartTracker();
  }

  // Moves the clock to the sender's next cycle and waits until its request is out.
  bool StartCycleRequest() {
    if (!platform::ClockWait::WaitForSleepers(1)) return false;
    // The count is taken before the clock moves, so a request that arrives at once is still seen
    // as new.
    const std::size_t before = service.RequestCount();
    platform::Clock::AdvanceMilliseconds(QFAnalyticsTrackerV2::batchSleep);
    return PumpUntil([&] { return service.RequestCount() > before; });
  }

  // One pause of the sender: the clock moves on by it and the cycle's request, if any, is answered.
  bool Cycle() {
    if (!platform::ClockWait::WaitForSleepers(1)) return false;
    platform::Clock::AdvanceMilliseconds(QFAnalyticsTrackerV2::batchSleep);
    // Requires the request to have ended, so a hanging reply cannot be used with this method;
    // StartCycleRequest is the one for that.
    return PumpUntil([this] { return platform::ClockWait::Sleeping() >= 1 && !tracker->RequestRunning(); });
  }

  std::vector<std::string> QueuedLabels() const {
    std::vector<std::string> labels;
    // Events of a batch that is still out are listed too, since they stay in the queue until their
    // answer.
    for (const auto& e : tracker->QueuedEvents()) labels.push_back(e.label);
    return labels;
  }

  platform::SceneObject* holder = nullptr;
  QFAnalyticsTrackerV2* tracker = nullptr;
};

TEST_F(OwnTrackerTest, SendsTheQueueInBatchesOfFifteenOldestFirstOnePauseApart) {
  StartTracker();
  for (int i = 0; i < 40; ++i) Log("e" + std::to_string(i));
  std::vector<std::int64_t> sentAt;
  std::vector<std::size_t> sizes;
  for (int cycle = 0; cycle < 4; ++cycle) {
    const std::size_t before = service.Batches().size();
    ASSERT_TRUE(Cycle());
    // The fourth cycle finds an empty queue and sends nothing, so it must add no size; 40 events
    // give 15, 15 and 10.
    if (service.Batches().size() > before) {
      sentAt.push_back(platform::Clock::UnixNowMilliseconds());
      sizes.push_back(service.Batches().back().payload.at("e").size());
    }
  }
  EXPECT_EQ(sizes, (std::vector<std::size_t>{15, 15, 10}));
  for (std::size_t i = 1; i < sentAt.size(); ++i) EXPECT_GE(sentAt[i] - sentAt[i - 1], 10000);
  EXPECT_EQ(Labels(service.Events()), Numbered("e", 0, 40));
  EXPECT_TRUE(service.Problems().empty());
  EXPECT_TRUE(tracker->GetEventsToSend(15).empty());
  EXPECT_TRUE(QueuedLabels().empty()) << "delivered events leave the queue";
}

TEST_F(OwnTrackerTest, PayloadCarriesTheHeaderAndEventsAsStringsOnTheServersClock) {
  FixedOffsetTimestamps timestamps(120);  // the device runs two minutes ahead
  QFPlayerPrefs::SetPref(QFAnalyticsHelper::kSplitTestRefsKey, std::vector<std::string>{"s1", "s2"});
  QFPlayerPrefs::SetPref(QFAnalyticsHelper::kDocumentRefsKey, std::vector<std::string>{"d1"});
  StartTracker();
  const std::int64_t t = platform::Clock::UnixNowMilliseconds();
  TrackingChannel::LogEvent e = MakeEvent("Some Label", "Sale shop", "Bought Item");
  e.value = 499;
  e.ai_level = 3;
  e.AddCurrency(CurrencyName::Magic, 12);
  e.AddCurrency(CurrencyName::Diamonds, 7);
  // Extras keep their text as given, whereas category, action and label are lowercased with
  // underscores for blanks: "Spring Sale" stays, "Sale shop" becomes sale_shop.
  e.AddExtras(TrackingBase::Extras::EVENT_SLUG, "Spring Sale");
  e.AddExtras(TrackingBase::Extras::ROUND_NUMBER, "2");
  EventBus::Instance().Publish(e);
  ASSERT_TRUE(Cycle());

  ASSERT_EQ(service.Batches().size(), 1u);
  const nlohmann::ordered_json payload = service.Batches()[0].payload;
  // The payload is parsed as ordered JSON, so this list checks the order of the header's members
  // as well as their names. All but the event array must be strings.
  std::vector<std::string> members;
  for (const auto& [key, value] : payload.items()) {
    members.push_back(key);
    if (key != "e") {
      EXPECT_TRUE(value.is_string()) << key;
    }
  }
  EXPECT_EQ(members, (std::vector<std::string>{"dID", "sID", "p", "v", "ds", "os", "sdk", "dm", "ref", "fID", "e"}));
  EXPECT_EQ(payload.at("sdk"), "1.4");
  // The split test references come first, then the document references, joined by commas.
  EXPECT_EQ(payload.at("ref"), "s1,s2,d1");
  EXPECT_EQ(payload.at("fID"), "0");
  // The device's time less 120 s gives the "t" value, and numbers such as 499 travel as strings.
  // Both sides are ordered JSON, so the order of members counts in the comparison.
  const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(
      R"({"v":"499","c":"sale_shop","a":"bought_item","l":"some_label","i":"3","t":")" + std::to_string(t - 120000) +
      R"(","m":"12","d":"7","es":"Spring Sale","rn":"2"})");
  EXPECT_EQ(payload.at("e").at(0), expected);
}

TEST_F(OwnTrackerTest, SocialIdAndReferencesFollowTheirSources) {
  StartTracker();
  Log("signed out");
  ASSERT_TRUE(Cycle());
  auto user = std::make_shared<FacebookUserData>(true);
  // The id is read for each payload and not fixed at the start: the three batches carry 0, 10203
  // and 0 as the player signs in and out.
  user->SetFbId("10203");
  FacebookChannel::Login login(user);
  EventBus::Instance().Publish(login);
  Log("signed in");
  ASSERT_TRUE(Cycle());
  FacebookChannel::Logout logout(std::nullopt);
  EventBus::Instance().Publish(logout);
  Log("signed out again");
  ASSERT_TRUE(Cycle());
  const auto batches = service.Batches();
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].payload.at("fID"), "0");
  EXPECT_EQ(batches[0].payload.at("ref"), "") << "no stored references";
  EXPECT_EQ(batches[1].payload.at("fID"), "10203");
  EXPECT_EQ(batches[2].payload.at("fID"), "0");
}

// A failed request puts its events back; the next cycle sends them again ahead of newer ones.
TEST_F(OwnTrackerTest, FailedBatchIsResentBeforeNewerEvents) {
  struct Case {
    const char* name;
    LoopbackServer::Reply failure;
  };
  const Case cases[] = {
      {"status 500", LoopbackServer::Reply::Status(500, "down")},
      {"dropped connection", LoopbackServer::Reply::Of(LoopbackServer::Reply::Kind::CutShort, 64)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every attempt of the first request fails: the first and its retries.
    service.Script(std::vector<LoopbackServer::Reply>(1 + QFAnalyticsTrackerV2::requestRetries, c.failure));
    if (tracker == nullptr) StartTracker();
    const std::size_t before = service.Events().size();
    for (int i = 0; i < 20; ++i) Log(std::string(c.name) + " old " + std::to_string(i));
    // One cycle covers the first attempt and all its retries, so the whole script is used up here
    // and later requests get the normal answer.
    ASSERT_TRUE(Cycle());
    EXPECT_FALSE(tracker->RequestRunning());
    EXPECT_EQ(service.Events().size(), before) << "nothing delivered";
    for (int i = 0; i < 3; ++i) Log(std::string(c.name) + " new " + std::to_string(i));
    // 20 old and 3 new events make 23, which takes two cycles of 15 and 8. The first batch mixes
    // nothing new in, because the returned events stand ahead.
    ASSERT_TRUE(Cycle());
    ASSERT_TRUE(Cycle());
    const std::vector<std::string> delivered = Labels(service.Events());
    // The service keeps the events of the earlier case, so what it had delivered before is copied
    // over and only the rest is really compared.
    std::vector<std::string> expected(delivered.begin(), delivered.begin() + before);
    for (int i = 0; i < 20; ++i) expected.push_back(TrackingChannel::LogEvent::FormatString(std::string(c.name) + " old " + std::to_string(i)));
    for (int i = 0; i < 3; ++i) expected.push_back(TrackingChannel::LogEvent::FormatString(std::string(c.name) + " new " + std::to_string(i)));
    EXPECT_EQ(delivered, expected);
  }
}

TEST_F(OwnTrackerTest, WithTheServerDownTheBatchWaitsForItsReturn) {
  // A server that went away: nothing listens at its address.
  service.Server().Stop();
  StartTracker();
  Log("kept");
  ASSERT_TRUE(Cycle());
  ASSERT_TRUE(Cycle());
  EXPECT_FALSE(tracker->RequestRunning());
  ASSERT_EQ(tracker->QueuedEvents().size(), 1u);
  // A failed event returns to TimestampFixed and not to New, so its time is not corrected a second
  // time.
  EXPECT_EQ(tracker->QueuedEvents()[0].status, Status::TimestampFixed);
  EXPECT_TRUE(logs.Contains("Failed retry 5 of 5"));
  EXPECT_FALSE(logs.Contains("data=")) << "logs never carry the payload";
}

TEST_F(OwnTrackerTest, ACycleWhileTheRequestRunsSendsNothing) {
  service.Script({LoopbackServer::Reply::Of(LoopbackServer::Reply::Kind::Hang)});
  StartTracker();
  Log("first");
  ASSERT_TRUE(StartCycleRequest());
  Log("while running");
  // The sender goes back to sleep while its request is still open; the clock may move only after
  // that, or the next cycle would be missed.
  ASSERT_TRUE(PumpUntil([] { return platform::ClockWait::Sleeping() >= 1; }));
  platform::Clock::AdvanceMilliseconds(QFAnalyticsTrackerV2::batchSleep);
  ASSERT_TRUE(PumpUntil([this] {
    return platform::ClockWait::Sleeping() >= 1 && logs.Contains("Request is running. Do nothing!");
  }));
  EXPECT_EQ(service.RequestCount(), 1u);
  EXPECT_TRUE(tracker->RequestRunning());
  // The held answer ends as a dropped connection: the batch fails and goes back.
  service.Server().Release();
  ASSERT_TRUE(PumpUntil([this] { return !tracker->RequestRunning(); }));
  ASSERT_TRUE(Cycle());
  EXPECT_EQ(Labels(service.Events()), (std::vector<std::string>{"first", "while_running"}));
}

TEST_F(OwnTrackerTest, ABatchRefusedAsTooLargeIsHalvedAndTheRefusedEventDropped) {
  // The three statuses are handled alike: the batch is halved until the refused event stands alone
  // and can be dropped.
  for (int status : {400, 413, 414}) {
    SCOPED_TRACE(status);
    // The rule stays with the service after this iteration ends, so it takes the status by value.
    service.Decide([status](const nlohmann::ordered_json& payload) -> std::optional<LoopbackServer::Reply> {
      for (const auto& e : payload.at("e")) {
        if (e.at("l") == "huge") return LoopbackServer::Reply::Status(status);
      }
      return std::nullopt;
    });
    if (tracker == nullptr) StartTracker();
    const std::size_t before = service.Events().size();
    for (int i = 0; i < 15; ++i) Log(i == 9 ? "huge" : "s" + std::to_string(status) + "_" + std::to_string(i));
    // This is the sixteenth event and falls outside the first batch, so it shows that events
    // behind the refused one still get through, and in order.
    Log("later");
    // The limit keeps a queue that never empties from looping forever; the check below then
    // reports it.
    for (int cycle = 0; cycle < 30 && !QueuedLabels().empty(); ++cycle) ASSERT_TRUE(Cycle());
    EXPECT_TRUE(QueuedLabels().empty()) << "nothing is stuck behind the refused event";
    const std::vector<std::string> all = Labels(service.Events());
    std::vector<std::string> delivered(all.begin() + before, all.end());
    std::vector<std::string> expected;
    for (int i = 0; i < 15; ++i) {
      if (i != 9) expected.push_back("s" + std::to_string(status) + "_" + std::to_string(i));
    }
    expected.push_back("later");
    EXPECT_EQ(delivered, expected);
    EXPECT_TRUE(logs.Contains("refused with status " + std::to_string(status) + " and dropped"));
  }
}

TEST_F(OwnTrackerTest, NoEventIsLostWhileTheServerIsDownForAnHour) {
  bool down = true;
  std::mutex downMutex;
  service.Decide([&](const nlohmann::ordered_json&) -> std::optional<LoopbackServer::Reply> {
    // The rule may run on the service's own thread, so the flag is read and changed under the
    // lock.
    std::lock_guard lock(downMutex);
    if (down) return LoopbackServer::Reply::Status(503, "down");
    return std::nullopt;
  });
  StartTracker();
  // 500 events over an hour: a few between two pauses of the sender.
  int logged = 0;
  for (int cycle = 0; cycle < 360; ++cycle) {
    // Spreads 500 events evenly over the 360 cycles in whole numbers: 1 are due after the first, 2
    // after the second, 4 after the third and 500 after the last, so none is lost to rounding.
    const int due = (cycle + 1) * 500 / 360;
    while (logged < due) Log("e" + std::to_string(logged++));
    ASSERT_TRUE(Cycle());
  }
  EXPECT_TRUE(service.Events().empty());
  {
    std::lock_guard lock(downMutex);
    down = false;
  }
  // 500 events at 15 a batch need 34 cycles, so 40 leaves some room without hiding a stuck queue.
  for (int cycle = 0; cycle < 40 && !QueuedLabels().empty(); ++cycle) ASSERT_TRUE(Cycle());
  EXPECT_EQ(Labels(service.Events()), Numbered("e", 0, 500)) << "all, in order, once";
}

// The shipped configuration names no service: what could never be sent is not kept either, so a
// long session's memory and queue file stay flat.
TEST_F(OwnTrackerTest, WithoutAnAddressNothingIsKeptOrSent) {
  // Replaces the address the fixture has set, and must come before the tracker starts.
  UseAnalyticsBase("");
  StartTracker();
  Log("dropped");
  ASSERT_TRUE(Cycle());
  ASSERT_TRUE(Cycle());
  EXPECT_EQ(service.RequestCount(), 0u);
  EXPECT_TRUE(QueuedLabels().empty());
}

// While the service refuses everything, nothing leaves the queue, so it keeps only its newest events.
TEST_F(OwnTrackerTest, AQueueThatCannotBeSentKeepsItsNewestEventsWithinItsBound) {
  service.Decide([](const nlohmann::ordered_json&) -> std::optional<LoopbackServer::Reply> {
    return LoopbackServer::Reply::Status(503, "down");
  });
  StartTracker();
  const int extra = 5;
  const int total = static_cast<int>(QFAnalyticsTrackerV2::kMaxQueuedEvents) + extra;
  // No cycle runs here: the clock stands still, so the queue fills from logging alone. With 5
  // events over the bound, e0 to e4 are dropped from the front and e5 becomes the oldest.
  for (int i = 0; i < total; ++i) Log("e" + std::to_string(i));
  const std::vector<std::string> kept = QueuedLabels();
  ASSERT_EQ(kept.size(), QFAnalyticsTrackerV2::kMaxQueuedEvents);
  EXPECT_EQ(kept.front(), "e" + std::to_string(extra));
  EXPECT_EQ(kept.back(), "e" + std::to_string(total - 1));
  const std::vector<std::string> warnings = logs.Texts(platform::LogLevel::Warning);
  // Five events overflow but the warning appears once, so a long outage does not flood the log.
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& line) { return line.find(QFAnalyticsTrackerV2::kQueueFullWarning) != std::string::npos; }),
            1)
      << "told once a run";
}

// ---- the stored queue ----

TEST_F(OwnTrackerTest, ARestartDeliversTheSavedQueueAndCountsTheBatchInFlightAsDelivered) {
  service.Script({LoopbackServer::Reply::Of(LoopbackServer::Reply::Kind::Hang)});
  StartTracker();
  // The request in flight never gets through.
  service.Decide([](const nlohmann::ordered_json& payload) -> std::optional<LoopbackServer::Reply> {
    if (payload.at("e").at(0).at("l") == "e0") return LoopbackServer::Reply::Status(500);
    return std::nullopt;
  });
  for (int i = 0; i < 20; ++i) Log("e" + std::to_string(i));
  ASSERT_TRUE(StartCycleRequest());
  // Events saved as Sending are loaded as delivered. That can lose a batch, as it does here, but
  // never sends one twice: e0 to e14 stay away and e15 to e19 arrive.
  Restart();  // the first 15 are in flight when the queue is saved
  service.Server().Release();
  ASSERT_TRUE(Cycle());
  EXPECT_EQ(Labels(service.Events()), Numbered("e", 15, 20)) << "the batch in flight counts as delivered";
}

TEST_F(OwnTrackerTest, AProcessKilledAfterSavingItsQueueDeliversEverySavedEventNextTime) {
  {
    qftest::GameProcess child(QF_ANALYTICS_KILL_CHILD, {"own", DataDir().string(), "40"});
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.WaitFor("saved", std::chrono::seconds(60))) << child.Log();
  }  // SIGKILL
  // Without this the tracker could use a store this process already holds instead of the file the
  // killed child wrote.
  StorageTest::ResetStores();
  StartTracker();
  // 40 events fill three batches; the fourth cycle would show anything sent twice.
  for (int cycle = 0; cycle < 4; ++cycle) ASSERT_TRUE(Cycle());
  EXPECT_EQ(Labels(service.Events()), Numbered("e", 0, 40));
}

TEST_F(OwnTrackerTest, EqualEventsStoredTwiceBothComeBack) {
  StartTracker();
  // The clock does not move between the two calls, so the events are equal down to their
  // timestamps. Any merging by content, on saving or loading, would lose one.
  Log("same");
  Log("same");
  ASSERT_EQ(QueuedLabels(), (std::vector<std::string>{"same", "same"}));
  Restart();
  EXPECT_EQ(QueuedLabels(), (std::vector<std::string>{"same", "same"}));
  ASSERT_TRUE(Cycle());
  EXPECT_EQ(Labels(service.Events()), (std::vector<std::string>{"same", "same"}));
}

TEST_F(OwnTrackerTest, AQueueFileCutShortLoadsItsBackup) {
  StartTracker();
  Log("a");
  tracker->Save();
  // This first write has to reach the disk before the next save, as it is the version that becomes
  // the backup.
  tracker->Storage()->Flush();
  Log("b");
  StopTracker();  // the main file now holds a and b, the backup a
  const std::filesystem::path main = DataDir() / (std::string(QFAnalyticsTrackerV2::kQueueKey) + ".dat");
  ASSERT_TRUE(std::filesystem::exists(main));
  // Half a file cannot be read as a queue. The loss is limited to what came after the previous
  // save: b is gone, a comes back.
  std::filesystem::resize_file(main, std::filesystem::file_size(main) / 2);
  // The steps of Restart are written out here because the file must be cut after the old tracker
  // has stopped and before the new one loads.
  StorageTest::ResetStores();
  EventBus::Instance().RemoveStickyEvents<TrackingChannel::LogEvent>();
  StartTracker();
  EXPECT_EQ(QueuedLabels(), (std::vector<std::string>{"a"}));
}

TEST_F(OwnTrackerTest, ResumeTakesTheStoredStatuses) {
  std::vector<LoopbackServer::Reply> replies{LoopbackServer::Reply::Of(LoopbackServer::Reply::Kind::Hang)};
  // The list grows to one reply per attempt: the first hangs and the rest are 500, so the request
  // fails for good once the held one is released.
  replies.resize(1 + QFAnalyticsTrackerV2::requestRetries, LoopbackServer::Reply::Status(500));
  service.Script(replies);
  StartTracker();
  Log("in flight");
  ASSERT_TRUE(StartCycleRequest());
  ApplicationChannel::AfterApplicationPaused paused;
  EventBus::Instance().Publish(paused);
  // The pause has saved the queue with the event as Sending; the write must be finished before a
  // resume reads the file.
  tracker->Storage()->Flush();
  ApplicationChannel::ApplicationResumed quick(0);
  EventBus::Instance().Publish(quick);
  EXPECT_EQ(tracker->QueuedEvents().at(0).status, Status::Sending) << "a resume after no time reads nothing";
  // After five seconds away the tracker takes the statuses from the file, where Sending counts as
  // delivered, so the event becomes Done although its request is still open.
  ApplicationChannel::ApplicationResumed resumed(5);
  EventBus::Instance().Publish(resumed);
  EXPECT_EQ(tracker->QueuedEvents().at(0).status, Status::Done);
  // The late failure still puts the event back.
  service.Server().Release();
  ASSERT_TRUE(PumpUntil([this] { return !tracker->RequestRunning(); }));
  // The answer outweighs the stored guess: once the request has really failed, a Done event must
  // return to the queue or it would be lost.
  EXPECT_EQ(tracker->QueuedEvents().at(0).status, Status::TimestampFixed);
}

TEST_F(OwnTrackerTest, AStoredEventWithoutItsTimeGetsTheOffsetKnownAtStart) {
  QFAnalyticsTrackerV2::EventQueue document;
  QFAnalyticsTrackerV2::TrackingLogEvent old(MakeEvent("old"));
  // A New event still carries the device's time alone, as if the queue had been saved before the
  // server's time was known.
  document.list.push_back(old);  // status New
  {
    // The store lives in its own block, so it is flushed and closed before the tracker opens the
    // same file.
    auto store = FileStorage<QFAnalyticsTrackerV2::EventQueue>::Create<QFAnalyticsTrackerV2::EventLogStorage>();
    store->SaveFile(document);
    store->Flush();
  }
  FixedOffsetTimestamps timestamps(-30);
  StartTracker();
  ASSERT_EQ(tracker->QueuedEvents().size(), 1u);
  EXPECT_EQ(tracker->QueuedEvents()[0].status, Status::TimestampFixed);
  // The offset of -30 s means the device runs behind, so subtracting it adds 30000 ms to the
  // event's time.
  EXPECT_EQ(tracker->QueuedEvents()[0].timestampFixed, old.timestamp + 30000);
}

}  // namespace
}  // namespace Quenfold
