#include <gtest/gtest.h>

#include <chrono>

#include <memory>
#include <string>
#include <vector>

#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/player_properties_channel.h"
#include "account/stats/player_days_played.h"
#include "account/stats/player_days_played_qf_module.h"
#include "account/stats/stats_document.h"
#include "account/stats/user_login_times_manager.h"
#include "account/user/user_manager_qf_module.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/modules/iqf_module_manager.h"
#include "core/modules/qf_module_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/date_time_util.h"
#include "navigation/screens/splash_screen_loader_channel.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

// Answers module lookups with the user module alone.
class UserModules : public IQFModuleManager, public ListenerOwner {
 public:
  UserModules() {
    EventBus::Instance().AddListener<QFModuleChannel::GetModuleManager>(
        static_cast<ListenerOwner*>(this), [this](QFModuleChannel::GetModuleManager& e) { e.SetModuleManager(this); });
  }
  ~UserModules() override {
    EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
    QFModel::ForgetModuleManager(this);
  }
  QFModule* FindModuleBySlug(const std::string& slug) override { return TryFindModuleBySlug(slug); }
  QFModule* TryFindModuleBySlug(const std::string& slug) override { return slug == user.Slug() ? &user : nullptr; }
  UserManagerQFModule user;
};

class LoginTimesTest : public StorageTest {
 protected:
  LoginTimesTest() {
    EventBus::Instance().AddListener<PlayerPropertiesChannel::LoginTimesUpdated>(
        this, [this](PlayerPropertiesChannel::LoginTimesUpdated& e) { heard.push_back("times " + e.loginTimes); });
    EventBus::Instance().AddListener<PlayerPropertiesChannel::AfterLoginTimesUpdated>(
        this, [this](PlayerPropertiesChannel::AfterLoginTimesUpdated&) { heard.push_back("after"); });
  }
  ~LoginTimesTest() override { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }
  // Seconds after local midnight now.
  static int LocalSeconds() {
    const std::int64_t local = kDefaultUnixTime + std::chrono::duration_cast<std::chrono::seconds>(DateTimeUtil::GetUTCDifference()).count();
    return static_cast<int>(((local % 86400) + 86400) % 86400);
  }
  static void Resume(int seconds) { EventBus::Instance().Publish(std::make_shared<ApplicationChannel::ApplicationResumed>(seconds)); }

  UserModules modules;
  std::vector<std::string> heard;
};

TEST_F(LoginTimesTest, AFirstStartCountsAndResumesCountFromFifteenMinutesAway) {
  UserLoginTimesManager times;
  ASSERT_EQ(times.lastLoginTimes.Count(), 1);
  EXPECT_EQ(*times.lastLoginTimes.begin(), LocalSeconds());
  EXPECT_TRUE(QFPlayerPrefs::HasKey(UserLoginTimesManager::kLastLoginKey));
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], "times " + times.LastLoginTimesString());
  EXPECT_EQ(heard[1], "after");
  Resume(899);
  EXPECT_EQ(times.lastLoginTimes.Count(), 1);
  Resume(900);
  EXPECT_EQ(times.lastLoginTimes.Count(), 2);
  Resume(-5000);
  EXPECT_EQ(times.lastLoginTimes.Count(), 2) << "a clock that went back counts nothing";
}

TEST_F(LoginTimesTest, TheQueueKeepsTheNewestFiveAndStoresTheLastStartCultureFree) {
  QFPlayerPrefs::SetPref(UserLoginTimesManager::kTimesKey, std::vector<int>{3600, 7200, 10800, 14400, 18000, 29100, 78000});
  const std::int64_t local = kDefaultUnixTime + std::chrono::duration_cast<std::chrono::seconds>(DateTimeUtil::GetUTCDifference()).count();
  QFPlayerPrefs::SetPref(UserLoginTimesManager::kLastLoginKey, UserLoginTimesManager::FormatLocal(local - 100));
  UserLoginTimesManager times;
  EXPECT_EQ(times.LastLoginTimesString(), "03:00,04:00,05:00,08:05,21:40,") << "100 s away is no new login";
  for (int i = 0; i < 2; ++i) Resume(1000);
  EXPECT_EQ(times.lastLoginTimes.Count(), 5);
  EXPECT_EQ(*times.lastLoginTimes.begin(), 18000);
  EXPECT_EQ(QFPlayerPrefs::GetPref(UserLoginTimesManager::kLastLoginKey, std::string()), UserLoginTimesManager::FormatLocal(local));
  EXPECT_EQ(UserLoginTimesManager::FormatLocal(0), "1970-01-01 00:00:00");
  EXPECT_EQ(UserLoginTimesManager::ParseLocal("2023-11-14 22:13:20"), std::optional<std::int64_t>(kDefaultUnixTime));
}

TEST_F(LoginTimesTest, AnUnreadableLastStartCountsNothingAndIsOverwritten) {
  for (const char* stored : {"14/11/2023 22:13", "2023-13-01 00:00:00", ""}) {
    SCOPED_TRACE(stored);
    QFPlayerPrefs::SetPref(UserLoginTimesManager::kLastLoginKey, stored);
    UserLoginTimesManager times;
    EXPECT_EQ(times.lastLoginTimes.Count(), 0);
    EXPECT_EQ(times.LastLoginTimesString(), UserLoginTimesManager::kNoLogins);
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Could not parse last login date! "));
    EXPECT_TRUE(UserLoginTimesManager::ParseLocal(QFPlayerPrefs::GetPref(UserLoginTimesManager::kLastLoginKey, std::string())));
  }
}

