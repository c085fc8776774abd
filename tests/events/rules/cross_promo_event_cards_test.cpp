/*
 * Checks the cards of the cross-promotion challenge: the numbers each state writes, and which link
 * its buttons open. Run sets up the event together with ORL rules at a chosen win count, and Make
 * builds a card of the wanted state and initialises it with that event. Button presses leave two
 * traces, a word in said for the action on the bus and an entry in the static UrlOpener, and the
 * tests compare both. The layout's click handler is tested apart from the cards, since it finds
 * the events manager through the bus.
 */
#include "events/rules/cross_promo_event_cards.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "core/bus/sticky_channel.h"
#include "core/time/timestamp_manager.h"
#include "economy/currency_texts.h"
#include "events/cards/dashboard_event_modal_attacher.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "events/rules/cross_promo_dashboard_event_managers.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/templates.h"
#include "platform/system/url_opener.h"
#include "platform/ui/text.h"
#include "support/test_module_manager.h"

namespace Quenfold::DashboardEvents {
namespace {

using platform::SceneObject;
using Placement = CrossPromoDashboardEventManagerBase::Placement;

class XpromoCardEvents : public DashboardEventsManager {
 public:
  // Hands out the rules only under their own bundle. An event of another bundle therefore gets
  // null even while rules are set, which the last part of the first test relies on.
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view bundle) override {
    return rules != nullptr && bundle == rules->GetManagerEventBundle() ? rules.get() : nullptr;
  }
  const DashboardEvent* GetActiveEvent() const override { return event.get(); }
  std::unique_ptr<DashboardEvent> event;
  std::unique_ptr<CrossPromoDashboardEventManagerBase> rules;
};

// The cross-promotion cards from the game's templates, in a language whose texts show their
// replacements; the other app is not installed.
class CrossPromoCardsTest : public Testing::NavigationTest {
 protected:
  CrossPromoCardsTest() {
    modules.Add(&module);
    timestamps = std::make_unique<LocalTimestampManager>(nullptr);
    CurrencyTexts::Install(
        [](const std::string& key) -> std::optional<std::string> {
          static const std::map<std::string, std::string> kTexts = {
              {"XPROMO_CARD_PROGRESS", "##current_quantity##/##end_quantity##"},
              {"XPROMO_CARD_REWARD", "x##multiplier##"},
              {"XPROMO_CARD_COMPLETE", "done x##multiplier##"},
              {"XPROMO_CARD_POST", "##floors## left"}};
          const auto found = kTexts.find(key);
          return found != kTexts.end() ? std::optional<std::string>(found->second) : std::nullopt;
        },
        nullptr);
    platform::UrlOpener::ResetForTests();
    IEventBus& b = bus();
    // Each handler notes a single word, so a comparison with a list of one word also proves that
    // the other action was not published.
    b.AddListener<DashboardEventsChannel::DashboardActiveEventAction>(&listener, [this](auto&) { said.push_back("action"); });
    b.AddListener<DashboardEventsChannel::DashboardEventPopupButtonAction>(&listener, [this](auto&) { said.push_back("popup"); });
  }
  ~CrossPromoCardsTest() override {
    // The handlers capture this and write to said, so they leave the bus before the members are
    // destroyed.
    bus().RemoveAllListeners(&listener);
    CurrencyTexts::Uninstall();
    TimestampManager::SetInstance(nullptr);
    platform::UrlOpener::ResetForTests();
  }

  // The rules are the ORL ones whatever bundle is given, so a test that wants an event without
  // rules has to reset them afterwards.
  void Run(const std::string& bundle, int wins) {
    events.event = std::make_unique<DashboardEvent>();
    events.event->slug = bundle + "-1";
    events.event->functionalityBundle = bundle;
    events.event->startDateTime = kDefaultUnixTime - 60;
    events.event->endDateTime = events.event->startDateTime + 48 * 3600;
    events.rules = std::make_unique<CrossPromoDashboardEventManagerORL>();
    // Sets the count directly, with no rounds played and no listeners added.
    events.rules->numberOfWins = wins;
  }
  // The template follows the id, by default the ORL bundle, and not the current event, so a card
  // of any state can be built for the same event. Returns null after a recorded failure, which the
  // callers assert on.
  template <class Card>
  Card* Make(const char* state, const std::string& id = CrossPromoDashboardEventManagerORL::kFunctionalityBundle) {
    SceneObject* made = platform::TemplateRegistry::Instantiate(
        std::string(DashboardEventModalAttacher::kFeatureSlug) + "/" + DashboardEventModalAttacher::SkinFor(id) + "/" +
            state + id,
        nullptr);
    auto* card = made != nullptr ? made->GetComponent<Card>() : nullptr;
    EXPECT_NE(card, nullptr) << state << id;
    if (card != nullptr) card->InitModalWithEvent(events.event.get(), &events);
    return card;
  }
  // The tail that a store link must have for this placement. The base address and package in front
  // of it are left out of the comparison.
  static std::string Opened(Placement placement) {
    return "&referrer=" + CrossPromoDashboardEventManagerBase::GetRefferal(placement);
  }
  // False when nothing has been opened. The length is checked before the subtraction, which would
  // otherwise wrap around for a link shorter than the tail.
  static bool LastOpenedEndsWith(const std::string& tail) {
    const std::vector<std::string> opened = platform::UrlOpener::Opened();
    return !opened.empty() && opened.back().size() >= tail.size() &&
           opened.back().compare(opened.back().size() - tail.size(), tail.size(), tail) == 0;
  }

