/*
 * Drives WebRequest against a loopback server, over its HTTP client and engine transports and, in
 * a few cases, the web socket type. A test scripts the server's replies, calls Execute and runs
 * frames until the callback arrives. It then compares three views of the same request: the outcome
 * given to the caller, the completion events, and what the server received. Time-outs and
 * durations follow a test clock that the tests move by hand, so a request must have reached the
 * server before the clock is advanced.
 */
#include "net/web/web_request.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/config/config_main.h"
#include "core/storage/device_utils.h"
#include "core/util/exceptions.h"
#include "net/outcome.h"
#include "platform/frame/clock.h"
#include "platform/scene/worker.h"
#include "platform/system/application.h"
#include "support/net/net_fixture.h"
#include "support/case_name.h"

using namespace Quenfold;
using qftest::LoopbackServer;
using Reply = LoopbackServer::Reply;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

constexpr const char* kPath = "/api/call";

// Sets the transport alone, so the tests lean on the defaults for the rest. Their expectations
// show these to be an encrypted POST with client parameters and no retry, and a single retry once
// retrying is switched on.
WebRequest::Options OptionsFor(WebRequest::RequestType type) {
  WebRequest::Options options;
  options.requestType = type;
  return options;
}

// Keeps the order and any repeated keys, so a test can check the exact sequence of fields sent.
std::vector<std::string> Keys(const qftest::Fields& fields) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : fields) keys.push_back(key);
  return keys;
}

// Each test gets its own server, so request counts start at zero. The completions and logs the
// tests read come from the base fixture.
class WebRequestTest : public NetTest {
 protected:
  std::string Url() const { return server.BaseUrl() + kPath; }

  // Sends and runs frames until the request ended.
  std::shared_ptr<Outcome> Send(std::optional<WebRequest::Options> options, StringDictionary params = {},
                                std::string url = {}) {
    auto outcome = std::make_shared<Outcome>();
    // Execute adds client parameters to the dictionary it is given. Here that is this function's
    // own copy, so a test that wants to see the additions calls Execute itself.
    WebRequest::Create()->Execute(url.empty() ? Url() : url, params, Outcome::Into(outcome), options);
    // An ASSERT cannot be used in a function that returns a value. After a failed wait the caller
    // still receives an outcome, with no calls counted.
    EXPECT_TRUE(PumpUntil([&] { return outcome->Calls() > 0; }));
    Step(3);  // nothing more may follow
    return outcome;
  }

  LoopbackServer server;
};

// --- retries and outcomes, on both HTTP transports ---

struct RetryCase {
  WebRequest::RequestType type;
  bool retry;
  // Counts the tries after the first one, and has no effect unless retry is set.
  int maxRetries;
  // Requests the server should see: 1 without retry, otherwise 1 + maxRetries.
  int attempts;
};
const char* TypeName(WebRequest::RequestType type) {
  // There is no default branch, so a compiler can warn when a new request type is not listed.
  switch (type) {
    case WebRequest::RequestType::EngineRequest: return "EngineRequest";
    case WebRequest::RequestType::HttpClient: return "HttpClient";
    case WebRequest::RequestType::WebSocket: return "WebSocket";
  }
  return "?";
}
// GoogleTest finds this overload by argument type and uses it to print the case instead of its raw
// bytes.
void PrintTo(const RetryCase& c, std::ostream* os) {
  *os << TypeName(c.type) << (c.retry ? " retry " : " once ") << c.maxRetries;
}

class RetryTest : public WebRequestTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(RetryTest, AFailingRequestIsTriedAsOftenAsAskedAndEndsOnce) {
  const RetryCase c = GetParam();
  // The one scripted reply answers each of the attempts, so no try can succeed and the retries run
  // out.
  server.Replies(kPath, {Reply::Status(500, "down")});
  WebRequest::Options options = OptionsFor(c.type);
  options.retryRequestOnFail = c.retry;
  options.maxRetries = c.maxRetries;

  auto outcome = Send(options);

  EXPECT_EQ(static_cast<int>(server.RequestCount()), c.attempts);
  EXPECT_EQ(outcome->failures, 1);
  EXPECT_EQ(outcome->successes, 0);
  EXPECT_EQ(outcome->last.statusCode, 500);
  EXPECT_EQ(outcome->last.status, WebRequest::StatusCodes::ERROR);
  EXPECT_EQ(outcome->last.response, "down");
  // One completion is reported for the whole request, not one for each attempt.
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0].status, WebRequestStatus::Failed);
  EXPECT_THAT(server.Problems(), IsEmpty());
}

