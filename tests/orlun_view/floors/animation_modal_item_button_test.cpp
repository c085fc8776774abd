#include <gtest/gtest.h>

#include "core/bus/event_bus.h"
#include "orlun_view/floors/animation_modal_orlun_item_button.h"
#include "orlun_view_fixture.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "round/game_channel.h"

namespace Quenfold::OrlunViewTest {
namespace {

// The item button is pressable from a tenth of a second after a round starts until it begins to stop.
class ItemButtonTest : public ViewTest {
 protected:
  ItemButtonTest() {
    platform::Application::SetDebugBuildForTests(true);
    platform::SceneObject* object = platform::CreateUiObject("ItemButton", canvas);
    button = object->AddComponent<platform::Button>();
    item = object->AddComponent<AnimationModalOrlunItemButton>();
    item->enabledLogging = true;
    Step();
  }
  // Presses the button and answers whether it acted.
  bool Press() {
    logs.Clear();
    button->Press();
    return logs.Contains(AnimationModalOrlunItemButton::kPressedMessage);
  }
  void Start() { EventBus::Instance().Publish(GameChannel::StartGame({}, nullptr, nullptr)); }
  void Stop() { EventBus::Instance().Publish(GameChannel::BeforeStopGame(nullptr)); }

  platform::Button* button = nullptr;
  AnimationModalOrlunItemButton* item = nullptr;
};

TEST_F(ItemButtonTest, IsOffUntilATenthOfASecondIntoTheRoundAndOffAgainAtItsStop) {
  EXPECT_EQ(item->itemButton, button);
  EXPECT_FALSE(Press());
  Start();
  Step(5);  // 0.083 s
  EXPECT_FALSE(Press());
  Step(2);
  EXPECT_TRUE(Press());
  Stop();
  EXPECT_FALSE(Press());
  Step(30);
  EXPECT_FALSE(Press());
}

TEST_F(ItemButtonTest, ARoundStoppedWithinTheDelayLeavesItOff) {
  Start();
  Step(3);
  Stop();
  Step(30);
  EXPECT_FALSE(Press());
  // The next round turns it on again.
  Start();
  Step(7);
  EXPECT_TRUE(Press());
}

TEST_F(ItemButtonTest, WithoutAButtonOnItsObjectRoundsChangeNothing) {
  platform::SceneObject* bare = platform::CreateUiObject("Bare", canvas);
  auto* lone = bare->AddComponent<AnimationModalOrlunItemButton>();
  Step();
  EXPECT_EQ(lone->itemButton, nullptr);
  Start();
  Step(10);
  Stop();
}

}  // namespace
}  // namespace Quenfold::OrlunViewTest
