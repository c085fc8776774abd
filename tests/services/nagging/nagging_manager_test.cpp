/*
 * Tests how the manager decides whether to ask the player to update. At the start it compares the
 * game's version with the latest one kept in the player preferences, then it fetches a version
 * document and decides again from the answer. The preferences carry the latest version, the number
 * of closable views and the view count from one start to the next, so most tests set them before
 * Start and read them afterwards. A loopback server plays the content server, and frames must be
 * pumped before its answer reaches the manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_manager.h"
#include "core/config/config_reader.h"
#include "core/config/config_urls.h"
#include "core/config/config_version.h"
#include "core/storage/qf_player_prefs.h"
#include "platform/system/application.h"
#include "services/nagging/nagging_manager.h"
#include "support/net/net_fixture.h"

namespace Quenfold {
namespace {

using qftest::LoopbackServer;
using Reply = LoopbackServer::Reply;

constexpr const char* kPath = "/nagging/version.json";

// Document("2.5.1", 3) announces version 2.5.1 with three sessions.
std::string Document(const std::string& version, int sessions) {
  return R"({"update_fields":{"latestAppVersion":")" + version + R"("},"config_fields":{"sessionsAvailable":)" +
         std::to_string(sessions) + R"(,"isEnabled":1},"other":true})";
}

class NaggingManagerTest : public NetTest {
 protected:
  NaggingManagerTest() { UseGameVersion(2, 3, "0"); }
  ~NaggingManagerTest() override {
    // The sticky event stays on the bus after the manager is gone and would hand a later test a
    // dangling pointer, so it is removed here.
    manager.reset();
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<NaggingManager>>();
  }

  static void UseGameVersion(int major, int minor, const std::string& build) {
    ConfigReader reader(R"({"class":"ConfigVersion","major":)" + std::to_string(major) + R"(,"minor":)" +
                            std::to_string(minor) + R"(,"build":")" + build + "\"}",
                        "ConfigVersion.json");
    ConfigManager::ConfigVersion().Read(reader);
  }
  // The version document is served at this address (none: the content server is unknown).
  static void UseDocumentAt(const std::string& base) {
    // The fetch goes to the base followed by the path, which is where the test server has its
    // replies.
    ConfigReader reader(R"({"class":"ConfigUrls","cdn_base":")" + base + R"(","nagging_cdn_path":")" + kPath + "\"}",
                        "ConfigUrls.json");
    ConfigManager::ConfigUrls().Read(reader);
  }
  NaggingManager& Start() {
    // In a second call the new manager is built before the assignment destroys the old one, and
    // the checks begin after both.
    manager = std::make_unique<NaggingManager>();
    manager->StartChecks();
    return *manager;
  }
  // Runs frames until the server answered the fetch and its answer was read.
  void AwaitFetch(std::size_t requests = 1) {
    // The server sees a request before the game has read the answer, so both are awaited. The
    // number counts from the beginning of the test, not from the last call.
    ASSERT_TRUE(server.WaitForRequests(requests));
    ASSERT_TRUE(PumpUntil([&] { return completions.size() >= requests; }));
  }

  LoopbackServer server;
  std::unique_ptr<NaggingManager> manager;
};

TEST_F(NaggingManagerTest, TheLastKnownLatestVersionDecidesAtStartEvenOffline) {
  struct Case {
    const char* name;
    int major, minor;
    const char* build;
    std::optional<std::string> stored;
    bool shown;
  };
  const std::vector<Case> cases{
      {"2.3.0 against 2.4", 2, 3, "0", "2.4", true},
      {"2.4.0 against 2.4: 2.4 counts below", 2, 4, "0", "2.4", false},
      {"2.4.0 against 2.4.1", 2, 4, "0", "2.4.1", true},
      {"2.4.0 against 2.4.0.1", 2, 4, "0", "2.4.0.1", true},
      {"against an unparseable version", 2, 3, "0", "2.x", false},
      {"an unparseable game version", 2, 3, "local", "9.9", false},
      {"nothing stored", 2, 3, "0", std::nullopt, false},
  };
  // Nothing answers at this address, so the stored version alone decides.
  UseDocumentAt(LoopbackServer::ClosedAddress());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseGameVersion(c.major, c.minor, c.build);
    if (c.stored) {
      QFPlayerPrefs::SetPref(NaggingManager::lastSavedAppVersion, *c.stored);
    } else {
      QFPlayerPrefs::DeletePref(NaggingManager::lastSavedAppVersion);
    }
    // A count other than zero shows whether the start reset it or left it alone.
    QFPlayerPrefs::SetPref(NaggingManager::naggingKey, 7);
    NaggingManager* announced = nullptr;
    EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<NaggingManager>>(
        this, [&announced](StickyChannel::ProviderRequestAsync<NaggingManager>& e) { announced = e.Instance(); });
    EXPECT_EQ(Start().shouldShowNaggingScreen, c.shown);
    EXPECT_EQ(announced, manager.get());
    // Up to date: the view count starts again.
    EXPECT_EQ(QFPlayerPrefs::GetPref(NaggingManager::naggingKey, -1), c.shown ? 7 : 0);
    // The listener refers to a local of this pass and must go before the next one.
    EventBus::Instance().RemoveAllListeners(this);
  }
}

TEST_F(NaggingManagerTest, ADocumentIsFetchedWithoutEnvelopeAndKeptForTheNextStart) {
  server.Replies(kPath, {Reply::Ok(Document("2.5.1", 3))});
  UseDocumentAt(server.BaseUrl());
  Start();
  // Nothing is stored yet and no frame has run, so the answer cannot have counted.
  EXPECT_FALSE(manager->shouldShowNaggingScreen);
  AwaitFetch();
  EXPECT_TRUE(manager->shouldShowNaggingScreen);
  EXPECT_EQ(QFPlayerPrefs::GetPref(NaggingManager::lastSavedAppVersion, std::string()), "2.5.1");
  EXPECT_EQ(QFPlayerPrefs::GetPref(NaggingManager::naggingSessionsKey, 0), 3);
  const std::vector<LoopbackServer::Request> requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_FALSE(requests[0].inner.has_value());
  EXPECT_TRUE(requests[0].form.empty());

  // The next start knows the version before any answer.
  server.Replies(kPath, {Reply::Status(404)});
  // The 2.5.1 stored by the first manager decides here, and the 404 plays no part.
  EXPECT_TRUE(Start().shouldShowNaggingScreen);
}

TEST_F(NaggingManagerTest, AnAnswerThatIsNoNewerVersionTurnsThePromptOffAndIsStored) {
  struct Case {
    const char* name;
    Reply reply;
    bool shown;
    std::string stored;
  };
  // Each case starts from a stored 2.4, which prompts a 2.3.0 game. An answer that parses as JSON
  // replaces the stored version even when it is missing or unreadable; a malformed body or an
  // error status leaves both the version and the prompt as they were.
  const std::vector<Case> cases{
      {"not newer", Reply::Ok(Document("2.3", 5)), false, "2.3"},
      {"members missing", Reply::Ok(R"({"config_fields":{}})"), false, ""},
      {"unparseable version", Reply::Ok(Document("two.four", 5)), false, "two.four"},
      {"malformed", Reply::Ok("{latest"), true, "2.4"},
      {"not found", Reply::Status(404, "gone"), true, "2.4"},
  };
  UseDocumentAt(server.BaseUrl());
  std::size_t requests = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFPlayerPrefs::SetPref(NaggingManager::lastSavedAppVersion, std::string("2.4"));
    QFPlayerPrefs::SetPref(NaggingManager::naggingSessionsKey, 9);
    server.Replies(kPath, {c.reply});
    ASSERT_TRUE(Start().shouldShowNaggingScreen);
    // Requests add up over the passes, so the number awaited grows with them.
    AwaitFetch(++requests);
    EXPECT_EQ(manager->shouldShowNaggingScreen, c.shown);
    EXPECT_EQ(QFPlayerPrefs::GetPref(NaggingManager::lastSavedAppVersion, std::string("?")), c.stored);
    // Only a newer version brings its session count.
    EXPECT_EQ(QFPlayerPrefs::GetPref(NaggingManager::naggingSessionsKey, 0), 9);
  }
}

TEST_F(NaggingManagerTest, AnAnswerAfterTheManagerIsGoneIsDropped) {
  // The server holds this request open, which leaves time to destroy the manager while its fetch
  // is under way.
  server.Replies(kPath, {Reply::Of(Reply::Kind::Hang)});
  UseDocumentAt(server.BaseUrl());
  Start();
  ASSERT_TRUE(server.WaitForRequests(1));
  manager.reset();
  server.Replies(kPath, {Reply::Ok(Document("3.0", 1))});
  server.Release();
  // The outcome of the wait is not checked. What counts is that no 3.0 reaches the preferences,
  // with or without a completion.
  PumpUntil([&] { return !completions.empty(); }, std::chrono::seconds(5));
  EXPECT_EQ(QFPlayerPrefs::GetPref(NaggingManager::lastSavedAppVersion, std::string("none")), "none");
}

TEST_F(NaggingManagerTest, ReleaseBuildsFetchTheDocumentOnlyOverHttps) {
  platform::Application::SetDebugBuildForTests(false);
  UseDocumentAt(server.BaseUrl());
  Start();
  // Some frames are run so that a fetch, if there were one, could go out before the requests are
  // counted.
  Step(5);
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_TRUE(logs.Contains(NaggingJsonHelper::kInsecure));
  // EXPECT does not leave the test on failure, so the debug setting is put back for the tests that
  // follow.
  platform::Application::SetDebugBuildForTests(true);
}

TEST_F(NaggingManagerTest, ThePromptCanBeClosedWhileViewsRemain) {
  struct Case {
    std::optional<int> sessions;  // none: the default of 10
    int closable;
  };
  for (const Case& c : {Case{3, 3}, Case{std::nullopt, 10}, Case{0, 0}}) {
    SCOPED_TRACE(c.closable);
    QFPlayerPrefs::SetPref(NaggingManager::naggingKey, 0);
    if (c.sessions) {
      QFPlayerPrefs::SetPref(NaggingManager::naggingSessionsKey, *c.sessions);
    } else {
      QFPlayerPrefs::DeletePref(NaggingManager::naggingSessionsKey);
    }
    // This manager runs no checks; the stored session count and its own view count are all it
    // needs.
    NaggingManager counter;
    int closable = 0;
    // The view is counted before the question is asked, so with 3 sessions views 1 to 3 can be
    // closed and view 4 cannot. Twelve views go past the default of 10, so its limit shows too.
    for (int view = 1; view <= 12; ++view) {
      counter.IncreaseNaggingScreenViewCount();
      if (counter.shouldShowNaggingScreenCloseButtton()) ++closable;
    }
    EXPECT_EQ(closable, c.closable);
  }
}

}  // namespace
}  // namespace Quenfold
