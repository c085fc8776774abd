#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/smarter_countdown.h"
#include "core/time/timestamp_manager.h"
#include "economy/currencies_channel.h"
#include "economy/currency.h"
#include "economy/currency_texts.h"
#include "economy/shop_channel.h"
#include "events/cards/dashboard_event_modal_attacher.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "events/treasure_hunt/the_treasure_hunt_cards.h"
#include "events/treasure_hunt/the_treasure_hunt_event_rules.h"
#include "events/treasure_hunt/the_treasure_hunt_modals.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "support/test_module_manager.h"

namespace Quenfold::DashboardEvents {
namespace {

using platform::SceneObject;
using Hunt = TheTreasureHuntEventRules;

// The active event and the hunt's rules as the screens ask them.
class HuntScreenEvents : public DashboardEventsManager {
 public:
  // Answers for the hunt's bundle whatever event is active, so a screen can still reach the rules,
  // and clear the reward, after another event has taken over.
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view bundle) override {
    return bundle == Hunt::kFunctionalityBundle ? rules.get() : nullptr;
  }
  const DashboardEvent* GetActiveEvent() const override { return event.get(); }
  std::unique_ptr<DashboardEvent> event;
  std::unique_ptr<Hunt> rules;
};

// The hunt's modals and cards from the game's templates, in a language whose texts show their
// replacements, with a treasure hunt running.
class TreasureHuntScreensTest : public Testing::NavigationTest {
 protected:
  TreasureHuntScreensTest() {
    modules.Add(&module);
    timestamps = std::make_unique<LocalTimestampManager>(nullptr);
    CurrencyTexts::Install(
        [](const std::string& key) -> std::optional<std::string> {
          static const std::map<std::string, std::string> kTexts = {
              {"ACTIVE_THE_TREASURE_HUNT_INFO", "hunt for ##number## ##currency##"},
              {"MAGIC_TEXT", "magic"},
              {"THE_TREASURE_HUNT", "Hunt"},
              {"ACTIVE_EVENT_COUNTDOWN", "##event_name## ends in ##countdown##"},
              {"DASHBOARD_EVENT_RESTART_COUNTDOWN", "##event_name## back in ##countdown##"},
              {"COUNT_SHORT_HOU", "##hour##h"},
              {"COUNT_SHORT_MIN", "##minute##m"}};
          // A key outside the table gives no text instead of an empty one, so the caller can tell
          // the two apart.
          const auto found = kTexts.find(key);
          return found != kTexts.end() ? std::optional<std::string>(found->second) : std::nullopt;
        },
        nullptr);
    Run(48 * 3600);
    events.rules = std::make_unique<Hunt>();
    IEventBus& bus = EventBus::Instance();
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
    bus.AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>>(
        &heard, [this](CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>& e) {
          // Amounts are kept even when they are zero, so a test can tell a payment of nothing from
          // no payment at all. The source is checked for each of them.
          paid.push_back(e.quantity);
          EXPECT_EQ(e.source, CurrencyUpdateSource::EventReward);
        });
    bus.AddListener<ShopChannel::CurrencyPackReceived<Currency::Magic>>(&heard, [this](auto&) { ++flown; });
    bus.AddListener<GameChannel::ResumeGame>(&heard, [this](auto&) { ++resumed; });
  }
  ~TreasureHuntScreensTest() override {
    // The listeners capture this fixture and the bus outlives it. The timestamp instance is
    // cleared here as well, before the member that owns the timestamps is destroyed.
    EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(&heard));
    CurrencyTexts::Uninstall();
    TimestampManager::SetInstance(nullptr);
  }

