/*
 * Drives a DXLProvider against a loopback server and checks how a delta of changed values becomes
 * a request and how the outcome comes back. The fixture registers the DXL module, points the API
 * base at the server and records two kinds of bus events. Update() starts a request and gathers
 * its callbacks in an Answers object; UpdateAndWait() also pumps until one has come. The delta is
 * emptied when its values are sent and refilled when no request can be built, while failures are
 * counted until a success. The last cases check the JSON writer and the endpoint address.
 */
#include "account/dxl/dxl_provider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/dxl/dxl_json_text.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_qf_module.h"
#include "core/app/qf_module_manager_mockup.h"
#include "net/persistent_connection_channel.h"
#include "support/net/net_fixture.h"

using namespace Quenfold;
using qftest::LoopbackServer;
using Reply = LoopbackServer::Reply;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* kUserPath = "/dxl3/v1/User";
constexpr const char* kProviderGame = "DEV_ORL1";

const std::string kDocument =
    R"({"data":{"dxlId":"x1","globals":{"device_id":"d"},"games":[{"game_id":"DEV_ORL1"}],"now":1700000000,"new_user":false}})";

// What the provider handed back.
struct Answers {
  // Counters rather than flags, so a callback that ran twice shows up as 2.
  int successes = 0;
  int failures = 0;
  int beforeRequest = 0;
  // Stays empty until a callback has run; the failure callback may also pass no reply at all.
  std::optional<Json> reply;
  // Filled by the failure callback alone with the values that were sent, which by then have left
  // the caller's delta.
  Json sentCopy;
  bool expectingNewIdentity = false;
};

class DXLProviderTest : public NetTest {
 protected:
  // The module is registered before any request is made, because a provider without it ignores the
  // update, as WithoutTheModuleNothingHappens checks.
  DXLProviderTest() {
    modules.AddFakeModule(std::make_unique<DXLQFModule>());
    provider = std::make_unique<DXLProvider>();
    UseApiBase(server.BaseUrl());
    queryParams = {{"device_id", "dev-7"}, {"skd_client", DXLProvider::kSdkClient}, {"btoken", "tok"}};
    EventBus::Instance().AddListener<DxlEventChannel::SyncStarted>(
        this, [this](DxlEventChannel::SyncStarted& e) { syncStarted.push_back(e.expectNewIdentity); });
    EventBus::Instance().AddListener<PersistentConnectionChannel::SendWWWRequestEvent>(
        this, [this](PersistentConnectionChannel::SendWWWRequestEvent& e) { sendEvents.push_back(e.eventName); });
  }
  ~DXLProviderTest() override { modules.Destroy(); }

  // The callbacks hold the shared pointer by value, so the answers stay valid even if a request
  // ends after the test has dropped its own copy. The call changes `delta` itself, so its content
  // can be checked as soon as this returns.
  std::shared_ptr<Answers> Update(Json& delta) {
    auto answers = std::make_shared<Answers>();
    provider->UpdateDocumentToServer(
        1, kProviderGame, delta, queryParams,
        [answers](const Json& reply, bool expecting) {
          ++answers->successes;
          answers->reply = reply;
          answers->expectingNewIdentity = expecting;
        },
        [answers](const std::optional<Json>& reply, const Json& copy, bool expecting) {
          ++answers->failures;
          answers->reply = reply;
          answers->sentCopy = copy;
          answers->expectingNewIdentity = expecting;
        },
        true, [answers] { ++answers->beforeRequest; });
    return answers;
  }

  // Waits for a success or a failure. Where neither callback runs, as when the request cannot be
  // built, the wait would fail the test, so such cases call Update() and step by hand.
  std::shared_ptr<Answers> UpdateAndWait(Json& delta) {
    auto answers = Update(delta);
    EXPECT_TRUE(PumpUntil([&] { return answers->successes + answers->failures > 0; }));
    return answers;
  }

  // Members are destroyed in reverse order, so the provider goes before the module manager and the
  // server it talks to.
  LoopbackServer server;
  QFModuleManagerMockup modules;
  std::unique_ptr<DXLProvider> provider;
  StringDictionary queryParams;
  std::vector<bool> syncStarted;
  std::vector<std::string> sendEvents;
};

