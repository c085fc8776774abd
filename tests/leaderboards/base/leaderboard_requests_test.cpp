/*
 * Sends leaderboard requests to a loopback server and checks what goes out and which callback
 * comes back. The fixture points the API base at that server, and network outcomes arrive while
 * PumpUntil runs the loop, so a test pumps before it looks at them. Canned replies and a request
 * that cannot start must leave the server untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "leaderboards/base/leaderboard_base.h"
#include "platform/system/application.h"
#include "support/net/net_fixture.h"

namespace Quenfold {
namespace {

using qftest::LoopbackServer;
using Reply = LoopbackServer::Reply;
using Types = LeaderboardTypes::Types;

class LeaderboardRequestsTest : public NetTest {
 protected:
  LeaderboardRequestsTest() {
    UseApiBase(server.BaseUrl());
    leaderboard.ldbIdentifier = "session-7";
  }
  // The callbacks hold this and write to outcomes, so they must not run after the fixture is gone.
  // In an outcome, first tells success from failure and second holds the reply or the error text.
  WebRequest::WebRequestCallback Recording() {
    WebRequest::WebRequestCallback callback;
    callback.onSuccess = [this](const WebRequest::Result& r) { outcomes.emplace_back(true, r.response.value_or("")); };
    callback.onFail = [this](const WebRequest::Result& r) { outcomes.emplace_back(false, r.error.value_or("")); };
    return callback;
  }
  // A missing parameter gives a visible marker, so it is not mistaken for one sent empty.
  static std::string Field(const LoopbackServer::Request& request, const std::string& key) {
    const std::string* value = request.Parameter(key);
    return value != nullptr ? *value : "<absent>";
  }

  LoopbackServer server;
  LeaderboardBase leaderboard;
  std::vector<std::pair<bool, std::string>> outcomes;
};

TEST_F(LeaderboardRequestsTest, RanksCarriesTheKindOnTheWireAndThePoints) {
  const std::string game = ConfigManager::ConfigMain().Leaderboard_game();
  server.Replies("/leaderboard/v1/Ranks", {Reply::Ok(R"({"status":200,"data":{"players":[]}})")});
  // Outside development builds the canned replies are off.
  platform::Application::SetDebugBuildForTests(false);
  leaderboard.overrideServerData = true;
  leaderboard.GetRanks(Types::ORLUN_EVENT_HOF, {}, WebRequest::Options(30000), 1);
  EXPECT_FALSE(leaderboard.overrideServerData);
  platform::Application::SetDebugBuildForTests(true);
  leaderboard.GetRanks(Types::ORLUN_EVENT_HOF, Recording(), WebRequest::Options(30000), 9'000'000'000LL);
  ASSERT_TRUE(PumpUntil([&] { return !outcomes.empty(); }));
  EXPECT_TRUE(outcomes[0].first);
  EXPECT_FALSE(leaderboard.overrideServerData);
  const auto requests = server.Requests();
  // One request, carrying 9000000000: the points value 1 of the earlier call, made with canned
  // replies asked for but switched off, does not show up.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/leaderboard/v1/Ranks");
  EXPECT_EQ(Field(requests[0], "ldb_id"), "session-7");
  EXPECT_EQ(Field(requests[0], "game"), game);
  EXPECT_EQ(Field(requests[0], "type"), "orlun_event_hof");
  EXPECT_EQ(Field(requests[0], "points"), "9000000000");
}

TEST_F(LeaderboardRequestsTest, WithCannedRepliesOnADevelopmentBuildAnswersItselfAMomentLater) {
  platform::Application::SetDebugBuildForTests(true);
  leaderboard.overrideServerData = true;
  leaderboard.GetRanks(Types::GLOBAL_WEEKLY, Recording(), WebRequest::Options(30000), 1);
  // The canned reply is not given inside the call or in the step after it, so callers meet a late
  // callback, as with a real request.
  Step();
  EXPECT_TRUE(outcomes.empty());
  ASSERT_TRUE(PumpUntil([&] { return !outcomes.empty(); }));
  EXPECT_TRUE(outcomes[0].first);
  EXPECT_NE(outcomes[0].second.find("\"version_payload\""), std::string::npos);
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(LeaderboardRequestsTest, UserDataAddsTheIdentityToTheCallersParametersAndFailuresReachTheCallback) {
  server.Replies("/leaderboard/v1/UserData", {Reply::Status(500)});
  StringDictionary params{{"name", "Ana"}, {"fbid", "123"}};
  leaderboard.UpdateUserData(params, Recording(), WebRequest::Options(30000));
  ASSERT_TRUE(PumpUntil([&] { return !outcomes.empty(); }));
  EXPECT_FALSE(outcomes[0].first);
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(Field(requests[0], "name"), "Ana");
  EXPECT_EQ(Field(requests[0], "ldb_id"), "session-7");

  // A request that cannot even start is a failure too, so the caller can release what it holds.
  WebRequest::Options encryptedGet(30000);
  encryptedGet.usePostMethod = false;
  encryptedGet.requestType = WebRequest::RequestType::HttpClient;
  leaderboard.UpdateUserData(params, Recording(), encryptedGet);
  // No pumping here: the failure is reported before UpdateUserData returns, so a caller must be
  // ready for its callback during the call.
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_FALSE(outcomes[1].first);
  EXPECT_EQ(server.RequestCount(), 1u);
}

}  // namespace
}  // namespace Quenfold
