/*
 * Runs BatteryFlight::Fly on bare UI objects and steps the engine by hand to see where the object
 * lands, how large it is and whether the returned sequence still plays.
 */
#include <gtest/gtest.h>

#include "basement/shop/battery_flight.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace Quenfold {
namespace {

using platform::SceneObject;
using platform::Vector3;

class BatteryFlightTest : public EngineTest {};

// The shop flies the copy across the screen, the tutorial within its holder: both end where asked,
// grown, and neither moves before its delay.
TEST_F(BatteryFlightTest, TheCopyGrowsAndLandsInTheWorldOrWithinItsParent) {
  for (bool inWorld : {true, false}) {
    SCOPED_TRACE(inWorld);
    SceneObject* holder = platform::CreateUiObject("Holder");
    // The holder sits off the origin so that the two spaces differ: a landing at local (-40, 300)
    // would be (60, 350) in the world, and a mix-up fails.
    holder->GetTransform().SetPosition({100.0f, 50.0f, 0.0f});
    SceneObject* battery = platform::CreateUiObject("Battery", holder);
    battery->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    const Vector3 destination{-40.0f, 300.0f, 0.0f};
    platform::Sequence flight = BatteryFlight::Fly(battery, {2.0f, 2.0f, 1.0f}, destination, inWorld, 0.1f, 0.5f);
    Step(3);  // 0.05 s: still waiting
    EXPECT_EQ(battery->GetTransform().LocalPosition().y, 0.0f);
    // At 0.05 s for three steps, sixty more make 1 s, well past the 0.1 s delay plus 0.5 s flight.
    Step(60);
    const Vector3 at = inWorld ? battery->GetTransform().Position() : battery->GetTransform().LocalPosition();
    EXPECT_NEAR(at.x, destination.x, 0.01f);
    EXPECT_NEAR(at.y, destination.y, 0.01f);
    EXPECT_NEAR(battery->GetTransform().LocalScale().x, 2.0f, 0.001f);
    EXPECT_FALSE(flight.IsPlaying());
    SceneObject::DestroyImmediate(holder);
  }
}

TEST_F(BatteryFlightTest, ACopyGoneInFlightEndsTheFlightQuietly) {
  SceneObject* battery = platform::CreateUiObject("Battery");
  platform::Sequence flight = BatteryFlight::Fly(battery, {2.0f, 2.0f, 1.0f}, {10.0f, 10.0f, 0.0f}, true, 0.0f, 0.5f);
  Step(10);
  // Ten steps are about a third of the flight, so the object vanishes while the sequence is still
  // running.
  SceneObject::DestroyImmediate(battery);
  Step(40);
  EXPECT_FALSE(flight.IsPlaying());
}

}  // namespace
}  // namespace Quenfold
