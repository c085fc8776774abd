#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/qf_module_manager_mockup.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/config/config_base_urls.h"
#include "core/config/config_manager.h"
#include "core/config/config_reader.h"
#include "core/config/config_urls.h"
#include "navigation/screens/splash_screen_loader_channel.h"
#include "net/connection/persistent_connection_manager.h"
#include "net/persistent_connection_channel.h"
#include "net/persistent_connection_qf_module.h"
#include "platform/net/socket_io_client.h"
#include "support/net/loopback_server.h"
#include "support/net/net_fixture.h"
#include "support/socket_server/socket_server.h"

using namespace Quenfold;
using Channel = PersistentConnectionChannel;
using Reply = qftest::LoopbackServer::Reply;

namespace {

struct Answer {
  bool done = false;
  bool success = false;
  std::optional<std::string> error;
  int status = 0;
  std::optional<std::string> body;
  int calls = 0;
};

class ConnectionTest : public NetTest {
 protected:
  ConnectionTest() : check(qftest::LoopbackServer::Tls::On) {
    check.Route("/generate_204", [](const auto&, int) { return Reply::Status(204); });
    PersistentConnectionManager::ConnectivityCheckUrl() = check.BaseUrl() + "/generate_204";
    UseApiBase("https://api.test/");
    auto&& bus = EventBus::Instance();
    bus.AddListener<Channel::OnDisconnected>(this, [this](auto&) { ++disconnects; });
    bus.AddListener<Channel::OnConnectRequestFinished>(
        this, [this](Channel::OnConnectRequestFinished& e) { connectResults.emplace_back(e.connected, e.serversDown); });
    bus.AddListener<Channel::ReceivedServerTimeStamp>(this, [this](Channel::ReceivedServerTimeStamp& e) {
      serverTimes.push_back(e.serverTimestamp);
    });
    bus.AddListener<Channel::OnShowLostConnectionPopup>(this, [this](auto&) {
      ++popupsShown;
      if (atPopup) atPopup();
    });
    bus.AddListener<Channel::KickedFromRoom>(this, [this](auto&) { ++kicks; });
  }

  void TearDown() override {
    if (module) module->AtCloseApp();
    NetTest::TearDown();
  }
  ~ConnectionTest() override {
    EventBus::Instance().RemoveAllListeners(this);
    PersistentConnectionManager::ConnectivityCheckUrl() = "https://connectivitycheck.gstatic.com/generate_204";
  }

  void Start(const std::function<void(PersistentConnectionQFModule&)>& configure = {}) {
    auto made = std::make_unique<PersistentConnectionQFModule>();
    made->socket_io_url.OverwriteValue(server.Host());
    made->socket_reconnection_delay.OverwriteValue("1");
    made->socket_reconnection_delay_max.OverwriteValue("1000");
    made->OnReady = [this](bool success) { loaded.push_back(success); };
    if (configure) configure(*made);
    module = modules.AddFakeModule(std::move(made));
    manager = dynamic_cast<PersistentConnectionManager*>(module->manager.get());
    ASSERT_NE(manager, nullptr);
  }

  bool Pump(const std::function<bool()>& done) {
    return server.RunUntil([this] { Step(); }, done);
  }
  bool Connected() { return Pump([&] { return manager->GetCurrentStatus() == PersistentConnectionStatus::Connected; }); }

  std::shared_ptr<Answer> Call(float timeout = 0, const std::string& url = "https://api.test/dxl3/v1/User/") {
    auto answer = std::make_shared<Answer>();
    auto into = [answer](bool success) {
      return [answer, success](const std::optional<std::string>& error, int status, const std::optional<std::string>& body) {
        *answer = Answer{true, success, error, status, body, answer->calls + 1};
      };
    };
    manager->WebRequest(url, {{"a", "1"}}, into(true), into(false), timeout);
    return answer;
  }

  static void ExpectFailed(const Answer& answer, int status, const std::string& error, const std::string& body) {
    EXPECT_TRUE(answer.done);
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(answer.status, status);
    EXPECT_EQ(answer.error, error);
    EXPECT_EQ(answer.body, body);
    EXPECT_EQ(answer.calls, 1);
  }

