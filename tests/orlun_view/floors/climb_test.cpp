#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "orlun/orlun_channel.h"
#include "orlun_view/floors/orlun_vm.h"
#include "orlun_view/floors/orlun_floor_art.h"
#include "orlun_view_fixture.h"
#include "platform/ui/text.h"

namespace Quenfold::OrlunViewTest {
namespace {

class ClimbTest : public ViewTest {
 protected:
  OrlunVM* View(int floor, bool top = false) {
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
    OrlunVM* view = OrlunVM::CreateView(canvas);
    view->orlunOnTheTopPartOfScreen = top;
    Step();
    view->orlunManagerOffice = office.get();
    view->currentRound = floor;
    view->orlunSeed = 4242;
    view->Init();
    return view;
  }
  // A won round as the menu bar plays it: the floor above is built, the panel and curtain play,
  // then the elevator starts.
  void Win(float gap = 0.0f) {
    EventBus::Instance().Publish(std::make_shared<OrlunChannel::BuildLastFloor>(true));
    Step(static_cast<int>(gap / kFrame));
    EventBus::Instance().Publish(std::make_shared<OrlunChannel::StartElevatorUp>(true));
  }
  static std::vector<int> Numbers(const OrlunVM& view) {
    std::vector<int> out;
    for (const OrlunFloorVM* f : view.floors) out.push_back(f->floorNumber);
    return out;
  }

  FakeEvents events;
  ::Quenfold::OrlunTest::Heard<OrlunChannel::ElevatorUpFinished> finished;
  ::Quenfold::OrlunTest::Heard<OrlunChannel::OrlunFloorUpAnimationStart> moveStarts;
  ::Quenfold::OrlunTest::Heard<OrlunChannel::OrlunFloorUpAnimationFinished> moveEnds;
};

TEST_F(ClimbTest, TheFirstFloorLeavesTheViewBelowItUnbuilt) {
  OrlunVM* view = View(1);
  ASSERT_EQ(view->floors.size(), 4u);
  EXPECT_EQ(Numbers(*view), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(view->floors[0]->SlotsInLayout().empty());
  EXPECT_FALSE(view->floors[1]->SlotsInLayout().empty());
  EXPECT_EQ(view->GetCurrentFloor(), view->floors[1]);
  // Only the current floor is shown; a second start builds nothing more.
  EXPECT_TRUE(view->floors[1]->GetSceneObject()->ActiveSelf());
  EXPECT_FALSE(view->floors[2]->GetSceneObject()->ActiveSelf());
  OrlunFloorVM* current = view->GetCurrentFloor();
  view->Init();
  EXPECT_EQ(view->GetCurrentFloor(), current);
}

TEST_F(ClimbTest, AWonRoundRidesTheElevatorOneFloorOrTwoDuringTheEvent) {
  struct Case {
    bool elevatorEvent;
    bool top;
    int advance;
  };
  for (const Case& c : std::vector<Case>{{false, false, 1}, {true, false, 2}, {false, true, 1}, {true, true, 2}}) {
    SCOPED_TRACE(testing::Message() << "event " << c.elevatorEvent << " top " << c.top);
    events.elevator = c.elevatorEvent;
    finished.messages.clear();
    moveStarts.messages.clear();
    moveEnds.messages.clear();
    OrlunVM* view = View(5, c.top);
    Win(1.5f);
    EXPECT_EQ(moveStarts.messages.size(), 1u);
    // The ride (or the fake one at the top of the screen) ends within two seconds.
    Step(static_cast<int>(2.0f / kFrame));
    EXPECT_EQ(view->currentRound, 5 + c.advance);
    ASSERT_EQ(finished.messages.size(), 1u);
    EXPECT_TRUE(finished.messages[0].isDebug);
    // At the top of the screen the real move ran at once and the fake one ends too.
    EXPECT_EQ(moveEnds.messages.size(), c.top ? 2u : 1u);
    // The new floor is the current view, standing in its place and alone on screen.
    OrlunFloorVM* current = view->GetCurrentFloor();
    EXPECT_EQ(current->floorNumber, 5 + c.advance);
    EXPECT_TRUE(current->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(current->GetSceneObject()->GetTransform().LocalPosition().y, 0.0f);
    EXPECT_EQ(current->GetSceneObject()->Parent(), view->slotPositions[1]);
    EXPECT_FALSE(view->floors[0]->GetSceneObject()->ActiveSelf());
    platform::SceneObject::Destroy(view->GetSceneObject());
    Step();
  }
}

TEST_F(ClimbTest, TheRideMovesTheActiveFloorsTogether) {
  OrlunVM* view = View(3);
  Win();
  OrlunFloorVM* from = view->floors[1];
  OrlunFloorVM* to = view->floors[2];
  Step(static_cast<int>(OrlunVM::kMoveSeconds / 2 / kFrame));
  const float fromY = from->GetSceneObject()->GetTransform().LocalPosition().y;
  const float toY = to->GetSceneObject()->GetTransform().LocalPosition().y;
  EXPECT_LT(fromY, 0.0f);
  EXPECT_GT(fromY, -OrlunFloorArt::kFloorHeight);
  EXPECT_FLOAT_EQ(fromY, toY);
}

TEST_F(ClimbTest, AViewClosedDuringTheRideHearsNoMore) {
  // At the top of the screen the ride ends in a plain wait, which would call back into the gone view.
  OrlunVM* view = View(8, true);
  Win();
  Step(10);
  platform::SceneObject::Destroy(view->GetSceneObject());
  Step(static_cast<int>(2.0f / kFrame));
  EXPECT_TRUE(finished.messages.empty());
}

TEST_F(ClimbTest, AHallOfFameResetRenumbersTheShownFloors) {
  OrlunVM* view = View(12);
  EventBus::Instance().Publish(std::make_shared<OrlunChannel::FloorNumberChangedAfterHOFReset>(10, 5));
  EXPECT_EQ(Numbers(*view), (std::vector<int>{6, 7, 8, 9}));
  EXPECT_EQ(view->GetCurrentFloor()->GetSceneObject()->GetComponentInChildren<platform::Text>(true)->GetText(), "7");
}

}  // namespace
}  // namespace Quenfold::OrlunViewTest
