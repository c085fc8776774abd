#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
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
  server.Replies("/p", {Reply::Of(Reply::Kind::Huge, 5000)});
  const platform::HttpResponse r = Wait(platform::HttpClient::Instance().Send(Post("/p")));
  EXPECT_FALSE(r.Completed());
  EXPECT_EQ(r.error, "Response larger than 1000 bytes");
  EXPECT_TRUE(r.body.empty());
}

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

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreSpoken) {
  platform::HttpRequest request;
  request.url = "file:///etc/hostname";
  const platform::HttpResponse r = Wait(platform::HttpClient::Instance().Send(request));
  EXPECT_FALSE(r.Completed());
  EXPECT_TRUE(r.body.empty());
}

}  // namespace