// The row with retry and maxRetries 3 expects 1 + 3 = 4 requests. With retry off the same
// maxRetries of 3 still means a single request.
INSTANTIATE_TEST_SUITE_P(
    Table, RetryTest,
    ::testing::Values(RetryCase{WebRequest::RequestType::EngineRequest, false, 3, 1},
                      RetryCase{WebRequest::RequestType::EngineRequest, true, 0, 1},
                      RetryCase{WebRequest::RequestType::EngineRequest, true, 1, 2},
                      RetryCase{WebRequest::RequestType::EngineRequest, true, 3, 4},
                      RetryCase{WebRequest::RequestType::HttpClient, false, 3, 1},
                      RetryCase{WebRequest::RequestType::HttpClient, true, 0, 1},
                      RetryCase{WebRequest::RequestType::HttpClient, true, 1, 2},
                      RetryCase{WebRequest::RequestType::WebSocket, true, 2, 3}),
    PrintedCaseName());

TEST_F(WebRequestTest, ARetryThatSucceedsReportsOnlyTheSuccessWithTheLastAttemptsDuration) {
  // The index counts requests from zero, so 0 is the first attempt. Moving the clock inside the
  // handler makes the time pass while that attempt is under way.
  server.Route(kPath, [](const LoopbackServer::Request&, int index) {
    // The first attempt takes five seconds, the second 1.2.
    platform::Clock::AdvanceMilliseconds(index == 0 ? 5000 : 1200);
    return index == 0 ? Reply::Status(502) : Reply::Ok(R"({"fine":true})");
  });
  WebRequest::Options options = OptionsFor(WebRequest::RequestType::HttpClient);
  options.retryRequestOnFail = true;

  auto outcome = Send(options);

  EXPECT_EQ(outcome->successes, 1);
  EXPECT_EQ(outcome->failures, 0);
  EXPECT_EQ(outcome->last.status, WebRequest::StatusCodes::OK);
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0].status, WebRequestStatus::Success);
  // Both attempts together take 5000 + 1200 = 6200 ms, but the duration starts afresh with each
  // attempt.
  EXPECT_EQ(completions[0].duration, 1200);
  // maxRetries was left alone, so "1 of 1" also pins its default.
  EXPECT_TRUE(logs.Contains(std::string(kPath) + " Failed retry 1 of 1"));
}

// --- status codes by transport ---

struct StatusCase {
  WebRequest::RequestType type;
  int code;
  // Which callback runs. It is separate from the status below: a request can end in the success
  // callback and still carry ERROR.
  bool success;
  WebRequest::StatusCodes status;
};
void PrintTo(const StatusCase& c, std::ostream* os) { *os << TypeName(c.type) << " " << c.code; }

class StatusTest : public WebRequestTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusTest, TheCodeDecidesTheCallbackAndTheStatus) {
  const StatusCase c = GetParam();
  // HTTP allows no body with a 304, so that case sends none.
  server.Replies(kPath, {Reply::Status(c.code, c.code == 304 ? "" : "body")});

  auto outcome = Send(OptionsFor(c.type));

  EXPECT_EQ(outcome->successes, c.success ? 1 : 0);
  EXPECT_EQ(outcome->failures, c.success ? 0 : 1);
  EXPECT_EQ(outcome->last.statusCode, c.code);
  EXPECT_EQ(outcome->last.status, c.status);
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0].status, c.success ? WebRequestStatus::Success : WebRequestStatus::Failed);
}

using RT = WebRequest::RequestType;
using SC = WebRequest::StatusCodes;
// The transports part ways at 202: the engine request calls it a failure, while the HTTP client
// runs the success callback but still sets ERROR. Code that relies on the callback alone therefore
// sees a different result when the transport changes.
INSTANTIATE_TEST_SUITE_P(Table, StatusTest,
                         ::testing::Values(StatusCase{RT::EngineRequest, 200, true, SC::OK},
                                           StatusCase{RT::EngineRequest, 201, true, SC::OK},
                                           StatusCase{RT::EngineRequest, 202, false, SC::ERROR},
                                           StatusCase{RT::EngineRequest, 304, true, SC::NOT_MODIFIED},
                                           StatusCase{RT::EngineRequest, 404, false, SC::ERROR},
                                           StatusCase{RT::HttpClient, 200, true, SC::OK},
                                           StatusCase{RT::HttpClient, 201, true, SC::OK},
                                           StatusCase{RT::HttpClient, 202, true, SC::ERROR},
                                           StatusCase{RT::HttpClient, 304, true, SC::NOT_MODIFIED},
                                           StatusCase{RT::HttpClient, 503, false, SC::ERROR}),
                         PrintedCaseName());

// --- time-outs ---

