/*
 * Drives the background panel through its resize animations and checks its height at chosen
 * moments. Each test gets a panel on the fixture's canvas, starts an animation, then advances
 * frames by hand, so heights and callbacks are read at known times. The office's type and screen
 * position and the fake events' elevator flag are set before the panel is created, and together
 * they select the target height and duration.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "orlun_view/floors/game_orlun_background_animations.h"
#include "orlun_view_fixture.h"

namespace Quenfold::OrlunViewTest {
namespace {

class PanelTest : public ViewTest {
 protected:
  GameOrlunBackgroundAnimations* Panel() {
    // Puts the fake on the bus before the panel exists, so the panel can find it when it starts.
    // The step after adding the component lets it start before its size is set.
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
    platform::SceneObject* o = platform::CreateUiObject("Panel", canvas);
    auto* panel = o->AddComponent<GameOrlunBackgroundAnimations>();
    Step();
    panel->SetDefaultSize();
    return panel;
  }
  float Height(GameOrlunBackgroundAnimations* panel) {
    return platform::RectTransform::Of(panel->GetSceneObject())->SizeDelta().y;
  }

  FakeEvents events;
};

TEST_F(PanelTest, ThePanelRisesToShowTheClimbByOrlunTypeAndEvent) {
  struct Case {
    OrlunType type;
    bool top, elevator;
    float height, seconds;
  };
  for (const Case& c : std::vector<Case>{{OrlunType::Default, false, false, 1000.0f, 1.0f},
                                         {OrlunType::Default, true, false, 1000.0f, 2.0f},
                                         {OrlunType::Default, false, true, 532.0f, 1.0f},
                                         {OrlunType::Basement, false, false, 1000.0f, 2.0f},
                                         {OrlunType::TrickOrTreat, false, false, 532.0f, 2.0f}}) {
    SCOPED_TRACE(testing::Message() << OrlunTypeName(c.type) << " top " << c.top << " elevator " << c.elevator);
    office->currentOrlunType = c.type;
    office->orlunPositionOnScreen = c.top ? OrlunManagerOffice::OrlunPositionOnScreen::Top : OrlunManagerOffice::OrlunPositionOnScreen::Bottom;
    events.elevator = c.elevator;
    GameOrlunBackgroundAnimations* panel = Panel();
    int done = 0;
    panel->StartUpAnimation([&done] { ++done; });
    // Stops six frames short of the duration, where the panel must still be taller than its target
    // and the callback silent. The ten frames after that end four frames past the duration, which
    // leaves room for the later callback.
    Step(static_cast<int>(c.seconds / kFrame) - 6);
    EXPECT_GT(Height(panel), c.height);
    EXPECT_EQ(done, 0);
    // The action waits for the unloading of unused assets, a frame after the resize.
    Step(10);
    EXPECT_FLOAT_EQ(Height(panel), c.height);
    EXPECT_EQ(done, 1);
    panel->StartOrlunDownAnimation();
    Step(static_cast<int>(4.5f / kFrame));
    EXPECT_FLOAT_EQ(Height(panel), 1330.0f);
    // The cases share one canvas, so the panel is destroyed and a frame run before the next case
    // builds its own.
    platform::SceneObject::Destroy(panel->GetSceneObject());
    Step();
  }
}

TEST_F(PanelTest, DownAndDefaultSizes) {
  GameOrlunBackgroundAnimations* panel = Panel();
  panel->SetDownSize();
  EXPECT_FLOAT_EQ(Height(panel), 2000.0f);
  bool done = false;
  panel->StartDefaultAnimation([&done] { done = true; });
  Step(static_cast<int>(1.1f / kFrame));
  EXPECT_FLOAT_EQ(Height(panel), 1330.0f);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(platform::RectTransform::Of(panel->GetSceneObject())->SizeDelta().x, 1920.0f);
}

}  // namespace
}  // namespace Quenfold::OrlunViewTest
