/*
 * Follows a log line from the log sink through CrashReportManager, which filters it by level and
 * splits it into class and message, to the reporters on the same scene object. The first tests use
 * a reporter that records what it gets; the later ones use the log service reporter, which posts
 * JSON to a loopback server. Reporters are found when the manager starts, so a test adds the
 * components, lets a frame pass and then writes its line. A record left by an earlier crash takes
 * the same path, and its file goes once a reporter confirms delivery.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "account/stats/stats_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_api_keys.h"
#include "core/config/config_manager.h"
#include "core/config/config_reader.h"
#include "core/config/config_urls.h"
#include "economy/currencies_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/system/engine_flags.h"
#include "platform/scene/log_events.h"
#include "platform/system/log_sink.h"
#include "services/crash/crash_report_manager.h"
#include "services/crash/crash_reporter.h"
#include "services/crash/crash_reporter_log_service.h"
#include "support/net/log_service.h"
#include "support/net/net_fixture.h"

namespace Quenfold {
namespace {

using platform::LogLevel;
using qftest::LogService;
using qftest::LoopbackServer;
using Strings = std::vector<std::string>;
using Severity = CrashReportManager::LogSeverity;

// The fields stand in the order of Report's arguments because Report fills them by position; with
// four strings, a swap would still compile.
struct ReportSeen {
  std::string errorClass, message, severity, stack;
};

// A reporter that keeps what it is handed; it may fail or write a line of its own.
class RecordingReporter : public platform::Component, public ICrashReporter {
 public:
  void Report(const std::string& errorClass, const std::string& message, const std::string& severity,
              const std::string& stackTrace, Delivered done) override {
    // Recorded before anything can throw, so a failing reporter still shows that it was asked.
    reports.push_back({errorClass, message, severity, stackTrace});
    // The callback is kept and not called, so the test decides when the answer comes, or that none
    // does. An empty callback is left out, so this list can be shorter than reports.
    if (done) delivered.push_back(std::move(done));
    // Written from inside Report, so the line reaches the manager while it is still busy with the
    // previous one.
    if (!lineToWrite.empty()) platform::LogSink::Write(LogLevel::Error, lineToWrite);
    if (fails) throw std::runtime_error("out of paper");
  }
  std::string GetName() const override { return "Recording"; }

  std::vector<ReportSeen> reports;
  std::vector<Delivered> delivered;
  bool fails = false;
  std::string lineToWrite;
};

class CrashReportTest : public NetTest {
 protected:
  CrashReportTest() {
    object = platform::SceneObject::Create("Boot");
    record = (DataDir() / "crash-record.txt").string();
  }
  ~CrashReportTest() override {
    ::unsetenv(CrashReporterLogService::kTokenVariable);
    ::unsetenv(CrashReporterLogService::kAddressVariable);
    platform::LogEvents::ResetForTests();
  }

  CrashReportManager& Manager() {
    // Adds another component at each call, so a test calls it once. The record path is set before
    // the next frame, in which the manager starts, and so keeps it to the test's own data
    // directory.
    manager = object->AddComponent<CrashReportManager>();
    manager->crashRecordFile = record;
    return *manager;
  }
  // The manager finds its reporters when it starts, at the next frame.
  void Started() { Step(); }
  // The temporary stream closes at the end of the statement, so the file is complete on return; an
  // older record is overwritten.
  void LeaveCrash(const std::string& text) { std::ofstream(record) << text; }
  bool CrashKept() const { return std::filesystem::exists(record); }
  // Both values are pasted into the JSON as they are, so they must hold no quotes or backslashes.
  // The token "t" gives {"class":"ConfigApiKeys","logservice":"t"}.
  static void Configure(const std::string& token, const std::string& address) {
    ConfigManager::ConfigApiKeys().Read(ConfigReader(R"({"class":"ConfigApiKeys","logservice":")" + token + "\"}", "k.json"));
    ConfigManager::ConfigUrls().Read(
        ConfigReader(R"({"class":"ConfigUrls","logservice_errors":")" + address + "\"}", "u.json"));
  }

  platform::SceneObject* object = nullptr;
  CrashReportManager* manager = nullptr;
  std::string record;
};

TEST_F(CrashReportTest, LinesAtOrAboveTheLevelAreReportedWithTheirSeverity) {
  struct Case {
    const char* name;
    Severity minimum;
    LogLevel level;
    std::optional<std::string> severity;  // none: not reported
  };
  // With Assert as the minimum, Error and Exception pass while Warning and Info stop; with
  // Exception, even Error stops. An exception goes out under the severity "error", as there is no
  // separate word for it.
  const Case cases[] = {
      {"a warning by default", Severity::Assert, LogLevel::Warning, std::nullopt},
      {"an information line by default", Severity::Assert, LogLevel::Info, std::nullopt},
      {"an error by default", Severity::Assert, LogLevel::Error, "error"},
      {"an exception by default", Severity::Assert, LogLevel::Exception, "error"},
      {"a warning from Warning up", Severity::Warning, LogLevel::Warning, "warning"},
      {"an information line from Log up", Severity::Log, LogLevel::Info, "info"},
      {"an error when only exceptions count", Severity::Exception, LogLevel::Error, std::nullopt},
  };
  auto* reporter = object->AddComponent<RecordingReporter>();
  Manager();
  Started();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One reporter and one manager serve all the cases, so each case starts with an empty list.
    // The level is changed on the running manager and counts from the next line on.
    reporter->reports.clear();
    manager->minNotifyLevel = c.minimum;
    platform::LogSink::Write(c.level, "Probe: a line");
    if (!c.severity) {
      EXPECT_TRUE(reporter->reports.empty());
      continue;
    }
    ASSERT_EQ(reporter->reports.size(), 1u);
    EXPECT_EQ(reporter->reports[0].severity, *c.severity);
  }
}

TEST_F(CrashReportTest, AWordAndAColonLeadingTheLineNameTheErrorClass) {
  struct Case {
    const char* line;
    const char* errorClass;
    const char* message;
  };
  // The class is a single word that ends at the colon. In "two words: then text" a space comes
  // first, so the whole line becomes the class and the message stays empty. Of the text after the
  // colon the first line is kept, without the spaces around it: "Class: first line\nsecond line"
  // gives "Class" and "first line".
  const Case cases[] = {
      {"NullReferenceException: Object not set  ", "NullReferenceException", "Object not set"},
      {"Word:text", "Word", "text"},
      {"no colon at all", "no colon at all", ""},
      {"two words: then text", "two words: then text", ""},
      {"Class: first line\nsecond line", "Class", "first line"},
      {"Empty:", "Empty", ""},
  };
  auto* reporter = object->AddComponent<RecordingReporter>();
  Manager();
  Started();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    reporter->reports.clear();
    platform::LogSink::Write(LogLevel::Error, c.line);
    ASSERT_EQ(reporter->reports.size(), 1u);
    EXPECT_EQ(reporter->reports[0].errorClass, c.errorClass);
    EXPECT_EQ(reporter->reports[0].message, c.message);
  }
}

TEST_F(CrashReportTest, ALineWithoutAStackCarriesTheCurrentOneAndAGivenStackIsKept) {
  auto* reporter = object->AddComponent<RecordingReporter>();
  Manager();
  Started();
  platform::LogSink::Write(LogLevel::Error, "Oops: here");
  // The sink's Write takes no stack here, so the handler is called directly to pass one in.
  manager->HandleLog("Given: stack", "frame one\nframe two", LogLevel::Error);
  ASSERT_EQ(reporter->reports.size(), 2u);
  // The stack taken for the first line runs down through this test's body, so the fixture's name
  // has to appear in it.
  EXPECT_NE(reporter->reports[0].stack.find("CrashReportTest"), std::string::npos) << reporter->reports[0].stack;
  EXPECT_EQ(reporter->reports[1].stack, "frame one\nframe two");
}

TEST_F(CrashReportTest, AFailingReporterIsLoggedAndSkippedAndLinesWrittenWhileReportingAreNotReported) {
  // The failing reporter is added first, so a report reaching the second one shows that the
  // manager went on after the exception.
  auto* failing = object->AddComponent<RecordingReporter>();
  auto* second = object->AddComponent<RecordingReporter>();
  failing->fails = true;
  failing->lineToWrite = "Nested: an error while reporting";
  Manager();
  Started();
  platform::LogSink::Write(LogLevel::Error, "First: error");
  // One and not two: the nested error was not reported. This reporter writes a line at each
  // report, so passing that line on would go round without end.
  EXPECT_EQ(failing->reports.size(), 1u);
  ASSERT_EQ(second->reports.size(), 1u);
  EXPECT_EQ(second->reports[0].errorClass, "First");
  EXPECT_TRUE(logs.Contains("Error sending the error out of paper to Recording"));
  // True as long as one reporter took the report. Once the second fails as well, the answer turns
  // to false.
  EXPECT_TRUE(manager->SendError("A", "b", "error", ""));
  second->fails = true;
  EXPECT_FALSE(manager->SendError("A", "b", "error", ""));
  EXPECT_FALSE(object->AddComponent<CrashReportManager>()->SendError("None", "", "error", ""));  // no reporter yet
}

TEST_F(CrashReportTest, AnEarlierCrashIsReportedOnceAndRemovedOnlyWhenTheServiceTookIt) {
  struct Case {
    const char* name;
    std::optional<bool> answer;  // none: no answer yet
    bool kept;
  };
  const Case cases[] = {{"taken", true, false}, {"refused", false, true}, {"unanswered", std::nullopt, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LeaveCrash("Fatal signal 11 (SIGSEGV)\n#0 libquenfold_board.so+0x1f2\n");
    // A manager tries the crash record once, so each case needs a boot object of its own.
    platform::SceneObject* boot = platform::SceneObject::Create(std::string("Boot ") + c.name);
    auto* reporter = boot->AddComponent<RecordingReporter>();
    auto* own = boot->AddComponent<CrashReportManager>();
    own->crashRecordFile = record;
    // The record is not used up by this line: with no reporters found yet, the manager says so in
    // the log and leaves the crash for a later line.
    platform::LogSink::Write(LogLevel::Info, "a line before the reporters are found");
    EXPECT_TRUE(reporter->reports.empty());
    EXPECT_TRUE(logs.Contains("No providers to send crash"));
    Step();
    // An Info line is below the default level and not reported itself, yet it is enough to send
    // the waiting crash, which is the one report counted below.
    platform::LogSink::Write(LogLevel::Info, "any line");
    ASSERT_EQ(reporter->reports.size(), 1u);
    EXPECT_EQ(reporter->reports[0].errorClass, "CrashReport_lastReport");
    EXPECT_EQ(reporter->reports[0].message, "Fatal signal 11 (SIGSEGV)\n#0 libquenfold_board.so+0x1f2\n");
    EXPECT_EQ(reporter->reports[0].severity, "Error");
    EXPECT_EQ(reporter->reports[0].stack, "");
    ASSERT_EQ(reporter->delivered.size(), 1u);
    // In the unanswered case the callback is not called at all, and the file has to stay just as
    // it does after a refusal.
    if (c.answer) reporter->delivered[0](*c.answer);
    EXPECT_EQ(CrashKept(), c.kept);
    // The line is logged when the record is removed, with "lastReport" and the record's text run
    // together.
    EXPECT_EQ(logs.Contains("Found crash lastReportFatal signal 11"), !c.kept);
    platform::LogSink::Write(LogLevel::Info, "a later line");
    EXPECT_EQ(reporter->reports.size(), 1u);  // not tried again in this run
    // Keeps this manager from hearing the lines of the next case.
    own->SetEnabled(false);
    // The taken case leaves its "Found crash" line in the log, and the refused case after it
    // expects none.
    logs.Clear();
    // Clears away a record that was kept. After the taken case the file is already gone, which
    // remove accepts without an error.
    std::filesystem::remove(record);
  }
}

TEST_F(CrashReportTest, InsideAnEditorTheManagerWorksOnlyWhenAskedTo) {
  struct Case {
    bool workInEditor;
    bool reported;
  };
  platform::EngineFlags::SetEditorForTests(true);
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.workInEditor);
    platform::SceneObject* boot = platform::SceneObject::Create("Editor boot");
    // Inactive while it is put together, so that workInEditor and the record path are set before
    // the manager wakes.
    boot->SetActive(false);
    auto* reporter = boot->AddComponent<RecordingReporter>();
    auto* own = boot->AddComponent<CrashReportManager>();
    own->crashRecordFile = record;
    own->workInEditor = c.workInEditor;
    boot->SetActive(true);
    Step();
    platform::LogSink::Write(LogLevel::Error, "Editor: an error");
    // A manager that is not asked to work in the editor switches off its whole object, not just
    // itself.
    EXPECT_EQ(boot->ActiveSelf(), c.reported);
    EXPECT_EQ(reporter->reports.size(), c.reported ? 1u : 0u);
    own->SetEnabled(false);
  }
  // The checks in the loop are EXPECTs, which do not leave the test, so this reset of the global
  // flag is reached even when one fails.
  platform::EngineFlags::ResetForTests();
}

class LogServiceTest : public CrashReportTest {
 protected:
  LogServiceTest() : service(server) { server.ExpectClientParameters(false); }
  // Has to be called before the manager starts, or the manager will not find this reporter.
  CrashReporterLogService& Reporter() {
    reporter = object->AddComponent<CrashReporterLogService>();
    return *reporter;
  }
  // Frames until the service holds that many posts.
  std::vector<LogService::Post> AwaitPosts(std::size_t count) {
    EXPECT_TRUE(server.WaitForRequests(count));
    Step();
    return service.Posts();
  }

  // Declared before service, which is built on it: members are constructed in the order of
  // declaration.
  LoopbackServer server;
  LogService service;
  CrashReporterLogService* reporter = nullptr;
};

TEST_F(LogServiceTest, AReportIsPostedAsJsonWithTheGamesContextAndTheTokenAndTagsInTheAddress) {
  Configure(LogService::kToken, service.AddressTemplate());
  Reporter();
  Manager();
  Started();
  StatsManager stats;
  // The report collects its context over the bus. This manager gives PlayedGames, and the listener
  // below answers the question for MagicAmount with 42.
  EventBus::Instance().Publish(StickyChannel::ProviderRequestAsync<StatsManager>(&stats));
  EventBus::Instance().AddListener<CurrenciesChannel::GetAvailableCurrency<Currency::Magic>>(
      this, [](CurrenciesChannel::GetAvailableCurrency<Currency::Magic>& e) { e.callback(42, 0); });
  platform::LogSink::Write(LogLevel::Error, "InvalidOperation: the deck is empty");
  const std::vector<LogService::Post> posts = AwaitPosts(1);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_NE(posts[0].target.find("token=test-log-token"), std::string::npos) << posts[0].target;
  EXPECT_NE(posts[0].target.find("tag=engine_error,project_"), std::string::npos) << posts[0].target;
  const nlohmann::ordered_json& doc = posts[0].document;
  ASSERT_TRUE(doc.is_object()) << posts[0].document;
  Strings keys;
  for (const auto& [key, value] : doc.items()) keys.push_back(key);
  // An ordered_json keeps the keys as they were written, so this checks their order as well as
  // their names.
  EXPECT_EQ(keys, (Strings{"LEVEL", "Message", "Stack_Trace", "errorClass", "Device", "User", "Build", "Solitaire", "Game"}));
  EXPECT_EQ(doc["LEVEL"], "error");
  EXPECT_EQ(doc["Message"], "the deck is empty");
  EXPECT_EQ(doc["errorClass"], "InvalidOperation");
  EXPECT_FALSE(doc["Stack_Trace"].get<std::string>().empty());
  Strings device;
  for (const auto& [key, value] : doc["Device"].items()) {
    device.push_back(key);
    // Numbers and flags go out as text too, as with "0" for Editor and "42" for MagicAmount.
    EXPECT_TRUE(value.is_string()) << key;
  }
  EXPECT_EQ(device, (Strings{"ID", "Model", "Screen", "OS", "Editor", "Platform"}));
  EXPECT_EQ(doc["Device"]["Editor"], "0");
  EXPECT_EQ(doc["Build"]["Type"], "Debug");
  EXPECT_TRUE(doc["User"].contains("SessionID"));
  EXPECT_EQ(doc["Solitaire"]["MagicAmount"], "42");
  EXPECT_EQ(doc["Solitaire"]["PlayedGames"], "0");
  // A key without a value is left out of the report, not sent empty.
  EXPECT_FALSE(doc["Solitaire"].contains("FTUEStep"));
  EXPECT_FALSE(doc["Solitaire"].contains("PayingStatus"));
  // The address carries the token: it never reaches the log.
  EXPECT_FALSE(logs.Contains(LogService::kToken));
  // The listener is registered under this test object, which is destroyed when the test ends, so
  // the bus has to let go of it.
  EventBus::Instance().RemoveAllListeners(this);
}

TEST_F(LogServiceTest, WithoutSourcesTheirKeysAreLeftOutAndTheReportStillGoes) {
  Configure(LogService::kToken, service.AddressTemplate());
  const std::string document = Reporter().Document("Cls", "msg", "error", "stack");
  const auto doc = nlohmann::ordered_json::parse(document);
  // The sections must be present although they are empty: on a const json, operator[] requires the
  // key to exist.
  EXPECT_TRUE(doc["Solitaire"].empty());
  EXPECT_TRUE(doc["Game"].empty());
}

TEST_F(LogServiceTest, WithoutATokenTheReporterSaysSoOnceAndSwitchesOffButTheReportCountsAsSent) {
  struct Case {
    const char* name;
    const char* token;
    const char* address;
  };
  // A missing token and a missing address take the same way out, down to the text in the log.
  const Case cases[] = {{"no token", "", "http://127.0.0.1:1/logs?token={TOKEN}"}, {"no address", "t", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Configure(c.token, c.address);
    platform::SceneObject* boot = platform::SceneObject::Create(std::string("Boot ") + c.name);
    auto* own = boot->AddComponent<CrashReporterLogService>();
    auto* mgr = boot->AddComponent<CrashReportManager>();
    mgr->crashRecordFile = record;
    Step();
    // Drops what was logged during start, because the check below compares the full list of Info
    // lines.
    logs.Clear();
    EXPECT_TRUE(mgr->SendError("A", "b", "error", ""));
    // The second send finds the reporter already switched off: it adds no second line and still
    // counts as sent.
    EXPECT_TRUE(mgr->SendError("A", "b", "error", ""));
    EXPECT_EQ(logs.Texts(LogLevel::Info), (Strings{"CrashReporterLogService shutting down, no token found."}));
    EXPECT_FALSE(own->Enabled());
    mgr->SetEnabled(false);
  }
  // The environment gives a token when the configuration has none.
  Configure("", service.AddressTemplate());
  ::setenv(CrashReporterLogService::kTokenVariable, "from-the-environment", 1);
  // The address comes from the configuration and the token from the variable, which the fixture's
  // destructor unsets again.
  Reporter();
  Manager();
  Started();
  EXPECT_TRUE(manager->SendError("A", "b", "error", ""));
  const auto posts = AwaitPosts(1);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_NE(posts[0].target.find("token=from-the-environment"), std::string::npos);
}

TEST_F(LogServiceTest, AReleaseBuildPostsToHttpsOnly) {
  platform::Application::SetDebugBuildForTests(false);
  Configure(LogService::kToken, service.AddressTemplate());
  Reporter();
  Manager();
  Started();
  // The report counts as sent although the reporter switches itself off instead of posting it.
  EXPECT_TRUE(manager->SendError("A", "b", "error", ""));
  EXPECT_TRUE(logs.Contains("CrashReporterLogService shutting down, the log address is not https."));
  EXPECT_FALSE(reporter->Enabled());
  // A frame for a request to go out, so that the count of zero means something.
  Step();
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_FALSE(logs.Contains(LogService::kToken));
}

TEST_F(LogServiceTest, TheEarlierCrashGoesOutOnceAndItsRecordFollowsTheServicesAnswer) {
  struct Case {
    const char* name;
    LogService::Answer answer;
    bool kept;
  };
  const Case cases[] = {{"2xx", LogService::Answer::Accept, false}, {"5xx", LogService::Answer::Fail, true}};
  Configure(LogService::kToken, service.AddressTemplate());
  // The service keeps the posts of both cases, so the expected total goes from 1 to 2 and the
  // latest post is at the back.
  std::size_t seen = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service.SetAnswer(c.answer);
    LeaveCrash("Fatal signal 11 (SIGSEGV)\n");
    platform::SceneObject* boot = platform::SceneObject::Create(std::string("Boot ") + c.name);
    boot->AddComponent<CrashReporterLogService>();
    auto* mgr = boot->AddComponent<CrashReportManager>();
    mgr->crashRecordFile = record;
    Step();
    platform::LogSink::Write(LogLevel::Info, "the first line");
    // If the crash were sent again with each line, this one would bring an extra post and break
    // the count below.
    platform::LogSink::Write(LogLevel::Info, "the second line");
    ASSERT_TRUE(server.WaitForRequests(++seen));
    // A request that has reached the server is not yet answered. The record's fate hangs on the
    // answer, so the test waits until nothing is in flight and then gives the callback a frame.
    ASSERT_TRUE(PumpUntil([&] { return platform::HttpClient::Instance().InFlightCount() == 0; }));
    Step();
    const auto posts = service.Posts();
    ASSERT_EQ(posts.size(), seen);
    EXPECT_EQ(posts.back().document["errorClass"], "CrashReport_lastReport");
    EXPECT_EQ(posts.back().document["Message"], "Fatal signal 11 (SIGSEGV)\n");
    EXPECT_EQ(posts.back().document["LEVEL"], "Error");
    EXPECT_EQ(CrashKept(), c.kept);
    mgr->SetEnabled(false);
  }
}

TEST_F(LogServiceTest, TheTestFailureAtStartFollowsItsChance) {
  struct Case {
    std::int8_t chance;
    bool raised;
  };
  // 100 and 0 are the two certain ends of the chance, so the outcome does not depend on luck.
  for (const Case c : {Case{100, true}, Case{0, false}}) {
    // Without the cast, the int8_t would be printed as a character.
    SCOPED_TRACE(static_cast<int>(c.chance));
    logs.Clear();
    platform::SceneObject* boot = platform::SceneObject::Create("Boot chance");
    // Set before the first frame, since the chance is taken when the component starts.
    boot->AddComponent<CrashReporterLogService>()->generateTestExceptionAtStart = c.chance;
    Step();
    EXPECT_EQ(logs.Contains(LogLevel::Error, "Test Custom Error for logservice"), c.raised);
    // The exception ends up in the log and does not break out of Step.
    EXPECT_EQ(logs.Contains("Test Custom Exception for logservice"), c.raised);
  }
}

}  // namespace
}  // namespace Quenfold
