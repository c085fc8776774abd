// The Orlun variant's launch, as the game's boot installs it by the variant's name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/launch.h"
#include "core/bus/event_bus.h"
#include "navigation/orlun/orlun_manager_starter.h"
#include "navigation/screens/back_button_manager.h"
#include "navigation/screens/splash_funny_text.h"
#include "orlun/orlun_channel.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "services/sound_channel.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

class OrlunVariantTest : public CoreTest {
 protected:
  // Both hooks are static and would outlive the test, so they are cleared here; a later test must
  // not run into what the launch installed.
  ~OrlunVariantTest() override {
    BackButtonManager::playClickSound = nullptr;
    SplashFunnyText::SetSetter(nullptr);
  }
};

TEST_F(OrlunVariantTest, ItsNavigationStartsOnTheModulesItsButtonsClickAndItsClimbIsReported) {
  LaunchOptions options;
  options.variant = "orlun";
  std::vector<std::string> lines;
  // The sink writes into lines by reference, so lines is declared first and outlives the launch.
  Launch launch(options, [&lines](const std::string& line) { lines.push_back(line); });
  // The result is a pointer that may be null, so the assertion has to stand before the call
  // through it.
  const Launches::Install* install = Launches::FindVariant("orlun");
  ASSERT_NE(install, nullptr);
  (*install)(launch);

  platform::SceneObject* navigation = platform::Engine::Current().FindObject("QFNavManager");
  ASSERT_NE(navigation, nullptr);
  EXPECT_NE(navigation->GetComponent<Orlun::OrlunManagerStarter>(), nullptr);

  int clicks = 0;
  // The address of the counter doubles as the listener's owner.
  EventBus::Instance().AddListener<SoundChannel::ButtonClickSoundEvent>(&clicks, [&clicks](auto&) { ++clicks; });
  ASSERT_TRUE(BackButtonManager::playClickSound);
  BackButtonManager::playClickSound();
  EXPECT_EQ(clicks, 1);

  // Nothing in the test connects this message to the sink: the line shows that the install has set
  // up the reporting.
  EventBus::Instance().Publish(std::make_shared<OrlunChannel::BuildLastFloor>(false));
  EXPECT_EQ(lines, (std::vector<std::string>{"Orlun: BuildLastFloor"}));
}

}  // namespace
}  // namespace Quenfold