TEST_F(WebRequestTest, AnEngineRequestTimesOutOnTheTestClockWith408) {
  server.Replies(kPath, {Reply::Of(Reply::Kind::Hang)});
  auto outcome = std::make_shared<Outcome>();
  StringDictionary params;
  WebRequest::Options options = OptionsFor(WebRequest::RequestType::EngineRequest);
  options.timeOut = 30000;
  WebRequest::Create()->Execute(Url(), params, Outcome::Into(outcome), options);
  // The clock may only move once the attempt has reached the server; otherwise the time could pass
  // before the attempt starts counting.
  ASSERT_TRUE(server.WaitForRequests(1));

  // The limit itself is still allowed: at 30000 ms the request lives on, and at 30001 ms it ends.
  platform::Clock::AdvanceMilliseconds(30000);
  Step(5);
  EXPECT_EQ(outcome->Calls(), 0) << "not past the limit yet";

  platform::Clock::AdvanceMilliseconds(1);
  Step();
  EXPECT_EQ(outcome->failures, 1);
  // A time-out made on the client side borrows the code 408 and a fixed response text, although
  // the server never answered.
  EXPECT_EQ(outcome->last.statusCode, 408);
  EXPECT_EQ(outcome->last.response, "Local Time Out");
  EXPECT_EQ(outcome->last.error, "Request time out after 30000ms");
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0].status, WebRequestStatus::TimeOut);
  server.Release();
}

// A server that keeps the connection busy with a byte now and then holds no request past its
// time-out, on any transport: the request's own, or the default of every server call. Each
// attempt is cut in turn and the last one reports the time-out.
struct TimeOutCase {
  const char* name;
  WebRequest::RequestType type;
  int timeOut;  // 0: none set
  // The limit that should apply, in milliseconds: the request's own, or 30000 when timeOut is 0.
  int expected;
};
void PrintTo(const TimeOutCase& c, std::ostream* os) { *os << c.name; }

class TimeOutTest : public WebRequestTest, public ::testing::WithParamInterface<TimeOutCase> {};

TEST_P(TimeOutTest, ADrippingServerEndsEveryAttemptAtTheTimeOut) {
  const TimeOutCase c = GetParam();
  // A byte every 5 ms keeps the connection from ever looking idle, so only a limit on the whole
  // attempt can end it.
  server.Replies(kPath, {Reply::Drip(std::chrono::milliseconds(5))});
  auto outcome = std::make_shared<Outcome>();
  StringDictionary params;
  WebRequest::Options options = OptionsFor(c.type);
  options.timeOut = c.timeOut;
  // maxRetries keeps its default of one, which gives the two attempts counted below.
  options.retryRequestOnFail = true;
  WebRequest::Create()->Execute(Url(), params, Outcome::Into(outcome), options);

  ASSERT_TRUE(server.WaitForRequests(1));
  // One millisecond past the limit, as an attempt that has lasted exactly that long is not cut
  // yet.
  platform::Clock::AdvanceMilliseconds(c.expected + 1);
  // The two seconds here are real time, while the request's limit runs on the test clock. The
  // 30000 ms cases must therefore finish without a real wait of that length.
  ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() == 2; }, std::chrono::seconds(2)));
  EXPECT_EQ(outcome->Calls(), 0) << "the first time-out is retried";
  // The second attempt has a full limit of its own, so the clock has to pass it once more, and
  // only after that attempt has arrived at the server.
  platform::Clock::AdvanceMilliseconds(c.expected + 1);
  ASSERT_TRUE(PumpUntil([&] { return outcome->Calls() > 0; }, std::chrono::seconds(2)));
  Step(3);

  EXPECT_EQ(outcome->failures, 1);
  EXPECT_EQ(outcome->last.statusCode, 408);
  EXPECT_EQ(outcome->last.status, WebRequest::StatusCodes::ERROR);
  EXPECT_EQ(outcome->last.response, "Local Time Out");
  EXPECT_EQ(outcome->last.error, "Request time out after " + std::to_string(c.expected) + "ms");
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0].status, WebRequestStatus::TimeOut);
  // Still two after the extra frames, so the final time-out starts no further attempt.
  EXPECT_EQ(server.RequestCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TimeOutTest,
    ::testing::Values(TimeOutCase{"EngineOwn", WebRequest::RequestType::EngineRequest, 2000, 2000},
                      TimeOutCase{"EngineDefault", WebRequest::RequestType::EngineRequest, 0, 30000},
                      TimeOutCase{"HttpClientOwn", WebRequest::RequestType::HttpClient, 2000, 2000},
                      TimeOutCase{"HttpClientDefault", WebRequest::RequestType::HttpClient, 0, 30000},
                      // A debug build sends these over the HTTP client.
                      TimeOutCase{"WebSocketOwn", WebRequest::RequestType::WebSocket, 2000, 2000}),
    [](const auto& info) { return std::string(info.param.name); });

// --- faults: one failure callback each, no hang past the client's limits ---

