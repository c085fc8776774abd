/*
 * Follows one sale on the menu bar's alert badge from its start to the end of the round. The
 * fixture adds the badge templates and the events module; the test then starts a sale and a round,
 * taps the badge and stops the round. What the tap leads to is read from the messages heard on the
 * bus.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/manager/dashboard_events_manager_qf_module.h"
#include "events/manager/local_dashboard_events_manager.h"
#include "menu_bar_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "round/game_channel.h"
#include "ui/alert_icon/alert_icon_attacher.h"
#include "ui/alert_icon/alert_icon_templates.h"
#include "ui/alert_icon/alert_icon_view.h"

namespace Quenfold::MenuBarTest {
namespace {

// The menu bar carries the badge: a running sale shows it during the round, a tap opens the shop.
class AlertBadgeTest : public MenuBarFixture {
 protected:
  AlertBadgeTest() {
    AlertIcon::RegisterTemplates(*bundle);
    modules.Add(&eventsModule);
    eventsModule.show_alert_icon.OverwriteValue("true");  // as the Orlun bundle sets it
  }
  void Tap(platform::SceneObject* control) {
    // Brings the layout up to date first, since the tap's position is taken from the control's
    // rectangle.
    platform::Canvas::ForceUpdateCanvases();
    const platform::Rect r = platform::RectTransform::Of(control)->WorldRect();
    const platform::Vector2 at{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    pointer.PointerDown(platform::PointerEventData::kMousePointerId, at);
    pointer.PointerUp(platform::PointerEventData::kMousePointerId, at);
    Step();
  }

  DashboardEventsManagerQFModule eventsModule;
  LocalDashboardEventsManager events;
  platform::EventSystem pointer;
};

TEST_F(AlertBadgeTest, ASaleBadgeOnTheBarOpensTheShopAndGoesWhenTheRoundStops) {
  AnnounceTournaments();
  MenuBarOrlun* bar = MakeBar();
  auto* attacher = bar->GetSceneObject()->GetComponent<AlertIcon::AlertIconAttacher>();
  ASSERT_NE(attacher, nullptr);
  DashboardEvent sale;
  sale.functionalityBundle = "special_sale";
  sale.titleLabel = true;
  sale.name = "Special Sale";
  // Active before the round begins, so the badge must pick up a sale that is already running.
  events.StartEvent(sale, DashboardEvent::Status::Active);
  bus().Publish(GameChannel::StartGame({}, EventBus::BusFactory(), nullptr));
  Step();
  AlertIcon::AlertIconView* badge = attacher->currentIcon();
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->GetSceneObject()->ActiveInHierarchy());
  // Empties the record, so that the next call returns just what the tap caused.
  Heard();
  Tap(badge->GetSceneObject());
  EXPECT_EQ(Heard(), std::vector<std::string>{"Open:MagicShopMetaScreen"});
  bus().Publish(GameChannel::StopGame());
  Step();
  // The sale was not ended; the round's stop alone takes the badge away.
  EXPECT_EQ(attacher->currentIcon(), nullptr);
}

}  // namespace
}  // namespace Quenfold::MenuBarTest