TEST_F(LoginTimesTest, WithoutTheUserModuleNoLoginIsKept) {
  modules.user.enabled.OverwriteValue("FALSE");
  UserLoginTimesManager times;
  Resume(5000);
  EXPECT_EQ(times.lastLoginTimes.Count(), 0);
  EXPECT_TRUE(heard.empty());
}

class DaysPlayedTest : public StorageTest {
 protected:
  static void SplashFinished() {
    EventBus::Instance().Publish(std::make_shared<SplashScreenLoaderChannel::SplashScreenLoaderFinished>(0.0f));
  }
};

TEST_F(DaysPlayedTest, TheLocalCounterCountsUtcDays) {
  struct Case {
    const char* name;
    std::int64_t first, second;
    int days;
  };
  const std::int64_t day = 1'699'920'000;  // 2023-11-14 00:00 UTC
  for (const Case& c : {Case{"23:50 then 00:10", day + 23 * 3600 + 50 * 60, day + 86400 + 600, 2},
                        Case{"twice the same day", day + 60, day + 80000, 1}}) {
    SCOPED_TRACE(c.name);
    ResetStores();
    SetUnixTime(c.first);
    {
      PlayerDaysPlayedLocal counter;
      SplashFinished();
      EXPECT_EQ(counter.GetDaysPlayed(), 1);
    }
    SetUnixTime(c.second);
    PlayerDaysPlayedLocal counter;
    EventBus::Instance().Publish(std::make_shared<ApplicationChannel::ApplicationResumed>(0));
    EXPECT_EQ(counter.GetDaysPlayed(), 1) << "a resume with no time away checks nothing";
    EventBus::Instance().Publish(std::make_shared<ApplicationChannel::ApplicationResumed>(30));
    EXPECT_EQ(counter.GetDaysPlayed(), c.days);
    EXPECT_EQ(QFPlayerPrefs::GetPref(PlayerDaysPlayedLocal::kDaysKey, 0), c.days);
  }
}

class Documents : public DXLManager {};

class CloudDaysTest : public StorageTest {
 protected:
  CloudDaysTest() {
    auto& bus = EventBus::Instance();
    bus.AddListener<DxlEventChannel::CustomDataUpdated>(this, [this](DxlEventChannel::CustomDataUpdated& e) {
      heard.push_back(e.key + "=" + e.data.get<std::string>());
    });
    bus.AddListener<PlayerPropertiesChannel::DaysPlayedIncreased>(this, [this](PlayerPropertiesChannel::DaysPlayedIncreased& e) {
      heard.push_back("increased " + std::to_string(e.newDaysPlayed) + "/" + std::to_string(e.oldDaysPlayed));
    });
  }
  ~CloudDaysTest() override {
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DXLManager>>();
  }
  void Adopt(DXLDocument* document) {
    documents.currentDocument = document;
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&documents));
  }
  static constexpr std::int64_t kDay = 1'699'920'000;
  Documents documents;
  std::vector<std::string> heard;
};

TEST_F(CloudDaysTest, AFirstDocumentCountsOneDayOnlyFromNothing) {
  for (int held : {0, 6}) {
    SCOPED_TRACE(held);
    ResetStores();
    heard.clear();
    auto document = StatsDocument({{"days_played", std::to_string(held)}}, kDay + 500);
    PlayerDaysPlayedDXL counter;
    Adopt(document.get());
    const std::string date = "daysPlayed_lastKnownLoginDatePPKey=" + std::to_string(kDay);
    if (held == 0) {
      EXPECT_EQ(heard, (std::vector<std::string>{date, "days_played=1", "increased 1/0"}));
    } else {
      EXPECT_EQ(heard, (std::vector<std::string>{date}));
    }
    EXPECT_EQ(QFPlayerPrefs::GetPref(PlayerDaysPlayedDXL::kLastKnownKey, 0), kDay);
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DXLManager>>();
  }
}

TEST_F(CloudDaysTest, ANewUtcDateAddsOneAndNoLastLoginAlwaysRepublishes) {
  auto first = StatsDocument({{"days_played", "4"}, {"daysPlayed_lastKnownLoginDatePPKey", std::to_string(kDay)}}, kDay + 100);
  PlayerDaysPlayedDXL counter;
  Adopt(first.get());
  EXPECT_TRUE(heard.empty()) << "the same UTC date changes nothing";
  auto next = StatsDocument({{"days_played", "4"}, {"daysPlayed_lastKnownLoginDatePPKey", std::to_string(kDay)}}, kDay + 86400 + 5);
  documents.currentDocument = next.get();
  EventBus::Instance().Publish(std::make_shared<DxlEventChannel::DocumentUpdate>(&documents, next.get()));
  EXPECT_EQ(heard, (std::vector<std::string>{"daysPlayed_lastKnownLoginDatePPKey=" + std::to_string(kDay + 86400),
                                             "days_played=5", "increased 5/4"}));
  heard.clear();
  auto noLogin = StatsDocument({{"days_played", "5"}});
  documents.currentDocument = noLogin.get();
  counter.Check(noLogin.get());
  EXPECT_EQ(heard, (std::vector<std::string>{"daysPlayed_lastKnownLoginDatePPKey=0", "days_played=5", "increased 5/5"}));
}

TEST_F(DaysPlayedTest, TheModuleRefusesAnUnknownBackend) {
  PlayerDaysPlayedQFModule module;
  module.player_days_played_backend.OverwriteValue("cloud");
  try {
    module.AtStartApp();
    FAIL();
  } catch (const InvalidOperationException& error) {
    EXPECT_EQ(std::string(error.what()), "Unknown PlayerDaysPlayed Manager type cloud");
  }
}

}  // namespace
}  // namespace Quenfold