struct FaultCase {
  const char* name;
  WebRequest::RequestType type;
  std::optional<Reply> reply;  // none: nothing listens
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class FaultTest : public WebRequestTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultTest, EndsInOneFailure) {
  const FaultCase c = GetParam();
  // Copies the current settings, changes one and writes them back, so the others, such as the
  // certificate file, stay as the fixture left them.
  platform::HttpClient::Settings settings = platform::HttpClient::Instance().GetSettings();
  settings.readTimeoutMs = 150;  // a reply that never comes gives up this soon
  platform::HttpClient::Instance().SetSettings(settings);
  std::string url = Url();
  if (c.reply) {
    server.Replies(kPath, {*c.reply});
  } else {
    // Nothing listens at this address, so the connection itself fails and no reply ever begins.
    url = LoopbackServer::ClosedAddress() + kPath;
  }

  auto outcome = Send(OptionsFor(c.type), {}, url);

  EXPECT_EQ(outcome->failures, 1);
  EXPECT_EQ(outcome->successes, 0);
  // No usable reply arrived, so there is no HTTP code to report and -1 stands in for it. The
  // response is absent rather than empty, even where part of a body was received.
  EXPECT_EQ(outcome->last.statusCode, -1);
  EXPECT_EQ(outcome->last.response, std::nullopt);
  EXPECT_EQ(completions.size(), 1u);
  server.Release();
}

