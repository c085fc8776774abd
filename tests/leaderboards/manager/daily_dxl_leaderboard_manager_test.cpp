/*
 * Runs the daily leaderboard manager against a local leaderboard service, once through the test
 * socket server and once over HTTP. A document update on the bus makes the manager connect and do
 * its first ranks fetch; from then on the end of a round sends a score with a ranks call. The
 * tests wait until the expected calls are through and the manager is idle again, then compare the
 * points the service was sent with the score still held in scoreBeforeRequest. A score stays there
 * until a ranks call that carries it succeeds.
 */
#include "leaderboards/manager/daily_dxl_leaderboard_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "core/app/qf_module_manager_mockup.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/manager/leaderboard_types_managers.h"
#include "net/persistent_connection_qf_module.h"
#include "net/web/web_request_qf_module.h"
#include "platform/system/application.h"
#include "round/iend_game_result.h"
#include "support/net/leaderboard_service.h"
#include "support/net/net_fixture.h"
#include "support/socket_server/socket_server.h"
#include "tournaments/navigation_channel_tournament.h"

namespace Quenfold {
namespace {

using qftest::LeaderboardService;
using Fault = LeaderboardService::Fault;
using Types = LeaderboardTypes::Types;

class Result : public IEndGameResult {
 public:
  explicit Result(std::int64_t score) : score_(score) {}
  ResultType GetResult() const override { return ResultType::Won; }
  std::int64_t GetLocalUserScore() const override { return score_; }
  std::int32_t GetLocalUserCardsSent() const override { return 52; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  bool IsAnyWin() const override { return true; }
  bool IsAnyLose() const override { return false; }

 private:
  std::int64_t score_;
};

class Daily : public DailyDXLLeaderboardManager {};

// The daily boards' calls ask for the socket: outside development builds they go over the
// persistent connection, which the test socket server passes on to the service; development builds
// send them over HTTP.
enum class Transport { Socket, Http };

class DailyLeaderboardTest : public NetTest, public ::testing::WithParamInterface<Transport> {
 protected:
  // The manager is built by its member initializer, before this body runs. The build flag, the API
  // base and the modules are therefore set after its construction but before a document arrives,
  // which is when it first connects.
  DailyLeaderboardTest() {
    UseApiBase(service.BaseUrl());
    document.dxlID = "doc-42";
    EventBus::Instance().AddListener<LeaderboardChannel::FailedToShowRankUpAnimation>(
        this, [this](auto&) { ++failedAnimations; });
    if (OverSocket()) {
      platform::Application::SetDebugBuildForTests(false);
      server.emplace();
      server->Command("forward " + service.BaseUrl());
      auto connection = std::make_unique<PersistentConnectionQFModule>();
      connection->socket_io_url.OverwriteValue(server->Host());
      connectionModule = modules.AddFakeModule(std::move(connection));
      modules.AddFakeModule(std::make_unique<WebRequestQFModule>());
    } else {
      platform::Application::SetDebugBuildForTests(true);
    }
  }
  void TearDown() override {
    // Closes the socket connection while its server is still alive; the pointer is null on the
    // HTTP run. The module itself belongs to the module manager.
    if (connectionModule) connectionModule->AtCloseApp();
    NetTest::TearDown();
  }
  // The build flag is shared by all tests, so the value read before the constructor changed it is
  // put back; otherwise the chosen transport would leak into later tests.
  ~DailyLeaderboardTest() override {
    EventBus::Instance().RemoveAllListeners(this);
    platform::Application::SetDebugBuildForTests(wasDebugBuild);
  }

  static bool OverSocket() { return GetParam() == Transport::Socket; }
  // On the socket run the server drives the loop through RunUntil and calls Step itself; limit
  // applies to the HTTP run.
  bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    return OverSocket() ? server->RunUntil([this] { Step(); }, done) : PumpUntil(done, limit);
  }
  // The API calls the socket server heard; each one reached the service as one request.
  std::size_t SocketCalls() const { return server ? server->CountEvents("staging-api/request") : 0; }

  void DocumentArrives() {
    cloud.currentDocument = &document;
    EventBus::Instance().Publish(DxlEventChannel::DocumentUpdate(&cloud, &document, true));
  }
  // The service can count a request before the manager has handled its reply, so tests pair the
  // request count with this check.
  bool Idle() const { return manager->rankRequestInProgressTypes.empty() && !manager->dataRequestInProgress; }
  void Round(std::int64_t score) {
    EventBus::Instance().Publish(NavigationChannelTournament::TournamentRoundStart());
    EventBus::Instance().Publish(
        NavigationChannelTournament::TournamentRoundEnd(std::make_shared<Result>(score), 1, nullptr));
  }
  std::int64_t ServerPoints() const { return service.Points(game, "orlun_daily", "doc-42"); }

  const bool wasDebugBuild = platform::Application::IsDebugBuild();
  // The socket server passes calls on over TLS.
  LeaderboardService service{qftest::LoopbackServer::Tls::On};
  std::optional<qftest::SocketServer> server;
  QFModuleManagerMockup modules;
  PersistentConnectionQFModule* connectionModule = nullptr;
  DXLManager cloud;
  DXLDocument document{std::nullopt, "ORL1"};
  DailyDXLLeaderboardTypeManager kinds;
  std::unique_ptr<Daily> manager = DailyDXLLeaderboardManager::Create<Daily>();
  std::string game = ConfigManager::ConfigMain().Leaderboard_game();
  int failedAnimations = 0;
};

TEST_P(DailyLeaderboardTest, ConnectsWhenTheDocumentArrivesAndFetchesWithoutScore) {
  Round(500);  // before the connection: nothing is stored or sent
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(service.Server().RequestCount(), 0u);
  DocumentArrives();
  ASSERT_TRUE(Pump([&] { return manager->connectionEstablished && service.RanksRequests() == 1 && Idle(); }));
  EXPECT_EQ(manager->ldbIdentifier, "doc-42");
  // The 500 from before the connection is gone: the first fetch carries 0.
  EXPECT_EQ(service.SentPoints(), std::vector<std::string>{"0"});
  const auto requests = service.Server().Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0].path, "/leaderboard/v2/UserData");
  // On the socket run the socket calls equal the requests at the service, so no call went around
  // the socket.
  EXPECT_EQ(SocketCalls(), OverSocket() ? requests.size() : 0u);
  EXPECT_NE(manager->GetLatestRank(Types::ORLUN_DAILY), nullptr);
}

