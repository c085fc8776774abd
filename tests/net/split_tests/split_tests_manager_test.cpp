#include "net/split_tests/split_tests_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/application_channel.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/invariant_text.h"
#include "net/split_test_channel.h"
#include "support/net/net_fixture.h"
#include "support/net/split_test_routes.h"
#include "tournaments/navigation_channel_tournament.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold::SplitTests {
namespace {

using qftest::LoopbackServer;
using qftest::SplitTestPayloads;
using qftest::SplitTestRoutes;
using Reply = LoopbackServer::Reply;

// The manager against the service on a loopback server, on the test clock.
class SplitTestsManagerTest : public NetTest {
 protected:
  SplitTestsManagerTest() {
    UseApiBase(server.BaseUrl());
    project = InvariantText::ToLower(ConfigMain::ProjectCodeName(ConfigManager::ConfigMain().projectCode));
    EventBus::Instance().AddListener<SplitTestChannel::SplitTestDataUpdate>(
        this, [this](SplitTestChannel::SplitTestDataUpdate& e) { announced.push_back(e.data); });
    EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<SplitTestsManager>>(
        this, [this](StickyChannel::ProviderRequestAsync<SplitTestsManager>&) { ++readyAnnouncements; });
  }
  ~SplitTestsManagerTest() override { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }

  SplitTestsManager* Make() {
    auto* manager = platform::SceneObject::Create("SplitTests")->AddComponent<SplitTestsManager>();
    manager->debugClientDevice = "device-1";
    Step();
    return manager;
  }
  static void GiveStats(SplitTestsManager& manager, int games = 4) {
    manager.StatsArrived({[games] { return games; }, [] { return 2; }, nullptr});
  }
  std::size_t AbRequests() const { return RequestsOn(SplitTestRoutes::AbTestsPath(project)); }
  std::size_t ConfigRequests() const { return RequestsOn(SplitTestRoutes::ConfigurationsPath(project)); }
  std::size_t RequestsOn(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& request : server.Requests()) count += request.path == path;
    return count;
  }
  bool WaitIdle(SplitTestsManager& manager) {
    return PumpUntil([&] { return !manager.requestInprogress(); });
  }
  // Game time passes in one-second frames.
  void Advance(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f) engine().Tick(1.0f);
  }

  LoopbackServer server;
  std::string project;
  std::vector<std::shared_ptr<SplitTestServerData>> announced;
  int readyAnnouncements = 0;
};

TEST_F(SplitTestsManagerTest, ReadinessWaitsForTheStatisticsThenFetchesAndAnnounces) {
  SplitTestRoutes::AnswerAbTests(server, project, {Reply::Ok(SplitTestPayloads::Of({{"speed", 2, {"r"}, {{"x", "1"}}}}))});
  SplitTestsManager* manager = Make();
  EXPECT_EQ(readyAnnouncements, 0);
  EXPECT_EQ(server.RequestCount(), 0u);
  GiveStats(*manager);
  EXPECT_EQ(readyAnnouncements, 1);
  ASSERT_TRUE(WaitIdle(*manager));
  ASSERT_EQ(AbRequests(), 1u);
  const auto request = server.Requests()[0];
  EXPECT_EQ(*request.Parameter("played_games"), "4");
  EXPECT_EQ(*request.Parameter("tourney_wins"), "2");
  EXPECT_EQ(*request.Parameter("sdk_version"), "3");
  EXPECT_EQ(*request.Parameter("fbid"), "0");
  EXPECT_EQ(*request.Parameter("client_device"), "device-1");
  EXPECT_EQ(request.Parameter("multiplier"), nullptr) << "no tournament score known";
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0], manager->abTestData);
  EXPECT_EQ(manager->GetCurrentData()->GetValueFor("x")->AsInt(), 1);
  EXPECT_EQ(manager->GetCurrentActiveSplitTestVersion(), "speed_v2");
  EXPECT_EQ(QFPlayerPrefs::GetPrefArray(SplitTestsManager::kReferencesKey, std::vector<std::string>{}),
            (std::vector<std::string>{"r"}));
  EXPECT_TRUE(QFPlayerPrefs::HasKey(manager->SplitTestCacheKey()));

  // A later arrival of a service repeats the refresh, the fetch and the announcement.
  manager->MagicArrived([] { return 17; });
  EXPECT_EQ(readyAnnouncements, 2);
  ASSERT_TRUE(WaitIdle(*manager));
  EXPECT_EQ(AbRequests(), 2u);
  EXPECT_EQ(*server.Requests()[1].Parameter("magic_qty"), "17");
}

