/*
 * Builds the speed climber and win streak cards from their templates and checks the texts and
 * timers they show. Run makes the current event, a test then puts the rules or the leaderboard
 * reset in place, and Make instantiates the card and initialises it at once, so everything a card
 * reads must be ready before Make. The stub events manager owns the event and the rules, while the
 * cards are handed plain pointers to them. The installed texts keep their placeholders visible in
 * the result, so an expected string shows which value went where.
 */
#include "events/rules/challenge_event_cards.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/smarter_countdown.h"
#include "core/time/timestamp_manager.h"
#include "economy/currency_texts.h"
#include "events/cards/dashboard_event_modal_attacher.h"
#include "events/dashboard_event_internal_manager.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "events/rules/speed_climber_dashboard_event_manager.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/base/leaderboard_ranks_server_data.h"
#include "leaderboards/leaderboard_types.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/templates.h"
#include "platform/ui/text.h"
#include "support/test_module_manager.h"

namespace Quenfold::DashboardEvents {
namespace {

using platform::SceneObject;

// Win streak rules cut down to a fixed goal; the 15 is what the running card prints as its rounds.
class StreakGoal : public IDashboardEventInternalManager {
 public:
  void AddListeners() override {}
  void RemoveListeners() override {}
  std::string GetManagerEventBundle() override { return "win_streak"; }
  int GetCurrentProgress() override { return 0; }
  int GetRequiredProgress() override { return 15; }
};

class CardEvents : public DashboardEventsManager {
 public:
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view bundle) override {
    // The map is keyed by std::string, so the view is copied for the lookup. An unknown bundle
    // gives null, and the map keeps ownership of what is returned.
    const auto found = rules.find(std::string(bundle));
    return found != rules.end() ? found->second.get() : nullptr;
  }
  const DashboardEvent* GetActiveEvent() const override { return event.get(); }
  std::unique_ptr<DashboardEvent> event;
  std::map<std::string, std::unique_ptr<IDashboardEventInternalManager>> rules;
};

class WeeklyBoard : public ILeaderboardTypes {
 public:
  // Has to be the same type that ResetsIn gives its ranks, so that the board and the current type
  // agree.
  LeaderboardTypes::Types GetCurrentLeaderboardType() const override { return LeaderboardTypes::Types::ORLUN_DAILY; }
};

class ResettingBoard : public LeaderboardBase {
 public:
  // The asked type is ignored: the board has ranks for every type once ResetsIn has run and for
  // none before.
  bool HasRanksFor(LeaderboardTypes::Types) override { return ranks != nullptr; }
  std::shared_ptr<LeaderboardRanksServerData> GetLatestRank(LeaderboardTypes::Types) override { return ranks; }
  // The reset is counted from the moment of fetching, so the ranks are stamped with the current
  // SecondsSinceStart; a test calls this just before it makes the card.
  void ResetsIn(int seconds) {
    ranks = std::make_shared<LeaderboardRanksServerData>(LeaderboardTypes::Types::ORLUN_DAILY, LeaderboardRows{}, seconds, 1);
    ranks->secondsTimeWhenFecthed = LeaderboardRanksServerData::SecondsSinceStart();
    ranks->version_payload_seconds = seconds;
  }
  std::shared_ptr<LeaderboardRanksServerData> ranks;
};

// The speed climber's and win streak's cards from the game's templates, in a language whose
// texts show their replacements.
class ChallengeCardsTest : public Testing::NavigationTest {
 protected:
  ChallengeCardsTest() {
    modules.Add(&module);
    timestamps = std::make_unique<LocalTimestampManager>(nullptr);
    CurrencyTexts::Install(
        [](const std::string& key) -> std::optional<std::string> {
          static const std::map<std::string, std::string> kTexts = {
              {"ACTIVE_SPEED_CLIMBER_INFO", "##rounds## in ##minutes##m for ##magic##"},
              {"ACTIVE_WIN_STREAK_INFO", "##rounds## for ##number## ##currency##"},
              {"MAGIC_TEXT", "magic"},
              {"SPEED_CLIMBER", "Climber"},
              {"DASHBOARD_EVENT_RESTART_COUNTDOWN", "##event_name## back in ##countdown##"},
              {"COUNT_SHORT_HOU", "##hour##h"},
              {"COUNT_SHORT_MIN", "##minute##m"}};
          const auto found = kTexts.find(key);
          // A key outside the table gives no text at all instead of an empty one, which keeps a
          // missing key apart from a blank text.
          return found != kTexts.end() ? std::optional<std::string>(found->second) : std::nullopt;
        },
        nullptr);
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(&board));
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(&types));
  }
  // The texts and the static clock instance are global, so they are cleared here, while timestamps
  // still owns its object; members are destroyed only after this body.
  ~ChallengeCardsTest() override {
    CurrencyTexts::Uninstall();
    TimestampManager::SetInstance(nullptr);
  }

  // The length counts from a start one minute before kDefaultUnixTime, so 48 hours leave 47 hours
  // 59 minutes from that time. Each call destroys the event before it, so a card made for the
  // earlier event must not be used afterwards.
  DashboardEvent& Run(const std::string& bundle, std::int64_t length) {
    events.event = std::make_unique<DashboardEvent>();
    DashboardEvent& event = *events.event;
    event.slug = bundle + "-1";
    event.functionalityBundle = bundle;
    event.startDateTime = kDefaultUnixTime - 60;
    event.endDateTime = event.startDateTime + length;
    event.hasEventCompleted = true;
    return event;
  }
  // The template path is the feature slug, the bundle's skin, and the state joined to the bundle,
  // as in active_win_streak. A function that returns a value cannot use ASSERT, so failures are
  // recorded with EXPECT, null is passed on and the caller asserts.
  template <class Card>
  Card* Make(const std::string& bundle, const char* state) {
    const std::string id = bundle;
    SceneObject* made = platform::TemplateRegistry::Instantiate(
        std::string(DashboardEventModalAttacher::kFeatureSlug) + "/" + DashboardEventModalAttacher::SkinFor(id) + "/" +
            state + id,
        nullptr);
    EXPECT_NE(made, nullptr) << state << id;
    auto* card = made != nullptr ? made->GetComponent<Card>() : nullptr;
    EXPECT_NE(card, nullptr) << state << id;
    if (card != nullptr) card->InitModalWithEvent(events.event.get(), &events);
    return card;
  }

  TestModuleManager modules;
  DashboardEventsManagerQFModule module;
  std::unique_ptr<TimestampManager> timestamps;
  CardEvents events;
  ResettingBoard board;
  WeeklyBoard types;
};