TEST_P(DailyLeaderboardTest, AFailedScoreGoesWithTheNextFetchAndOnlyItsDeliveryClearsIt) {
  DocumentArrives();
  ASSERT_TRUE(Pump([&] { return service.RanksRequests() == 1 && Idle(); }));
  service.FailRanks(true);
  Round(1200);
  ASSERT_TRUE(Pump([&] { return Idle() && manager->lastRanksCallFailed; }, std::chrono::seconds(10)));
  EXPECT_EQ(manager->scoreBeforeRequest, 1200);
  service.FailRanks(false);

  // A fetch without score sends 0 and keeps the waiting score.
  EventBus::Instance().Publish(LeaderboardChannel::FetchRanksData(Types::ORLUN_DAILY, false));
  const std::size_t before = service.RanksRequests();
  ASSERT_TRUE(Pump([&] { return service.RanksRequests() == before + 1 && Idle(); }));
  EXPECT_EQ(service.SentPoints().back(), "0");
  EXPECT_EQ(manager->scoreBeforeRequest, 1200);

  // The waiting 1200 and the new 900 are not added up, nor does the newer one win: the larger goes
  // out, and its delivery sets the waiting score to 0.
  Round(900);
  ASSERT_TRUE(Pump([&] { return service.RanksRequests() == before + 2 && Idle(); }));
  EXPECT_EQ(service.SentPoints().back(), "1200");
  EXPECT_EQ(manager->scoreBeforeRequest, 0);
  EXPECT_EQ(ServerPoints(), 1200);
}

TEST_P(DailyLeaderboardTest, AClimbAfterARoundIsReportedOnceAndOneRequestPerKindFlies) {
  service.Seed(game, "orlun_daily", 10);  // points 10 down to 1
  DocumentArrives();
  ASSERT_TRUE(Pump([&] { return service.RanksRequests() == 1 && Idle(); }));
  // Rank 7 without a round: nothing to report. Ties rank the document's id first.
  manager->GetRankDataFromServer(4, Types::ORLUN_DAILY);
  ASSERT_TRUE(Pump([&] { return service.RanksRequests() == 2 && Idle(); }));
  // Seeded rows with 10, 9, 8, 7, 6 and 5 points stand above 4, and the tie at 4 goes to the
  // document's id, which gives rank 7.
  EXPECT_EQ(manager->GetLatestRank(Types::ORLUN_DAILY)->GetCurrentVersionRank(), 7);
  EXPECT_EQ(failedAnimations, 0);
  Round(8);  // rank 7 to 3
  ASSERT_TRUE(Pump([&] { return service.RanksRequests() == 3 && Idle(); }));
  // 8 points leave just the rows with 10 and 9 above, hence rank 3.
  EXPECT_EQ(manager->GetLatestRank(Types::ORLUN_DAILY)->GetCurrentVersionRank(), 3);
  EXPECT_EQ(failedAnimations, 1);

  manager->FetchRankDataFromServer(Types::ORLUN_DAILY);
  manager->FetchRankDataFromServer(Types::ORLUN_DAILY);  // dropped: the kind is in flight
  manager->FetchRankDataFromServer(Types::ORLUN_HOF);    // another kind goes out
  // Three calls leave two entries, in call order: the second daily fetch is dropped rather than
  // queued. That is why the count below rises from 3 to 5.
  EXPECT_EQ(manager->rankRequestInProgressTypes, (std::vector<Types>{Types::ORLUN_DAILY, Types::ORLUN_HOF}));
  ASSERT_TRUE(Pump([&] { return service.RanksRequests() == 5 && Idle(); }));
  EXPECT_EQ(failedAnimations, 1) << "no round since the last reply";
}

TEST_P(DailyLeaderboardTest, ARefusedReplyReleasesTheKindAndKeepsTheScore) {
  DocumentArrives();
  ASSERT_TRUE(Pump([&] { return service.RanksRequests() == 1 && Idle(); }));
  // The service answers, yet the manager refuses the reply for its two user rows.
  service.ScriptFault(Fault::TwoUserRows);
  bool answered = false;
  // Starts as true so that a false afterwards must come from the callback.
  bool outcome = true;
  manager->GetRankDataFromServer(300, Types::ORLUN_DAILY, [&](bool ok) {
    answered = true;
    outcome = ok;
  });
  ASSERT_TRUE(Pump([&] { return answered; }));
  EXPECT_FALSE(outcome);
  // The kind has to leave the in-flight list on failure as well; a kind left there would have its
  // later fetches dropped.
  EXPECT_TRUE(manager->rankRequestInProgressTypes.empty());
  EXPECT_EQ(manager->scoreBeforeRequest, 300);
}

INSTANTIATE_TEST_SUITE_P(Transports, DailyLeaderboardTest, ::testing::Values(Transport::Socket, Transport::Http),
                         [](const auto& info) { return info.param == Transport::Socket ? "Socket" : "Http"; });

}  // namespace
}  // namespace Quenfold
