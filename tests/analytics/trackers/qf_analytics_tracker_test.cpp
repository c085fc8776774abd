/*
 * Drives the older analytics tracker from published events to the batches a loopback service
 * receives. An event waits in memory until a debounce measured in frames ends, is written as a
 * table row, is marked IsQueued while its batch is out, and is then deleted or freed by the
 * answer. Two kinds of time are therefore in play: Step runs frames for the debounce, while Period
 * moves the test clock for the sending pipeline. A test normally logs, calls Written, then calls
 * Period, and checks the table with Rows and the service with its recorded batches.
 */
#include "analytics/trackers/qf_analytics_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/support/analytics_tracker_fixture.h"
#include "app/game_process.h"
#include "analytics/trackers/qf_analytics_storage.h"
#include "core/bus/application_channel.h"
#include "core/bus/db_channel.h"
#include "core/storage/db_helper.h"
#include "core/storage/qf_db_manager.h"
#include "navigation/quit_screen_channel.h"
#include "net/persistent_connection_channel.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {
namespace {

using qftest::LoopbackServer;

class OlderTrackerTest : public AnalyticsTrackerTest {
 protected:
  OlderTrackerTest() {
    // Records the names of the tracker's send announcements, so a test can tell a batch that was
    // announced from one that was only sent.
    EventBus::Instance().AddListener<PersistentConnectionChannel::SendWWWRequestEvent>(
        this, [this](PersistentConnectionChannel::SendWWWRequestEvent& e) { sendEvents.push_back(e.eventName); });
  }
  // The helper pointer is static and outlives the test; left set, it would make the next test's
  // database look ready before StartTracker chose so.
  ~OlderTrackerTest() override { QFDBManager::dbHelperInstance = nullptr; }

  // With databaseReady false the helper pointer stays as it is, and the tracker has to wait for
  // the database. The storage kind must be set between AddComponent and Step, because the tracker
  // starts during that frame.
  QFAnalyticsTracker* StartTracker(bool databaseReady = true, bool sqlite = true) {
    if (databaseReady) QFDBManager::dbHelperInstance = &DBHelper::GetInstance(QFDBManager::DB_FILE);
    holder = platform::SceneObject::Create("QFAnalytics");
    tracker = holder->AddComponent<QFAnalyticsTracker>();
    tracker->storageSqlLite = sqlite;
    Step();  // starts
    return tracker;
  }

  // Rows in the table, and those of them marked as under way.
  static int Rows(const char* where = "1 = 1") {
    // The condition is pasted into the SQL as it stands, so pass fixed text only. The default "1 =
    // 1" counts the whole table.
    return DBHelper::GetInstance(QFDBManager::DB_FILE)
        .ExecuteScalar<int>(std::string("SELECT COUNT(1) FROM QFAnalyticsSchema WHERE ") + where);
  }

  // Waits out the debounce of the writes.
  void Written() { Step(45); }

  // One batch period of the pipeline: it sends a batch, then waits for the next.
  bool Period() {
    // The clock may move only once the pipeline is asleep on it; an advance made earlier would
    // pass before the sleep began and wake nothing.
    if (!platform::ClockWait::WaitForSleepers(1)) return false;
    platform::Clock::AdvanceMilliseconds(tracker->batchSleep / 2);
    // Sleeping alone is not enough here, since the pipeline can sleep while its request is still
    // out. Waiting for both lets the caller check rows that the answer has already deleted or
    // freed.
    if (!PumpUntil([this] { return platform::ClockWait::Sleeping() >= 1 && !tracker->BatchUnderWay(); })) return false;
    platform::Clock::AdvanceMilliseconds(tracker->batchSleep / 2);
    return platform::ClockWait::WaitForSleepers(1);
  }