// Each fault runs on both transports and must end the same way. The shift makes 50 * 1048576 =
// 52428800 bytes, and a body of that size has to fail the request rather than arrive in full or
// cut down.
INSTANTIATE_TEST_SUITE_P(
    Table, FaultTest,
    ::testing::Values(FaultCase{"ServerDown", RT::HttpClient, std::nullopt},
                      FaultCase{"ServerDownEngine", RT::EngineRequest, std::nullopt},
                      FaultCase{"CutShort", RT::HttpClient, Reply::Of(Reply::Kind::CutShort)},
                      FaultCase{"CutShortEngine", RT::EngineRequest, Reply::Of(Reply::Kind::CutShort)},
                      FaultCase{"FiftyMegabytes", RT::HttpClient, Reply::Of(Reply::Kind::Huge, 50u << 20)},
                      FaultCase{"FiftyMegabytesEngine", RT::EngineRequest, Reply::Of(Reply::Kind::Huge, 50u << 20)},
                      FaultCase{"EndlessBody", RT::HttpClient, Reply::Of(Reply::Kind::Endless)},
                      FaultCase{"EndlessBodyEngine", RT::EngineRequest, Reply::Of(Reply::Kind::Endless)},
                      FaultCase{"NeverAnswers", RT::HttpClient, Reply::Of(Reply::Kind::Hang)},
                      FaultCase{"NeverAnswersEngine", RT::EngineRequest, Reply::Of(Reply::Kind::Hang)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebRequestTest, AnAbortedRequestWithRetriesLeftStillEndsInOneFailure) {
  server.Replies(kPath, {Reply::Of(Reply::Kind::Hang)});
  auto outcome = std::make_shared<Outcome>();
  StringDictionary params;
  WebRequest::Options options = OptionsFor(WebRequest::RequestType::HttpClient);
  options.retryRequestOnFail = true;
  options.maxRetries = 3;
  WebRequest::Create()->Execute(Url(), params, Outcome::Into(outcome), options);
  // Without this wait there might be no transfer to cancel yet.
  ASSERT_TRUE(server.WaitForRequests(1));

  platform::HttpClient::Instance().CancelAll();
  ASSERT_TRUE(PumpUntil([&] { return outcome->Calls() > 0; }));
  Step(3);

  // Three retries were still allowed, but a cancelled transfer counts as final, unlike the 500
  // replies and time-outs above, which are tried again.
  EXPECT_EQ(outcome->failures, 1);
  EXPECT_EQ(outcome->last.statusCode, -1);
  EXPECT_EQ(server.RequestCount(), 1u) << "no retry after an abort";
  EXPECT_EQ(completions.size(), 1u);
  server.Release();
}

// --- requests to one address behind a silent server ---

// Past the bound each new request to an address ends the oldest one there: it fails once, with
// no retry, and its transfer is cancelled. The newest stay under way, and another address keeps
// its own.
class AddressBoundTest : public WebRequestTest, public ::testing::WithParamInterface<WebRequest::RequestType> {};

TEST_P(AddressBoundTest, TheOldestRequestsToOneAddressGiveWayToTheNewest) {
  server.Replies(kPath, {Reply::Of(Reply::Kind::Hang)});
  server.Replies("/other", {Reply::Of(Reply::Kind::Hang)});
  WebRequest::Options options = OptionsFor(GetParam());
  // Retries are switched on so that a dropped request that was wrongly tried again would show up
  // in the in-flight count.
  options.retryRequestOnFail = true;
  options.maxRetries = 5;
  // The outcomes are held by shared pointer because callbacks keep using them while the vector
  // grows and moves its elements.
  std::vector<std::shared_ptr<Outcome>> outcomes;
  auto send = [&](const std::string& url) {
    outcomes.push_back(std::make_shared<Outcome>());
    StringDictionary params;
    WebRequest::Create()->Execute(url, params, Outcome::Into(outcomes.back()), options);
  };
  // Sent first, so it is the oldest request of all and sits at index 0. It must survive, since the
  // bound counts each address by itself.
  send(server.BaseUrl() + "/other");
  constexpr std::size_t kExtra = 3;
  for (std::size_t i = 0; i < WebRequest::kMaxPerAddress + kExtra; ++i) send(Url());

  platform::HttpClient& client = platform::HttpClient::Instance();
  // What stays in flight is a full set for the crowded address plus the one to the other address.
  // The completions must equal the number of requests sent beyond the bound.
  ASSERT_TRUE(PumpUntil([&] { return client.InFlightCount() == WebRequest::kMaxPerAddress + 1 && completions.size() == kExtra; }));
  Step(3);
  EXPECT_EQ(outcomes[0]->Calls(), 0) << "another address";
  for (std::size_t i = 1; i < outcomes.size(); ++i) {
    // Index 0 is the other address, so with three extra requests the dropped ones are 1, 2 and 3,
    // and the rest from 4 on are still waiting.
    if (i <= kExtra) {
      EXPECT_EQ(outcomes[i]->failures, 1) << i;
      EXPECT_EQ(outcomes[i]->last.error, WebRequest::kDropped) << i;
      EXPECT_EQ(outcomes[i]->last.statusCode, -1) << i;
    } else {
      EXPECT_EQ(outcomes[i]->Calls(), 0) << i << " is still under way";
    }
  }
  EXPECT_EQ(client.InFlightCount(), WebRequest::kMaxPerAddress + 1) << "no retry of a dropped one";
  EXPECT_EQ(completions.size(), kExtra);
  server.Release();
}

INSTANTIATE_TEST_SUITE_P(Table, AddressBoundTest,
                         ::testing::Values(WebRequest::RequestType::HttpClient, WebRequest::RequestType::EngineRequest),
                         [](const auto& info) { return std::string(TypeName(info.param)); });

// --- what goes over the wire ---

TEST_F(WebRequestTest, TheEnvelopeOpensOnTheServerIntoTheParametersInOrder) {
  server.Replies(kPath, {Reply::Ok("{}")});
  // Fixes the clock so that the outer time field and the inner client timestamp can both be
  // compared with one known value.
  platform::Clock::SetForTests(1'700'000'123);

  auto outcome = Send(OptionsFor(WebRequest::RequestType::HttpClient), {{"game", "g1"}, {"json", "{ \"a\":\"1\"}"}});

  ASSERT_EQ(server.RequestCount(), 1u);
  const LoopbackServer::Request request = server.Requests()[0];
  // Only the envelope and its time field are visible in the form; the parameters themselves appear
  // after decryption.
  EXPECT_THAT(Keys(request.form), ElementsAre("__zqkq", "__zqkt"));
  EXPECT_EQ(*request.Field("__zqkt"), "1700000123");
  ASSERT_TRUE(request.inner.has_value());
  // The caller's parameters come first in the order given, followed by the client's, with the
  // timestamp last.
  EXPECT_THAT(Keys(request.Parameters()),
              ElementsAre("game", "json", "client_identifier", "client_version", "client_session", "client_device",
                          "debug", "client_timestamp"));
  EXPECT_EQ(*request.Parameter("json"), "{ \"a\":\"1\"}");
  EXPECT_EQ(*request.Parameter("client_identifier"), ConfigManager::ConfigMain().GetProjectAndPlatform());
  EXPECT_EQ(*request.Parameter("debug"), kDebugCode);
  EXPECT_EQ(*request.Parameter("client_timestamp"), "1700000123");
  EXPECT_THAT(server.Problems(), IsEmpty());
}

TEST_F(WebRequestTest, ARetryCarriesANewEnvelopeButTheFirstClientTimestamp) {
  server.Route(kPath, [](const LoopbackServer::Request&, int index) {
    // Each request moves the clock seven seconds, so the second attempt is built at a later time
    // than the first.
    platform::Clock::Advance(7);
    return index == 0 ? Reply::Status(500) : Reply::Ok("{}");
  });
  WebRequest::Options options = OptionsFor(WebRequest::RequestType::EngineRequest);
  options.retryRequestOnFail = true;
  StringDictionary params{{"a", "b"}};
  auto outcome = std::make_shared<Outcome>();
  WebRequest::Create()->Execute(Url(), params, Outcome::Into(outcome), options);
  ASSERT_TRUE(PumpUntil([&] { return outcome->Calls() > 0; }));

  ASSERT_EQ(server.RequestCount(), 2u);
  const auto requests = server.Requests();
  // Each attempt is encrypted anew, so the envelopes differ although the parameters inside are the
  // same.
  EXPECT_NE(*requests[0].Field("__zqkq"), *requests[1].Field("__zqkq"));
  EXPECT_EQ(std::stoll(*requests[1].Field("__zqkt")) - std::stoll(*requests[0].Field("__zqkt")), 7);
  EXPECT_EQ(*requests[0].Parameter("client_timestamp"), *requests[0].Field("__zqkt"));
  // The outer field follows the attempt and the inner one the request. If the first attempt
  // carries time T in both, the second carries T + 7 outside and still T inside.
  EXPECT_EQ(*requests[1].Parameter("client_timestamp"), *requests[0].Field("__zqkt"));
  EXPECT_EQ(*params.Find("client_timestamp"), *requests[0].Field("__zqkt")) << "the caller's dictionary has it too";
  EXPECT_THAT(server.Problems(), IsEmpty());
}

TEST_F(WebRequestTest, ClientParametersReplaceTheCallersOwnUnlessFaked) {
  server.Replies(kPath, {Reply::Ok("{}")});
  const std::string device = QFDeviceID::deviceUniqueIdentifier();

  StringDictionary own{{"client_device", "mine"}};
  auto first = std::make_shared<Outcome>();
  WebRequest::Create()->Execute(Url(), own, Outcome::Into(first), OptionsFor(RT::HttpClient));
  StringDictionary faked{{"client_device", "mine"}};
  auto second = std::make_shared<Outcome>();
  // This overload takes a second dictionary whose entries win over the client's own values, while
  // the plain call above overwrites the caller's entry with the real device identifier.
  WebRequest::Create()->Execute(Url(), faked, Outcome::Into(second), StringDictionary{{"client_device", "split"}},
                                OptionsFor(RT::HttpClient));
  ASSERT_TRUE(PumpUntil([&] { return first->Calls() + second->Calls() == 2; }));

  EXPECT_EQ(*own.Find("client_device"), device);
  EXPECT_EQ(*faked.Find("client_device"), "split");
  std::vector<std::string> sent;
  for (const auto& r : server.Requests()) sent.push_back(*r.Parameter("client_device"));
  // Both requests are under way at once and may arrive in either order.
  EXPECT_THAT(sent, ::testing::UnorderedElementsAre(device, "split"));
}

TEST_F(WebRequestTest, WithoutDefaultParametersTheHttpClientSendsOnlyTheCallersOwn) {
  // Tells the server that this test's requests come without the client parameters.
  server.ExpectClientParameters(false);
  server.Replies(kPath, {Reply::Ok("{}")});
  WebRequest::Options options = OptionsFor(RT::HttpClient);
  options.addDefaultParams = false;
  options.encryptData = false;

  Send(options, {{"only", "this"}});

  ASSERT_EQ(server.RequestCount(), 1u);
  // The form must hold this pair and nothing else, so neither client parameters nor envelope
  // fields were added.
  EXPECT_THAT(server.Requests()[0].form, ElementsAre(std::pair<std::string, std::string>("only", "this")));
}

TEST_F(WebRequestTest, NoOptionsSendAPlainPostWithClientParameters) {
  server.Replies(kPath, {Reply::Ok("{}")});

  auto outcome = Send(std::nullopt, {{"k", "v"}});

  EXPECT_EQ(outcome->successes, 1);
  // Absent options are logged as an error, but the request still goes out.
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, std::string("WebRequest options null for: ") + Url()));
  const auto request = server.Requests().at(0);
  EXPECT_EQ(request.method, "POST");
  // Leaving the options out is not the same as passing default ones: here the parameters travel as
  // plain form fields, without an envelope.
  EXPECT_EQ(request.Field("__zqkq"), nullptr);
  EXPECT_EQ(*request.Field("k"), "v");
  EXPECT_NE(request.Field("client_session"), nullptr);
  EXPECT_NE(request.Field("client_timestamp"), nullptr);
}

TEST_F(WebRequestTest, AGetWithoutEncryptionCarriesTheParametersPercentEncodedInTheQuery) {
  server.ExpectClientParameters(false);
  server.Replies(kPath, {Reply::Ok("{}")});
  WebRequest::Options options = OptionsFor(RT::HttpClient);
  options.usePostMethod = false;
  options.encryptData = false;
  options.addDefaultParams = false;

  Send(options, {{"a b", "x&y=z/é"}});

  const auto request = server.Requests().at(0);
  EXPECT_EQ(request.method, "GET");
  // Blanks become %20 rather than a plus sign, and the é is encoded as its two UTF-8 bytes, C3 and
  // A9. The ampersand and equals sign inside the value are encoded too, or they would split it
  // into several parameters.
  EXPECT_EQ(request.target, std::string(kPath) + "?a%20b=x%26y%3Dz%2F%C3%A9");
  EXPECT_THAT(request.form, ElementsAre(std::pair<std::string, std::string>("a b", "x&y=z/é")));
}

TEST_F(WebRequestTest, AGetAskingForEncryptionIsRefusedBeforeAnythingGoesOut) {
  for (RT type : {RT::HttpClient, RT::EngineRequest}) {
    WebRequest::Options options = OptionsFor(type);
    // Encryption stays on by default, so switching the method alone gives the refused combination.
    options.usePostMethod = false;
    auto outcome = std::make_shared<Outcome>();
    StringDictionary params{{"secret", "s"}};
    try {
      WebRequest::Create()->Execute(Url(), params, Outcome::Into(outcome), options);
      // Unlike network failures, this misuse is thrown straight from Execute; neither the callback
      // nor a completion event follows.
      ADD_FAILURE() << "no exception";
    } catch (const NotImplementedException& e) {
      EXPECT_STREQ(e.what(), "GET WebRequests does not support encryption!");
    }
    Step(3);
    EXPECT_EQ(outcome->Calls(), 0);
  }
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_THAT(completions, IsEmpty());
}

TEST_F(WebRequestTest, AnEnvelopeThatCannotBeMadeFailsTheRequestInsteadOfSendingItClear) {
  for (RT type : {RT::HttpClient, RT::EngineRequest}) {
    auto outcome = std::make_shared<Outcome>();
    // The byte 0xff never occurs in valid UTF-8, so the JSON text that would be encrypted cannot
    // be built.
    StringDictionary params{{"name", std::string("bad \xff text")}};
    WebRequest::Create()->Execute(Url(), params, Outcome::Into(outcome), OptionsFor(type));
    EXPECT_EQ(outcome->Calls(), 0) << "never inside Execute";
    // One frame is enough, as the failure needs no network traffic.
    Step();
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_EQ(outcome->last.statusCode, -1);
    EXPECT_THAT(outcome->last.error.value_or(""), HasSubstr("Could not encode webrequest data!"));
  }
  Step(3);
  EXPECT_EQ(server.RequestCount(), 0u);
  // One completion for each of the two transports, although nothing was sent.
  EXPECT_EQ(completions.size(), 2u);
}

TEST_F(WebRequestTest, ReleaseBuildsRefuseAddressesThatAreNotHttps) {
  // The loopback server speaks plain HTTP, which the other tests can use only because they run as
  // a debug build.
  platform::Application::SetDebugBuildForTests(false);
  server.Replies(kPath, {Reply::Ok("{}")});

  auto outcome = Send(OptionsFor(RT::HttpClient));

  EXPECT_EQ(outcome->failures, 1);
  EXPECT_EQ(outcome->last.statusCode, -1);
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_EQ(completions.size(), 1u);
}

TEST_F(WebRequestTest, AnAddressWithoutAServerFailsOnTheNextFrameBeforeAnAttemptBegins) {
  // The split tests' address when no base address is configured: a bare path.
  for (const char* url : {"", "/quenfold/v1/AbTests", "https://"}) {
    // The last address names a scheme but no host, so it is no more usable than the empty one.
    for (RT type : {RT::HttpClient, RT::EngineRequest, RT::WebSocket}) {
      SCOPED_TRACE(std::string(url) + " " + TypeName(type));
      // Cleared on each pass, so the count below covers this request alone.
      completions.clear();
      WebRequest::Options options = OptionsFor(type);
      options.retryRequestOnFail = true;
      options.maxRetries = 2;
      auto outcome = std::make_shared<Outcome>();
      StringDictionary params{{"a", "1"}};
      WebRequest::Create()->Execute(url, params, Outcome::Into(outcome), options);
      EXPECT_EQ(outcome->Calls(), 0) << "never inside Execute";
      // The timestamp is written into the caller's dictionary when a request is prepared, so its
      // absence shows that the check on the address comes earlier.
      EXPECT_EQ(params.Find(WebRequest::kClientTimestamp), nullptr) << "no envelope was made";
      Step();
      EXPECT_EQ(outcome->failures, 1);
      EXPECT_EQ(outcome->last.statusCode, -1);
      EXPECT_EQ(outcome->last.response, std::nullopt);
      Step(3);
      EXPECT_EQ(outcome->Calls(), 1) << "no retry";
      ASSERT_EQ(completions.size(), 1u);
      EXPECT_EQ(completions[0].status, WebRequestStatus::Failed);
    }
  }
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "the address names no server"));
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(WebRequestTest, ReleaseBuildsSendNoDebugCode) {
  // A release build accepts https addresses only, so this test needs a TLS server in place of the
  // fixture's plain one.
  LoopbackServer tls(LoopbackServer::Tls::On);
  tls.Replies(kPath, {Reply::Ok("{}")});
  platform::Application::SetDebugBuildForTests(false);

  auto outcome = Send(OptionsFor(RT::HttpClient), {}, tls.BaseUrl() + kPath);

  EXPECT_EQ(outcome->successes, 1);
  ASSERT_EQ(tls.RequestCount(), 1u);
  // The client adds this parameter in debug builds, as the envelope test above shows, and must
  // leave it out here.
  EXPECT_EQ(tls.Requests()[0].Parameter("debug"), nullptr);
  EXPECT_THAT(tls.Problems(), IsEmpty());
}

