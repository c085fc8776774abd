/*
 * Runs the Socket.IO client against a test server over TLS and checks the exact order of its
 * life-cycle events, its acknowledgements, its reconnects and the URLs it turns down. The fixture
 * builds clients that note each life-cycle event as a line of text, and tests step frames until a
 * condition holds, then compare those lines. Commands sent to the server change its behaviour in
 * the middle of a test.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/net/socket_io_client.h"
#include "support/engine_fixture.h"
#include "support/socket_server/socket_server.h"
#include "qf_build_paths.h"

using Json = nlohmann::json;
using platform::SocketIoClient;

namespace {

class SocketIoClientTest : public EngineTest {
 protected:
  SocketIoClient::Options OptionsFor(const std::string& host) {
    SocketIoClient::Options options;
    options.url = "wss://" + host + "/socket.io/?game=quenfold&thread=1";
    // Connecting waits for Open, so the handlers are in place before the first event. The delays
    // of 1 to 5 ms keep the reconnect tests short.
    options.autoConnect = false;
    options.reconnectionDelayMs = 1;
    options.reconnectionDelayMaxMs = 5;
    options.timeoutMs = 2000;
    options.caFile = std::string(QF_TEST_CERTS_DIR) + "/ca.pem";
    return options;
  }

  std::unique_ptr<SocketIoClient> Make(SocketIoClient::Options options) {
    auto client = std::make_unique<SocketIoClient>(std::move(options));
    for (const char* name : {"connect", "disconnect", "error", "reconnect_attempt", "reconnect", "reconnect_failed"}) {
      // An event without arguments is noted by its name alone, otherwise with its arguments as
      // JSON, as in "reconnect_attempt [1]". The handler writes to the fixture, so a client must
      // not outlive it.
      client->On(name, [this, name](const Json& args) { heard.push_back(name + (args.empty() ? "" : " " + args.dump())); });
    }
    return client;
  }

  bool PumpUntil(const std::function<bool()>& done) {
    return server.RunUntil([this] { Step(); }, done);
  }

  std::size_t Count(const std::string& prefix) const {
    std::size_t n = 0;
    // Counts lines that start with the prefix. A trailing space matters: "reconnect " matches
    // "reconnect [1]" but not "reconnect_attempt [1]".
    for (const std::string& h : heard) n += h.rfind(prefix, 0) == 0;
    return n;
  }

  qftest::SocketServer server;
  std::vector<std::string> heard;
};

TEST_F(SocketIoClientTest, ConnectsWithItsQueryAndGetsAcknowledgementsAndEvents) {
  auto client = Make(OptionsFor(server.Host()));
  Json answer;
  // Emitted before the connect: it waits for it.
  client->Emit("api/request", Json::array({{{"request", "dxl3/v1/User"}, {"data", {{"a", "1"}}}}, "empty"}),
               [&](const Json& args) { answer = args; });
  Json update;
  client->On("server_update", [&](const Json& args) { update = args; });
  client->Open();
  ASSERT_TRUE(PumpUntil([&] { return !answer.is_null(); }));
  EXPECT_TRUE(client->IsOpen());
  EXPECT_EQ(heard, std::vector<std::string>{"connect"});
  // The third element is a string that itself holds JSON, not an object, hence the escaped quotes
  // inside the raw literal.
  EXPECT_EQ(answer, Json::parse(R"([null, 200, "{\"request\":\"dxl3/v1/User\",\"data\":{\"a\":\"1\"}}"])"));
  const Json connection = server.Events().front();
  EXPECT_EQ(connection["query"]["game"], "quenfold");
  EXPECT_EQ(connection["query"]["thread"], "1");

  server.Command("time 1234");
  Json time;
  client->Emit("connection_test", Json::array(), [&](const Json& args) { time = args; });
  server.Command(R"(update {"from":"server","action":"device_join","data":{"type":"connect"}})");
  // Waits for both the acknowledgement and the pushed event, so the test doesn't depend on which
  // arrives first.
  ASSERT_TRUE(PumpUntil([&] { return !time.is_null() && !update.is_null(); }));
  EXPECT_EQ(time, Json::array({1234}));
  EXPECT_EQ(update[0]["action"], "device_join");
}

TEST_F(SocketIoClientTest, ReconnectsAfterADropAndDropsAnswersOfTheOldConnection) {
  auto client = Make(OptionsFor(server.Host()));
  client->Open();
  ASSERT_TRUE(PumpUntil([&] { return client->IsOpen(); }));
  server.Command("noack on");
  bool answered = false;
  client->Emit("connection_test", Json::array(), [&](const Json&) { answered = true; });
  // The drop must wait until the server has the event; otherwise it might go out on the new
  // connection and be answered there.
  ASSERT_TRUE(PumpUntil([&] { return server.CountEvents("connection_test") == 1; }));
  // Acknowledgements are on again before the reconnect, so the silence checked at the end isn't
  // just the server still withholding them.
  server.Command("noack off");
  server.Command("drop");
  ASSERT_TRUE(PumpUntil([&] { return Count("reconnect ") == 1; }));
  // The new connection is announced by "connect" first and "reconnect" after it; by then the
  // attempt count is back at 0.
  EXPECT_EQ(heard, (std::vector<std::string>{"connect", R"(disconnect ["transport close"])", "reconnect_attempt [1]",
                                             "connect", "reconnect [1]"}));
  EXPECT_TRUE(client->IsOpen());
  EXPECT_EQ(client->ReconnectionAttempts(), 0);
  // A few more frames give a late answer the chance to show up.
  Step(3);
  EXPECT_FALSE(answered);
}

TEST_F(SocketIoClientTest, ARefusingServerUsesUpTheAttemptsAndOpenStartsAgain) {
  server.Command("refuse on");
  auto options = OptionsFor(server.Host());
  options.reconnectionAttempts = 2;
  auto client = Make(options);
  client->Open();
  ASSERT_TRUE(PumpUntil([&] { return Count("reconnect_failed") == 1; }));
  // The first try and two attempts each end in an error: error, attempt 1, error, attempt 2,
  // error, failed. The size is asserted first because the lines below index up to 5.
  ASSERT_EQ(heard.size(), 6u);
  EXPECT_EQ(heard[0].rfind("error ", 0), 0u);
  EXPECT_EQ(heard[1], "reconnect_attempt [1]");
  EXPECT_EQ(heard[3], "reconnect_attempt [2]");
  EXPECT_EQ(heard[5], "reconnect_failed");
  EXPECT_FALSE(client->IsOpen());

  server.Command("refuse off");
  client->Open();
  ASSERT_TRUE(PumpUntil([&] { return client->IsOpen(); }));
}

TEST_F(SocketIoClientTest, CloseDisconnectsAtOnceAndNothingOfTheOldRunFollows) {
  auto client = Make(OptionsFor(server.Host()));
  client->Open();
  ASSERT_TRUE(PumpUntil([&] { return client->IsOpen(); }));
  client->Close();
  // No frame has run since Close, so the disconnect is reported within the call itself. The server
  // learns of it only as frames run.
  EXPECT_EQ(heard, (std::vector<std::string>{"connect", R"(disconnect ["io client disconnect"])"}));
  EXPECT_FALSE(client->IsOpen());
  ASSERT_TRUE(PumpUntil([&] { return server.CountEvents("disconnect") == 1; }));
  // With the reconnect delay at 5 ms at most, extra frames would bring out an unwanted attempt.
  Step(5);
  EXPECT_EQ(heard.size(), 2u);
  // And it opens again.
  client->Open();
  ASSERT_TRUE(PumpUntil([&] { return client->IsOpen(); }));
}

TEST_F(SocketIoClientTest, AServerThatNeverAnswersTimesOutTheConnect) {
  // A listener nobody accepts from: the connect succeeds, the TLS handshake never ends.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  // The port stays 0, so the system picks a free one, which is read back below for the URL.
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  socklen_t length = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  auto options = OptionsFor("127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
  options.timeoutMs = 50;
  // Without retries the time-out is the only event, so the list can be compared whole.
  options.reconnection = false;
  auto client = Make(options);
  client->Open();
  EXPECT_TRUE(PumpUntil([&] { return !heard.empty(); }));
  EXPECT_EQ(heard, std::vector<std::string>{R"(error ["timeout"])"});
  // The client goes before the listener closes, so it never sees that close.
  client.reset();
  ::close(listener);
}

TEST_F(SocketIoClientTest, RefusesUrlsItCannotSpeakTo) {
  // In turn: a wrong scheme, a web socket without TLS, no host, a port that isn't a number, and a
  // port with no host before it. The constructor itself must throw.
  for (const char* url : {"http://host/", "ws://host/", "wss://", "wss://host:port/", "wss://:443/"}) {
    SocketIoClient::Options options;
    options.url = url;
    EXPECT_THROW(SocketIoClient{options}, std::invalid_argument) << url;
  }
}

}  // namespace