TEST_F(ChallengeCardsTest, RunningCardsTellTheGoalAndTheReward) {
  Run("speed_climber", 48 * 3600);
  auto climber = std::make_unique<SpeedClimberDashboardEventManager>();
  climber->dashboardEventModule = &module;
  // With two sets won the limit is 6 minutes; as these took four off, it would be 10 with none.
  climber->completedSetsCount = 2;
  // The fields are set before this line because the move leaves climber empty.
  events.rules["speed_climber"] = std::move(climber);
  auto* card = Make<SpeedClimberDashboardEventModal>("speed_climber", "active_");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->eventInfoText.Get()->GetText(), "5 in 6m for 1") << "two sets won take four minutes off";

  Run("win_streak", 48 * 3600);
  events.rules["win_streak"] = std::make_unique<StreakGoal>();
  auto* streak = Make<WinStreakDashboardEventModal>("win_streak", "active_");
  ASSERT_NE(streak, nullptr);
  // The 15 comes from StreakGoal and the word magic from the MAGIC_TEXT entry.
  EXPECT_EQ(streak->eventInfoText.Get()->GetText(), "15 for 1 magic");
}

TEST_F(ChallengeCardsTest, ACompletedCardCountsDownToTheResetWhileADayIsLeft) {
  struct Case {
    const char* bundle;
    std::int64_t length;
    int resetIn;
    bool infoShown;
    const char* timer;  // "" when hidden
  };
  // The extra info follows the event's own time left, the timer also the reset. 18600 seconds to
  // the reset read as 5h 10m; 3 seconds show the info but no timer; an event of 12 hours shows
  // neither, though its reset is 5 hours away.
  const Case cases[] = {
      {"speed_climber", 48 * 3600, 5 * 3600 + 600, true, "Climber back in 5h 10m"},
      {"win_streak", 48 * 3600, 3, true, ""},
      {"win_streak", 12 * 3600, 5 * 3600, false, ""},
  };
  for (const Case& c : cases) {
    Run(c.bundle, c.length);
    board.ResetsIn(c.resetIn);
    // The two card types meet only in their base, so one branch is cast to give the conditional a
    // common type.
    ChallengeCompleteModalBase* card = std::string(c.bundle) == "speed_climber"
                                           ? static_cast<ChallengeCompleteModalBase*>(
                                                 Make<SpeedClimberDashboardEventCompleteModal>(c.bundle, "completed_"))
                                           : Make<WinStreakDashboardEventCompleteModal>(c.bundle, "completed_");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->eventExtraInfoText.Get()->GetSceneObject()->ActiveSelf(), c.infoShown) << c.bundle << c.length;
    const bool timerShown = *c.timer != '\0';
    EXPECT_EQ(card->eventTimerStartText.Get()->GetSceneObject()->ActiveSelf(), timerShown) << c.bundle << c.resetIn;
    // The countdown object exists exactly when its label is shown, so a hidden timer leaves
    // nothing ticking.
    EXPECT_EQ(card->countdown != nullptr, timerShown);
    if (timerShown) {
      EXPECT_EQ(card->eventTimerStartText.Get()->GetText(), c.timer);
    }
  }
}

}  // namespace
}  // namespace Quenfold::DashboardEvents