  qftest::SocketServer server;
  qftest::LoopbackServer check;
  QFModuleManagerMockup modules;
  PersistentConnectionQFModule* module = nullptr;
  PersistentConnectionManager* manager = nullptr;
  std::vector<bool> loaded;
  int disconnects = 0;
  int popupsShown = 0;
  std::function<void()> atPopup;
  int kicks = 0;
  std::vector<std::pair<bool, bool>> connectResults;
  std::vector<std::int64_t> serverTimes;
};

TEST_F(ConnectionTest, ACallBeforeTheFirstConnectGoesOutOnItAndTheTestReportsTheLoad) {
  server.Command("time " + std::to_string(kDefaultUnixTime - 3600));
  Start();
  auto answer = Call();
  ASSERT_TRUE(Pump([&] { return answer->done; }));
  EXPECT_TRUE(answer->success);
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, R"({"request":"dxl3/v1/User","data":{"a":"1"}})");
  const auto events = server.Events();
  EXPECT_EQ(events.front()["query"]["game"].get<std::string>().empty(), false);
  EXPECT_EQ(events.front()["query"]["thread"], "1");
  ASSERT_EQ(server.CountEvents("staging-api/request"), 1u);
  for (const auto& e : events) {
    if (e["event"] == "staging-api/request") {
      EXPECT_EQ(e["args"][1], "empty");
    }
  }
  ASSERT_TRUE(Pump([&] { return !loaded.empty(); }));
  EXPECT_EQ(loaded, std::vector<bool>{true});
  EXPECT_EQ(serverTimes, std::vector<std::int64_t>{kDefaultUnixTime - 3600});
  EXPECT_EQ(manager->GetServerTimestampOffset(), 3600);
  EXPECT_EQ(connectResults, (std::vector<std::pair<bool, bool>>{{true, false}}));
  ASSERT_TRUE(completions.size() >= 1u);
  EXPECT_EQ(completions.back().baseUrl, manager->SocketUrl());
  EXPECT_EQ(completions.back().status, WebRequestStatus::Success);
}

TEST_F(ConnectionTest, TheAcknowledgementDecidesTheAnswer) {
  struct Case {
    const char* reply;
    bool success;
    std::optional<std::string> error;
    int status;
    std::optional<std::string> body;
  };
  const Case cases[] = {
      {R"([null, 200, "body"])", true, std::nullopt, 200, "body"},
      {R"([null, "201", "made"])", true, std::nullopt, 201, "made"},
      {R"(["Server error", 200, "body"])", false, "Server error", 200, "body"},
      {R"([null, "304"])", true, std::nullopt, 304, std::nullopt},
      {R"([null, "2OO", "body"])", false, std::nullopt, -1, "body"},
      {R"([null, 404, "gone"])", false, std::nullopt, 404, "gone"},
      {R"([])", false, "Missing response from websocket server!", 500, std::nullopt},
  };
  Start();
  ASSERT_TRUE(Connected());
  for (const Case& c : cases) {
    server.Command(std::string("reply ") + c.reply);
    auto answer = Call();
    ASSERT_TRUE(Pump([&] { return answer->done; })) << c.reply;
    EXPECT_EQ(answer->success, c.success) << c.reply;
    EXPECT_EQ(answer->error, c.error) << c.reply;
    EXPECT_EQ(answer->status, c.status) << c.reply;
    EXPECT_EQ(answer->body, c.body) << c.reply;
  }
}

TEST_F(ConnectionTest, ALocalTimeOutFailsTheCallAndDropsTheLateAnswer) {
  Start();
  ASSERT_TRUE(Connected());
  server.Command("noack on");
  auto slow = Call(30000);
  auto patient = Call(0);
  ASSERT_TRUE(Pump([&] { return server.CountEvents("staging-api/request") == 2; }));
  Step(29 * 60);
  EXPECT_FALSE(slow->done);
  Step(65);
  ExpectFailed(*slow, 408, "Request time out after 30000ms", "Local Time Out");
  EXPECT_FALSE(patient->done);  // no local limit: it waits

  // An answer that comes after the limit is dropped.
  server.Command("noack off");
  server.Command("late 300");
  auto late = Call(100);
  ASSERT_TRUE(Pump([&] { return late->done; }));
  ASSERT_TRUE(Pump([&] { return logs.Contains("dxl3/v1/User Request timed out!"); }));
  ExpectFailed(*late, 408, "Request time out after 100ms", "Local Time Out");
}