  std::vector<std::string> sendEvents;
  platform::SceneObject* holder = nullptr;
  QFAnalyticsTracker* tracker = nullptr;
};

TEST_F(OlderTrackerTest, ABurstIsWrittenAsOneInsertAfterTheDebounceAndSentFifteenFirst) {
  StartTracker();
  for (int i = 0; i < 20; ++i) {
    // Frames pass after every second event, 27 in all, so the burst is spread out and each event
    // must restart the debounce for the rows to come as one late insert.
    if (i > 0 && i % 2 == 0) Step(3);  // 20 events within 0.5 s
    Log("e" + std::to_string(i));
  }
  Step(40);
  EXPECT_EQ(Rows(), 0) << "still within 0.7 s of the last event";
  Step(3);
  EXPECT_EQ(Rows(), 20);
  // The rows are in the table, so the memory queue must be empty; an event left there would be
  // written twice.
  EXPECT_EQ(tracker->Waiting(), 0u);

  ASSERT_TRUE(Period());
  ASSERT_EQ(service.Batches().size(), 1u);
  EXPECT_EQ(Labels(service.Events()), Numbered("e", 0, 15));
  // A batch takes 15 of the 20 rows, which leaves 5 for the next period.
  EXPECT_EQ(Rows(), 5);
  const std::int64_t firstAt = platform::Clock::UnixNowMilliseconds();
  ASSERT_TRUE(Period());
  EXPECT_EQ(Labels(service.Events()), Numbered("e", 0, 20));
  EXPECT_GE(platform::Clock::UnixNowMilliseconds() - firstAt, 5000);
  EXPECT_EQ(Rows(), 0);

  const auto payload = service.Batches()[0].payload;
  EXPECT_EQ(payload.at("sdk"), "1.3");
  // Two periods of 5000 ms have passed on the test clock since the burst, and stepping frames did
  // not move it, so the first event's time lies exactly 10000 ms back.
  EXPECT_EQ(payload.at("e").at(0).at("t"), std::to_string(platform::Clock::UnixNowMilliseconds() - 10000))
      << "the device's own time";
  EXPECT_TRUE(service.Problems().empty());
}

// Other 2xx codes count as failures too: a 204 leaves the row in the table just as a 500 does.
TEST_F(OlderTrackerTest, OnlyAPlainOkDeliversABatch) {
  struct Case {
    const char* name;
    LoopbackServer::Reply reply;
    bool delivered;
  };
  const Case cases[] = {
      {"200", LoopbackServer::Reply::Ok(""), true},
      {"204", LoopbackServer::Reply::Status(204), false},
      {"500", LoopbackServer::Reply::Status(500), false},
      {"dropped connection", LoopbackServer::Reply::Of(LoopbackServer::Reply::Kind::CutShort, 64), false},
  };
  StartTracker();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One scripted reply covers one request. The repeat after a failure gets the service's normal
    // answer and so goes through.
    service.Script({c.reply});
    const std::size_t before = service.Batches().size();
    Log(c.name);
    Written();
    ASSERT_TRUE(Period());
    // The service records a batch it then refuses or cuts off as well, so every case adds exactly
    // one here.
    ASSERT_EQ(service.Batches().size(), before + 1);
    EXPECT_EQ(Rows(), c.delivered ? 0 : 1);
    EXPECT_EQ(Rows("IsQueued = 1"), 0) << "a failed batch is freed";
    if (!c.delivered) {
      ASSERT_TRUE(Period());
      EXPECT_EQ(Rows(), 0) << "sent again and delivered";
    }
  }
}

TEST_F(OlderTrackerTest, OneBatchIsOutAtATime) {
  service.Script({LoopbackServer::Reply::Of(LoopbackServer::Reply::Kind::Hang)});
  StartTracker();
  for (int i = 0; i < 20; ++i) Log("e" + std::to_string(i));
  Written();
  ASSERT_TRUE(platform::ClockWait::WaitForSleepers(1));
  platform::Clock::AdvanceMilliseconds(tracker->batchSleep / 2);
  ASSERT_TRUE(PumpUntil([this] { return service.RequestCount() == 1; }));
  // Two more half pauses bring the pipeline past the point where its second batch would be due
  // while the first request still hangs.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(platform::ClockWait::WaitForSleepers(1));
    platform::Clock::AdvanceMilliseconds(tracker->batchSleep / 2);
  }
  ASSERT_TRUE(platform::ClockWait::WaitForSleepers(1));
  Step(3);
  EXPECT_EQ(service.RequestCount(), 1u) << "no second batch while the first is out";
  // The 15 rows of the hanging batch stay marked, which keeps them apart from the 5 that still
  // wait.
  EXPECT_EQ(Rows("IsQueued = 1"), 15);
  // The held request ends as a dropped connection: its rows are freed and sent again first.
  service.Server().Release();
  ASSERT_TRUE(PumpUntil([this] { return !tracker->BatchUnderWay(); }));
  EXPECT_EQ(Rows("IsQueued = 1"), 0);
  // Three half pauses have passed since the start. One more completes the second period and puts
  // the pipeline back where Period expects to begin.
  ASSERT_TRUE(platform::ClockWait::WaitForSleepers(1));
  platform::Clock::AdvanceMilliseconds(tracker->batchSleep / 2);
  ASSERT_TRUE(platform::ClockWait::WaitForSleepers(1));
  ASSERT_TRUE(Period());
  ASSERT_TRUE(Period());
  EXPECT_EQ(Labels(service.Events()), Numbered("e", 0, 20));
}

