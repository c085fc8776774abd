#include <gtest/gtest.h>

#include "core/config/config_main.h"
#include "core/config/game_utils.h"
#include "core/config/project_list.h"
#include "net/web/http_proxy_setup.h"
#include "platform/net/http_client.h"
#include "platform/net/java_system_properties.h"
#include "platform/scene/scene_object.h"
#include "support/net/net_fixture.h"

using namespace Quenfold;

namespace {

using NetworkHelpersTest = NetTest;

TEST_F(NetworkHelpersTest, TheGameIdIsTheBundleWithoutTheAndroidSuffixInDevelopmentBuilds) {
  ConfigMain& main = ConfigManager::ConfigMain();
  main.projectCode = ProjectList::ProjectCode::ORL1;
  main.projectRuntimePlatform = ConfigMain::kAndroid;
  main.buildType = ProjectList::BuildType::Debug;
  EXPECT_EQ(GameUtils::GetGameID(), "DEV_ORL1");
  main.buildType = ProjectList::BuildType::Release;
  EXPECT_EQ(GameUtils::GetGameID(), "ORL1_AND");
  main.projectRuntimePlatform = ConfigMain::kIPhonePlayer;
  main.buildType = ProjectList::BuildType::Debug;
  EXPECT_EQ(GameUtils::GetGameID(), "DEV_ORL1_IOS");
}

TEST_F(NetworkHelpersTest, TheProxyComesFromTheSystemPropertiesWhenBothAreSet) {
  platform::JavaSystemProperties::SetForTests("http.proxyHost", "10.1.2.3");
  platform::JavaSystemProperties::SetForTests("http.proxyPort", "3128");
  platform::SceneObject::Create("proxy")->AddComponent<HttpProxySetup>();
  EXPECT_EQ(platform::HttpClient::Instance().GetSettings().proxy, "http://10.1.2.3:3128");
  EXPECT_TRUE(logs.Contains("Setting proxy to http://10.1.2.3:3128"));

  platform::JavaSystemProperties::SetForTests("http.proxyPort", "");
  platform::SceneObject::Create("proxy again")->AddComponent<HttpProxySetup>();
  EXPECT_EQ(platform::HttpClient::Instance().GetSettings().proxy, "");
  EXPECT_EQ(*HttpProxySetup::GetProxyData().Find("url"), "10.1.2.3");
}

}  // namespace
