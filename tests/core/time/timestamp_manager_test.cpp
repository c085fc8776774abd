#include "core/time/timestamp_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/bus/event_bus.h"
#include "core/time/persistent_connection.h"
#include "core/time/timestamp_qf_module.h"
#include "core/util/exceptions.h"
#include "net/persistent_connection_channel.h"
#include "net/persistent_connection_qf_module.h"
#include "support/core_fixture.h"
#include "support/engine_fixture.h"

namespace Quenfold {
namespace {

using Channel = PersistentConnectionChannel;

struct FakeConnection : IPersistentConnectionManager {
  FakeConnection() { SetInstance(this); }
  PersistentConnectionStatus GetCurrentStatus() const override { return status; }
  std::int64_t GetServerTimestampOffset() const override { return offset; }
  PersistentConnectionStatus status = PersistentConnectionStatus::Connected;
  std::int64_t offset = 10;
};

class TimestampManagerTest : public EngineTest {
 protected:
  TimestampManagerTest() {
    EventBus::ResetForTests();
    EventBus::Instance().AddListener<Channel::TimestampOffsetRecalculated>(
        this, [this](Channel::TimestampOffsetRecalculated&) { ++recalculated; });
  }
  ~TimestampManagerTest() override {
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    EventBus::ResetForTests();
  }
  void ServerSays(std::int64_t serverTime) { EventBus::Instance().Publish(Channel::ReceivedServerTimeStamp(serverTime)); }

  int recalculated = 0;
};

TEST_F(TimestampManagerTest, InstanceBeforeAnyManagerRaises) {
  try {
    TimestampManager::Instance();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Wait for module init!");
  }
}

TEST_F(TimestampManagerTest, LocalManagerTrustsTheDevice) {
  int ready = 0;
  LocalTimestampManager local([&](bool ok) { ready += ok ? 1 : 100; });
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(&TimestampManager::Instance(), &local);
  EXPECT_TRUE(local.HasValidTimestamp());
  EXPECT_EQ(local.GetServerTimestamp(), kDefaultUnixTime);
  EXPECT_EQ(local.GetServerTimestampOffset(), 0);
  local.FireInitFinished();
  EXPECT_EQ(ready, 1);
}

TEST_F(TimestampManagerTest, ServerManagerFollowsTheServerClock) {
  FakeConnection connection;
  ServerTimestampManager server(nullptr);
  EXPECT_EQ(server.GetServerTimestamp(), kDefaultUnixTime - 10);

  ServerSays(kDefaultUnixTime - 11);  // 1 second off: silent
  EXPECT_EQ(server.timeOffset, 11);
  EXPECT_EQ(recalculated, 0);
  ServerSays(kDefaultUnixTime - 14);  // 3 seconds off
  EXPECT_EQ(recalculated, 1);
  ServerSays(kDefaultUnixTime + 20);  // either direction
  EXPECT_EQ(server.GetServerTimestamp(), kDefaultUnixTime + 20);
  EXPECT_EQ(recalculated, 2);

  EventBus::Instance().Publish(Channel::OnDisconnected{});
  connection.status = PersistentConnectionStatus::Disconnected;
  EXPECT_FALSE(server.HasValidTimestamp());
  ServerSays(kDefaultUnixTime + 20);  // same offset, but the connection changed
  EXPECT_EQ(recalculated, 3);
  ServerSays(kDefaultUnixTime + 20);
  EXPECT_EQ(recalculated, 3);
  EventBus::Instance().Publish(Channel::OnConnectRequestFinished{});
  ServerSays(kDefaultUnixTime + 20);
  EXPECT_EQ(recalculated, 4);
}

TEST_F(TimestampManagerTest, ModuleChoosesTheManager) {
  struct Case {
    const char* type;
    const char* error;
  };
  const Case cases[] = {
      {"local", nullptr},
      {"server", nullptr},
      {"mixed", "\"mixed\" manager no longer supported, use \"server\""},
      {"sundial", "Unknown timestamp manager type!"},
  };
  FakeConnection connection;
  for (const Case& c : cases) {
    TimestampQFModule module;
    bool loaded = false;
    module.OnReady = [&](bool ok) { loaded = ok; };
    module.manager_type.OverwriteValue(c.type);
    if (c.error == nullptr) {
      module.AtStartApp();
      EXPECT_TRUE(loaded) << c.type;
      EXPECT_EQ(&TimestampManager::Instance(), module.timestampManager.get());
    } else {
      try {
        module.AtStartApp();
        ADD_FAILURE() << c.type;
      } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), c.error);
      }
    }
  }
  TimestampQFModule module;
  EXPECT_EQ(module.GetDependencies(), std::vector<ModuleClass>{ModuleClassOf<PersistentConnectionQFModule>()});
}

}  // namespace
}  // namespace Quenfold