TEST_F(ConnectionTest, ADropFailsRunningAndQueuedCallsAndAQueuedCallFailsWhileDown) {
  Start([](PersistentConnectionQFModule& m) { m.socket_max_reconnection_attempts.OverwriteValue("100"); });
  ASSERT_TRUE(Connected());
  server.Command("noack on");
  auto first = Call(30000);
  auto second = Call(0);
  ASSERT_TRUE(Pump([&] { return server.CountEvents("staging-api/request") == 2; }));
  server.Command("refuse on");
  server.Command("drop");
  ASSERT_TRUE(Pump([&] { return first->done && second->done; }));
  ExpectFailed(*first, 408, "Request cancelled", "Socket disconnected");
  ExpectFailed(*second, 408, "Request cancelled", "Socket disconnected");
  EXPECT_EQ(disconnects, 1);

  auto whileDown = Call(0);
  Step(30);
  EXPECT_FALSE(whileDown->done);
  Step(40);  // the pump looks every second
  ExpectFailed(*whileDown, 408, "Request cancelled", "Socket not connected");
  EXPECT_EQ(disconnects, 1);
  // The reachability check answered, so the servers are down.
  ASSERT_TRUE(Pump([&] { return popupsShown == 1; }));
  EXPECT_TRUE(manager->LostConnectionModalShowing());
}

TEST_F(ConnectionTest, TheEventNameFollowsTheConfigurationType) {
  ConfigReader reader(R"({"class":"ConfigBaseUrls","configType":"Production","qfapi_base":"https://api.test/"})",
                      "ConfigBaseUrls.json");
  auto urls = std::make_shared<ConfigBaseUrls>();
  urls->Read(reader);
  ConfigManager::ConfigUrls().SetConfigBaseUrls(urls);
  Start();
  auto answer = Call();
  ASSERT_TRUE(Pump([&] { return answer->done; }));
  EXPECT_EQ(server.CountEvents("api/request"), 1u);
  EXPECT_EQ(server.CountEvents("staging-api/request"), 0u);
  EXPECT_THROW(Call(0, "https://elsewhere.test/dxl3/v1/User"), Exception);
}

TEST_F(ConnectionTest, JoiningARoomKicksTheDeviceThatWasThere) {
  Start();
  ASSERT_TRUE(Connected());
  std::vector<bool> joined;
  manager->JoinRoom("doc-1", [&](bool ok) { joined.push_back(ok); });
  manager->JoinRoom("doc-1", [&](bool ok) { joined.push_back(!ok); });  // a second join while one runs: no answer
  ASSERT_TRUE(Pump([&] { return server.CountEvents("device_join") == 1; }));
  EXPECT_EQ(joined, std::vector<bool>{true});

  platform::SocketIoClient::Options options;
  options.url = "wss://" + server.Host() + "/socket.io/";
  options.caFile = qftest::LoopbackServer::CaFile();
  platform::SocketIoClient other(options);
  other.Emit("device_join", nlohmann::json::array({"doc-1"}));
  ASSERT_TRUE(Pump([&] { return kicks == 1; }));

  // Updates of other kinds do nothing.
  server.Command(R"(update {"from":"server","action":"device_leave","data":{"type":"connect"}})");
  server.Command(R"(update {"from":"server","action":"device_join","data":{"type":"disconnect"}})");
  server.Command(R"(update "text")");
  Step(10);
  EXPECT_EQ(kicks, 1);
}

TEST_F(ConnectionTest, LoadReports) {
  // No socket server configured: loaded at once, and the game plays offline.
  Start([](PersistentConnectionQFModule& m) { m.socket_io_url.OverwriteValue(""); });
  EXPECT_EQ(loaded, std::vector<bool>{true});
  EXPECT_EQ(server.CountEvents("connection"), 0u);
  Step(10);
  EXPECT_EQ(popupsShown, 0);
}

TEST_F(ConnectionTest, ServersThatRefuseEndTheStartAsFailedAndShowThePopup) {
  server.Command("refuse on");
  Start([](PersistentConnectionQFModule& m) { m.socket_max_reconnection_attempts.OverwriteValue("2"); });
  ASSERT_TRUE(Pump([&] { return !loaded.empty() && popupsShown == 1; }));
  EXPECT_EQ(loaded, std::vector<bool>{false});
  EXPECT_GE(disconnects, 1);  // each failed attempt past the limit counts as lost

  // The retry connects and the connection reports it.
  server.Command("refuse off");
  EventBus::Instance().Publish(Channel::Reconnect());
  ASSERT_TRUE(Connected());
  // (A reachability answer of the loss may still come after it.)
  EXPECT_NE(std::find(connectResults.begin(), connectResults.end(), std::make_pair(true, false)), connectResults.end());
}