  // The event starts a minute before the default time, so 60 seconds of the length are already
  // used: 48 hours leave 172740 seconds. The old event object is destroyed, so cards made from it
  // must not be used afterwards.
  void Run(std::int64_t length, const std::string& bundle = Hunt::kFunctionalityBundle) {
    events.event = std::make_unique<DashboardEvent>();
    DashboardEvent& event = *events.event;
    event.slug = bundle + "-1";
    event.functionalityBundle = bundle;
    event.startDateTime = kDefaultUnixTime - 60;
    event.endDateTime = event.startDateTime + length;
    event.hasEventCompleted = true;
  }
  // The hunt's challenge countdown, as its rules start it.
  SmarterCountdown& Challenge(int seconds) {
    events.rules->eventCountdown = std::make_unique<SmarterCountdown>(Hunt::kCountdownName, std::nullopt);
    events.rules->eventCountdown->countToSeconds = seconds;
    events.rules->eventCountdown->periodsDisplayCount = 2;
    events.rules->eventCountdown->StartCount();
    return *events.rules->eventCountdown;
  }
  // Makes the modal from its template and calls the attach step directly, as no modal channel does
  // it here. The end of the opening animation is left to the test, so a fresh claim is still
  // waiting for its chest.
  TheTreasureHuntClaimRewardModal* OpenClaim() {
    SceneObject* made =
        platform::TemplateRegistry::Instantiate(std::string("DashboardEvents/default/") + TheTreasureHuntClaimRewardModal::kResourceSlug, nullptr);
    auto* claim = made != nullptr ? made->GetComponentInChildren<TheTreasureHuntClaimRewardModal>(true) : nullptr;
    EXPECT_NE(claim, nullptr);
    if (claim == nullptr) return nullptr;
    Events::ModalChannel::AtModalAttach attach(nullptr);
    claim->AtModalAttach(attach);
    return claim;
  }
  template <class Card>
  Card* MakeCard(const char* state) {
    const std::string id = Hunt::kFunctionalityBundle;
    SceneObject* made = platform::TemplateRegistry::Instantiate(std::string(DashboardEventModalAttacher::kFeatureSlug) + "/" +
                                                                    DashboardEventModalAttacher::SkinFor(id) + "/" + state + id,
                                                                nullptr);
    auto* card = made != nullptr ? made->GetComponent<Card>() : nullptr;
    EXPECT_NE(card, nullptr) << state;
    if (card != nullptr) card->InitModalWithEvent(events.event.get(), &events);
    return card;
  }
  static bool Interactable(const TheTreasureHuntClaimRewardModal& claim) { return claim.claimButton.Get()->Interactable(); }
  // Leaves a reward waiting without playing a challenge, since the flag is kept in the prefs.
  static void SetReward(bool waiting) { QFPlayerPrefs::SetPref(Hunt::treasureHuntHasRewardToClaimKey, waiting); }

  TestModuleManager modules;
  DashboardEventsManagerQFModule module;
  std::unique_ptr<TimestampManager> timestamps;
  HuntScreenEvents events;
  ListenerOwner heard;
  std::vector<int> paid;
  int flown = 0, resumed = 0;
};

TEST_F(TreasureHuntScreensTest, TheClaimWaitsForTheOpenedChestAndPaysTheRewardOnce) {
  SetReward(true);
  TheTreasureHuntClaimRewardModal* claim = OpenClaim();
  ASSERT_NE(claim, nullptr);
  EXPECT_FALSE(Interactable(*claim));
  Events::ModalChannel::AtModalInAnimationFinished shown;
  claim->AtModalInAnimationFinished(shown);
  // The button stays off after 10 steps and is on after 30 more, so it follows the chest's opening
  // and not just the end of the modal's own animation.
  Step(10);
  EXPECT_FALSE(Interactable(*claim)) << "the chest is still opening";
  Step(30);
  EXPECT_TRUE(Interactable(*claim)) << "the opened chest wakes the button";

  claim->OnClaimButtonPressed();
  // The second press on the same modal must do nothing at all: one payment, one flight and one
  // resume are recorded for both presses.
  claim->OnClaimButtonPressed();
  EXPECT_EQ(paid, std::vector<int>{1});
  EXPECT_EQ(flown, 1);
  EXPECT_EQ(resumed, 1);
  EXPECT_FALSE(events.rules->HasRewardForUser());

  TheTreasureHuntClaimRewardModal* again = OpenClaim();
  ASSERT_NE(again, nullptr);
  again->OnClaimButtonPressed();
  // A new modal does not know of the first press, so it still sends a payment, but with the flag
  // cleared the amount is 0.
  EXPECT_EQ(paid, (std::vector<int>{1, 0})) << "a second claim modal pays nothing";
}

TEST_F(TreasureHuntScreensTest, TheClaimPaysNothingOnceTheHuntIsNoLongerTheActiveEvent) {
  SetReward(true);
  // Another event becomes the active one while the reward flag is still set, so the flag alone
  // must not be enough to be paid.
  Run(48 * 3600, "win_streak");
  TheTreasureHuntClaimRewardModal* claim = OpenClaim();
  ASSERT_NE(claim, nullptr);
  claim->OnClaimButtonPressed();
  // One payment is sent and its amount is zero, which is not the same as an empty list.
  EXPECT_EQ(paid, std::vector<int>{0});
  EXPECT_FALSE(events.rules->HasRewardForUser()) << "the flag still clears through the hunt";
}