TEST_F(DXLProviderTest, TheDeltaGoesOutAsTheDocumentRequest) {
  server.Replies(kUserPath, {Reply::Ok(kDocument)});
  Json delta = {{"ai_level", 3}, {"currency", Json::array({{{"n", "magic"}, {"q", 12}}})}, {"ftue_completed", true}};

  auto answers = UpdateAndWait(delta);

  EXPECT_EQ(answers->successes, 1);
  ASSERT_TRUE(answers->reply.has_value());
  EXPECT_EQ(answers->reply->at("data").at("dxlId"), "x1");
  ASSERT_EQ(server.RequestCount(), 1u);
  const auto request = server.Requests()[0];
  EXPECT_EQ(request.path, kUserPath);
  std::vector<std::string> keys;
  // The order matters as well as the names: `game` comes first, then the entries of queryParams as
  // the fixture listed them, then `json`, then the client fields.
  for (const auto& [key, value] : request.Parameters()) keys.push_back(key);
  EXPECT_THAT(keys, ElementsAre("game", "device_id", "skd_client", "btoken", "json", "client_identifier",
                                "client_version", "client_session", "client_device", "debug", "client_timestamp"));
  EXPECT_EQ(*request.Parameter("game"), kProviderGame);
  EXPECT_EQ(*request.Parameter("skd_client"), "1.0");
  // Numbers and booleans arrive as quoted text: 3 becomes "3" and true becomes "true", also inside
  // the nested currency entry.
  EXPECT_EQ(*request.Parameter("json"),
            R"({ "ai_level":"3", "currency":[ { "n":"magic", "q":"12"} ], "ftue_completed":"true"})");
  EXPECT_THAT(server.Problems(), IsEmpty());
  EXPECT_THAT(syncStarted, ElementsAre(false));
  EXPECT_THAT(sendEvents, ElementsAre("DXLWebRequestSendDataToServer"));
  EXPECT_EQ(provider->currentFailedRetries, 0);
}

// `last_login` in the delta is what turns the expectation on; the delta of the first test has no
// such key and reports false. The same value reaches both the SyncStarted event and the success
// callback.
TEST_F(DXLProviderTest, ALoginInTheDeltaExpectsANewIdentity) {
  server.Replies(kUserPath, {Reply::Ok(kDocument)});
  Json delta = {{"last_login", "##date##"}};
  auto answers = UpdateAndWait(delta);
  EXPECT_THAT(syncStarted, ElementsAre(true));
  EXPECT_TRUE(answers->expectingNewIdentity);
}

TEST_F(DXLProviderTest, AnEmptyDeltaStillGoesOutAsAnEmptyObject) {
  server.Replies(kUserPath, {Reply::Ok(kDocument)});
  Json delta = Json::object();
  UpdateAndWait(delta);
  ASSERT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(*server.Requests()[0].Parameter("json"), "{ }");
}

// The delta is emptied inside the call, before any pumping, so `is_payer` lands in a fresh object.
// After the failure the provider does not merge the sent values back: the callback gets them as a
// copy, and the delta holds the later change alone.
TEST_F(DXLProviderTest, AChangeMadeDuringTheSendWaitsInTheNewDelta) {
  server.Replies(kUserPath, {Reply::Status(500, R"({"error":"busy"})")});
  Json delta = {{"ai_level", "3"}};
  auto answers = Update(delta);
  EXPECT_EQ(delta, Json::object()) << "the sent values left the delta";
  delta["is_payer"] = "1";

  ASSERT_TRUE(PumpUntil([&] { return answers->failures > 0; }));
  EXPECT_EQ(answers->sentCopy, (Json{{"ai_level", "3"}}));
  ASSERT_TRUE(answers->reply.has_value());
  EXPECT_EQ(answers->reply->at("error"), "busy");
  EXPECT_EQ(delta, (Json{{"is_payer", "1"}}));
}

TEST_F(DXLProviderTest, FailuresAreCountedUntilASuccess) {
  // Empty and malformed bodies fail like errors do.
  server.Replies(kUserPath, {Reply::Ok(""), Reply::Ok("{oops"), Reply::Status(503), Reply::Of(Reply::Kind::CutShort),
                             Reply::Status(500), Reply::Status(500), Reply::Ok(kDocument)});
  // Six failing replies in turn: empty, malformed, 503, cut short, 500, 500.
  // DidNotExceedMaxRetries() is true for counts 1 to 4 and false from 5 on, yet the provider
  // itself does not stop sending at the limit.
  for (int i = 1; i <= 6; ++i) {
    Json delta = Json::object();
    auto answers = UpdateAndWait(delta);
    EXPECT_EQ(answers->failures, 1) << i;
    EXPECT_EQ(provider->currentFailedRetries, i);
    EXPECT_EQ(provider->DidNotExceedMaxRetries(), i < 5) << i;
  }
  EXPECT_EQ(server.RequestCount(), 6u) << "the sixth request still went out";
  // The seventh reply is a valid document, and one success takes the count from 6 straight back to
  // 0.
  Json delta = Json::object();
  auto answers = UpdateAndWait(delta);
  EXPECT_EQ(answers->successes, 1);
  EXPECT_EQ(provider->currentFailedRetries, 0);
  EXPECT_TRUE(provider->DidNotExceedMaxRetries());
}