TEST_F(WebRequestTest, TlsPeersAreVerifiedAgainstTheTrustedAuthoritiesOnly) {
  LoopbackServer tls(LoopbackServer::Tls::On);
  tls.Replies(kPath, {Reply::Ok(R"({"ok":1})")});

  for (RT type : {RT::HttpClient, RT::EngineRequest}) {
    // These succeed because the fixture's client settings name a certificate file that covers the
    // test authority.
    auto trusted = Send(OptionsFor(type), {}, tls.BaseUrl() + kPath);
    EXPECT_EQ(trusted->successes, 1);
  }
  EXPECT_EQ(tls.RequestCount(), 2u);

  // The system's store does not know the test authority.
  platform::HttpClient::Settings settings = platform::HttpClient::Instance().GetSettings();
  // With no file named, the client falls back to the system's store. The settings belong to a
  // shared client, so the change applies to later requests as well.
  settings.caFile.clear();
  platform::HttpClient::Instance().SetSettings(settings);
  auto untrusted = Send(OptionsFor(RT::HttpClient), {}, tls.BaseUrl() + kPath);
  EXPECT_EQ(untrusted->failures, 1);
  EXPECT_EQ(untrusted->last.statusCode, -1);
  // The handshake fails before any HTTP request is sent, so the count stays at the two from the
  // loop above.
  EXPECT_EQ(tls.RequestCount(), 2u) << "nothing reached the handler";
}

