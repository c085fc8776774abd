/*
 * Checks when the screen flow asks for the event popup, by counting the open requests it sends
 * over the navigation bus. A status change or the first server update arms one request, which goes
 * out after 0.2 s if the main menu is in front. Tests set the flow's front node by hand and step
 * time forward, so each condition can be changed alone.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "core/bus/event_bus.h"
#include "events/dashboard_events_channel.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "events/manager/dashboard_events_screen_flow.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node.h"
#include "navigation/core/slot_channel.h"
#include "navigation/navigation_fixture.h"

namespace Quenfold::DashboardEvents {
namespace {

// A node that does nothing but report a feature slug, which lets a test choose the screen the flow
// believes is in front.
class FrontNode : public Navigation::Node {
 public:
  explicit FrontNode(std::string feature) : feature_(std::move(feature)) {}
  void Attach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  std::string GetFeatureSlug() override { return feature_; }

 private:
  std::string feature_;
};

class ScreenFlowTest : public Testing::NavigationTest {
 protected:
  ScreenFlowTest() {
    bus().AddListener<NavigationChannel::Open>(&heard, [this](NavigationChannel::Open&) { ++popups; });
  }
  ~ScreenFlowTest() override { bus().RemoveAllListeners(static_cast<const void*>(&heard)); }

  // Its address is the key under which the listener is added and removed; the value is never used.
  int heard = 0;
  int popups = 0;
  DashboardEventsManagerQFModule module;
  FrontNode mainMenu{"MainMenuModal"};
  FrontNode round{"GameScreen"};
};

TEST_F(ScreenFlowTest, OnePopupRequestPerStatusChangeAndOnlyWithTheMainMenuInFront) {
  DashboardEventsScreenFlow flow(&module);
  flow.topNode = &mainMenu;
  bus().Publish(DashboardEventsChannel::UpdatedEventsFromServer());
  // The 0.2 s run out between the 11th and the 13th step, so the count is checked on both sides.
  Step(11);
  EXPECT_EQ(popups, 0) << "not before 0.2 s";
  Step(2);
  EXPECT_EQ(popups, 1);
  bus().Publish(DashboardEventsChannel::UpdatedEventsFromServer());
  Step(20);
  EXPECT_EQ(popups, 1) << "a refresh alone does not re-arm it";

  // A status change during a round re-arms it; the way back to the menu asks.
  flow.topNode = &round;
  // The round in front holds the request back, but it stays armed until the menu returns.
  bus().Publish(DashboardEventsChannel::EventStatusChanged());
  Step(20);
  EXPECT_EQ(popups, 1);
  flow.topNode = &mainMenu;
  flow.TryShowDashboardEventPopup();
  Step(20);
  EXPECT_EQ(popups, 2);

  // The menu in front and gone again within 0.2 s: nothing.
  bus().Publish(DashboardEventsChannel::EventStatusChanged());
  // Sent before any step, while the 0.2 s are still running, so the pending request is dropped
  // although topNode still points to the menu.
  bus().Publish(SlotChannel::CurrentModalChanged(nullptr));
  Step(20);
  EXPECT_EQ(popups, 2);
}

TEST_F(ScreenFlowTest, ADisabledModuleWatchesNothing) {
  // Switched off before the flow is made. The menu is in front and the status changes, so nothing
  // but this setting holds the popup back.
  module.enabled.OverwriteValue("false");
  DashboardEventsScreenFlow flow(&module);
  flow.topNode = &mainMenu;
  bus().Publish(DashboardEventsChannel::EventStatusChanged());
  Step(20);
  EXPECT_EQ(popups, 0);
}

}  // namespace
}  // namespace Quenfold::DashboardEvents
