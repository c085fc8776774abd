#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "support/net/loopback_server.h"

using qftest::LoopbackServer;
using Reply = LoopbackServer::Reply;

namespace {

class HttpClientTest : public EngineTest {
 protected:
  HttpClientTest() { platform::HttpClient::ResetForTests(); }
  void TearDown() override {
    platform::HttpClient::Instance().CancelAll();
    EngineTest::TearDown();
  }
  ~HttpClientTest() override { platform::HttpClient::ResetForTests(); }

  // Waits for the transfer on a condition the worker signals, then runs a frame.
  platform::HttpResponse Wait(const std::shared_ptr<platform::HttpTransfer>& transfer) {
    auto& client = platform::HttpClient::Instance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!transfer->Done() && std::chrono::steady_clock::now() < deadline) {
      client.WaitForCompletion(client.CompletedCount(), std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(transfer->Done());
    Step();
    return transfer->Response();
  }

  platform::HttpRequest Post(const std::string& path, std::vector<std::pair<std::string, std::string>> form = {}) {
    platform::HttpRequest request;
    request.url = server.BaseUrl() + path;
    request.form = std::move(form);
    return request;
  }

  LoopbackServer server;
};

TEST_F(HttpClientTest, PostsAFormAndReadsTheWholeReply) {
  server.Replies("/p", {Reply::Status(201, "made")});
  int callbacks = 0;
  auto transfer = platform::HttpClient::Instance().Send(Post("/p", {{"a b", "1&2"}, {"c", ""}}),
                                                        [&](const platform::HttpResponse&) { ++callbacks; });
  const platform::HttpResponse r = Wait(transfer);

  EXPECT_TRUE(r.Completed());
  EXPECT_EQ(r.statusCode, 201);
  EXPECT_EQ(r.statusLine, "HTTP/1.1 201 Created");
  EXPECT_EQ(r.reason, "Created");
  ASSERT_FALSE(r.headers.empty());
  EXPECT_EQ(r.headers[0], (std::pair<std::string, std::string>("STATUS", "HTTP/1.1 201 Created")));
  EXPECT_EQ(r.body, "made");
  EXPECT_EQ(callbacks, 1) << "the callback ran on the frame";
  const auto request = server.Requests().at(0);
  EXPECT_EQ(request.form, (qftest::Fields{{"a b", "1&2"}, {"c", ""}}));
}

TEST_F(HttpClientTest, ManyTransfersAtOnceAllEnd) {
  server.Replies("/p", {Reply::Ok("x")});
  std::vector<std::shared_ptr<platform::HttpTransfer>> transfers;
  for (int i = 0; i < 50; ++i) transfers.push_back(platform::HttpClient::Instance().Send(Post("/p")));
  for (auto& t : transfers) EXPECT_EQ(Wait(t).statusCode, 200);
  EXPECT_EQ(server.RequestCount(), 50u);
}

TEST_F(HttpClientTest, AReplyPastTheLimitFails) {
  platform::HttpClient::Settings settings;
  settings.maxResponseBytes = 1000;
  platform::HttpClient::Instance().SetSettings(settings);
  // One that says how long it is, and one that never ends.
  server.Replies("/p", {Reply::Of(Reply::Kind::Huge, 5000), Reply::Of(Reply::Kind::Endless)});
  for (int i = 0; i < 2; ++i) {
    const platform::HttpResponse r = Wait(platform::HttpClient::Instance().Send(Post("/p")));
    EXPECT_FALSE(r.Completed()) << i;
    EXPECT_EQ(r.error, "Response larger than 1000 bytes") << i;
    EXPECT_TRUE(r.body.empty()) << i;
  }
}

// The replies that transfers hold share one limit: a transfer that would take them past it
// fails as an over-size reply does, and a reply's bytes count until its transfer is gone.
TEST_F(HttpClientTest, TheRepliesHeldTogetherShareOneLimit) {
  platform::HttpClient::Settings settings;
  settings.maxResponseBytes = 1000;
  settings.maxTotalResponseBytes = 1500;
  platform::HttpClient& client = platform::HttpClient::Instance();
  client.SetSettings(settings);
  server.Replies("/p", {Reply::Ok(std::string(900, 'a'))});

  auto kept = client.Send(Post("/p"));
  EXPECT_EQ(Wait(kept).body.size(), 900u);
  EXPECT_EQ(client.HeldResponseBytes(), 900u);
  const platform::HttpResponse refused = Wait(client.Send(Post("/p")));
  EXPECT_FALSE(refused.Completed());
  EXPECT_EQ(refused.error, "Responses under way together larger than 1500 bytes");
  EXPECT_TRUE(refused.body.empty());
  EXPECT_EQ(client.HeldResponseBytes(), 900u) << "the failed one holds nothing";

  kept.reset();
  EXPECT_EQ(Wait(client.Send(Post("/p"))).body.size(), 900u) << "the bytes went with their transfer";
}

// Quitting ends what is under way at once, and nothing sent afterwards goes out.
TEST_F(HttpClientTest, AClosedClientEndsEveryTransferAndSendsNoMore) {
  server.Replies("/hang", {Reply::Of(Reply::Kind::Hang)});
  platform::HttpClient& client = platform::HttpClient::Instance();
  auto running = client.Send(Post("/hang"));
  ASSERT_TRUE(server.WaitForRequests(1));
  client.Close();
  EXPECT_TRUE(Wait(running).aborted);

  int callbacks = 0;
  auto late = client.Send(Post("/hang"), [&](const platform::HttpResponse& r) { callbacks += r.aborted ? 1 : 100; });
  EXPECT_TRUE(late->Done());
  EXPECT_TRUE(late->Response().aborted);
  Step();
  EXPECT_EQ(callbacks, 1) << "its callback still runs, on the frame";
  EXPECT_EQ(client.InFlightCount(), 0u);
  EXPECT_EQ(server.RequestCount(), 1u);
  server.Release();
}

// A server that keeps a transfer alive with a byte now and then still meets the transfer's whole
// time limit: its own, or the client's default. The limit runs on the game's clock, and on the
// steady clock when the game's clock stands still.
struct TimeLimitCase {
  const char* name;
  long requestLimitMs;     // 0: none of its own
  long advanceMs;          // how far the test moves the game's clock
  long expectedLimitMs;
};
void PrintTo(const TimeLimitCase& c, std::ostream* os) { *os << c.name; }

class TimeLimitTest : public HttpClientTest, public ::testing::WithParamInterface<TimeLimitCase> {};

TEST_P(TimeLimitTest, ADrippingServerIsCutOffAtTheLimit) {
  const TimeLimitCase c = GetParam();
  platform::HttpClient::Settings settings;
  settings.transferTimeoutMs = 5000;
  platform::HttpClient::Instance().SetSettings(settings);
  server.Replies("/drip", {Reply::Drip(std::chrono::milliseconds(5))});
  platform::HttpRequest request = Post("/drip");
  request.timeoutMs = c.requestLimitMs;
  auto transfer = platform::HttpClient::Instance().Send(request);
  // The game's clock moves once the server is dripping. On the steady clock a busy machine may
  // spend the whole limit before the request reaches the server, which ends the same way.
  if (c.advanceMs > 0) {
    ASSERT_TRUE(server.WaitForRequests(1));
    platform::Clock::AdvanceMilliseconds(c.advanceMs);
  }

  const platform::HttpResponse r = Wait(transfer);
  EXPECT_TRUE(r.timeLimitPassed);
  EXPECT_FALSE(r.timedOut) << "not the read time-out: bytes kept coming";
  EXPECT_EQ(r.error, "Request took longer than " + std::to_string(c.expectedLimitMs) + " ms");
  EXPECT_TRUE(r.body.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, TimeLimitTest,
                         ::testing::Values(TimeLimitCase{"Own", 2000, 2001, 2000},
                                           TimeLimitCase{"ClientDefault", 0, 5001, 5000},
                                           TimeLimitCase{"ClockStandingStill", 40, 0, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, ASilentServerTimesOutAndACancelAborts) {
  platform::HttpClient::Settings settings;
  settings.readTimeoutMs = 100;
  platform::HttpClient::Instance().SetSettings(settings);
  server.Replies("/hang", {Reply::Of(Reply::Kind::Hang)});
  const platform::HttpResponse timedOut = Wait(platform::HttpClient::Instance().Send(Post("/hang")));
  EXPECT_TRUE(timedOut.timedOut);
  EXPECT_FALSE(timedOut.Completed());

  platform::HttpClient::Instance().SetSettings(platform::HttpClient::Settings{});
  auto transfer = platform::HttpClient::Instance().Send(Post("/hang"));
  ASSERT_TRUE(server.WaitForRequests(2));
  transfer->Cancel();
  const platform::HttpResponse aborted = Wait(transfer);
  EXPECT_TRUE(aborted.aborted);
  server.Release();
}

// A simulated run waits on the oldest call under way: a held one stays the oldest while those
// sent after it finish, and a wait on it ends once it is done.
TEST_F(HttpClientTest, TheOldestTransferUnderWayIsNamedUntilItEnds) {
  auto& client = platform::HttpClient::Instance();
  server.Replies("/hang", {Reply::Of(Reply::Kind::Hang)});
  server.Replies("/p", {Reply::Ok("x")});
  const std::uint64_t first = client.SentCount();
  EXPECT_EQ(client.OldestUnderWay(first), std::nullopt);
  auto held = client.Send(Post("/hang"));
  auto quick = client.Send(Post("/p"));
  EXPECT_EQ(Wait(quick).statusCode, 200);
  EXPECT_TRUE(client.WaitForTransfer(first + 1, std::chrono::milliseconds(0))) << "a finished transfer is done";
  EXPECT_EQ(client.OldestUnderWay(), first);
  EXPECT_EQ(client.OldestUnderWay(first + 1), std::nullopt) << "nothing after the held one is under way";
  EXPECT_FALSE(client.WaitForTransfer(first, std::chrono::milliseconds(0)));

  server.Release();
  EXPECT_TRUE(client.WaitForTransfer(first, std::chrono::seconds(5)));
  EXPECT_EQ(client.OldestUnderWay(), std::nullopt);
  EXPECT_TRUE(Wait(held).Completed());
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreSpoken) {
  platform::HttpRequest request;
  request.url = "file:///etc/hostname";
  const platform::HttpResponse r = Wait(platform::HttpClient::Instance().Send(request));
  EXPECT_FALSE(r.Completed());
  EXPECT_TRUE(r.body.empty());
}

}  // namespace