// Each Period sends one batch. The first holds Dev events alone and stays unannounced; the second
// mixes Dev with Round and is announced once. Both reach the service, so the category affects the
// announcement and not the sending.
TEST_F(OlderTrackerTest, OnlyBatchesWithOtherThanDevEventsAreAnnounced) {
  StartTracker();
  Log("dev one", "Dev");
  Log("dev two", "Dev");
  Written();
  ASSERT_TRUE(Period());
  EXPECT_TRUE(sendEvents.empty());
  Log("dev three", "Dev");
  Log("round", "Round");
  Written();
  ASSERT_TRUE(Period());
  EXPECT_EQ(sendEvents, (std::vector<std::string>{"QFAnalyticsTrackerSendData"}));
  EXPECT_EQ(service.Batches().size(), 2u);
}

TEST_F(OlderTrackerTest, AMalformedRowIsNeverSentAndWaitsForTheNextDelete) {
  StartTracker();
  Written();
  std::vector<QFAnalyticsSchema> rows(1);
  rows[0].Data = "<?xml version=\"1.0\"?><event/>";
  // Inserting straight into the table bypasses the tracker's own formatting, which is how text
  // that is no JSON gets into a row.
  tracker->Table()->InsertAll(rows);
  ASSERT_TRUE(Period());
  EXPECT_EQ(service.RequestCount(), 0u);
  // The row was marked when it was taken for a batch and stays marked, so later batches pass over
  // it until a delete of queued rows removes it.
  EXPECT_EQ(Rows("IsQueued = 1"), 1);
  EXPECT_TRUE(logs.Contains("the events were malformed"));
  Log("good");
  Written();
  ASSERT_TRUE(Period());
  EXPECT_EQ(Labels(service.Events()), (std::vector<std::string>{"good"}));
  EXPECT_EQ(Rows(), 0) << "the delete after the answer takes the malformed row too";
}

TEST_F(OlderTrackerTest, ABatchRefusedAsTooLargeIsHalvedAndTheRefusedEventDropped) {
  // The rule looks inside the payload, so any batch holding the "huge" event is refused whatever
  // its size, and the halving must narrow down to that single event.
  service.Decide([](const nlohmann::ordered_json& payload) -> std::optional<LoopbackServer::Reply> {
    for (const auto& e : payload.at("e")) {
      if (e.at("l") == "huge") return LoopbackServer::Reply::Status(414);
    }
    return std::nullopt;
  });
  StartTracker();
  for (int i = 0; i < 15; ++i) Log(i == 4 ? "huge" : "e" + std::to_string(i));
  Written();
  // The limit of 30 periods stops a tracker that never gets past the refused event; the row count
  // below then fails instead of the loop running on.
  for (int period = 0; period < 30 && Rows() > 0; ++period) ASSERT_TRUE(Period());
  EXPECT_EQ(Rows(), 0);
  std::vector<std::string> expected;
  for (int i = 0; i < 15; ++i) {
    if (i != 4) expected.push_back("e" + std::to_string(i));
  }
  EXPECT_EQ(Labels(service.Events()), expected);
}

TEST_F(OlderTrackerTest, EventsWaitForTheDatabase) {
  StartTracker(false);
  Log("early");
  Written();
  EXPECT_FALSE(tracker->initComplete);
  EXPECT_EQ(tracker->Waiting(), 1u);
  // The pointer must be set before InitDone is published, as the tracker completes its start while
  // handling that event.
  QFDBManager::dbHelperInstance = &DBHelper::GetInstance(QFDBManager::DB_FILE);
  DBChannel::InitDone done;
  EventBus::Instance().Publish(done);
  EXPECT_TRUE(tracker->initComplete);
  Log("late");  // the next write takes both
  Written();
  EXPECT_EQ(Rows(), 2);
}

TEST_F(OlderTrackerTest, QuittingWritesTheWaitingEventsAtOnce) {
  StartTracker();
  Log("last words");
  QuitScreenChannel::QuitAppMenuClosed quit(true);
  EventBus::Instance().Publish(quit);
  // Two frames are far short of the debounce, so a row here can only come from the write that
  // quitting forces.
  Step(2);
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(tracker->Waiting(), 0u);
}

TEST_F(OlderTrackerTest, AProcessKilledAfterWritingItsTableDeliversEveryRowNextTime) {
  {
    qftest::GameProcess child(QF_ANALYTICS_KILL_CHILD, {"older", DataDir().string(), "20"});
    ASSERT_TRUE(child.Started());
    // The child reports "saved" once its rows are written; killing it sooner would make the count
    // below a matter of timing.
    ASSERT_TRUE(child.WaitFor("saved", std::chrono::seconds(60))) << child.Log();
  }  // SIGKILL
  // Drops the stores this process holds in memory, so the tracker reads what the child left on
  // disk.
  StorageTest::ResetStores();
  StartTracker();
  EXPECT_EQ(Rows(), 20);
  // 20 rows need two batches, 15 and 5.
  for (int period = 0; period < 2; ++period) ASSERT_TRUE(Period());
  EXPECT_EQ(Labels(service.Events()), Numbered("e", 0, 20));
  EXPECT_EQ(Rows(), 0);
}

