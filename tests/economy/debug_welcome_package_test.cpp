/*
 * Checks that the welcome package reset command looks for the announced manager when it runs, and
 * does not hold on to the one it was first listed for. The component sits in the scene before any
 * manager exists, and each reset that reaches a manager shows up as one custom data event counted
 * in `resets`.
 */
#include "economy/debug/debug_welcome_package.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "account/dxl_event_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/gifts/welcome_package_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "support/debug_menu.h"
#include "support/engine_fixture.h"

namespace Quenfold {
namespace {

using Provider = StickyChannel::ProviderRequestAsync<WelcomePackageManager>;

class DebugWelcomePackageTest : public EngineTest {
 protected:
  DebugWelcomePackageTest() {
    platform::Application::SetDebugBuildForTests(true);
    bus.RemoveStickyEvents<Provider>();
    bus.AddListener<DxlEventChannel::CustomDataUpdated>(this, [this](auto&) { ++resets; });
    platform::SceneObject::Create("Debug")->AddComponent<DebugWelcomePackage>();
    Step();
  }
  ~DebugWelcomePackageTest() override {
    bus.RemoveAllListeners(static_cast<const void*>(this));
    bus.RemoveStickyEvents<Provider>();
  }

  IEventBus& bus = EventBus::Instance();
  DebugMenu menu;
  int resets = 0;
};

// The menu keeps the command after the manager has gone (a later one may come): it then does
// nothing, and reaches the manager announced in its place.
TEST_F(DebugWelcomePackageTest, TheResetCommandReachesOnlyAManagerStillAnnounced) {
  EXPECT_FALSE(menu.plain.contains("Welcome Package/Reset")) << "no manager yet";
  auto first = std::make_unique<WelcomePackageManager>();
  bus.Publish(std::make_shared<Provider>(first.get()));
  ASSERT_TRUE(menu.plain.contains("Welcome Package/Reset"));
  // A copy of the callable, so the very same command is run against the first manager, no manager
  // and the second one.
  const std::function<void()> reset = menu.plain.at("Welcome Package/Reset");
  reset();
  EXPECT_EQ(resets, 1);

  // The count staying at 1 shows that the command neither uses the destroyed manager nor publishes
  // by itself.
  first.reset();
  reset();
  EXPECT_EQ(resets, 1) << "the manager is gone";

  WelcomePackageManager second;
  // The second announcement must make the old command work again without listing the commands a
  // second time.
  bus.Publish(std::make_shared<Provider>(&second));
  reset();
  EXPECT_EQ(resets, 2);
  EXPECT_EQ(menu.order.size(), 2u) << "Open and Reset, each listed once";
}

}  // namespace
}  // namespace Quenfold
