#include "account/identities/dxl_manager_multiple_identities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/dxl/dxl_backup_file.h"
#include "account/player_properties_channel.h"
#include "core/bus/application_channel.h"
#include "core/bus/sticky_channel.h"
#include "account/identities/identity_fixture.h"
#include "net/persistent_connection_channel.h"
#include "platform/frame/clock.h"

using namespace Quenfold;

namespace {

using Manager = DXLManagerMultipleIdentitiesSimplified;

class IdentityManagerTest : public IdentityTest {
 protected:
  IdentityManagerTest() {
    EventBus::Instance().AddListener<StickyChannel::SplashFinishedLoading>(this, [this](auto&) { ++splashReleased; });
  }
  // Runs `seconds` of frames at 100 a second.
  void Seconds(int seconds) { Step(seconds * 100); }
  int splashReleased = 0;
};

TEST_F(IdentityManagerTest, AMigratedDeviceFetchesItsVersionTwoDocumentAndGoesLive) {
  Manager& dxl = Start();
  ASSERT_TRUE(LiveAndSettled());
  EXPECT_TRUE(dxl.canSendData);
  EXPECT_EQ(loaded, std::vector<bool>{true});
  EXPECT_EQ(resets, std::vector<bool>{false});
  ASSERT_NE(dxl.currentDocument, nullptr);
  EXPECT_TRUE(dxl.currentDocument->success);
  EXPECT_TRUE(Guest(2).contains("last_login")) << "the blank fetch names the login times";
  EXPECT_FALSE(service.GuestDocument(Device(), 1)) << "version 1 is not asked once migrated";
  EXPECT_TRUE(Btoken().empty());
}

TEST_F(IdentityManagerTest, WithoutNetworkOrBackupItRetriesThenReleasesTheSplashAndOffersARetry) {
  for (int i = 0; i < 5; ++i) service.Fault(Reply::Status(503));
  Manager& dxl = Start(true, {{"splash_wait_for_dxl", "true"}});
  ASSERT_TRUE(PumpUntil([&] { return !retries.empty(); }));
  EXPECT_EQ(service.DocumentRequests(), 5u) << "tried while the transport allowed";
  EXPECT_EQ(splashReleased, 1);
  Seconds(6);
  EXPECT_FALSE(dxl.isActive) << "the countdown has no document to go live with";
  retries.front()();
  ASSERT_TRUE(LiveAndSettled());
  EXPECT_EQ(loaded, std::vector<bool>{true});
  EXPECT_EQ(splashReleased, 1) << "the splash is released once";
}

// Unless the splash waits for the document, a start that cannot reach the service (or has none
// to reach) goes on: the module reports its load as failed, once.
TEST_F(IdentityManagerTest, AStartThatCannotReachTheServiceGoesOnUnlessTheSplashWaitsForTheDocument) {
  service.Fault(Reply::Status(503));
  Manager& dxl = Start(false);
  ASSERT_TRUE(PumpUntil([&] { return !retries.empty(); }));
  EXPECT_EQ(loaded, std::vector<bool>{false}) << "the failed migration lets the start go on";
  EXPECT_FALSE(dxl.isActive);
  retries.front()();
  ASSERT_TRUE(LiveAndSettled());
  EXPECT_TRUE(dxl.canSendData);
  EXPECT_EQ(loaded, std::vector<bool>{false}) << "the load is reported once";

  Stop();
  loaded.clear();
  retries.clear();
  UseApiBase("");
  const std::size_t before = service.DocumentRequests();
  Manager& offline = Start();
  Seconds(6);
  EXPECT_EQ(loaded, std::vector<bool>{false});
  EXPECT_FALSE(offline.isActive);
  EXPECT_TRUE(retries.empty()) << "no retry that could never succeed";
  EXPECT_EQ(service.DocumentRequests(), before);
}

TEST_F(IdentityManagerTest, ABackupAndASlowServerGoLiveWithoutSendingAndTakeTheNextFetch) {
  Start();
  ASSERT_TRUE(LiveAndSettled());
  Step(30);  // the backup is saved 0.2 s after the document
  Stop();
  loaded.clear();
  resets.clear();
  ASSERT_TRUE(DXLBackupFile::Read());
  service.HoldNext();
  Manager& dxl = Start();
  ASSERT_TRUE(service.Server().WaitForRequests(2));
  Seconds(6);
  EXPECT_TRUE(dxl.isActive);
  EXPECT_FALSE(dxl.canSendData);
  EXPECT_EQ(loaded, std::vector<bool>{false});
  service.ReleaseHeld();
  ASSERT_TRUE(PumpUntil([&] { return !dxl.blankRequestRunning; }));
  EXPECT_TRUE(resets.empty()) << "the late reply is dropped";

  EventBus::Instance().Publish(DxlEventChannel::SetDXLCanSendData(true));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(resets, std::vector<bool>{false});
  EXPECT_TRUE(dxl.canSendData);
  EXPECT_EQ(loaded, std::vector<bool>{false}) << "the load is reported once";
}

TEST_F(IdentityManagerTest, AnInterruptedSwitchGoesLiveWithoutSending) {
  DXLManagerMultipleIdentitiesStatusHadler::SaveStatusOnStorage(DXLManagerMultipleIdentitiesStatus::InProgress);
  Manager& dxl = Start();
  EXPECT_TRUE(dxl.isActive);
  EXPECT_FALSE(dxl.canSendData);
  Seconds(2);
  EXPECT_EQ(service.DocumentRequests(), 0u);
}

TEST_F(IdentityManagerTest, SendingAllowedAgainFetchesOnlyAfterItWasForbidden) {
  Manager& dxl = Start();
  ASSERT_TRUE(LiveAndSettled());
  const std::size_t before = service.DocumentRequests();
  EventBus::Instance().Publish(DxlEventChannel::SetDXLCanSendData(true));
  EventBus::Instance().Publish(DxlEventChannel::SetDXLCanSendData(false));
  EventBus::Instance().Publish(DxlEventChannel::SetDXLCanSendData(false));
  Seconds(1);
  EXPECT_EQ(service.DocumentRequests(), before);
  EXPECT_FALSE(dxl.canSendData);
  EventBus::Instance().Publish(DxlEventChannel::SetDXLCanSendData(true));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(service.DocumentRequests(), before + 1);
}

TEST_F(IdentityManagerTest, AResumeRefreshesAfterMoreThanThirtySecondsWhileConnected) {
  Start();
  ASSERT_TRUE(LiveAndSettled());
  struct Case {
    int secondsAway;
    PersistentConnectionStatus status;
    std::size_t fetches;
  };
  for (const Case& c : {Case{30, PersistentConnectionStatus::Connected, 0}, Case{31, PersistentConnectionStatus::Connected, 1},
                        Case{31, PersistentConnectionStatus::Disconnected, 0}}) {
    connection.status = c.status;
    const std::size_t before = service.DocumentRequests();
    EventBus::Instance().Publish(ApplicationChannel::ApplicationResumed(c.secondsAway));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(service.DocumentRequests() - before, c.fetches) << c.secondsAway << " s away";
  }
}

TEST_F(IdentityManagerTest, AFailedReconnectKeepsTheFirstLossTime) {
  Start();
  ASSERT_TRUE(LiveAndSettled());
  platform::Clock::SetForTests(1'800'000'000);
  EventBus::Instance().Publish(PersistentConnectionChannel::OnDisconnected());
  platform::Clock::Advance(20);
  EventBus::Instance().Publish(PersistentConnectionChannel::OnDisconnected());
  EventBus::Instance().Publish(PersistentConnectionChannel::OnConnectRequestFinished(false, false));
  platform::Clock::Advance(11);
  const std::size_t before = service.DocumentRequests();
  EventBus::Instance().Publish(PersistentConnectionChannel::OnConnectRequestFinished(true, false));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(service.DocumentRequests(), before + 1) << "31 s since the first loss";
  EXPECT_EQ(manager().connectionLostTimestamp, 0);
  EventBus::Instance().Publish(PersistentConnectionChannel::OnConnectRequestFinished(true, false));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(service.DocumentRequests(), before + 1);
}

TEST_F(IdentityManagerTest, ValuesQueuedWhileResettingAreNotSent) {
  Manager& dxl = Start();
  ASSERT_TRUE(LiveAndSettled());
  EventBus::Instance().AddListener<DxlEventChannel::ResetDeviceFlags>(
      this, [&dxl](auto&) { dxl.UpdateGameField("from_reset", "1", true); });
  dxl.GetLatestDataFromDXLServer(nullptr, false);
  ASSERT_TRUE(Settle());
  Seconds(2);
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(Guest().contains("from_reset"));
}

TEST_F(IdentityManagerTest, PayingFieldsFollowTheStatusAndOnlyWhereTheDocumentDiffers) {
  Manager& dxl = Start();
  ASSERT_TRUE(LiveAndSettled());
  dxl.UpdateGameField("is_whale", "1", false);
  dxl.UpdateGameField("is_dolphin", "1", false);
  dxl.UpdateGameField("is_payer", "1", false);
  dxl.updateProjectParams = Json::object();
  EventBus::Instance().Publish(PlayerPropertiesChannel::PayingStatusPropertyUpdate(PayingStatus::nonPayer, PayingStatus::regular));
  EXPECT_EQ(dxl.updateProjectParams, Json({{"is_whale", "0"}, {"is_dolphin", "0"}}));
  dxl.updateProjectParams = Json::object();
  EventBus::Instance().Publish(PlayerPropertiesChannel::PayingStatusPropertyUpdate(PayingStatus::regular, PayingStatus::whale));
  EXPECT_EQ(dxl.updateProjectParams, Json({{"is_whale", "1"}, {"is_dolphin", "1"}}));
  EXPECT_EQ(dxl.GetPayingStatus(true), PayingStatus::whale);
}

}  // namespace