TEST_F(DXLProviderTest, ATokenTakenFromTheQueryParametersIsNotSent) {
  server.Replies(kUserPath, {Reply::Ok(kDocument)});
  queryParams.Remove("btoken");
  Json delta = Json::object();
  UpdateAndWait(delta);
  EXPECT_EQ(server.Requests().at(0).Parameter("btoken"), nullptr);
}

// The before-request callback still runs once, but neither the success nor the failure callback
// does, so a caller can't count on an answer to each update. The delta is whole again, so the
// change can go out with a later one.
TEST_F(DXLProviderTest, ARequestThatCannotBeBuiltGivesItsDeltaBack) {
  ConfigManager::ConfigUrls().SetConfigBaseUrls(nullptr);
  platform::Resources::SetRoot(DataDir());  // no ConfigBaseUrls asset: the address cannot be made
  Json delta = {{"ai_level", "3"}};

  auto answers = Update(delta);
  Step(3);

  EXPECT_EQ(answers->beforeRequest, 1);
  EXPECT_EQ(answers->successes + answers->failures, 0);
  EXPECT_EQ(delta, (Json{{"ai_level", "3"}}));
  EXPECT_EQ(server.RequestCount(), 0u);
}

// Here even the before-request callback stays silent and no SyncStarted goes out. The delta keeps
// its value, as nothing was taken from it.
TEST_F(DXLProviderTest, WithoutTheModuleNothingHappens) {
  modules.Destroy();
  DXLProvider lonely;
  Json delta = {{"ai_level", "3"}};
  bool called = false;
  lonely.UpdateDocumentToServer(
      1, kProviderGame, delta, queryParams, [&](const Json&, bool) { called = true; },
      [&](const std::optional<Json>&, const Json&, bool) { called = true; }, true, [&] { called = true; });
  Step(3);
  EXPECT_FALSE(called);
  EXPECT_EQ(delta, (Json{{"ai_level", "3"}}));
  EXPECT_TRUE(syncStarted.empty());
}

TEST_F(DXLProviderTest, AnAnswerAfterTheProviderIsGoneIsDropped) {
  server.Replies(kUserPath, {Reply::Ok(kDocument)});
  Json delta = Json::object();
  auto answers = Update(delta);
  provider.reset();
  // Waiting for the completed request matters: without it the zero counts could just mean that the
  // answer had not arrived yet.
  ASSERT_TRUE(PumpUntil([&] { return completions.size() == 1; }));
  EXPECT_EQ(answers->successes + answers->failures, 0);
}

// Null stays bare while other scalars are quoted, control characters are escaped and "é" passes
// through unchanged. The spacing is part of the format: an array puts a space inside each bracket,
// so an empty one has two, while an object has one after the opening brace and none before the
// closing one.
TEST(DXLJsonText, WritesEveryScalarAsText) {
  EXPECT_EQ(DXLJsonText(Json::object()), "{ }");
  EXPECT_EQ(DXLJsonText(Json::array()), "[  ]");
  EXPECT_EQ(DXLJsonText(Json{{"a", 1.5}, {"b", false}, {"c", nullptr}, {"d", "say \"hi\"\n\x01"}}),
            "{ \"a\":\"1.5\", \"b\":\"false\", \"c\":null, \"d\":\"say \\\"hi\\\"\\n\\u0001\"}");
  EXPECT_EQ(DXLJsonText(Json::array({Json::array({1}), "é"})), "[ [ \"1\" ], \"é\" ]");
}

// The argument picks the version part of the path: 2 gives v2 here, and the updates above, sent
// with 1, reach v1.
TEST_F(DXLProviderTest, TheUserEndpointOfTheServiceVersion) {
  UseApiBase("https://api.test");
  EXPECT_EQ(DXLProvider::GetApiUrl(2), "https://api.test/dxl3/v2/User");
}

}  // namespace
