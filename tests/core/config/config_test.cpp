/*
 * Checks how config assets are parsed, given defaults, loaded and kept. Some tests hand JSON text
 * straight to an asset's Read through Parse; others write files into the fixture's data directory,
 * make it the resource root and go through ConfigManager. Error cases compare the full message,
 * which ErrorOf extracts from the exception. The last test leaves the resource root alone and
 * reads the shipped assets instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "core/config/config_api_keys.h"
#include "core/config/config_base_urls.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_reader.h"
#include "core/config/config_store.h"
#include "core/config/config_urls.h"
#include "core/config/config_version.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

class ConfigTest : public CoreTest {
 protected:
  // Has to run before the first ConfigManager access of a test, because an asset that was read
  // successfully is kept and not looked up again.
  void UseOwnResources() { platform::Resources::SetRoot(DataDir()); }
  // Replaces a file of the same name. The stream is a temporary that closes at the end of its
  // statement, so the text is fully written before the next line reads it.
  void WriteAsset(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(DataDir() / "config");
    std::ofstream(DataDir() / "config" / (name + ".json")) << text;
  }
  // Reads from the given text without touching the disk or ConfigManager, so the result is a
  // separate object that no other test sees.
  template <class T>
  static T Parse(const std::string& json) {
    T asset;
    asset.Read(ConfigReader(json, "config/Test.json"));
    return asset;
  }
  // When nothing is thrown the result is "no error", so a missing exception fails the comparison
  // with the expected message. Exceptions not derived from std::exception pass through.
  static std::string ErrorOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const std::exception& error) {
      return error.what();
    }
    return "no error";
  }
};

TEST_F(ConfigTest, TheConfigBundleNamesBuildProjectAndPlatform) {
  struct Case {
    const char* json;
    const char* bundle;
    const char* projectAndPlatform;
  };
  // Debug puts DEV_ in front of the bundle and Release puts nothing; platform 8 ends it in _IOS
  // and 11 in _AND. The second name ignores the build type: ORL1 with 11 gives ORL1_AND and
  // orl1_android.
  const Case cases[] = {
      {R"({"buildType": "Debug", "projectCode": "SDR1", "projectRuntimePlatform": 8})", "DEV_SDR1_IOS",
       "sdr1_iphoneplayer"},
      {R"({"buildType": "Release", "projectCode": "ORL1", "projectRuntimePlatform": 11})", "ORL1_AND",
       "orl1_android"},
      {R"({"buildType": "Debug", "projectCode": "CRV1", "projectRuntimePlatform": 11})", "DEV_CRV1_AND",
       "crv1_android"},
  };
  for (const Case& c : cases) {
    ConfigMain main = Parse<ConfigMain>(c.json);
    EXPECT_EQ(main.configBundle(), c.bundle);
    EXPECT_EQ(main.GetProjectAndPlatform(), c.projectAndPlatform);
  }
  // A platform with no bundle suffix throws instead of giving a shortened name.
  EXPECT_THROW(Parse<ConfigMain>(R"({"projectRuntimePlatform": 13})").configBundle(), NotImplementedException);
}

TEST_F(ConfigTest, DefaultsHoldForFieldsAFileLeavesOut) {
  // An empty object is a readable asset: missing fields are not an error and keep the defaults set
  // in the class.
  ConfigMain main = Parse<ConfigMain>("{}");
  EXPECT_EQ(main.App_name(), "Solitaire");
  EXPECT_EQ(main.Default_screen_to_start(), -1);
  EXPECT_EQ(main.Remote_console_server_port(), 51000);
  EXPECT_EQ(main.Notification_color(), platform::Color::White());
  EXPECT_EQ(main.buildType, ProjectList::BuildType::Debug);
  ConfigVersion version = Parse<ConfigVersion>("{}");
  EXPECT_EQ(version.GetFullVersion(), "0.0.local");
  EXPECT_EQ(version.GetLastCommit(), "local");
}

TEST_F(ConfigTest, VersionsReadAsNumbersOrFallBack) {
  // The three parts are joined by dots as they stand. The int limits come through whole, and an
  // empty build leaves the text ending in a dot.
  const std::pair<const char*, const char*> texts[] = {
      {R"({"major": 3, "minor": 12, "build": "845"})", "3.12.845"},
      {R"({"major": -2147483648, "minor": 2147483647, "build": ""})", "-2147483648.2147483647."},
      {R"({"major": 10, "minor": 0, "build": "a longer build name past a short text"})",
       "10.0.a longer build name past a short text"},
  };
  for (const auto& [json, text] : texts) EXPECT_EQ(Parse<ConfigVersion>(json).GetFullVersion(), text) << json;
  // 1, 5 and "123" give 15123. Without a build number the build is "local", and the result is 0
  // rather than an exception.
  EXPECT_EQ(Parse<ConfigVersion>(R"({"major": 1, "minor": 5, "build": "123"})").GetIntVersion(), 15123);
  EXPECT_EQ(Parse<ConfigVersion>(R"({"major": 1, "minor": 5})").GetIntVersion(), 0);
  EXPECT_EQ(Parse<ConfigVersion>(R"({"major": 3, "minor": 12, "build": "845"})").GetFullVersionParsed(),
            (VersionNumber{3, 12, 845}));

  // The build "local" is not a number. With the debug setting on it counts as 1000, giving
  // 2.7.1000; with it off the same call throws.
  ConfigVersion local = Parse<ConfigVersion>(R"({"major": 2, "minor": 7})");
  EXPECT_EQ(local.GetFullVersionParsed(), (VersionNumber{2, 7, 1000}));
  platform::Application::SetDebugBuildForTests(false);
  EXPECT_EQ(ErrorOf([&] { local.GetFullVersionParsed(); }),
            "App version could not be parsed! Input string was not in a correct format.");
}

TEST_F(ConfigTest, SettersRefuseChangesWhileTheGameRuns) {
  ConfigMain main;
  ConfigVersion version;
  EXPECT_EQ(ErrorOf([&] { main.SetApp_name("x"); }), "Cannot modify values at runtime");
  EXPECT_EQ(ErrorOf([&] { version.SetBuildVersion("9"); }), "Cannot modify values at runtime");
  // The refused setter left the old value in place.
  EXPECT_EQ(main.App_name(), "Solitaire");
  EXPECT_EQ(Parse<ConfigStore>(R"({"store_url_base": "https://store/", "store_url_id": "quenfold"})").GetFullStoreUrl(),
            "https://store/quenfold");
}

TEST_F(ConfigTest, AssetsThatCannotBeReadAreMissingFromTheBuild) {
  UseOwnResources();
  // Five ways to fail share one leading message: no file, broken JSON, another class's asset, a
  // wrong member type and an unknown enumeration name. The part in brackets tells them apart.
  const std::pair<const char*, const char*> cases[] = {
      {nullptr, "Config ConfigMain missing from build (config/ConfigMain.json not found)"},
      {"{", "Config ConfigMain missing from build (config/ConfigMain.json: not valid JSON)"},
      {R"({"class": "ConfigStore"})",
       "Config ConfigMain missing from build (config/ConfigMain.json holds \"ConfigStore\", not ConfigMain)"},
      {R"({"class": "ConfigMain", "app_name": 3})",
       "Config ConfigMain missing from build (config/ConfigMain.json: app_name must be a text)"},
      {R"({"class": "ConfigMain", "projectCode": "ORL9"})",
       "Config ConfigMain missing from build (config/ConfigMain.json: projectCode has the unknown value \"ORL9\")"},
  };
  for (const auto& [text, message] : cases) {
    // Gives the first case its missing file; removing a file that is not there is no error.
    std::filesystem::remove(DataDir() / "config" / "ConfigMain.json");
    if (text) WriteAsset("ConfigMain", text);
    EXPECT_EQ(ErrorOf([] { ConfigManager::ConfigMain(); }), message);
  }
  // Every access tries again, and a good file is kept once read.
  WriteAsset("ConfigMain", R"({"class": "ConfigMain", "app_name": "Quenfold"})");
  EXPECT_EQ(ConfigManager::ConfigMain().App_name(), "Quenfold");
  // With the file gone, the next read can only be answered from the kept object.
  std::filesystem::remove(DataDir() / "config" / "ConfigMain.json");
  EXPECT_EQ(ConfigManager::ConfigMain().App_name(), "Quenfold");
}

TEST_F(ConfigTest, BaseAddressesAreLoadedOnceOnFirstUse) {
  UseOwnResources();
  WriteAsset("ConfigUrls", R"({"class": "ConfigUrls", "cdn_base": "https://cdn/"})");
  ConfigUrls& urls = ConfigManager::ConfigUrls();
  // ConfigUrls loads without its base addresses, which are looked up when first asked for. The
  // failure is not remembered, so the same urls object succeeds once the file exists.
  EXPECT_EQ(ErrorOf([&] { urls.Qfapi_base(); }),
            "Config ConfigBaseUrls missing from build (config/ConfigBaseUrls.json not found)");
  WriteAsset("ConfigBaseUrls",
             R"({"class": "ConfigBaseUrls", "configType": "Production", "qfapi_base": "https://api/"})");
  EXPECT_EQ(urls.Qfapi_base(), "https://api/");
  std::filesystem::remove(DataDir() / "config" / "ConfigBaseUrls.json");
  EXPECT_EQ(urls.Qfapi_base(), "https://api/");
  EXPECT_EQ(urls.configBaseUrls()->configType, ConfigUrlsType::Production);
  // This address comes from ConfigUrls itself, while qfapi_base is passed on from ConfigBaseUrls.
  EXPECT_EQ(urls.Cdn_base(), "https://cdn/");
}

TEST_F(ConfigTest, TheShippedAssetsAreComplete) {
  EXPECT_EQ(ConfigManager::ConfigMain().projectCode, ProjectList::ProjectCode::ORL1);
  // Catches a shipped platform that has no bundle suffix, which reading the asset alone would not
  // reveal.
  EXPECT_NO_THROW(ConfigManager::ConfigMain().configBundle());
  EXPECT_NO_THROW(ConfigManager::ConfigApiKeys());
  EXPECT_NO_THROW(ConfigManager::ConfigStore());
  EXPECT_NO_THROW(ConfigManager::ConfigVersion().GetFullVersionParsed());
  EXPECT_NO_THROW(ConfigManager::ConfigUrls().Qfapi_base());
}

}  // namespace
}  // namespace Quenfold
