/*
 * Checks the dashboard-event cards from choice to click: which card an event's status and seen or
 * completed flags select, when the attacher swaps the card in its slot, and what the buttons,
 * texts and purchases then do. The base fixture supplies a panel with a slot and a manager holding
 * one event, which tests build with Run and date with At. To show a card, a test adds an attacher,
 * calls Open and publishes UpdatedEventsFromServer; CardInSlot takes a step before it reads the
 * names. Bus messages land in a journal or in counters, so their order and number can be compared.
 * Derived fixtures add a shop catalogue or a table of texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/smarter_countdown.h"
#include "core/time/throttle_callback.h"
#include "core/time/timestamp_manager.h"
#include "events/cards/dashboard_event_modal.h"
#include "events/cards/dashboard_event_modal_attacher.h"
#include "events/cards/no_dashboard_event_shop_modal.h"
#include "events/cards/small_event_cards.h"
#include "economy/currency_texts.h"
#include "economy/currency.h"
#include "economy/iap_channel.h"
#include "economy/packages/packages.h"
#include "economy/shop_channel.h"
#include "economy/support/shop_support.h"
#include "navigation/menu_channel.h"
#include "events/dashboard_events_bundles.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "events/popup/dashboard_event_modal_attacher_for_popup.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/insertable.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/slot_channel.h"
#include "navigation/navigation_fixture.h"
#include "platform/animation/animation_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "round/game_channel.h"
#include "support/test_module_manager.h"

namespace Quenfold::DashboardEvents {
namespace {

using Status = DashboardEvent::Status;
using platform::SceneObject;

// Owns the one event and hands it out as active whatever its dates say. Before the first Run the
// pointer is null, which is how the no-event tests get their state.
class OneEvent : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view) override { return nullptr; }
  const DashboardEvent* GetActiveEvent() const override { return event.get(); }
  std::unique_ptr<DashboardEvent> event;
};

// A modal's panel with the event slot and the attacher, on the real slot manager and the game's
// own card templates; the clock is the test clock.
class EventCardsTest : public Testing::NavigationTest {
 protected:
  EventCardsTest() {
    for (const auto& feature : RuntimeFeatureBundle::InBuild()->features) {
      // The no-event card's offer picture is a shop template.
      if (feature->slug == DashboardEventModalAttacher::kFeatureSlug || feature->slug == "ShopModals") {
        bundle->features.push_back(feature);
      }
    }
    BuildNavigationScene();
    modules.Add(&module);
    timestamps = std::make_unique<LocalTimestampManager>(nullptr);
    bus().AddListener<SlotChannel::AttachPrefab>(&heard, [this](SlotChannel::AttachPrefab& e) {
      journal->push_back("Attach:" + e.prefabPath.value_or(""));
    });
    bus().AddListener<DashboardEventsChannel::UpdateEventsDataFromServer>(
        &heard, [this](DashboardEventsChannel::UpdateEventsDataFromServer& e) {
          journal->push_back(e.forceServerUpdate ? "Refresh:forced" : "Refresh");
        });
    bus().AddListener<DashboardEventsChannel::DashboardActiveEventAction>(&heard, [this](auto&) { ++actions; });
    bus().AddListener<DashboardEventsChannel::DashboardEventDetailsOpened>(&heard, [this](auto&) { ++detailsOpened; });
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
    panel = platform::CreateUiObject("Panel", scaler->GetScaledHolder());
    platform::RectTransform::Of(panel)->SetSizeDelta({640.0f, 300.0f});
    // The same constant names the scene object and the slot it registers, because CardInSlot finds
    // the object by name while the attacher addresses the slot.
    platform::Stretched(DashboardEventModalAttacher::kDefaultSlot, panel)
        ->AddComponent<Slot>(std::vector<std::string>{DashboardEventModalAttacher::kDefaultSlot});
  }
  ~EventCardsTest() override {
    bus().RemoveAllListeners(static_cast<const void*>(&heard));
    // A destructor body runs before the members are destroyed, so the static instance is cleared
    // while timestamps is still alive and is not left pointing at freed memory.
    TimestampManager::SetInstance(nullptr);
  }

  // An event of that bundle, running for two days from a minute ago, with its countdown.
  DashboardEvent& Run(const std::string& bundle, std::int64_t fromNow = -60) {
    // This assignment frees the previous event. References from an earlier Run, and a shown card's
    // pointer to that event, are invalid from here on; the refresh test depends on that.
    events.event = std::make_unique<DashboardEvent>();
    DashboardEvent& event = *events.event;
    event.slug = bundle + "-1";
    event.functionalityBundle = bundle;
    // Dates count from kDefaultUnixTime, not from wherever At last moved the clock. With the
    // default of -60 the event starts at kDefaultUnixTime - 60 and ends 172,800 seconds later, so
    // a repeated Run gives the same dates.
    event.startDateTime = kDefaultUnixTime + fromNow;
    event.endDateTime = event.startDateTime + 48 * 3600;
    event.preEventDurationInHours = 24;
    event.postEventDurationInHours = 24;
    event.countdown = std::make_unique<SmarterCountdown>("event", std::nullopt);
    event.countdown->countToSeconds = 3600;
    return event;
  }
  // Moves the server clock to a moment of that status of the running event.
  void At(Status status) {
    // Run must come first, and the event must still belong to events: CardFor calls this before it
    // moves the event away.
    const DashboardEvent& event = *events.event;
    // The offsets fit the two 24-hour windows set in Run: one hour outside the event's dates falls
    // in the pre or post window, 30 hours falls beyond it. With the default start, Active is start
    // + 60, which is kDefaultUnixTime itself.
    switch (status) {
      case Status::Inactive: SetUnixTime(event.startDateTime - 30 * 3600); break;
      case Status::PreEvent: SetUnixTime(event.startDateTime - 3600); break;
      case Status::Active: SetUnixTime(event.startDateTime + 60); break;
      case Status::PostEvent: SetUnixTime(event.endDateTime + 3600); break;
      case Status::Finished: SetUnixTime(event.endDateTime + 30 * 3600); break;
    }
  }

  // The component is added on the first call and reused afterwards, so helpers can call this in a
  // loop. The cast is unchecked, so one test must keep to one attacher type.
  template <class A>
  A* Attacher() {
    if (attacher == nullptr) attacher = panel->AddComponent<A>();
    return static_cast<A*>(attacher);
  }
  void Open() {
    // The modal's life is played by calling the attacher's handlers directly, so Attacher has to
    // run before Open, InAnimationEnds or Close.
    Events::ModalChannel::AtModalAttach attach(nullptr);
    attacher->AtModalAttach(attach);
  }
  void InAnimationEnds() {
    Events::ModalChannel::AtModalInAnimationFinished done;
    attacher->AtModalInAnimationFinished(done);
  }
  void Close() {
    Events::ModalChannel::AtModalDetach detach;
    attacher->AtModalDetach(detach);
  }
  // What the slot shows once the frame's destructions are done.
  std::string CardInSlot() {
    Step();
    SceneObject* slot = panel->Find(DashboardEventModalAttacher::kDefaultSlot);
    std::string names;
    for (const auto& child : slot->Children()) {
      // Inactive children are skipped, and several active ones are joined with a plus. A card left
      // behind by a swap would read like "loading+no_event" and fail the comparison.
      if (child->ActiveSelf()) names += (names.empty() ? "" : "+") + child->Name();
    }
    return names;
  }

  // Its address is the listener key, not its value. Derived fixtures register under the same key,
  // so the single removal in this destructor covers their listeners too.
  int heard = 0;
  TestModuleManager modules;
  DashboardEventsManagerQFModule module;
  std::unique_ptr<TimestampManager> timestamps;
  OneEvent events;
  SceneObject* panel = nullptr;
  DashboardEventModalAttacher* attacher = nullptr;
  int actions = 0;
  int detailsOpened = 0;
};

struct ChoiceCase {
  const char* name;
  const char* bundle;
  Status status;
  // These flags are copied onto a new event before a chooser runs. completedByUser says the user
  // finished the event, hasCompleted that the event has a completed state, and completePopup that
  // the popup may show it.
  bool activeSeen, completedByUser, hasCompleted, completePopup;
  const char* slotCard;   // resource slug chosen by the slot
  const char* popupCard;  // ... and by the popup; "" for none
  bool marksComplete;     // the slot marks the completed state seen
};

// In the slot a completed card needs completedByUser and hasCompleted, except that an active
// basement event does without hasCompleted. The popup also needs completePopup and has no basement
// exception: basement_1_flash with true, false, true gives completed_basement in the slot but
// active_basement_popup in the popup. A post event whose active phase was not seen gives the slot
// no_event, while the popup still gets its post card.
const ChoiceCase kChoices[] = {
    {"PreEvent", "mighty_multiplier", Status::PreEvent, false, false, false, false, "pre_mighty_multiplier",
     "pre_mighty_multiplier_popup", false},
    {"Active", "mighty_multiplier", Status::Active, false, false, true, true, "active_mighty_multiplier",
     "active_mighty_multiplier_popup", false},
    {"ActiveCompleted", "mighty_multiplier", Status::Active, true, true, true, true, "completed_mighty_multiplier",
     "completed_mighty_multiplier_popup", true},
    {"ActiveCompletedNoCompletedState", "mighty_multiplier", Status::Active, true, true, false, true,
     "active_mighty_multiplier", "active_mighty_multiplier_popup", false},
    {"BasementCompletedWithoutCompletedState", "basement_1_flash", Status::Active, true, true, false, true,
     "completed_basement", "active_basement_popup", true},
    {"CompletedWithoutPopupFlag", "magic_almighty", Status::Active, true, true, true, false, "completed_magic_almighty",
     "active_magic_almighty_popup", true},
    {"PostSeenActive", "zenith_orlun", Status::PostEvent, true, false, true, true, "post_zenith_orlun",
     "post_zenith_orlun_popup", false},
    {"PostNeverSawActive", "zenith_orlun", Status::PostEvent, false, false, true, true, "no_event",
     "post_zenith_orlun_popup", false},
    {"PostCompleted", "make_your_fame", Status::PostEvent, true, true, true, true, "completed_make_your_fame",
     "completed_make_your_fame_popup", true},
    {"BasementPostNeedsCompletedState", "basement_2_slow", Status::PostEvent, true, true, false, true, "post_basement",
     "post_basement_popup", false},
    {"Finished", "trick_or_treat_slow", Status::Finished, true, false, false, false, "finished_trick_or_treat",
     "finished_trick_or_treat_popup", false},
    {"Inactive", "mighty_multiplier", Status::Inactive, false, false, false, false, "no_event", "", false},
};

class EventCardChoiceTest : public EventCardsTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(EventCardChoiceTest, SlotAndPopupChooseTheCardOfTheStateAndMarkItSeen) {
  const ChoiceCase& c = GetParam();
  for (bool popup : {false, true}) {
    // Choosing a card writes the seen flags into the event, so the popup pass needs a new event;
    // otherwise it would start from the flags the slot pass left.
    DashboardEvent& event = Run(c.bundle);
    event.activeSeen = c.activeSeen;
    event.eventCompletedByUser = c.completedByUser;
    event.hasEventCompleted = c.hasCompleted;
    event.completeEventPopup = c.completePopup;
    At(c.status);
    // The choosers live on the stack, outside the scene: the choice depends on the module pointer
    // and the event, not on a panel or slot.
    DashboardEventModalAttacher slotAttacher;
    DashboardEventModalAttacherForPopup popupAttacher;
    DashboardEventModalAttacher& chooser = popup ? popupAttacher : slotAttacher;
    chooser.dashboardEventModule = &module;
    const std::optional<FeatureSkinElementSlugs> slugs = chooser.GetPrefabSlugForEvent(&event);
    const std::string expected = popup ? c.popupCard : c.slotCard;
    SCOPED_TRACE(popup ? "popup" : "slot");
    if (expected.empty()) {
      EXPECT_FALSE(slugs.has_value());
      // An empty name means the popup stays away. The checks below read the returned slugs, so
      // they cannot run for this row.
      continue;
    }
    ASSERT_TRUE(slugs.has_value());
    EXPECT_EQ(slugs->featureSlug.value_or(""), "DashboardEvents");
    EXPECT_EQ(slugs->resourceSlug.value_or(""), expected);
    // The skin follows the prefab id, not the full bundle name, because variants share a card:
    // basement_1_flash and basement_2_slow both lead to basement cards. The no-event card has an
    // id of its own.
    const std::string id = expected == "no_event" ? "no_event" : DashboardEventsBundles::GetPrefabId(c.bundle);
    EXPECT_EQ(slugs->skinSlug.value_or(""), DashboardEventModalAttacher::SkinFor(id));
    if (expected != "no_event") {
      EXPECT_NE(ResourceLoader::LoadPrefab(*slugs), nullptr) << "a template is registered for " << slugs->ToString();
    }
    EXPECT_EQ(event.preEventSeen, c.status == Status::PreEvent);
    // Choosing may set this flag but must not clear it: a row that starts with true keeps it in
    // the post and finished states.
    EXPECT_EQ(event.activeSeen, c.activeSeen || c.status == Status::Active);
    if (!popup) {
      // The slot marks the post state seen only if the active phase was seen. PostNeverSawActive
      // therefore leaves it false, while PostCompleted sets it together with completeSeen,
      // although its card is the completed one.
      EXPECT_EQ(event.postEventSeen, c.status == Status::PostEvent && c.activeSeen);
      EXPECT_EQ(event.completeSeen, c.marksComplete);
    }
  }
}

// GoogleTest needs unique names made of letters, digits or underscores here, so a new row's name
// must keep to that.
INSTANTIATE_TEST_SUITE_P(States, EventCardChoiceTest, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventCardsTest, EveryGateFailureShowsTheNoEventCardAndClosesThePopupChoice) {
  DashboardEventModalAttacher slot;
  DashboardEventModalAttacherForPopup popup;
  DashboardEvent& event = Run("mighty_multiplier");
  At(Status::Active);
  // Dereferencing the result without a check relies on the slot's chooser returning a card even on
  // failure. The popup's chooser returns an empty optional instead, hence the has_value checks.
  EXPECT_EQ(slot.GetPrefabSlugForEvent(&event)->resourceSlug, "no_event") << "no module";
  slot.dashboardEventModule = popup.dashboardEventModule = &module;
  module.enabled.OverwriteValue("false");
  EXPECT_EQ(slot.GetPrefabSlugForEvent(&event)->resourceSlug, "no_event") << "module disabled";
  EXPECT_FALSE(popup.GetPrefabSlugForEvent(&event).has_value());
  // The module is switched back on first, so that the missing countdown is the one gate left to
  // fail.
  module.enabled.OverwriteValue("true");
  event.countdown.reset();
  EXPECT_EQ(slot.GetPrefabSlugForEvent(&event)->resourceSlug, "no_event") << "no countdown";
  EXPECT_FALSE(popup.GetPrefabSlugForEvent(&event).has_value());
  EXPECT_EQ(slot.GetPrefabSlugForEvent(nullptr)->resourceSlug, "no_event");
}

TEST_F(EventCardsTest, LoadingCardStandsUntilTheInAnimationEndsThenTheEventCardAfterOneRefresh) {
  Run("mighty_multiplier");
  At(Status::Active);
  Attacher<DashboardEventModalAttacher>();
  Open();
  // The loading card is there after Open alone, before a server answer or status message has been
  // published.
  EXPECT_EQ(CardInSlot(), "loading");
  Step(30);
  EXPECT_EQ(CardInSlot(), "loading");
  EXPECT_EQ(JournalOf({"Refresh"}), std::vector<std::string>{}) << "no list asked before the animation ends";
  InAnimationEnds();
  // JournalOf matches the start of an entry, as "Attach" does for "Attach:loading" further down. A
  // forced request would appear here as "Refresh:forced", so this also shows that the refresh was
  // an ordinary one.
  EXPECT_EQ(JournalOf({"Refresh"}), std::vector<std::string>{"Refresh"});
  bus().Publish(DashboardEventsChannel::UpdatedEventsFromServer(&events));
  EXPECT_EQ(CardInSlot(), "active_mighty_multiplier");
  ASSERT_NE(attacher->dashboardEventModal.Get(), nullptr);
  // The card keeps a pointer to the manager's own event, so the manager has to outlive the card or
  // announce a replacement.
  EXPECT_EQ(attacher->dashboardEventModal->dashboardEvent, events.event.get());

  // A status change swaps the card to the event's new state.
  SetUnixTime(events.event->endDateTime + 60);
  // The clock is now 60 seconds into the post window. The slot shows the post card, not no_event,
  // because showing the active card has already marked the active phase seen.
  bus().Publish(DashboardEventsChannel::EventStatusChanged(events.event.get()));
  EXPECT_EQ(CardInSlot(), "post_mighty_multiplier");
}

TEST_F(EventCardsTest, LimitedItemsShowTheLoadingCardOnceAndForceARefresh) {
  DashboardEvent& event = Run("special_sale_limited");
  event.limitedItems = true;
  At(Status::Active);
  Attacher<DashboardEventModalAttacher>();
  Open();
  // InAnimationEnds is not called in this test, yet the loading card gives way: a server answer
  // may arrive while the modal is still moving in.
  bus().Publish(DashboardEventsChannel::UpdatedEventsFromServer(&events));
  ASSERT_EQ(CardInSlot(), "active_special_sale_limited");
  // Open has already attached a loading card, so the journal is emptied to count just the messages
  // that follow.
  journal->clear();
  // With limitedItems set, a status message does not swap the card directly. The slot goes back to
  // loading and waits for a forced refresh, here even though the event is still Active.
  bus().Publish(DashboardEventsChannel::EventStatusChanged(&event));
  bus().Publish(DashboardEventsChannel::EventStatusChanged(&event));
  EXPECT_EQ(CardInSlot(), "loading");
  EXPECT_EQ(JournalOf({"Attach", "Refresh"}),
            (std::vector<std::string>{"Attach:loading", "Refresh:forced", "Refresh:forced"}))
      << "two loading requests make one loading card";
  bus().Publish(DashboardEventsChannel::UpdatedEventsFromServer(&events));
  EXPECT_EQ(CardInSlot(), "active_special_sale_limited");
}

TEST_F(EventCardsTest, HundredOpensLeaveNoListenerBehind) {
  DashboardEvent& event = Run("mighty_multiplier");
  At(Status::Active);
  Attacher<DashboardEventModalAttacher>();
  // Counts the three bus messages and the countdown's own subscribers. The lambda holds a
  // reference to the event, which stays valid because this test does not call Run again.
  auto counts = [&] {
    return std::vector<int>{bus().GetNumberOfListeners<DashboardEventsChannel::EventStatusChanged>(),
                            bus().GetNumberOfListeners<DashboardEventsChannel::UpdatedEventsFromServer>(),
                            bus().GetNumberOfListeners<GameChannel::LanguageUpdated>(),
                            static_cast<int>(event.countdown->StepChanged.size())};
  };
  // Taken after the attacher exists but before the first Open, so what it listens to from creation
  // is in both counts. One listener leaked per cycle would add 100.
  const std::vector<int> before = counts();
  for (int i = 0; i < 100; ++i) {
    Open();
    bus().Publish(DashboardEventsChannel::UpdatedEventsFromServer(&events));
    bus().Publish(DashboardEventsChannel::EventStatusChanged(&event));
    Close();
    Step();
  }
  EXPECT_EQ(counts(), before);
}

// The server's refresh frees the events it replaces before it announces the new list.
TEST_F(EventCardsTest, ARefreshThatFreedTheCardsEventSwapsTheCardWithoutTouchingTheOldEvent) {
  Run("mighty_multiplier");
  At(Status::Active);
  Attacher<DashboardEventModalAttacher>();
  Open();
  bus().Publish(DashboardEventsChannel::UpdatedEventsFromServer(&events));
  ASSERT_EQ(CardInSlot(), "active_mighty_multiplier");
  for (int refresh = 0; refresh < 3; ++refresh) {
    // Run destroys the event the visible card still points to, before a message is sent. While
    // being replaced, the card may not unsubscribe through that old pointer, since the countdown
    // went with the event.
    DashboardEvent& fresh = Run("mighty_multiplier");
    bus().Publish(DashboardEventsChannel::UpdatedEventsFromServer(&events));
    EXPECT_EQ(CardInSlot(), "active_mighty_multiplier");
    // Exactly one subscriber: the new card listens to the new countdown, and the swap did not
    // subscribe twice.
    EXPECT_EQ(fresh.countdown->StepChanged.size(), 1u);
    EXPECT_EQ(attacher->dashboardEventModal->dashboardEvent, &fresh);
  }
  Close();
  // No step comes between Close and this check, so the card must unsubscribe during the detach
  // itself and not in a later destruction.
  EXPECT_EQ(events.event->countdown->StepChanged.size(), 0u);
}

TEST_F(EventCardsTest, CardButtonsAreThrottledAndTheActionWorksOnlyWhileActive) {
  DashboardEvent& event = Run("special_sale");
  At(Status::Active);
  Attacher<DashboardEventModalAttacher>();
  Open();
  bus().Publish(DashboardEventsChannel::UpdatedEventsFromServer(&events));
  DashboardEventModal* card = attacher->dashboardEventModal.Get();
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->actionButton.Get(), nullptr);
  platform::Button* action = card->actionButton.Get();

  action->OnClick().Invoke();
  action->OnClick().Invoke();
  EXPECT_EQ(actions, 1) << "a second press within a second is dropped";
  // The press after 55 steps is dropped, and the one 10 steps later, 65 after the accepted press,
  // counts. A dropped press must therefore not restart the one-second window.
  Step(55);
  action->OnClick().Invoke();
  EXPECT_EQ(actions, 1);
  Step(10);
  action->OnClick().Invoke();
  EXPECT_EQ(actions, 2);

  // Moving the clock publishes no status message, so the active card stays in the slot and card
  // remains usable although the event is now in its post phase.
  SetUnixTime(event.endDateTime + 60);
  // These 70 steps wait out the throttle after the last accepted press, so the status is the only
  // reason left for the next trigger to do nothing.
  Step(70);
  card->actionButtonClick->Trigger();
  EXPECT_EQ(actions, 2) << "nothing outside Active";

  // The expand toggle: 0.3 seconds between accepted presses.
  card->expandButtonClick->Trigger();
  // If this second press got through, it would fold the details again and eventExpanded would be
  // false.
  card->expandButtonClick->Trigger();
  EXPECT_TRUE(card->eventExpanded);
  EXPECT_EQ(detailsOpened, 1);
  // Twenty steps are enough to pass the 0.3-second window, so this press is accepted and folds the
  // details.
  Step(20);
  card->expandButtonClick->Trigger();
  EXPECT_FALSE(card->eventExpanded);
}

TEST_F(EventCardsTest, TheDetailsUnfoldThenTheirTextFadesInAndFoldAgain) {
  Run("make_your_fame");
  At(Status::Active);
  Attacher<DashboardEventModalAttacher>();
  Open();
  bus().Publish(DashboardEventsChannel::UpdatedEventsFromServer(&events));
  DashboardEventModal* card = attacher->dashboardEventModal.Get();
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->expandButton.Get(), nullptr);
  SceneObject* details = card->expandContent.Get();
  ASSERT_NE(details, nullptr);
  auto* info = details->Find("Info")->GetComponent<platform::Text>();
  // The vertical scale is the measure of unfolding: 0 is folded, 1 is open. The object stays
  // active even when folded, so its active flag says nothing about visibility.
  auto opened = [&] { return details->GetTransform().LocalScale().y; };
  EXPECT_TRUE(details->ActiveSelf());
  EXPECT_EQ(opened(), 0.0f) << "folded at first";

  card->expandButton->OnClick().Invoke();
  Step(10);
  EXPECT_GT(opened(), 0.0f);
  EXPECT_EQ(info->GetColor().a, 0.0f) << "the text waits for the area to open";
  // After 40 steps in all, both animations must be over. The comparisons are exact, so each has to
  // end on precisely 1 and not just near it.
  Step(30);
  EXPECT_EQ(opened(), 1.0f);
  EXPECT_EQ(info->GetColor().a, 1.0f);

  card->expandButton->OnClick().Invoke();
  Step(30);
  EXPECT_EQ(opened(), 0.0f);
  EXPECT_EQ(info->GetColor().a, 0.0f);
}

struct CountdownCase {
  Status status;
  const char* key;
};

TEST_F(EventCardsTest, CountdownKeyFollowsTheStatus) {
  // A countdown text exists before and during the event; the other three statuses give an empty
  // key.
  const CountdownCase cases[] = {{Status::Inactive, ""},
                                 {Status::PreEvent, "PRE_EVENT_COUNTDOWN"},
                                 {Status::Active, "ACTIVE_EVENT_COUNTDOWN"},
                                 {Status::PostEvent, ""},
                                 {Status::Finished, ""}};
  for (const CountdownCase& c : cases) {
    DashboardEvent& event = Run("mighty_multiplier");
    At(c.status);
    SCOPED_TRACE(static_cast<int>(c.status));
    EXPECT_EQ(DashboardEventModal::TimeFormatKeyFor(event), c.key);
  }
}

}  // namespace
}  // namespace Quenfold::DashboardEvents

namespace Quenfold::DashboardEvents {
namespace {

// The slot with no event: the no-event card sells the menu shop's cheapest package.
class NoEventCardTest : public EventCardsTest {
 protected:
  NoEventCardTest() {
    // The purchase is recorded but not answered, so a test decides itself when PurchaseEnd arrives
    // and with what result.
    bus().AddListener<IAPChannel::PurchaseStart>(&heard, [this](IAPChannel::PurchaseStart& e) {
      journal->push_back("PurchaseStart:" + e.package->GetSku());
    });
    bus().AddListener<ShopChannel::CurrencyPackReceived<Currency::Magic>>(&heard, [this](auto&) { journal->push_back("FlyMagic"); });
    bus().AddListener<ShopChannel::CurrencyPackReceived<Currency::Multiplier>>(
        &heard, [this](auto&) { journal->push_back("FlyMultiplier"); });
    bus().AddListener<MenuChannel::CloseMenuModal>(&heard, [this](auto&) { journal->push_back("CloseMenu"); });
    // The dearer package is added first, so a card that took the first package instead of the
    // cheapest would fail.
    shop.AddMagic<MagicAndMultiplierPackage>("60_magic_30_multiplier_40");
    cheapest = shop.AddMagic<MagicAndMultiplierPackage>("40_magic_30_multiplier_20");
  }
  NoDashboardEventShopModal* OpenCard() {
    Attacher<DashboardEventModalAttacher>();
    // No Run comes before this in the fixture, so the manager reports no active event and the
    // attacher falls back to the no-event card.
    Open();
    bus().Publish(DashboardEventsChannel::UpdatedEventsFromServer(&events));
    EXPECT_EQ(CardInSlot(), "no_event");
    auto* card = dynamic_cast<NoDashboardEventShopModal*>(attacher->dashboardEventModal.Get());
    // ASSERT macros work only in functions returning void, so this helper merely records the
    // failure and its callers must test the pointer.
    EXPECT_NE(card, nullptr);
    return card;
  }
  void Buy(NoDashboardEventShopModal* card) {
    card->actionButton->OnClick().Invoke();
    // Clearing after the click drops the PurchaseStart entry, so the journal later holds just what
    // followed the purchase's end.
    journal->clear();
  }

  Testing::ShopCatalogFixture shop;
  CurrencyPackage* cheapest = nullptr;
};

TEST_F(NoEventCardTest, OffersTheCheapestPackageAtTheStoresPrice) {
  NoDashboardEventShopModal* card = OpenCard();
  ASSERT_NE(card, nullptr);
  // The two containers exclude each other: the offer shows when there is a package to sell, the
  // other one while the store is not ready.
  EXPECT_TRUE(card->shopContentContainer->ActiveSelf());
  EXPECT_FALSE(card->noShopContentContainer->ActiveSelf());
  EXPECT_EQ(card->productQunatity->GetText(), "40 magic + 30 multiplier");
  EXPECT_EQ(card->productPrice->GetText(), "$20.99");
}

TEST_F(NoEventCardTest, TheOfferPictureStartsAMomentAfterItArrivesAndLeavesWithTheCard) {
  NoDashboardEventShopModal* card = OpenCard();
  ASSERT_NE(card, nullptr);
  SceneObject* slot = card->GetSceneObject()->Find("Rim/Face/ShopContent/package_offer_animation_slot");
  ASSERT_NE(slot, nullptr);
  ASSERT_EQ(slot->Children().size(), 1u);
  SceneObject* offer = slot->Children().front().get();
  // The picture's name is built around the package's SKU, so this also shows that the picture
  // belongs to the cheapest package.
  EXPECT_EQ(offer->Name(), "ShopProductPrefab_40_magic_30_multiplier_20_animated");
  auto* animator = offer->GetComponent<platform::AnimationController>();
  ASSERT_NE(animator, nullptr);
  // OpenCard has already taken one step, so these make 16, still short of 0.3 seconds. The five
  // after them make 21, which is past it.
  Step(15);
  EXPECT_NE(animator->CurrentStateName(), "Bob") << "it starts 0.3 s after it arrived";
  Step(5);
  EXPECT_EQ(animator->CurrentStateName(), "Bob");
  // The swap may destroy the picture, which would leave the raw pointer dangling. The handle can
  // still be tested, and the check below accepts a destroyed picture as well as a hidden one.
  const platform::Handle<SceneObject> shown(offer);
  Run("mighty_multiplier");
  bus().Publish(DashboardEventsChannel::UpdatedEventsFromServer(&events));
  EXPECT_EQ(CardInSlot(), "active_mighty_multiplier");
  EXPECT_FALSE(shown && shown->ActiveInHierarchy()) << "the card takes its picture away";
}

TEST_F(NoEventCardTest, FillsItselfWhenTheStoreBecomesReadyAfterItOpened) {
  // The store keeps the last pending request of each sender and answers it once ready.
  std::function<void()> pending;
  // Set before the card opens, so its first request for packages finds the store closed and is
  // kept in pending.
  shop.storeReady = false;
  bus().AddListener<IAPChannel::PackagesStatus>(&heard, [&](IAPChannel::PackagesStatus& e) {
    if (!shop.storeReady) pending = e.callback;
  });
  NoDashboardEventShopModal* card = OpenCard();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->noShopContentContainer->ActiveSelf());
  card->actionButton->OnClick().Invoke();
  EXPECT_EQ(JournalOf({"PurchaseStart"}), std::vector<std::string>{}) << "nothing to buy yet";
  // The flag changes before the callback runs, so the card finds an open store when it asks again
  // and a new request is not put on hold.
  shop.storeReady = true;
  ASSERT_TRUE(pending);
  pending();
  // No step is taken after the callback, so the card has to fill itself inside it.
  EXPECT_TRUE(card->shopContentContainer->ActiveSelf());
  EXPECT_EQ(card->productPrice->GetText(), "$20.99");
}

struct PurchaseCase {
  const char* name;
  PurchaseResult result;
  // Chooses whether PurchaseEnd names the card's package or the other one in the catalogue.
  bool ownPackage;
  std::vector<std::string> afterHalfSecond;
  bool bought;
};

class NoEventCardPurchaseTest : public NoEventCardTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(NoEventCardPurchaseTest, OnlyASuccessOfItsOwnPackageClosesTheMenuAndFlies) {
  const PurchaseCase& c = GetParam();
  NoDashboardEventShopModal* card = OpenCard();
  ASSERT_NE(card, nullptr);
  Buy(card);
  EXPECT_FALSE(card->actionButton->IsInteractable());
  // The constructor added the 60-magic package first, so the front of the list is not the one this
  // card sells.
  CurrencyPackage* other = shop.catalog.packages.front();
  bus().Publish(IAPChannel::PurchaseEnd(c.ownPackage ? cheapest : other, c.result));
  Step(25);
  EXPECT_FALSE(card->actionButton->IsInteractable()) << "the buttons come back after half a second";
  Step(10);
  // At 25 steps the button is still locked and at 35 it is free, whatever the result was. A result
  // for another package is ignored, so the button stays locked, still waiting for its own.
  EXPECT_EQ(card->actionButton->IsInteractable(), c.ownPackage);
  Step(10);
  // The whole journal is compared, so the order counts: the menu closes before the two currencies
  // fly. In the other cases it must be empty.
  EXPECT_EQ(*journal, c.afterHalfSecond);
  EXPECT_EQ(card->userPurchased, c.bought);
}

INSTANTIATE_TEST_SUITE_P(
    Purchases, NoEventCardPurchaseTest,
    ::testing::Values(
        PurchaseCase{"Success", PurchaseResult::success, true, {"CloseMenu", "FlyMagic", "FlyMultiplier"}, true},
        PurchaseCase{"Cancelled", PurchaseResult::canceled, true, {}, false},
        PurchaseCase{"Failed", PurchaseResult::failed, true, {}, false},
        PurchaseCase{"NotValid", PurchaseResult::notValid, true, {}, false},
        PurchaseCase{"AnotherShopsPackage", PurchaseResult::success, false, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Quenfold::DashboardEvents

namespace Quenfold::DashboardEvents {
namespace {

class ChallengeEvents : public OneEvent {
 public:
  // Progress is found by the event's slug, which CardFor sets to "zenith-1". A card that asked
  // with the bundle name would get 0, and its text would read "you 0" instead of "you 7".
  int GetChallengeEventsProgress(std::string_view slug) const override { return slug == "zenith-1" ? 7 : 0; }
};

// The cards that write texts of their own, in a language whose texts show their replacements.
class SmallCardsTest : public EventCardsTest {
 protected:
  SmallCardsTest() {
    CurrencyTexts::Install(
        [](const std::string& key) -> std::optional<std::string> {
          // The texts keep their ## markers, so a replacement the card forgot would stay visible
          // in the result. A key outside the table gives no text.
          static const std::vector<std::pair<std::string, std::string>> kTexts = {
              {"ACTIVE_ZENITH_ORLUN_PROGRESS", "##current_quantity##/##end_quantity##"},
              {"ZENITH_ORLUN_CONTRIBUTION", "you ##user_quantity##"},
              {"ZENITH_ORLUN_REWARD", "reward"},
              {"COMPLETE_ZENITH_ORLUN_CONTRIBUTION", "gave ##user_quantity##"},
              {"POST_ZENITH_ORLUN_INFO", "missed by ##quantity_left##"},
              {"ACTIVE_MAKE_YOUR_FAME_EXTRA_INFO", "top ##number##"},
              {"EVENT_MULTIPLIER_INCREASE", "faster during ##event_name##"},
              {"MIGHTY_MULTIPLIER", "Mighty"},
              {"LIMITED_OFFER", "Limited!"},
              {"SPECIAL_SALE_PACKAGES_LEFT", "##number## left"}};
          for (const auto& [k, text] : kTexts) {
            if (k == key) return text;
          }
          return std::nullopt;
        },
        nullptr);
    // The base constructor has already announced its own manager under this message type; this one
    // announces the manager that knows the progress.
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&challenge));
  }
  // The installed texts are shared state, so they are removed here to keep them out of later
  // tests.
  ~SmallCardsTest() override { CurrencyTexts::Uninstall(); }

  DashboardEventModal* CardFor(const std::string& bundle, Status status, bool completed) {
    DashboardEvent& event = Run(bundle);
    event.slug = "zenith-1";
    // These amounts produce the expected texts: 40 of 100 gives "40/100" and, in the post card,
    // 100 - 40 = "missed by 60". The limited sale shows its 3 as "3 left".
    event.currentLimitedItems = bundle == "special_sale_limited" ? 3 : 40;
    event.endingLimitedItems = 100;
    // With a completed state and a seen active phase fixed for every call, the completed argument
    // and the status alone decide between the active, completed and post cards.
    event.hasEventCompleted = true;
    event.eventCompletedByUser = completed;
    event.activeSeen = true;
    At(status);
    // Ownership moves to the manager announced below, and the event it held before is freed. The
    // caller must have closed the previous card by then.
    challenge.event = std::move(events.event);
    Attacher<DashboardEventModalAttacher>();
    Open();
    bus().Publish(DashboardEventsChannel::UpdatedEventsFromServer(&challenge));
    return attacher->dashboardEventModal.Get();
  }
  static std::string TextOf(const platform::Handle<platform::Text>& text) { return text ? text->GetText() : "<none>"; }

  ChallengeEvents challenge;
};

TEST_F(SmallCardsTest, EachCardWritesItsTextsWithTheirReplacements) {
  struct Case {
    const char* bundle;
    Status status;
    bool completed;
    std::vector<std::string> texts;
  };
  // The rows differ in number of texts because each card type writes its own set. In the
  // mighty_multiplier row the event name is itself a looked-up text, "Mighty", placed into the
  // description.
  const Case cases[] = {
      {"zenith_orlun", Status::Active, false, {"40/100", "you 7", "reward"}},
      {"zenith_orlun", Status::Active, true, {"gave 7"}},
      {"zenith_orlun", Status::PostEvent, false, {"missed by 60", "you 7"}},
      {"make_your_fame", Status::Active, false, {"top 5"}},
      {"mighty_multiplier", Status::Active, false, {"faster during Mighty"}},
      {"special_sale_limited", Status::Active, false, {"Limited! 3 left"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bundle) + " " + std::to_string(static_cast<int>(c.status)));
    DashboardEventModal* card = CardFor(c.bundle, c.status, c.completed);
    ASSERT_NE(card, nullptr);
    std::vector<std::string> texts;
    // The type of the attached card decides which fields are read. A card of none of these types
    // leaves texts empty and fails the comparison, so a wrong choice of card is caught here too.
    if (auto* zenith = dynamic_cast<ZenithOrlunDashboardEventModal*>(card)) {
      texts = {TextOf(zenith->eventProgressText), TextOf(zenith->eventContributionText), TextOf(zenith->eventRewardText)};
    } else if (auto* complete = dynamic_cast<ZenithOrlunDashboardEventCompleteModal*>(card)) {
      texts = {TextOf(complete->eventContributionText)};
    } else if (auto* post = dynamic_cast<ZenithOrlunDashboardEventPostModal*>(card)) {
      texts = {TextOf(post->eventProgressText), TextOf(post->eventContributionText)};
    } else if (auto* fame = dynamic_cast<MakeYourFameDashboardEventModal*>(card)) {
      texts = {TextOf(fame->expandEventInfoText)};
    } else if (auto* sale = dynamic_cast<SpecialSaleLimitedDashboardEventModal*>(card)) {
      texts = {TextOf(sale->subTitle)};
    } else if (auto* mighty = dynamic_cast<MightyMultiplierDashboardEventModal*>(card)) {
      texts = {TextOf(mighty->descriptionText)};
    }
    EXPECT_EQ(texts, c.texts);
    // Closing and stepping removes this card before the next CardFor replaces the event it points
    // to.
    Close();
    Step();
  }
}

}  // namespace
}  // namespace Quenfold::DashboardEvents
