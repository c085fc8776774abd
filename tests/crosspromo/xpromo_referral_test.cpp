/*
 * Writes an install referral to disk, constructs a tracker and checks which events reach the bus.
 * The fixture turns three kinds of event into lines of text in heard, so a test compares what was
 * reported, and in what order, as plain strings. The text must be stored before the tracker is
 * constructed if its first check is to find it; the later check depends on Step moving the frames
 * on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/base/model_animator.h"
#include "core/bus/event_bus.h"
#include "core/storage/qf_player_prefs.h"
#include "crosspromo/manager/referral_tracker.h"
#include "crosspromo/views/banner_native_helper.h"
#include "crosspromo/xpromo_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/system/package_manager.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

class ReferralTrackerTest : public StorageTest {
 protected:
  ReferralTrackerTest() {
    platform::SceneObject::Create(QFModel::kRoutineHostName)->AddComponent<ModelAnimator>();
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<XPromoChannel::LogEvent>(this, [this](XPromoChannel::LogEvent& e) {
      // A null zone prints as a dash and empty fields keep their separators, so a referral with
      // just b=x and t_app=t around an unknown zone gives four spaces between x and t.
      heard.push_back("install " + (e.placementZone ? e.placementZone->Name() : "-") + " " + e.banner + " " + e.version + " " +
                      e.zone + " " + e.source + " " + e.target);
    });
    bus.AddListener<XPromoChannel::XPromoInstallFromAppsFlyer>(this, [this](XPromoChannel::XPromoInstallFromAppsFlyer& e) {
      heard.push_back("attributed " + e.mediaSource + " " + e.campaignName);
    });
    bus.AddListener<XPromoChannel::XpromoInstallFromOtherSource>(this, [this](XPromoChannel::XpromoInstallFromOtherSource& e) {
      heard.push_back("other " + e.placementZone + " " + e.source + " " + e.target);
    });
  }
  // The listeners capture this and the bus is shared, so they must be removed before the fixture
  // is gone.
  ~ReferralTrackerTest() override { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }

  void Receive(const std::string& text) {
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // a tracker reads it.
    std::ofstream(DataDir() / platform::InstallReferrerReceiver::kFileName) << text;
  }
  bool Stored() const { return std::filesystem::exists(DataDir() / platform::InstallReferrerReceiver::kFileName); }

  std::vector<std::string> heard;
};

TEST_F(ReferralTrackerTest, EachShapeOfReferralIsReportedOnce) {
  struct Case {
    const char* name;
    std::string referral;
    std::string heard;
  };
  // The first referral is escaped as a whole and has to be decoded before it is split. For other
  // sources the zone is utm_campaign, else utm_medium, else utm_source: the last three cases give
  // m, c and s.
  const std::vector<Case> cases = {
      {"a sibling game's banner", BannerNativeHelper::EscapeDataString("b=x&v=y&p=MOBILE_BANNER_MAIN_MENU&z=q&s_app=a&t_app=t"),
       "install MOBILE_BANNER_MAIN_MENU x y q a t"},
      {"the zone in any case", "b=x&v=&p=mobile_banner_main_menu&z=&s_app=a&t_app=t", "install MOBILE_BANNER_MAIN_MENU x   a t"},
      {"an unknown zone", "b=x&p=elsewhere&t_app=t", "install - x    t"},
      {"the attribution service", "af_tranid=1&pid=m&c=k", "attributed m k"},
      {"another source", "utm_source=s&utm_medium=m", "other m s "},
      {"another source's campaign first", "utm_campaign=c&utm_source=s&utm_medium=m&t_app=t", "other c s t"},
      {"only a source", "utm_source=s", "other s s "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    Receive(c.referral);
    ReferralTracker tracker;
    EXPECT_EQ(heard, (std::vector<std::string>{c.heard}));
    EXPECT_FALSE(Stored()) << "read once, then cleared";
    EXPECT_TRUE(tracker.foundIt);
    EXPECT_TRUE(QFPlayerPrefs::GetPref(ReferralTracker::key, false));
    Step(400);
    EXPECT_EQ(heard.size(), 1u);
  }
}

TEST_F(ReferralTrackerTest, NothingStoredChecksNowAndFiveSecondsLaterThenStops) {
  ReferralTracker tracker;
  // At 60 frames a second the later check is due at frame 300, between the text arriving at frame
  // 240 and the end of the wait at frame 360.
  Step(60 * 4);
  Receive("b=late&p=MOBILE_BANNER_MAIN_MENU");
  Step(60 * 2);
  EXPECT_EQ(heard, (std::vector<std::string>{"install MOBILE_BANNER_MAIN_MENU late    "}));
  heard.clear();
  Receive("b=later&p=MOBILE_BANNER_MAIN_MENU");
  Step(60 * 30);
  EXPECT_TRUE(heard.empty()) << "no third check";
  EXPECT_TRUE(Stored());
}

TEST_F(ReferralTrackerTest, ParametersAreFoundByTheirWholeName) {
  // Looking for p must pass over pid, and a value may itself hold an equals sign.
  EXPECT_EQ(ReferralTracker::GetParam("pid=m&p=zone&b=x=y", "p"), "zone");
  EXPECT_EQ(ReferralTracker::GetParam("pid=m&p=zone&b=x=y", "b"), "x=y");
  EXPECT_EQ(ReferralTracker::GetParam("pid=m", "p"), "");
  EXPECT_EQ(ReferralTracker::GetParam("", "p"), "");
  // The cut-off escape at the end stays as typed, while %C3%A9 becomes two bytes.
  EXPECT_EQ(ReferralTracker::UnescapeDataString("a%3Db%26c%C3%A9%2"), "a=b&c\xC3\xA9%2");
}

}  // namespace
}  // namespace Quenfold
