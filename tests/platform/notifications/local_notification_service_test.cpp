/*
 * Checks the pending list of local notifications, both in memory and in its file in the data
 * folder: what survives a restart, when the file is written, and how a damaged file is handled.
 * Tests move the game's clock by hand to make notifications due, and restart the service to make
 * it read its file again. The service is a single instance, so it is reset around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/notifications/local_notification_service.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/system/log_sink.h"
#include "support/engine_fixture.h"

namespace platform::notifications {
namespace {

class LocalNotificationServiceTest : public EngineTest {
 protected:
  LocalNotificationServiceTest() { LocalNotificationService::ResetForTests(); }
  ~LocalNotificationServiceTest() override { LocalNotificationService::ResetForTests(); }

  static LocalNotificationService& Service() { return LocalNotificationService::Instance(); }
  std::filesystem::path File() const { return DataDir() / LocalNotificationService::kFileName; }
  static NotificationRequest Request(int id, std::int64_t delay, std::string data = "then") {
    NotificationRequest request;
    request.id = id;
    request.delaySeconds = delay;
    request.title = "Quenfold";
    request.message = "Come back";
    request.callbackData = std::move(data);
    return request;
  }
  std::string FileText() const {
    std::ifstream in(File(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The ids come in the order of the list, which the tests rely on: a newly scheduled notification
  // goes to the end, and so does one that replaces an earlier one with the same id.
  static std::vector<int> PendingIds() {
    std::vector<int> ids;
    for (const auto& pending : Service().PendingNotifications()) ids.push_back(pending.request.id);
    return ids;
  }
};

TEST_F(LocalNotificationServiceTest, PendingNotificationsSurviveARestartUntilTheirTime) {
  Service().Schedule(Request(2, 100));
  Service().Schedule(Request(3, 50));
  Service().Schedule(Request(2, 200));  // replaces the first
  Service().Restart();
  // Scheduling 2, 3 and then 2 again leaves 3 first.
  EXPECT_EQ(PendingIds(), (std::vector<int>{3, 2}));
  LogSink::Capture log;
  // Notification 3 had a delay of 50, so it is due at exactly this second; 2 now waits until 200.
  SetUnixTime(kDefaultUnixTime + 50);
  EXPECT_EQ(PendingIds(), std::vector<int>{2});
  // Its time came: shown once, in the log.
  EXPECT_EQ(PendingIds(), std::vector<int>{2});
  EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"Local notification 3 shown: Quenfold: Come back"});
  Service().Cancel(2);
  // Reading the file again shows that the cancel reached it, not just the list in memory.
  Service().Restart();
  EXPECT_TRUE(PendingIds().empty());
}

// Schedules in its frame's update, or as the scene goes when the game quits.
class Scheduler : public Component {
 public:
  std::function<void()> inUpdate;
  std::function<void()> inDestroy;

 protected:
  void Update() override {
    // The member is emptied before its function runs, so the work is done in one update even when
    // several frames are stepped.
    if (inUpdate) std::exchange(inUpdate, nullptr)();
  }
  void OnDestroy() override {
    if (inDestroy) inDestroy();
  }
};

// A round start cancels and schedules again in one frame: the file is written once, after it,
// and holds what the frame left; a kill after the frame keeps it, and so does a quit.
TEST_F(LocalNotificationServiceTest, AFramesChangesReachTheFileAtItsEndAndAtQuit) {
  Service().Schedule(Request(1, 60));
  // The file as it stands before the frame, to compare with what it holds while the frame's update
  // is running.
  const std::string before = FileText();
  auto* scheduler = SceneObject::Create("scheduler")->AddComponent<Scheduler>();
  std::string duringFrame;
  scheduler->inUpdate = [&] {
    Service().Cancel(1);
    Service().Schedule(Request(2, 60));
    Service().Schedule(Request(3, 90));
    duringFrame = FileText();
  };
  Step(2);
  EXPECT_EQ(duringFrame, before) << "written while the frame still ran";
  Service().Restart();
  EXPECT_EQ(PendingIds(), (std::vector<int>{2, 3}));

  // The same list again (scheduled again for the same moment) leaves the file alone.
  Service().Schedule(Request(3, 90));
  const auto written = std::filesystem::last_write_time(File());
  // One second later with a delay of 89 is the same moment as a delay of 90 before: 1 + 89 = 90.
  // The file's unchanged modification time then shows that nothing was written.
  SetUnixTime(kDefaultUnixTime + 1);
  Service().Schedule(Request(3, 89));
  EXPECT_EQ(std::filesystem::last_write_time(File()), written);

  // Runs while the engine is being destroyed, when no later frame can write the change, so
  // quitting has to write it.
  scheduler->inDestroy = [] { Service().Schedule(Request(4, 60)); };
  DestroyEngine();
  Service().Restart();
  // Notification 4 falls due at 61, before 3 at 90, yet stands last: the list keeps the order of
  // scheduling, not of time.
  EXPECT_EQ(PendingIds(), (std::vector<int>{2, 3, 4}));
}

TEST_F(LocalNotificationServiceTest, ADamagedListIsToldAndForgotten) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<int> kept;
  };
  // Only the third case keeps something: the entry whose id is a string is dropped alone, and 4
  // stays because its time is still ahead of the test's clock. The last case is one byte over the
  // size limit.
  const std::vector<Case> cases{
      {"not JSON", "[{\"id\":", {}},
      {"not a list", "{\"id\":1}", {}},
      {"a bad entry among good ones", R"([{"id":"x","fire_at":1},{"id":4,"fire_at":1800000000}])", {4}},
      {"too large", std::string(LocalNotificationService::kMaxFileBytes + 1, ' '), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream closes at the end of the statement, so the whole content is on disk
    // before the restart reads it.
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << c.content;
    Service().Restart();
    EXPECT_EQ(PendingIds(), c.kept);
    // Still usable: the next schedule writes a sound list.
    Service().Schedule(Request(1, 60));
    Service().Restart();
    // Looks at the last id only, since in one case 4 is still in front of it.
    EXPECT_EQ(PendingIds().back(), 1);
  }
  // Checked once after all the cases, so it shows that the error was logged, not by which case.
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "Local notifications: the pending list is unreadable"));
}

TEST_F(LocalNotificationServiceTest, ATapLeavesThePendingListAndCarriesItsData) {
  EXPECT_FALSE(Service().NotificationThatOpenedApp());
  Service().Schedule(Request(3, 60, "2026-12-31 10:00:00"));
  // The tap comes well before the 60 seconds are up, so it is the tap and not the time that takes
  // the notification off the list.
  Service().TapForTests(3);
  ASSERT_TRUE(Service().NotificationThatOpenedApp());
  EXPECT_EQ(Service().NotificationThatOpenedApp()->id, 3);
  EXPECT_EQ(Service().NotificationThatOpenedApp()->data, "2026-12-31 10:00:00");
  EXPECT_TRUE(PendingIds().empty());
}

TEST_F(LocalNotificationServiceTest, ThePermissionIsGrantedUnlessRefused) {
  EXPECT_TRUE(Service().RequestPermission());
  Service().SetPermissionForTests(false);
  EXPECT_FALSE(Service().RequestPermission());
  EXPECT_FALSE(Service().PermissionGranted());
  // Both requests count, the refused one included; asking whether permission is granted does not.
  EXPECT_EQ(Service().PermissionRequestsForTests(), 2);
}

}  // namespace
}  // namespace platform::notifications