TEST_F(TreasureHuntScreensTest, TheTutorialWithoutATreasureCardOnTheBoardLogsAndCloses) {
  SceneObject* made =
      platform::TemplateRegistry::Instantiate(std::string("DashboardEvents/default/") + TheTreasureHuntFTUEModal::kResourceSlug, nullptr);
  auto* tutorial = made != nullptr ? made->GetComponentInChildren<TheTreasureHuntFTUEModal>(true) : nullptr;
  ASSERT_NE(tutorial, nullptr);
  Events::ModalChannel::AtModalAttach attach(nullptr);
  tutorial->AtModalAttach(attach);
  // Attaching already finds the rules through the events manager, so the error logged later is
  // about the card and not about a missing hunt.
  EXPECT_EQ(tutorial->treasureHuntEventManager, events.rules.get());
  Events::ModalChannel::AtModalInAnimationFinished shown;
  tutorial->AtModalInAnimationFinished(shown);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, TheTreasureHuntFTUEModal::kNoCardMessage));
}

TEST_F(TreasureHuntScreensTest, TheRunningCardShowsTheRewardAndTheChallengesCountdown) {
  Challenge(5 * 3600 + 600);
  auto* card = MakeCard<TheTreasureHuntDashboardEventModal>("active_");
  ASSERT_NE(card, nullptr);
  // The reward's amount fills the number and the translated currency name fills the rest, so both
  // replacements are proved by one text.
  EXPECT_EQ(card->eventInfoText.Get()->GetText(), "hunt for 1 magic");
  ASSERT_NE(card->eventTimer.Get(), nullptr);
  // 5 * 3600 + 600 is 18600 seconds, shown as 5h 10m; the event itself would have nearly 48 hours
  // left.
  EXPECT_EQ(card->eventTimer.Get()->GetText(), "Hunt ends in 5h 10m") << "the challenge's time, not the event's two days";

  // Installing other texts does not touch a card that is already made; it writes its info again
  // when the language event arrives.
  CurrencyTexts::Install(
      [](const std::string& key) -> std::optional<std::string> {
        if (key == "ACTIVE_THE_TREASURE_HUNT_INFO") return "chasse pour ##number## ##currency##";
        if (key == "MAGIC_TEXT") return "magie";
        return std::nullopt;
      },
      nullptr);
  EventBus::Instance().Publish(GameChannel::LanguageUpdated("FR"));
  EXPECT_EQ(card->eventInfoText.Get()->GetText(), "chasse pour 1 magie");
}

TEST_F(TreasureHuntScreensTest, TheCompleteCardCountsDownWhileADayIsLeft) {
  struct Case {
    const char* name;
    std::int64_t length;
    std::optional<int> challenge;  // none: no countdown
    bool infoShown;
    const char* timer;  // "" when hidden
  };
  // The info text depends on the event's time alone and shows while at least a day is left. The
  // timer also needs a countdown with more than a few seconds to go, so 3 seconds hide it. With 12
  // hours left both are hidden, though the challenge still has 5 hours.
  const Case cases[] = {
      {"two days left", 48 * 3600, 5 * 3600 + 600, true, "Hunt back in 5h 10m"},
      {"a countdown of 3 s", 48 * 3600, 3, true, ""},
      {"no countdown", 48 * 3600, std::nullopt, true, ""},
      {"less than a day left", 12 * 3600, 5 * 3600, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run(c.length);
    // Dropped for each row, or the row without a countdown would still see the one from the row
    // before.
    events.rules->eventCountdown.reset();
    if (c.challenge) Challenge(*c.challenge);
    auto* card = MakeCard<TheTreasureHuntDashboardEventCompleteModal>("completed_");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->eventExtraInfoText.Get()->GetSceneObject()->ActiveSelf(), c.infoShown);
    const bool timerShown = *c.timer != '\0';
    EXPECT_EQ(card->eventTimerStartText.Get()->GetSceneObject()->ActiveSelf(), timerShown);
    // A hidden timer's text is not compared, as only its visibility matters then.
    if (timerShown) {
      EXPECT_EQ(card->eventTimerStartText.Get()->GetText(), c.timer);
    }
  }
}

}  // namespace
}  // namespace Quenfold::DashboardEvents