TEST_F(SplitTestsManagerTest, AFailedFetchLoadsTheCacheAndRetriesAfterThreeMinutes) {
  QFPlayerPrefs::SetPref("device-1_splittest_3", SplitTestPayloads::Of({{"cached", 1, {}, {{"x", "5"}}}}));
  SplitTestRoutes::AnswerAbTests(server, project, {Reply::Status(500, "down"), Reply::Ok(SplitTestPayloads::Of({}))});
  SplitTestsManager* manager = Make();
  GiveStats(*manager);
  ASSERT_TRUE(WaitIdle(*manager));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "SplitM/request failed 500"));
  ASSERT_EQ(announced.size(), 1u) << "the cached payload is announced";
  EXPECT_EQ(manager->abTestData->GetValueFor("x")->AsInt(), 5);
  EXPECT_FALSE(manager->configurationData) << "no configuration before a round has ended";

  Advance(179);
  EXPECT_EQ(AbRequests(), 1u);
  Advance(2);
  ASSERT_TRUE(WaitIdle(*manager));
  EXPECT_EQ(AbRequests(), 2u);
  EXPECT_EQ(announced.size(), 2u);
}

TEST_F(SplitTestsManagerTest, MalformedPayloadsCountAsFailedFetches) {
  for (const std::string& body : {std::string(R"({"data": {}})"), SplitTestPayloads::Many(101), std::string("not json")}) {
    SCOPED_TRACE(body.substr(0, 20));
    announced.clear();
    SplitTestRoutes::AnswerAbTests(server, project, {Reply::Ok(body)});
    SplitTestsManager* manager = Make();
    GiveStats(*manager);
    ASSERT_TRUE(WaitIdle(*manager));
    EXPECT_TRUE(announced.empty());
    EXPECT_FALSE(manager->abTestData);
    EXPECT_FALSE(manager->requestInprogress());
    EXPECT_FALSE(QFPlayerPrefs::HasKey(manager->SplitTestCacheKey()));
    platform::SceneObject::Destroy(manager->GetSceneObject());
    Step();
  }
}

TEST_F(SplitTestsManagerTest, OneRequestAtATimeAndAConfigurationFetchAfterEachRoundEnd) {
  SplitTestRoutes::AnswerAbTests(server, project, {Reply::Ok(SplitTestPayloads::Of({{"ab", 1, {}, {{"x", "1"}}}}))});
  SplitTestRoutes::AnswerConfigurations(
      server, project, {Reply::Ok(SplitTestPayloads::Of({{"cfg", 1, {}, {{"x", "2"}, {"y", "3"}}}}))});
  SplitTestsManager* manager = Make();
  GiveStats(*manager);
  EXPECT_TRUE(manager->requestInprogress());
  manager->UpdateDataFromServer();
  manager->UpdateConfigDataFromServer();
  ASSERT_TRUE(WaitIdle(*manager));
  EXPECT_EQ(server.RequestCount(), 1u) << "the second and the configuration fetch were dropped";

  EventBus::Instance().Publish(std::make_shared<NavigationChannelTournament::TournamentRoundEnd>(nullptr, 1, nullptr));
  engine().Tick(0.15f);
  EXPECT_EQ(ConfigRequests(), 0u);
  engine().Tick(0.1f);
  ASSERT_TRUE(WaitIdle(*manager));
  EXPECT_EQ(ConfigRequests(), 1u);
  auto current = manager->GetCurrentData();
  EXPECT_EQ(current->GetValueFor("x")->AsInt(), 1) << "split tests win";
  EXPECT_EQ(current->GetValueFor("y")->AsInt(), 3);
  EXPECT_NE(manager->GetCurrentData(), current) << "a new merged object each call";

  EventBus::Instance().Publish(std::make_shared<TournamentChannel::AfterMultiplierRestoredAndParamsUpdated>());
  ASSERT_TRUE(WaitIdle(*manager));
  EXPECT_EQ(ConfigRequests(), 2u);
}