  TestModuleManager modules;
  DashboardEventsManagerQFModule module;
  std::unique_ptr<TimestampManager> timestamps;
  XpromoCardEvents events;
  ListenerOwner listener;
  std::vector<std::string> said;
};

TEST_F(CrossPromoCardsTest, EachStateWritesItsNumbersFromTheChallengesRules) {
  // Three wins of 20 give 3/20 on the active card and 20 - 3 = 17 on the post card; the reward of
  // 10 shows on the active and completed ones.
  Run(CrossPromoDashboardEventManagerORL::kFunctionalityBundle, 3);
  auto* active = Make<CrossPromoDashboardEventModal>("active_");
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->subTitle.Get()->GetText(), "3/20");
  EXPECT_EQ(active->extraInfo.Get()->GetText(), "x10");
  auto* complete = Make<CrossPromoDashboardEventCompleteModal>("completed_");
  ASSERT_NE(complete, nullptr);
  EXPECT_EQ(complete->subTitle.Get()->GetText(), "done x10");
  auto* post = Make<CrossPromoDashboardEventPostModal>("post_");
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->subTitle.Get()->GetText(), "17 left");

  // A card whose event is of another bundle writes nothing of the challenge.
  events.event->functionalityBundle = "win_streak";
  // Writes the same card again after the bundle has changed, so the earlier 3/20 and x10 must be
  // overwritten, not merely left unset.
  active->SetUIContent();
  EXPECT_EQ(active->subTitle.Get()->GetText(), "");
  EXPECT_EQ(active->extraInfo.Get()->GetText(), "");
}

TEST_F(CrossPromoCardsTest, TheCompletedAndPostCardsButtonsActThenOpenTheOtherApp) {
  Run(CrossPromoDashboardEventManagerORL::kFunctionalityBundle, 20);
  struct Case {
    const char* state;
    bool popup;
    Placement placement;
    const char* said;
  };
  // The state picks WIN or LOSE in the placement and the button picks MENU or POPUP, so the four
  // cases cover each pairing once.
  for (const Case& c : {Case{"completed_", false, Placement::XPROMO_EVENT_MENU_WIN, "action"},
                        Case{"completed_", true, Placement::XPROMO_EVENT_POPUP_WIN, "popup"},
                        Case{"post_", false, Placement::XPROMO_EVENT_MENU_LOSE, "action"},
                        Case{"post_", true, Placement::XPROMO_EVENT_POPUP_LOSE, "popup"}}) {
    // Only said is cleared for each case. The opened links pile up, which is why the checks look
    // at the last entry and at the growth of the list.
    said.clear();
    DashboardEventModal* card = std::string(c.state) == "post_"
                                    ? static_cast<DashboardEventModal*>(Make<CrossPromoDashboardEventPostModal>(c.state))
                                    : Make<CrossPromoDashboardEventCompleteModal>(c.state);
    ASSERT_NE(card, nullptr);
    if (c.popup) {
      card->ExecutePopupActionButtonClick();
    } else {
      card->ExecuteActionButtonClick();
    }
    EXPECT_EQ(said, std::vector<std::string>{c.said}) << c.state << c.popup;
    EXPECT_TRUE(LastOpenedEndsWith(Opened(c.placement))) << c.state << c.popup;
    const std::size_t opened = platform::UrlOpener::Opened().size();
    // Takes the event away from a card that has just worked, so the unchanged number of links is
    // due to the missing event alone.
    card->dashboardEvent = nullptr;
    card->ExecuteActionButtonClick();
    card->ExecutePopupActionButtonClick();
    EXPECT_EQ(platform::UrlOpener::Opened().size(), opened) << "nothing without an event";
  }
}

TEST_F(CrossPromoCardsTest, TheFloorsButtonOpensTheOtherAppOnlyForARunningChallenge) {
  auto* handler = SceneObject::Create("XpromoButton")->AddComponent<CrossPromoDashboardEventClickHandler>();
  // The first click comes before any manager is published; the same handler is kept throughout, so
  // it has to look for the manager at click time.
  handler->OnClick();
  EXPECT_TRUE(platform::UrlOpener::Opened().empty()) << "no events manager";
  bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
  Run("win_streak", 0);
  // Must follow Run, which has just created new rules.
  events.rules.reset();
  handler->OnClick();
  EXPECT_TRUE(platform::UrlOpener::Opened().empty()) << "another event runs";
  // The manager is not published again, because the bus already holds the address of events and
  // Run only changes its contents.
  Run(CrossPromoDashboardEventManagerORL::kFunctionalityBundle, 0);
  handler->OnClick();
  EXPECT_TRUE(LastOpenedEndsWith(Opened(Placement::XPROMO_EVENT_LAYOUT)));
  // The sticky entry points at a member of this fixture, so it is withdrawn before the fixture is
  // destroyed.
  bus().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>();
}

}  // namespace
}  // namespace Quenfold::DashboardEvents
