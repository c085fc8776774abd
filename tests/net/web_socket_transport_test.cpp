/*
 * Sends web requests of the WebSocket type through a scripted connection and checks what goes out
 * and what comes back. Start executes a request and returns a shared outcome; the connection
 * stores the call with its two callbacks and answers nothing by itself. A test then fires
 * onSuccess or onFail of a stored call and reads the outcome and the completions list. The later
 * tests cover when the socket may be used at all and the HTTP path taken when no connection module
 * exists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/qf_module_manager_mockup.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/persistent_connection.h"
#include "net/outcome.h"
#include "net/persistent_connection_qf_module.h"
#include "net/web/web_request.h"
#include "net/web/web_request_qf_module.h"
#include "platform/frame/clock.h"
#include "platform/system/application.h"
#include "support/net/loopback_server.h"
#include "support/net/net_fixture.h"

using namespace Quenfold;
using ::testing::ElementsAre;

namespace {

// The socket side of a connection manager, answering as the test says.
class ScriptedConnection : public IPersistentConnectionManager {
 public:
  struct Call {
    std::string url;
    StringDictionary parameters;
    float timeout;
    WebRequestResponse onSuccess;
    WebRequestResponse onFail;
  };

  // Registers itself on construction, which for the fixture's member happens before the fixture's
  // constructor body runs.
  ScriptedConnection() { SetInstance(this); }
  PersistentConnectionStatus GetCurrentStatus() const override { return PersistentConnectionStatus::Connected; }
  // With a zero offset the timestamps expected below are the test clock's own value.
  std::int64_t GetServerTimestampOffset() const override { return 0; }
  void WebRequest(const std::string& url, const StringDictionary& parameters, WebRequestResponse onSuccess,
                  WebRequestResponse onFail, float timeout) override {
    // The url and parameters are copied, since they arrive as references, and the callbacks are
    // kept so that a test can answer later, twice or never.
    calls.push_back({url, parameters, timeout, std::move(onSuccess), std::move(onFail)});
  }

  std::vector<Call> calls;
};

class SocketTransportTest : public NetTest {
 protected:
  SocketTransportTest() {
    platform::Application::SetDebugBuildForTests(false);
    // The connection module is added before the scripted connection is registered again below; in
    // the other order the module's manager could end up as the instance.
    connectionModule = modules.AddFakeModule(std::make_unique<PersistentConnectionQFModule>());
    requestModule = modules.AddFakeModule(std::make_unique<WebRequestQFModule>());
    IPersistentConnectionManager::SetInstance(&connection);  // in place of the module's own manager
  }
  // Runs while the scripted connection still exists: as the last member it is destroyed first, so
  // leaving this to the members' own destructors would be too late.
  ~SocketTransportTest() override { modules.Destroy(); }

  // The outcome is shared because the answer comes after this returns, when the test fires a
  // stored callback.
  std::shared_ptr<Outcome> Start(WebRequest::Options options) {
    auto outcome = std::make_shared<Outcome>();
    StringDictionary params{{"game", "g"}};
    WebRequest::Create()->Execute("https://api.test/dxl3/v1/User", params, Outcome::Into(outcome), options);
    return outcome;
  }

  static WebRequest::Options SocketOptions() {
    WebRequest::Options options(30000);
    options.requestType = WebRequest::RequestType::WebSocket;
    return options;
  }

  QFModuleManagerMockup modules;
  PersistentConnectionQFModule* connectionModule = nullptr;
  WebRequestQFModule* requestModule = nullptr;
  ScriptedConnection connection;
};

TEST_F(SocketTransportTest, ACallGoesOverTheSocketInItsEnvelope) {
  platform::Clock::SetForTests(1'700'000'456);
  auto outcome = Start(SocketOptions());

  ASSERT_EQ(connection.calls.size(), 1u);
  const auto& call = connection.calls[0];
  EXPECT_EQ(call.url, "https://api.test/dxl3/v1/User");
  EXPECT_FLOAT_EQ(call.timeout, 30000.0f);
  ASSERT_EQ(call.parameters.Count(), 2u);
  EXPECT_EQ(*call.parameters.Find("__zqkt"), "1700000456");
  // The inner text is opened with "456", the last three digits of the clock value 1700000456 that
  // travels beside it. The caller's own "game" parameter is found only inside, as the count of two
  // outer parameters shows.
  const qftest::OpenedEnvelope opened = qftest::OpenEnvelope(*call.parameters.Find("__zqkq"), "456");
  const auto inner = nlohmann::ordered_json::parse(opened.innerText);
  EXPECT_EQ(inner.at("game"), "g");
  EXPECT_EQ(inner.at("client_timestamp"), "1700000456");
  // The fixture turned the debug build off, so no debug entry is expected.
  EXPECT_FALSE(inner.contains("debug"));

  call.onSuccess(std::nullopt, 200, std::string(R"({"data":1})"));
  EXPECT_EQ(outcome->successes, 1);
  EXPECT_EQ(outcome->last.status, WebRequest::StatusCodes::OK);
  EXPECT_EQ(outcome->last.response, R"({"data":1})");
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0].status, WebRequestStatus::Success);
  // The reported base is the request's address without its last segment, "User".
  EXPECT_EQ(completions[0].baseUrl, "https://api.test/dxl3/v1/");
}

TEST_F(SocketTransportTest, ACallWithoutATimeOutAsksTheManagerForTheDefaultOne) {
  WebRequest::Options options;
  options.requestType = WebRequest::RequestType::WebSocket;
  Start(options);
  ASSERT_EQ(connection.calls.size(), 1u);
  EXPECT_FLOAT_EQ(connection.calls[0].timeout, 30000.0f);
}

TEST_F(SocketTransportTest, ADroppedSocketIsRetriedAndTheLastFailureReported) {
  WebRequest::Options options = SocketOptions();
  // With this option the first failure leads to a second call instead of an answer to the caller.
  options.retryRequestOnFail = true;
  auto outcome = Start(options);

  connection.calls.at(0).onFail(std::string("Request cancelled"), 408, std::string("Socket disconnected"));
  ASSERT_EQ(connection.calls.size(), 2u);
  EXPECT_EQ(outcome->Calls(), 0);
  // Both failures carry code 408, so only their differing texts prove that the last one is
  // reported.
  connection.calls.at(1).onFail(std::string("Request time out after 30000ms"), 408, std::string("Local Time Out"));

  EXPECT_EQ(outcome->failures, 1);
  EXPECT_EQ(outcome->last.statusCode, 408);
  EXPECT_EQ(outcome->last.error, "Request time out after 30000ms");
  EXPECT_EQ(outcome->last.response, "Local Time Out");
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0].status, WebRequestStatus::Failed);
}

TEST_F(SocketTransportTest, AManagerAnsweringTwiceReachesTheCallerOnce) {
  auto outcome = Start(SocketOptions());
  // A 304 without a body counts as a success, and the failure that follows must change neither the
  // outcome nor the completions.
  connection.calls.at(0).onSuccess(std::nullopt, 304, std::nullopt);
  connection.calls.at(0).onFail(std::string("late"), 500, std::nullopt);
  EXPECT_EQ(outcome->successes, 1);
  EXPECT_EQ(outcome->failures, 0);
  EXPECT_EQ(outcome->last.status, WebRequest::StatusCodes::NOT_MODIFIED);
  EXPECT_EQ(completions.size(), 1u);
}

// The steps build on each other: the stored preference carries over from one module to the next,
// so their order matters.
TEST_F(SocketTransportTest, WhetherTheSocketMayCarryRequests) {
  EXPECT_TRUE(WebRequest::CanExecuteWebSocketRequests()) << "default: yes";

  requestModule->web_socket_requests_enabled.OverwriteValue("false");
  EXPECT_FALSE(WebRequest::CanExecuteWebSocketRequests());
  // A later start without remote data keeps the remembered value.
  modules.AddFakeModule(std::make_unique<WebRequestQFModule>());
  EXPECT_FALSE(WebRequest::CanExecuteWebSocketRequests());
  // requestModule still points to the first module, so the new value is set through the one just
  // added.
  auto* fresh = modules.AddFakeModule(std::make_unique<WebRequestQFModule>());
  fresh->web_socket_requests_enabled.OverwriteValue("true");
  EXPECT_TRUE(WebRequest::CanExecuteWebSocketRequests());
  // The fallback given here is false, so a true result must have been stored.
  EXPECT_TRUE(QFPlayerPrefs::GetPref(WebRequest::webSocketEnabledPPKey, false));

  connectionModule->enabled.OverwriteValue("false");
  EXPECT_FALSE(WebRequest::CanExecuteWebSocketRequests());
  // Switched back on so that the last refusal can only come from the debug build.
  connectionModule->enabled.OverwriteValue("true");

  platform::Application::SetDebugBuildForTests(true);
  EXPECT_FALSE(WebRequest::CanExecuteWebSocketRequests()) << "debug builds never use the socket";
}

TEST_F(SocketTransportTest, WithoutTheSocketAWebSocketRequestTakesTheHttpClient) {
  qftest::LoopbackServer tls(qftest::LoopbackServer::Tls::On);
  tls.Replies("/api/call", {qftest::LoopbackServer::Reply::Ok("{}")});
  modules.Destroy();  // no connection module at all

  auto outcome = std::make_shared<Outcome>();
  StringDictionary params;
  WebRequest::Create()->Execute(tls.BaseUrl() + "/api/call", params, Outcome::Into(outcome), SocketOptions());
  // Unlike the scripted calls, this answer comes from a real server, so the test has to pump until
  // it arrives.
  ASSERT_TRUE(PumpUntil([&] { return outcome->Calls() > 0; }));

  EXPECT_EQ(outcome->successes, 1);
  EXPECT_TRUE(connection.calls.empty());
  EXPECT_EQ(tls.RequestCount(), 1u);
}

}  // namespace
