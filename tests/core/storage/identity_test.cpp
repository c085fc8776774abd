/*
 * Checks the player's session id, the device facts, the storage path and the version label against
 * a scripted device. The fixture installs a ScriptedDevice as the process-wide DeviceFacts and
 * keeps a pointer to it, so a test edits its fields and then calls QFSessionID, QFDeviceID or
 * DeviceUtils to see the effect. A listener on the event bus collects the lifetime updates that
 * registration sends out. DeviceUtils remembers some answers between calls, so its state is reset
 * around each test, and inside a test where a fact has to be read again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "account/player_properties_channel.h"
#include "core/app/qf_module_bundle.h"
#include "core/app/version_number_detector.h"
#include "core/bus/event_bus.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_version.h"
#include "core/storage/device_facts.h"
#include "core/storage/device_utils.h"
#include "core/storage/qf_player_prefs.h"
#include "core/storage/qf_session_id.h"
#include "core/storage/storage_path.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/text.h"
#include "support/bundle_loader.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

// A phone whose answers the test sets.
struct ScriptedDevice : DeviceFacts {
  RuntimePlatform platform = RuntimePlatform::Android;
  std::string name = "Ann's phone";
  std::string model = "Pixel 7";
  std::string os = "Android OS 13 / API-33 (TQ3A.230901.001/10750268)";
  // GetOSVersion works from this value and TryParseOSVersion from os, so a test can set the two
  // independently.
  std::optional<std::string> release = "13";
  int width = 1080, height = 1920;
  float dpi = 420.0f;
  DisplayMetrics metrics{};
  // Makes ReadDisplayMetrics throw instead of returning metrics.
  bool metricsFail = false;
  std::optional<std::string> facebookId;
  // Passed as the third argument of the advertising id answer; the id itself is handed over even
  // when this is set.
  std::string adError;

  RuntimePlatform Platform() const override { return platform; }
  std::string UniqueIdentifier() const override { return "device-123"; }
  std::string DeviceName() const override { return name; }
  std::string DeviceModel() const override { return model; }
  std::string OperatingSystem() const override { return os; }
  std::optional<std::string> AndroidRelease() const override { return release; }
  int ScreenWidth() const override { return width; }
  int ScreenHeight() const override { return height; }
  float ScreenDpi() const override { return dpi; }
  DisplayMetrics ReadDisplayMetrics() const override {
    if (metricsFail) throw std::runtime_error("no window manager");
    return metrics;
  }
  // Answers before it returns, so a test can check the result straight after the call without
  // stepping a frame.
  bool RequestAdvertisingIdentifier(AdvertisingIdAnswer answer) const override {
    answer("ad-id", true, adError);
    return true;
  }
  std::optional<std::string> FacebookId() const override { return facebookId; }
};

class IdentityTest : public StorageTest {
 protected:
  IdentityTest() {
    auto owned = std::make_unique<ScriptedDevice>();
    // The raw pointer must be taken before the move below, which leaves the unique_ptr null.
    device = owned.get();
    DeviceFacts::Install(std::move(owned));
    DeviceUtils::ResetForTests();
    // The lambda captures this, and the same address is the key by which the destructor removes
    // it; a listener left behind would write into a destroyed fixture.
    EventBus::Instance().AddListener<PlayerPropertiesChannel::UserLifetimePropertyUpdate>(
        this, [this](PlayerPropertiesChannel::UserLifetimePropertyUpdate& e) { lifetimes.push_back(e.lifetimeDays); });
  }
  ~IdentityTest() override {
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    DeviceUtils::ResetForTests();
  }

  // Not owned: the object belongs to DeviceFacts after Install and is usable only while it stays
  // installed.
  ScriptedDevice* device = nullptr;
  std::vector<int> lifetimes;
};

TEST_F(IdentityTest, FirstGetMakesAndKeepsAGuid) {
  std::string id = QFSessionID::Get();
  // The pattern is a random (version 4) UUID in lower case: the third group starts with 4, the
  // fourth with 8, 9, a or b.
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << id;
  EXPECT_EQ(QFPlayerPrefs::GetPref(QFSessionID::firstRegisterDateForQFSessionId, 0), kDefaultUnixTime);
  // The first Get registers the player and announces a lifetime of 0 days; the second Get below
  // returns the stored id and announces nothing.
  EXPECT_EQ(lifetimes, std::vector<int>{0});
  EXPECT_EQ(QFSessionID::Get(), id);
  EXPECT_EQ(lifetimes.size(), 1u);
  EXPECT_NE(QFSessionID::NewGuid(), id);
}

TEST_F(IdentityTest, LegacyFileSuppliesTheId) {
  // The temporary stream closes at the end of this statement, so the text is on disk before Get
  // looks for it. Only the first line becomes the id.
  std::ofstream(DataDir() / "qfsid") << "legacy-id-42\nsecond line\n";
  EXPECT_EQ(QFSessionID::Get(), "legacy-id-42");
  EXPECT_EQ(QFPlayerPrefs::GetPref(QFSessionID::uuidKey, ""), "legacy-id-42");
}

TEST_F(IdentityTest, EmptyLegacyFileOrStoredIdGiveANewOne) {
  // The first line is empty here and so is the stored id; both count as missing. The new id has 36
  // characters: 32 hex digits and 4 dashes.
  std::ofstream(DataDir() / "qfsid") << "\n";
  QFPlayerPrefs::SetPref(QFSessionID::uuidKey, "");
  EXPECT_EQ(QFSessionID::Get().size(), 36u);
}

TEST_F(IdentityTest, LifetimeCountsWholeDays) {
  // Stores the registration date that the lifetimes below are counted from. One second short of a
  // day, 86,399 seconds, still gives 0, and 86,400 gives 1.
  QFSessionID::Get();
  SetUnixTime(kDefaultUnixTime + 86'399);
  EXPECT_EQ(QFSessionID::GetUserLifetime(), 0);
  SetUnixTime(kDefaultUnixTime + 86'400);
  EXPECT_EQ(QFSessionID::GetUserLifetime(), 1);
}

TEST_F(IdentityTest, SocialIdRegistersOnlyWhenNothingIsStored) {
  EXPECT_EQ(QFSessionID::GetWebGLFacebookID(), "");
  // With no social id nothing is registered, so no update is sent; the first real id sends one and
  // repeating it sends no more.
  EXPECT_TRUE(lifetimes.empty());
  device->facebookId = "fb-1";
  EXPECT_EQ(QFSessionID::GetWebGLFacebookID(), "fb-1");
  EXPECT_EQ(lifetimes, std::vector<int>{0});
  EXPECT_EQ(QFSessionID::GetWebGLFacebookID(), "fb-1");
  EXPECT_EQ(lifetimes.size(), 1u);
}

TEST_F(IdentityTest, DeviceIdIsNeverLogged) {
  platform::Application::SetDebugBuildForTests(false);
  EXPECT_EQ(QFDeviceID::deviceUniqueIdentifier(), "device-123");
  EXPECT_EQ(DeviceUtils::GetDeviceID(), "device-123");
  EXPECT_FALSE(logs.Contains("device-123"));

  DeviceUtils::ResetForTests();
  platform::Application::SetDebugBuildForTests(true);
  QFDeviceID::deviceUniqueIdentifier();
  QFDeviceID::deviceUniqueIdentifier();
  EXPECT_EQ(logs.Count(platform::LogLevel::Info), 1u);
  // Only the length is logged: "device-123" has 10 characters.
  EXPECT_TRUE(logs.Contains("Device Unique Identifier : (10 characters)"));
  EXPECT_FALSE(logs.Contains("device-123"));
  // In a debug build the id is prefixed with the device name, or with the model when the name is
  // "unknown device"; the release build above returns it bare.
  EXPECT_EQ(DeviceUtils::GetDeviceID(), "Ann's phone|device-123");
  device->name = "unknown device";
  EXPECT_EQ(DeviceUtils::GetDeviceID(), "Pixel 7|device-123");
}

TEST_F(IdentityTest, ScreenClassFollowsTheDiagonal) {
  struct Case {
    int width, height;
    float dpi;
    DeviceUtils::DeviceType expected;
  };
  // The diagonal in inches is the pixel diagonal divided by the dpi. For the second case that is
  // the root of 1600² + 2560², about 3019 pixels, over 320, or about 9.4 inches.
  const Case cases[] = {
      {1080, 1920, 420.0f, DeviceUtils::DeviceType::phone},  // about 5.2 inches
      {1600, 2560, 320.0f, DeviceUtils::DeviceType::tablet},
      {1080, 1920, 0.0f, DeviceUtils::DeviceType::tablet},  // dpi 0: infinite diagonal
  };
  for (const Case& c : cases) {
    device->width = c.width;
    device->height = c.height;
    device->dpi = c.dpi;
    EXPECT_EQ(DeviceUtils::GetDeviceType(), c.expected) << c.width << "x" << c.height << "@" << c.dpi;
  }
  device->platform = DeviceFacts::RuntimePlatform::Other;
  EXPECT_EQ(DeviceUtils::GetDeviceType(), DeviceUtils::DeviceType::unavailable);
  EXPECT_EQ(DeviceUtils::GetScreenSizeInch(), -1.0f);
  EXPECT_TRUE(logs.Contains("DeviceUtils - not on android or iOS"));
  EXPECT_EQ(DeviceUtils::GetPlatformCode(), "unknown");
}

TEST_F(IdentityTest, DpUnitsComeFromTheDisplayMetricsReadOnce) {
  device->metrics.widthPixels = 1080;
  device->metrics.heightPixels = 1920;
  device->metrics.densityDpi = 420;
  // A dp is a pixel at 160 dpi, so 1080 / (420 / 160) = 411.4, cut to 411. Reading the metrics
  // again at density 160 would give 1080.
  EXPECT_EQ(DeviceUtils::GetDPUnits(), 411);
  device->metrics.densityDpi = 160;
  EXPECT_EQ(DeviceUtils::GetDPUnits(), 411);  // not read again

  // Drops the remembered metrics so that the failing read is reached. The exception does not
  // escape: the density stays 0 and the result is 0 rather than a division by it.
  DeviceUtils::ResetForTests();
  device->metricsFail = true;
  EXPECT_EQ(DeviceUtils::GetDPUnits(), 0);
  EXPECT_TRUE(logs.Contains("Failed to load android metrics"));
  EXPECT_TRUE(logs.Contains("Could not compute DP units, density is 0"));
}

TEST_F(IdentityTest, OsVersions) {
  EXPECT_EQ(DeviceUtils::GetOSVersion(), std::nullopt);  // "13" has no dot
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "Could not get os version on Android! "));
  device->release = "13.0.1";
  // The fourth part is absent from "13.0.1" and is held as -1.
  EXPECT_EQ(DeviceUtils::GetOSVersion(), (Version{13, 0, 1, -1}));
  device->release = std::nullopt;
  EXPECT_EQ(DeviceUtils::GetOSVersion(), std::nullopt);

  std::optional<Version> parsed;
  // Trailing words after the version do not spoil the parse. In the Android text below, the only
  // word with a dot is the bracketed one, and that is the word the log names.
  device->os = "iPhone OS 16.4.1 x.y";
  EXPECT_TRUE(DeviceUtils::TryParseOSVersion(parsed));
  EXPECT_EQ(parsed->ToString(), "16.4.1");
  device->os = "Android OS 13 / API-33 (TQ3A.230901.001/10750268)";
  EXPECT_FALSE(DeviceUtils::TryParseOSVersion(parsed));
  EXPECT_TRUE(logs.Contains("Could not parse (TQ3A.230901.001/10750268) as version string! "));
}

TEST_F(IdentityTest, AdvertisingIdErrorsAreLoggedNotPassedOn) {
  std::string got;
  EXPECT_TRUE(DeviceUtils::GetAdvertisingIdentifierAsync([&](const std::string& id, bool) { got = id; }));
  EXPECT_EQ(got, "ad-id");
  // Cleared so that the "ad-id" of the first request cannot be mistaken for an answer to the
  // second. The device still supplies that id along with the error, so an empty result shows it
  // was held back.
  got.clear();
  device->adError = "limited";
  DeviceUtils::GetAdvertisingIdentifierAsync([&](const std::string& id, bool) { got = id; });
  EXPECT_EQ(got, "");
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "RequestAdvertisingIdentifierAsync error: limited"));
}

TEST_F(IdentityTest, StoragePathIsThePlatformDataFolder) {
  EXPECT_EQ(StoragePath::persistentDataPath(), DataDir().string());
  // Removes the scripted device, so the device pointer must not be used from here on; the checks
  // below see the answers given without it.
  DeviceFacts::ResetForTests();
  EXPECT_THROW(AndroidPersistentDataPath::GetExternalStoragePath(), std::runtime_error);
  EXPECT_EQ(DeviceUtils::GetNetworkConnectionType(), DeviceUtils::NetworkConnectionType::wifi);
}


// The line of the configuration the build ships (resources/config): commit label, game id,
// server type, version and bundle.
TEST_F(IdentityTest, VersionLineShowsTheBuild) {
  // Makes the configuration load afresh here, and the reset at the end keeps it from reaching
  // later tests.
  ConfigManager::ResetForTests();
  auto* loaderObject = platform::SceneObject::Create("Loader");
  loaderObject->AddComponent<BundleLoader>(
      std::shared_ptr<QFModuleBundle>(QFModuleBundle::FromJson(R"({"bundleSlug":"orlun","modules":[]})", "test.json")));
  auto* label = platform::SceneObject::Create("Version");
  // The detector writes into the Text on its own object, which is added first.
  auto* text = label->AddComponent<platform::Text>();
  label->AddComponent<VersionNumberDetector>();
  Step();
  // The bundle's slug "orlun" supplies the last part. The two spaces before 0.1.0 belong to the
  // expected text.
  EXPECT_EQ(text->GetText(), "local - DEV_ORL1 - STAGING -  0.1.0 - QFModuleBundle:orlun");
  ConfigManager::ResetForTests();
}

}  // namespace
}  // namespace Quenfold
