/*
 * Drives the dashboard event popup from opening to close and checks what it publishes, in order.
 * The fixture first listens for popup actions and navigation opens, then offers a stub events
 * manager on the bus and attaches the modal, so a test begins with an open popup and Open already
 * in the journal. The tests end the in animation, step the clock past the gate, press the card or
 * the overlay and compare the whole journal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/popup/dashboard_event_popup_modal.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "platform/ui/text.h"

namespace Quenfold::DashboardEvents {
namespace {

using Action = DashboardEventsChannel::DashboardEventPopupAction::ActionType;
using Status = DashboardEvent::Status;

// Offers one event that is never null and no rules for any bundle. Both fields are plain members,
// so a test can change the bundle or the status after the popup has opened.
class SaleEvents : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view) override { return nullptr; }
  const DashboardEvent* GetActiveEvent() const override { return &event; }
  Status GetActiveEventStatus() const override { return status; }
  DashboardEvent event;
  Status status = Status::Active;
};

// The popup's two components on one object, driven as its modal drives them, on the test clock.
class EventPopupModalTest : public Testing::NavigationTest {
 protected:
  EventPopupModalTest() {
    events.event.functionalityBundle = "special_sale";
    events.event.name = "Special Sale";
    bus().AddListener<DashboardEventsChannel::DashboardEventPopupAction>(
        &heard, [this](DashboardEventsChannel::DashboardEventPopupAction& e) {
          // The enum's number picks the name, so this list has to follow the order of ActionType
          // and needs an entry for each value that is published.
          static const char* const kNames[] = {"Open", "Close", "ButtonPress"};
          journal->push_back(kNames[static_cast<int>(e.actionType)]);
        });
    bus().AddListener<NavigationChannel::Open>(&heard, [this](NavigationChannel::Open&) { journal->push_back("Shop"); });
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
    auto* object = platform::CreateUiObject("Popup", nullptr);
    title = object->AddComponent<platform::Text>();
    modal = object->AddComponent<DashboardEventPopupModal>();
    view = object->AddComponent<DashboardEventPopupViewModel>();
    view->eventName = title;
    modal->viewModel = view;
    Events::ModalChannel::AtModalAttach attach(nullptr);
    modal->AtModalAttach(attach);
  }
  // The handlers capture this and are keyed by the address of heard, so one call takes both off
  // the bus before the fixture's own members are destroyed.
  ~EventPopupModalTest() override { bus().RemoveAllListeners(static_cast<const void*>(&heard)); }

  void InAnimationEnds() {
    Events::ModalChannel::AtModalInAnimationFinished done;
    modal->AtModalInAnimationFinished(done);
  }
  // Goes over the bus, unlike Overlay, which calls the modal itself; a press therefore arrives
  // only while the popup is subscribed.
  void CardButton() { bus().Publish(DashboardEventsChannel::DashboardEventPopupButtonAction(&events.event, true)); }
  void Overlay() {
    Events::ModalChannel::AtModalClickOverlay tap;
    modal->AtModalClickOverlay(tap);
  }
  void OutAnimationEnds() {
    Events::ModalChannel::AtModalOutAnimationFinished done;
    modal->AtModalOutAnimationFinished(done);
  }

  int heard = 0;
  SaleEvents events;
  platform::Text* title = nullptr;
  DashboardEventPopupModal* modal = nullptr;
  DashboardEventPopupViewModel* view = nullptr;
};

TEST_F(EventPopupModalTest, OpensWithTheEventsNameAndCountsNothingBeforeTheOneSecondGate) {
  EXPECT_EQ(title->GetText(), "Special Sale");
  EXPECT_EQ(*journal, std::vector<std::string>{"Open"});
  // Pressed before the in animation has ended. These presses are dropped, not saved up: the
  // journal later gains a single Close and no ButtonPress.
  CardButton();
  Overlay();
  InAnimationEnds();
  Step(50);
  CardButton();
  Overlay();
  EXPECT_FALSE(modal->modalClosing);
  EXPECT_EQ(*journal, std::vector<std::string>{"Open"}) << "nothing counts within the second";
  // 50 steps left the gate shut; 15 more make 65 since the in animation ended, and the next press
  // counts.
  Step(15);
  Overlay();
  EXPECT_TRUE(modal->modalClosing);
  EXPECT_EQ(*journal, (std::vector<std::string>{"Open", "Close"}));
}

struct CloseCase {
  const char* name;
  std::vector<const char*> presses;  // "card" or "overlay", after the gate
  Status status;
  const char* bundle;
  std::vector<std::string> journal;
};

class EventPopupCloseTest : public EventPopupModalTest, public ::testing::WithParamInterface<CloseCase> {};

// The popup opened in the constructor as an Active special_sale, so the cases that lose the Shop
// through another bundle or status show that both are read after opening.
TEST_P(EventPopupCloseTest, TheCloseOriginDecidesTheReportAndTheMagicShop) {
  const CloseCase& c = GetParam();
  events.event.functionalityBundle = c.bundle;
  events.status = c.status;
  InAnimationEnds();
  Step(70);
  for (const char* press : c.presses) std::string(press) == "card" ? CardButton() : Overlay();
  OutAnimationEnds();
  EXPECT_EQ(*journal, c.journal);
}

// In the case with two presses the first one decides: the overlay after the card adds no Close and
// does not take the Shop away.
INSTANTIATE_TEST_SUITE_P(
    Closes, EventPopupCloseTest,
    ::testing::Values(
        CloseCase{"CardButtonDuringSale", {"card"}, Status::Active, "special_sale", {"Open", "ButtonPress", "Shop"}},
        CloseCase{"CardButtonDuringLimitedSale", {"card"}, Status::Active, "special_sale_limited",
                  {"Open", "ButtonPress", "Shop"}},
        CloseCase{"OverlayDuringSale", {"overlay"}, Status::Active, "special_sale", {"Open", "Close"}},
        CloseCase{"OverlayAfterCardKeepsTheShop", {"card", "overlay"}, Status::Active, "special_sale",
                  {"Open", "ButtonPress", "Shop"}},
        CloseCase{"CardButtonAfterTheSale", {"card"}, Status::PostEvent, "special_sale", {"Open", "ButtonPress"}},
        CloseCase{"CardButtonOfAnotherEvent", {"card"}, Status::Active, "mighty_multiplier", {"Open", "ButtonPress"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventPopupModalTest, ForceFinishClosesAtOnceWithAClose) {
  modal->ForceFinish();
  EXPECT_TRUE(modal->modalClosing);
  EXPECT_EQ(*journal, (std::vector<std::string>{"Open", "Close"}));
  // Runs past the gate first, so that the gate cannot be what keeps the card press out of the
  // journal.
  InAnimationEnds();
  Step(70);
  CardButton();
  EXPECT_EQ(*journal, (std::vector<std::string>{"Open", "Close"})) << "the popup no longer hears its card";
}

}  // namespace
}  // namespace Quenfold::DashboardEvents