TEST_F(OlderTrackerTest, ThePipelineStopsInTheBackgroundAndStartsAgainOnReturn) {
  StartTracker();
  ASSERT_TRUE(platform::ClockWait::WaitForSleepers(1));
  ApplicationChannel::ApplicationPaused paused;
  EventBus::Instance().Publish(paused);
  platform::Clock::AdvanceMilliseconds(tracker->batchSleep / 2);
  // A stopped pipeline no longer sleeps on the clock, so the test waits for its log line;
  // WaitForSleepers would have nothing to wait for.
  ASSERT_TRUE(PumpUntil([this] { return logs.Contains("game is not focused. Stop sending!"); }));
  Step(3);
  EXPECT_FALSE(logs.Contains("QFAnalytics Restarting the pipeline")) << "not while in the background";
  ApplicationChannel::ApplicationResumed resumed(4);
  EventBus::Instance().Publish(resumed);
  Step();
  EXPECT_TRUE(logs.Contains("QFAnalytics Restarting the pipeline"));
  Log("after the return");
  Written();
  ASSERT_TRUE(Period());
  EXPECT_EQ(Labels(service.Events()), (std::vector<std::string>{"after_the_return"}));
}

TEST_F(OlderTrackerTest, TheDevicesProxyCarriesTheUploads) {
  struct Case {
    const char* host;
    const char* port;
    const char* proxy;  // the client's proxy after the start
  };
  const Case cases[] = {
      {"", "", ""},
      {"10.0.0.7", "", ""},
      {"10.0.0.7", "3128", "http://10.0.0.7:3128"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.proxy);
    platform::HttpClient::Settings settings;
    settings.caFile = LoopbackServer::CaFile();
    // The tracker writes the proxy into the process-wide client, so each case starts from fresh
    // settings and cannot inherit the proxy of the one before.
    platform::HttpClient::Instance().SetSettings(settings);
    platform::JavaSystemProperties::SetForTests("http.proxyHost", c.host);
    platform::JavaSystemProperties::SetForTests("http.proxyPort", c.port);
    // The system properties are read at the start, so they are set first. A host without a port
    // gives no proxy at all.
    StartTracker();
    EXPECT_EQ(platform::HttpClient::Instance().GetSettings().proxy, c.proxy);
    EXPECT_EQ(platform::HttpClient::Instance().GetSettings().caFile, LoopbackServer::CaFile()) << "certificates still checked";
    // The old tracker must be gone before the next case starts one, or two would listen on the
    // bus.
    platform::SceneObject::Destroy(holder);
    Step();
  }
  EXPECT_TRUE(logs.Contains("proxy host:10.0.0.7:3128"));
}

TEST_F(OlderTrackerTest, TheMemoryQueueSendsToo) {
  StartTracker(true, false);
  for (int i = 0; i < 3; ++i) Log("m" + std::to_string(i));
  Written();
  ASSERT_TRUE(Period());
  EXPECT_EQ(Labels(service.Events()), Numbered("m", 0, 3));
}

// Taking two rows marks a and b, and d arrives while they are out. Freeing them must restore a, b,
// c, d: a batch appended at the end would give c, d, a, b and send newer events first.
TEST(OlderTrackerMemoryTableTest, AFreedBatchGoesBackAheadOfNewerRows) {
  QFAnalyticsTableMemory table;
  auto rows = [](std::initializer_list<const char*> data) {
    std::vector<QFAnalyticsSchema> out;
    for (const char* d : data) out.push_back(QFAnalyticsSchema{{}, d, 0});
    return out;
  };
  auto taken = [](const std::vector<QFAnalyticsSchema>& batch) {
    std::vector<std::string> data;
    for (const auto& row : batch) data.push_back(row.Data);
    return data;
  };
  auto first = rows({"a", "b", "c"});
  table.InsertAll(first);
  EXPECT_EQ(taken(table.GetEvents(2)), (std::vector<std::string>{"a", "b"}));
  auto later = rows({"d"});
  table.InsertAll(later);
  table.ResetQueuedEvents();
  EXPECT_EQ(taken(table.GetEvents(10)), (std::vector<std::string>{"a", "b", "c", "d"}));
  // The second GetEvents took all four rows, so deleting the queued ones empties the table.
  table.DeleteQueuedEvents();
  EXPECT_TRUE(table.GetEvents(10).empty());
}

}  // namespace
}  // namespace Quenfold
