/*
 * Drives the magic button that changes its look and its effect while a certain dashboard event
 * runs. The fixture deals a board, offers an events manager on the global bus, builds the button
 * with its two looks and connects it to the board's own bus. Presses come back as magic action
 * messages on the board bus, while balance and shop messages travel on the global one. The tests
 * move the clock, swap the event, block the board or publish purchases, and then compare the
 * looks, the recorded uses and the shown quantity.
 */
#include "classic_board/views/dashboard_event_magic_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "board/model/board_channel_classic.h"
#include "classic_board/model/card_rules_klondike.h"
#include "classic_board/model/solitaire_board_model_klondike.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/timestamp_manager.h"
#include "economy/currencies_channel.h"
#include "economy/shop_channel.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/players/player.h"
#include "round/solitaire_channel.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

using MagicPowerUp::DashboardEventMagicButtonWithQuantity;
using MagicPowerUp::MagicState;
using QuantityUpdate = CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>;

class AlmightyMagicEvents : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view) override { return nullptr; }
  // Returns the event whatever its dates are, even after its end, so the time window has to be
  // judged by the code that receives it.
  const DashboardEvent* GetActiveEvent() const override { return event.get(); }
  std::unique_ptr<DashboardEvent> event;
};

// The event magic button on a dealt user board without pile views, the events manager a stand-in
// whose event runs from a minute ago for two days; the clock is the test clock.
class EventMagicButtonTest : public CoreTest {
 protected:
  EventMagicButtonTest() {
    SolitaireBoardViewPrefabs::RegisterTemplates();
    timestamps = std::make_unique<LocalTimestampManager>(nullptr);
    player.isLocalPlayer = true;
    model = std::make_unique<RAVazuruzud::SolitaireBoardModelKlondike>(
        3, &player, nullptr, std::make_shared<RAVazuruzud::CardRulesKlondike>(false), 8);
    platform::SceneObject* board = platform::CreateUiObject("Board");
    view = board->AddComponent<SolitaireBoardViewModel>();
    view->Init();
    view->AttachModel(model.get());
    model->StartDeal();
    // The event and its manager are both in place before the button exists, so the button can pick
    // up the event look when it starts.
    Run("magic_almighty");
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
    root = platform::CreateUiObject("UseMagic");
    root->AddComponent<platform::Button>();
    button = root->AddComponent<DashboardEventMagicButtonWithQuantity>();
    // The text and both image containers are assigned before the first frame, because the button
    // starts in that frame.
    button->magicQuantityText = platform::CreateUiObject("Quantity", root)->AddComponent<platform::Text>();
    normalLook = platform::CreateUiObject("Default", root);
    eventLook = platform::CreateUiObject("EventActive", root);
    button->defaultImageContainer = normalLook;
    button->eventActiveImageContainer = eventLook;
    Step();  // the button starts
    SolitaireChannel::ConnectPowerUpToBoardBus<GameBoardInsertable::UseMagic> connect;
    connect.prefabInstance = root;
    model->myBus->Publish(connect);
    // Keeps one digit per use in order of arrival, 2 for a two-card use and 1 for a plain one. Two
    // event presses and a plain one read "221".
    model->myBus->AddListener<BoardChannel::MagicActionEvent>(this, [this](BoardChannel::MagicActionEvent& e) {
      uses += e.drawTwoCards ? "2" : "1";
    });
    // Answers with `balance` as it stands when the request comes, so a test can change the field
    // at any point.
    EventBus::Instance().AddListener<CurrenciesChannel::GetAvailableCurrency<Currency::Magic>>(
        this, [this](CurrenciesChannel::GetAvailableCurrency<Currency::Magic>& e) { e.callback(balance, 0); });
    button->onMagicQuantityUpdated.AddListener([this] { ++shown; });
  }
  // The listeners capture this fixture and must be gone before it is. The views return to their
  // pools while the engine is still running.
  void TearDown() override {
    model->myBus->RemoveAllListeners(this);
    EventBus::Instance().RemoveAllListeners(this);
    view->ReleaseObjectsToPools();
    CoreTest::TearDown();
  }
  // The shared instance is cleared here because the destructor body runs before the `timestamps`
  // member is destroyed.
  ~EventMagicButtonTest() override { TimestampManager::SetInstance(nullptr); }

  // Replaces the current event and destroys the old one, so references from an earlier call are
  // dead. It publishes nothing: a test that needs a status change must send it itself. The window
  // runs from 60 seconds ago to 48 hours after that start, with 24 more hours as the post window.
  DashboardEvent& Run(const std::string& bundle) {
    events.event = std::make_unique<DashboardEvent>();
    DashboardEvent& event = *events.event;
    event.slug = bundle + "-1";
    event.functionalityBundle = bundle;
    event.startDateTime = kDefaultUnixTime - 60;
    event.endDateTime = event.startDateTime + 48 * 3600;
    event.postEventDurationInHours = 24;
    return event;
  }
  // A press once the last one's throttle is over, with the board letting magic be used.
  void Press() {
    // At 60 frames a second this is about 1.3 seconds.
    Step(80);
    button->canPressButton(true);
    platform::PointerEventData e;
    button->OnPointerClick(e);
  }
  std::string Text() const { return button->magicQuantityText.Get()->GetText(); }

