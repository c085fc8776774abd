/*
 * Drives the device-based connection manager with a fake reachability value and simulated frames,
 * then checks which messages reach the event bus. The fixture turns those messages into short
 * strings in one list, so a test compares both their content and their order. One test changes
 * reachability while polling runs; the other stops polling and looks at the delayed answer to a
 * connect request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "net/connection/device_persistent_connection_manager.h"
#include "net/persistent_connection_channel.h"
#include "platform/system/application.h"
#include "support/net/net_fixture.h"

using namespace Quenfold;
using Channel = PersistentConnectionChannel;
using Type = DeviceUtils::NetworkConnectionType;

namespace {

class DeviceConnectionTest : public NetTest {
 protected:
  // The reachability source is static and this lambda captures the fixture, so the destructor has
  // to put the real lookup back before the next test runs.
  DeviceConnectionTest() {
    DevicePersistentConnectionManager::ReachabilitySource() = [this] { return reachability; };
    auto&& bus = EventBus::Instance();
    bus.AddListener<Channel::OnDisconnected>(this, [this](auto&) { heard.push_back("disconnected"); });
    bus.AddListener<Channel::OnConnectRequestFinished>(this, [this](Channel::OnConnectRequestFinished& e) {
      heard.push_back(std::string("connect ") + (e.connected ? "true" : "false") + (e.serversDown ? " down" : ""));
    });
  }
  ~DeviceConnectionTest() override {
    EventBus::Instance().RemoveAllListeners(this);
    DevicePersistentConnectionManager::ReachabilitySource() = [] { return DeviceUtils::GetNetworkConnectionType(); };
  }
  // Turns seconds into 60 steps each; adding 0.5 rounds to the nearest step, so 1.1 gives 66 and
  // 1.9 gives 114.
  void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }

  Type reachability = Type::wifi;
  std::vector<std::string> heard;
};

TEST_F(DeviceConnectionTest, ReachabilityChangesBecomeConnectionMessages) {
  DevicePersistentConnectionManager manager;
  EXPECT_EQ(manager.GetCurrentStatus(), PersistentConnectionStatus::Connected);
  EXPECT_EQ(manager.GetServerTimestampOffset(), 0);
  struct Case {
    Type next;
    std::vector<std::string> heard;
  };
  // Rows depend on their order, since each starts from the reachability the previous one left.
  // Wifi to mobile stays silent because both are online, and a repeated no_internet is not
  // reported twice.
  const Case cases[] = {
      {Type::mobile_internet, {}},
      {Type::no_internet, {"disconnected"}},
      {Type::no_internet, {}},
      {Type::wifi, {"connect true"}},
  };
  for (const Case& c : cases) {
    heard.clear();
    reachability = c.next;
    Seconds(1.1f);
    EXPECT_EQ(heard, c.heard) << static_cast<int>(c.next);
  }
  EXPECT_THROW(manager.JoinRoom("room", nullptr), NotImplementedException);
  EXPECT_THROW(manager.LeaveRoom("room"), NotImplementedException);
  EXPECT_THROW(manager.WebRequest("https://api.test/x", {}, nullptr, nullptr, 0), NotImplementedException);
}

TEST_F(DeviceConnectionTest, AConnectRequestAnswersAfterTwoSeconds) {
  DevicePersistentConnectionManager manager;
  // With polling on, the drop to no_internet would add its own "disconnected" and the list would
  // not stay empty.
  manager.StopPolling();
  reachability = Type::no_internet;
  manager.ForceSetCurrentStatus(PersistentConnectionStatus::Disconnected);
  EventBus::Instance().Publish(Channel::Connect());
  Seconds(1.9f);
  EXPECT_TRUE(heard.empty());
  // 114 steps were silent; 12 more make 126, so the answer falls between 1.9 and 2.1 seconds.
  Seconds(0.2f);
  EXPECT_EQ(heard, std::vector<std::string>{"connect false"});

  platform::Application::SetDebugBuildForTests(false);
  manager.ForceSetCurrentStatus(PersistentConnectionStatus::Connected);  // outside development builds: nothing
  EXPECT_EQ(manager.CurrentStatus(), Type::no_internet);
  platform::Application::SetDebugBuildForTests(true);
  // Reachability still says no_internet here, so the "connect true" below comes from the forced
  // status.
  manager.ForceSetCurrentStatus(PersistentConnectionStatus::Connected);
  heard.clear();
  EventBus::Instance().Publish(Channel::Reconnect());
  Seconds(2.1f);
  EXPECT_EQ(heard, std::vector<std::string>{"connect true"});
}

}  // namespace