TEST_F(SplitTestsManagerTest, ARetryThatMeetsARequestOutComesBackLater) {
  SplitTestRoutes::AnswerAbTests(server, project, {Reply::Status(500), Reply::Ok(SplitTestPayloads::Of({}))});
  SplitTestRoutes::AnswerConfigurations(server, project, {Reply::Of(Reply::Kind::Hang)});
  SplitTestsManager* manager = Make();
  GiveStats(*manager);
  ASSERT_TRUE(WaitIdle(*manager));
  manager->UpdateConfigDataFromServer();
  ASSERT_TRUE(server.WaitForRequests(2));
  Advance(181);
  EXPECT_EQ(AbRequests(), 1u) << "dropped while the configuration is out";
  server.Release();
  ASSERT_TRUE(WaitIdle(*manager));
  Advance(181);
  ASSERT_TRUE(WaitIdle(*manager));
  EXPECT_EQ(AbRequests(), 2u);
  EXPECT_TRUE(manager->abTestData);
}

TEST_F(SplitTestsManagerTest, AResumeFetchesOnlyWhenTheHeldDataIsOlderThanTheRefreshTime) {
  SplitTestRoutes::AnswerAbTests(server, project, {Reply::Ok(SplitTestPayloads::Of({{"ab", 1, {}, {}}}))});
  SplitTestRoutes::AnswerConfigurations(server, project, {Reply::Ok(SplitTestPayloads::Of({{"cfg", 1, {}, {}}}))});
  SplitTestsManager* manager = Make();
  EventBus::Instance().Publish(std::make_shared<ApplicationChannel::ApplicationResumed>(60));
  EXPECT_EQ(server.RequestCount(), 0u) << "nothing held, nothing fetched";
  GiveStats(*manager);
  ASSERT_TRUE(WaitIdle(*manager));
  Advance(20 * 60);
  EventBus::Instance().Publish(std::make_shared<ApplicationChannel::ApplicationResumed>(60));
  ASSERT_TRUE(WaitIdle(*manager));
  EXPECT_EQ(AbRequests(), 2u) << "split tests alone, 20 minutes old";

  EventBus::Instance().Publish(std::make_shared<TournamentChannel::AfterMultiplierRestoredAndParamsUpdated>());
  ASSERT_TRUE(WaitIdle(*manager));
  Advance(20 * 60);
  EventBus::Instance().Publish(std::make_shared<ApplicationChannel::ApplicationResumed>(60));
  EXPECT_FALSE(manager->requestInprogress()) << "the merged data is new, so it is never old";
  EXPECT_EQ(AbRequests(), 2u);
}

TEST_F(SplitTestsManagerTest, TheActiveVersionLooksAtConfigurationsOnlyWithoutASplitTestSlug) {
  SplitTestsManager* manager = Make();
  EXPECT_EQ(manager->GetCurrentActiveSplitTestVersion(), std::nullopt);
  manager->configurationData = std::make_shared<SplitTestServerData>(Json::parse(SplitTestPayloads::Of({{"cfg", 4, {}, {}}})));
  EXPECT_EQ(manager->GetCurrentActiveSplitTestVersion(), "cfg_v4");
  manager->abTestData =
      std::make_shared<SplitTestServerData>(Json::parse(SplitTestPayloads::Of({{"a", -1, {}, {}}, {"b", -1, {}, {}}})));
  EXPECT_EQ(manager->GetCurrentActiveSplitTestVersion(), "b_v-1");
  manager->abTestData = std::make_shared<SplitTestServerData>();
  EXPECT_EQ(manager->GetCurrentActiveSplitTestVersion(), "cfg_v4");
}

}  // namespace
}  // namespace Quenfold::SplitTests