TEST_F(ConnectionTest, WithoutInternetThePopupSaysTheConnectionIsLost) {
  PersistentConnectionManager::ConnectivityCheckUrl() = "https://127.0.0.1:1/generate_204";  // nothing listens on port 1
  Start();
  ASSERT_TRUE(Connected());
  server.Command("refuse on");
  server.Command("drop");
  ASSERT_TRUE(Pump([&] { return popupsShown == 1; }));
  // While it shows, another loss asks again and tells the popup.
  manager->ShowLostConnectionModal(true);
  ASSERT_TRUE(Pump([&] { return connectResults.size() >= 1 && !connectResults.back().first; }));
  EXPECT_EQ(connectResults.back(), std::make_pair(false, false));
  EXPECT_EQ(popupsShown, 1);
}

TEST_F(ConnectionTest, AfterAResumeThePopupWaitsForTheLastAttempt) {
  Start([](PersistentConnectionQFModule& m) {
    m.socket_max_reconnection_attempts.OverwriteValue("3");
    m.socket_reconnection_delay.OverwriteValue("200");  // the attempts outlast the reachability check
  });
  ASSERT_TRUE(Connected());
  // The attempts have ended once the last one failed (a failed connect request) or its error
  // counted as a second loss; how many frames that takes depends on the machine.
  std::optional<bool> attemptsEndedAtPopup;
  atPopup = [this, &attemptsEndedAtPopup] {
    const bool failedConnect = std::any_of(connectResults.begin(), connectResults.end(), [](auto& r) { return !r.first; });
    attemptsEndedAtPopup = failedConnect || disconnects >= 2;
  };
  EventBus::Instance().Publish(ApplicationChannel::ApplicationResumed(60));
  server.Command("refuse on");
  server.Command("drop");
  ASSERT_TRUE(Pump([&] { return popupsShown == 1; }));
  EXPECT_EQ(attemptsEndedAtPopup, true);
  EXPECT_TRUE(logs.Contains("Application disconnected at resume"));
}

TEST_F(ConnectionTest, WhatACallbackRaisesStaysInside) {
  Start();
  ASSERT_TRUE(Connected());
  int answers = 0;
  manager->WebRequest("https://api.test/dxl3/v1/User", {}, [&](const auto&, int, const auto&) {
    ++answers;
    throw std::runtime_error("listener broke");
  }, [&](const auto&, int, const auto&) { ++answers; }, 0);
  ASSERT_TRUE(Pump([&] { return answers == 1; }));
  Step(5);
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(logs.Contains("listener broke"));
  auto after = Call();
  ASSERT_TRUE(Pump([&] { return after->done; }));
  EXPECT_TRUE(after->success);
}

TEST_F(ConnectionTest, LeavingARoomReconnectsWithoutItAndShowsNothing) {
  Start();
  ASSERT_TRUE(Connected());
  bool joined = false;
  manager->JoinRoom("doc-2", [&](bool ok) { joined = ok; });
  ASSERT_TRUE(Pump([&] { return joined; }));
  EXPECT_EQ(server.Command("rooms"), R"({"doc-2":1})");
  manager->LeaveRoom("doc-2");
  EXPECT_EQ(disconnects, 1);
  ASSERT_TRUE(Connected());
  ASSERT_TRUE(Pump([&] { return server.Command("rooms") == "{}"; }));
  Step(120);
  EXPECT_EQ(popupsShown, 0);
}

TEST_F(ConnectionTest, AfterTheSplashAConnectionStillDownShowsThePopup) {
  server.Command("refuse on");
  Start([](PersistentConnectionQFModule& m) { m.socket_max_reconnection_attempts.OverwriteValue("1000"); });
  EventBus::Instance().Publish(SplashScreenLoaderChannel::SplashScreenLoaderFinished(1.0f));
  Step(110);  // the check waits two seconds
  EXPECT_EQ(popupsShown, 0);
  ASSERT_TRUE(Pump([&] { return popupsShown == 1; }));
}

}  // namespace