  std::unique_ptr<TimestampManager> timestamps;
  AlmightyMagicEvents events;
  Player player{"You"};
  std::unique_ptr<RAVazuruzud::SolitaireBoardModelKlondike> model;
  SolitaireBoardViewModel* view = nullptr;
  platform::SceneObject* root = nullptr;
  platform::SceneObject* normalLook = nullptr;
  platform::SceneObject* eventLook = nullptr;
  DashboardEventMagicButtonWithQuantity* button = nullptr;
  std::string uses;
  int balance = 0;
  int shown = 0;
};

TEST_F(EventMagicButtonTest, TheAlmightyMagicEventGivesTheEventLookAndTwoCardMagic) {
  EXPECT_TRUE(eventLook->ActiveSelf());
  EXPECT_FALSE(normalLook->ActiveSelf());
  Press();
  Press();
  EXPECT_EQ(uses, "22");
  // Its post window brings the normal look and the plain magic back.
  SetUnixTime(events.event->endDateTime + 60);
  // Published after the clock has moved, so the button judges the event at the new time: one
  // minute past its end and well inside the 24 post hours.
  EventBus::Instance().Publish(DashboardEventsChannel::EventStatusChanged(events.event.get()));
  EXPECT_FALSE(eventLook->ActiveSelf());
  EXPECT_TRUE(normalLook->ActiveSelf());
  Press();
  EXPECT_EQ(uses, "221");
}

TEST_F(EventMagicButtonTest, OtherEventsKeepTheNormalLookAndOneCardMagic) {
  // Swaps out the event the fixture started with, without a status message. The look and the
  // effect must therefore follow from what the button finds by the time the press is done.
  Run("mighty_multiplier");
  Press();
  EXPECT_EQ(uses, "1");
  EXPECT_FALSE(eventLook->ActiveSelf());
  EXPECT_TRUE(normalLook->ActiveSelf());
}

TEST_F(EventMagicButtonTest, PressesTheBoardRefusesOnlyLog) {
  struct Case {
    const char* name;
    int powerupBlockers;
    bool autoWin;
    bool pressable;
    const char* logged;
  };
  // Each case breaks exactly one condition and leaves the other two in order, so the logged reason
  // can be tied to it.
  for (const Case& c : {Case{"power-ups blocked", 1, false, true, "Ignored magic touch because powerupBlockers"},
                        Case{"auto-win running", 0, true, true, "Ignored magic touch because auto win is running"},
                        Case{"not pressable", 0, false, false, "Ignored magic touch because canPressButton is false"}}) {
    SCOPED_TRACE(c.name);
    // Both board fields are written on every pass, so the blocker of one case does not carry over
    // into the next.
    model->powerupBlockers = c.powerupBlockers;
    model->autoWinRunning = c.autoWin;
    Step(80);
    button->canPressButton(c.pressable);
    platform::PointerEventData e;
    button->OnPointerClick(e);
    EXPECT_EQ(uses, "");
    // The log keeps growing over the loop, but the three texts differ, so an earlier case cannot
    // satisfy a later check.
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, c.logged));
  }
}

TEST_F(EventMagicButtonTest, TheMenuBarsSwitchOverridesTheBoardsMagicState) {
  // Switched off this way, the button stays off even when the board reports Enabled, and the
  // platform button below it stays non-interactable too.
  button->ForceSetState(false);
  model->myBus->Publish(BoardChannel::MagicStateEvent(MagicState::Enabled));
  EXPECT_FALSE(button->canPressButton());
  EXPECT_FALSE(button->myButton->Interactable());
  // Switching on takes effect at once, without waiting for another state message from the board.
  button->ForceSetState(true);
  EXPECT_TRUE(button->canPressButton());
  model->myBus->Publish(BoardChannel::MagicStateEvent(MagicState::Disabled));
  EXPECT_FALSE(button->canPressButton()) << "switched on, the board's state counts again";
}

TEST_F(EventMagicButtonTest, ABoughtBalanceShowsOnlyOnceItsFlyInHasLanded) {
  // Starts from an old quantity and an unpressable button, so both have to change visibly when the
  // purchase lands.
  button->SetMagicQuantityText(2);
  button->canPressButton(false);
  // From here on a balance request would be answered with 12, so a text that still reads 2 shows
  // that the button is holding the new amount back.
  balance = 12;
  EventBus::Instance().Publish(QuantityUpdate(2, 12, CurrencyUpdateSource::Shop));
  EXPECT_EQ(Text(), "2");
  EXPECT_FALSE(button->canPressButton());
  EXPECT_EQ(shown, 0);
  // The end of the animation releases the held update: the text, the pressable state and the
  // callback all follow from this one message.
  EventBus::Instance().Publish(ShopChannel::CurrencyAnimationFinished<Currency::Magic>(false));
  EXPECT_EQ(Text(), "12");
  EXPECT_TRUE(button->canPressButton());
  EXPECT_EQ(shown, 1);
  EventBus::Instance().Publish(ShopChannel::CurrencyAnimationFinished<Currency::Magic>(false));
  EXPECT_EQ(shown, 1) << "a fly-in nobody waits for changes nothing";
  // Any other source shows at once.
  EventBus::Instance().Publish(QuantityUpdate(12, 15, CurrencyUpdateSource::Reward));
  EXPECT_EQ(Text(), "15");
}

}  // namespace
}  // namespace Quenfold