TEST_F(WebRequestTest, AMalformedReplyGivesNoJsonAndALogLine) {
  server.Replies(kPath, {Reply::Ok("{\"cut\": [1, 2")});

  auto outcome = Send(OptionsFor(RT::HttpClient));

  // The transfer itself went well, so the success callback runs; the broken body only shows when
  // the caller asks for JSON.
  ASSERT_EQ(outcome->successes, 1);
  EXPECT_EQ(outcome->last.GetResponseAsJSON(), std::nullopt);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "WebRequest response could not be read"));
  EXPECT_EQ(WebRequest::Result{}.GetResponseAsJSON(), std::nullopt) << "no response at all";
}

TEST_F(WebRequestTest, ExecuteFromAWorkerThreadAnswersOnTheMainThread) {
  server.Replies(kPath, {Reply::Ok("{}")});
  auto outcome = std::make_shared<Outcome>();
  std::atomic<bool> sent{false};
  // Built on the main thread before the worker starts, so the worker has no need to call into the
  // fixture.
  std::string url = Url();
  {
    // Leaving the block destroys the worker, and the check after it relies on its function having
    // run to the end by then.
    platform::Worker worker("analytics", [&] {
      StringDictionary params{{"event", "e"}};
      WebRequest::Options options = OptionsFor(RT::HttpClient);
      options.addDefaultParams = false;
      WebRequest::Create()->Execute(url, params, Outcome::Into(outcome), options);
      sent = true;
    });
  }
  ASSERT_TRUE(sent);
  // The callback arrives while the main thread runs frames, so it can come long after the worker
  // is gone.
  ASSERT_TRUE(PumpUntil([&] { return outcome->Calls() > 0; }));
  EXPECT_EQ(outcome->thread, std::this_thread::get_id());
  EXPECT_EQ(completions.size(), 1u);
}

// --- helpers ---

TEST(WebRequestUrls, BaseUrlKeepsTheLastSlash) {
  // Everything after the last slash is dropped, and an empty address gives the word "null" instead
  // of an empty text.
  EXPECT_EQ(WebRequest::BaseUrlOf("https://api.example/dxl3/v1/User"), "https://api.example/dxl3/v1/");
  EXPECT_EQ(WebRequest::BaseUrlOf(""), "null");
  EXPECT_EQ(WebRequestChannel::WebRequestComplete(12, "https://a/", WebRequestStatus::TimeOut).ToString(),
            "WebRequestComplete: https://a/ was TimeOut in 12 ms");
  // With no parameters the address is returned unchanged, without a trailing question mark.
  EXPECT_EQ(WebRequest::BuildUrl("https://a/b", {}), "https://a/b");
  // The characters ~ . _ - stay as they are, while the plus sign becomes %2B and the blank %20, so
  // a literal plus cannot be read back as a blank.
  EXPECT_EQ(WebRequest::BuildUrl("https://a/b", {{"x", "1"}, {"y~._-", "+ "}}), "https://a/b?x=1&y~._-=%2B%20");
}

}  // namespace
