/*
 * Fills the cards of the speed climber and win streak challenges, both while they run and once
 * they are completed. Static initialization registers a factory for each bundle and state prefix;
 * the factory adds the card component to its root and hands it text lines, which SetUIContent
 * fills later. Running cards write one sentence from the module's settings and the event's rules.
 * Completed cards share a base that picks up the leaderboard objects from sticky bus announcements
 * and counts down to the rank reset. The card owns that countdown, which must be dropped before
 * every refill and before the card goes away.
 */
#include "events/rules/challenge_event_cards.h"

#include <optional>
#include <vector>

#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/date_time_util.h"
#include "core/time/smarter_countdown.h"
#include "core/time/timestamp_manager.h"
#include "economy/currency.h"
#include "economy/currency_texts.h"
#include "events/cards/dashboard_event_card_scripts.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_bundles.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "events/rules/speed_climber_dashboard_event_manager.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/base/leaderboard_ranks_server_data.h"
#include "leaderboards/leaderboard_types.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace Quenfold::DashboardEvents {

namespace {

// InitCountdown compares with <=, so 3 seconds left still hides the timer line and 4 is the least
// that starts a countdown.
constexpr int kRestartMinimumSeconds = 3;

// The countdown's parts as the card writes them ("5h 12m").
struct RestartCountdownText {
  std::string text;
  static RestartCountdownText Get(const std::string& key, const TimeCounter::Replacements& replacements) {
    return {DashboardEventModal::LocalizedText(key, {replacements.begin(), replacements.end()})};
  }
  // The separator goes in only once some text has been written, so empty leading parts leave no
  // gap: "", "5h" and "12m" joined by a space give "5h 12m".
  static RestartCountdownText Join(const char* separator, const std::vector<RestartCountdownText>& parts) {
    RestartCountdownText joined;
    for (const RestartCountdownText& part : parts) {
      if (!joined.text.empty()) joined.text += separator;
      joined.text += part.text;
    }
    return joined;
  }
};

// HasInstance is asked first, so a card filled before the timestamp manager exists works with 0
// instead of reaching for the instance.
std::int64_t CardsServerNow() {
  return TimestampManager::HasInstance() ? TimestampManager::Instance().GetServerTimestamp() : 0;
}

// The pointer starts as null and stays so when the lookup finds nothing, so callers must test the
// result.
DashboardEventsManagerQFModule* CardsModule() {
  DashboardEventsManagerQFModule* module = nullptr;
  QFModel::TryGetQFModule(module);
  return module;
}

// Switches the line's whole scene object, not just its text; a null line is skipped.
void ShowLine(platform::Text* line, bool shown) {
  if (line != nullptr) line->GetSceneObject()->SetActive(shown);
}

template <class Card>
DashboardEventModal* RunningCard(platform::SceneObject* root, const DashboardEventCardScripts::Lines& lines) {
  auto* card = root->AddComponent<Card>();
  card->eventInfoText = lines.stateLine;
  return card;
}

template <class Card>
DashboardEventModal* CompletedCard(platform::SceneObject* root, const DashboardEventCardScripts::Lines& lines) {
  auto* card = root->AddComponent<Card>();
  // The state line is written here, once, because the completed card keeps no handle to it and its
  // SetUIContent could not fill it.
  CurrencyTexts::SetLocalizedText(lines.stateLine, "EVENT_CARD_COMPLETED", "EVENT_CARD_COMPLETED");
  card->eventExtraInfoText = lines.extra("RestartInfo", -58.0f);
  card->eventTimerStartText = lines.extra("RestartTimer", -96.0f);
  return card;
}

// The bool exists only to run the lambda during static initialization. A new challenge card needs
// its own bundle and prefix entry here.
[[maybe_unused]] const bool challengeCardsRegistered = [] {
  DashboardEventCardScripts::Register(DashboardEventsBundles::SPEED_CLIMBER, "active_",
                                      RunningCard<SpeedClimberDashboardEventModal>);
  DashboardEventCardScripts::Register(DashboardEventsBundles::SPEED_CLIMBER, "completed_",
                                      CompletedCard<SpeedClimberDashboardEventCompleteModal>);
  DashboardEventCardScripts::Register(DashboardEventsBundles::WIN_STREAK, "active_", RunningCard<WinStreakDashboardEventModal>);
  DashboardEventCardScripts::Register(DashboardEventsBundles::WIN_STREAK, "completed_",
                                      CompletedCard<WinStreakDashboardEventCompleteModal>);
  return true;
}();

}  // namespace

void SpeedClimberDashboardEventModal::SetUIContent() {
  DashboardEventModal::SetUIContent();
  UpdateText();
}

void SpeedClimberDashboardEventModal::UpdateText() {
  DashboardEventsManagerQFModule* module = CardsModule();
  // With any of these missing the line keeps the text it had.
  if (module == nullptr || dashboardEventsManager == nullptr || eventInfoText.Get() == nullptr) return;
  // The minutes come from the speed climber's own rules, not from the general interface, hence the
  // cast. The lookup uses the rules' constant bundle, so dashboardEvent is not needed here.
  auto* climber = dynamic_cast<SpeedClimberDashboardEventManager*>(
      dashboardEventsManager->GetEventInternalManager(SpeedClimberDashboardEventManager::kFunctionalityBundle));
  if (climber == nullptr) return;
  WriteText(eventInfoText.Get(), LocalizedText("ACTIVE_SPEED_CLIMBER_INFO",
                                               {{"rounds", std::to_string(module->speed_climber_rounds_to_win.AsInt())},
                                                {"minutes", std::to_string(climber->GetTotalMinutesToFinishChallenge())},
                                                {"magic", std::to_string(module->speed_climber_magic_reward.AsInt())}}));
}

void WinStreakDashboardEventModal::SetUIContent() {
  DashboardEventModal::SetUIContent();
  UpdateText();
}

void WinStreakDashboardEventModal::UpdateText() {
  DashboardEventsManagerQFModule* module = CardsModule();
  // dashboardEvent is required as well, since both the goal and the reward currency are looked up
  // by its bundle.
  if (module == nullptr || dashboardEventsManager == nullptr || eventInfoText.Get() == nullptr || dashboardEvent == nullptr) {
    return;
  }
  IDashboardEventInternalManager* rules = dashboardEventsManager->GetEventInternalManager(dashboardEvent->functionalityBundle);
  // Missing rules do not stop the text as they do for the speed climber; the goal is then written
  // as 0.
  const int rounds = rules != nullptr ? rules->GetRequiredProgress() : 0;
  const CurrencyName currency = module->GetRewardTypeForEvent(dashboardEvent->functionalityBundle);
  // The currency label is itself a localization key, so it is translated before it goes into the
  // sentence.
  WriteText(eventInfoText.Get(), LocalizedText("ACTIVE_WIN_STREAK_INFO",
                                               {{"rounds", std::to_string(rounds)},
                                                {"number", std::to_string(module->win_streak_reward.AsInt())},
                                                {"currency", LocalizedText(Currency::GetCurrencyLabel(currency, false))}}));
}

// Defined here because destroying the unique_ptr needs the complete SmarterCountdown, which the
// header only declares. After OnDestroy has run, this second drop finds null and does nothing.
ChallengeCompleteModalBase::~ChallengeCompleteModalBase() { DropCountdown(); }

void ChallengeCompleteModalBase::OnDestroy() {
  DropCountdown();
  DashboardEventModal::OnDestroy();
}

void ChallengeCompleteModalBase::DropCountdown() {
  if (countdown == nullptr) return;
  // Ownership moves to a local first, so the member is already null while the countdown stops. The
  // callbacks are cleared before StopCount so that stopping cannot call back into the card.
  std::unique_ptr<SmarterCountdown> stopped = std::move(countdown);
  stopped->StepChanged.clear();
  stopped->StatusChanged.clear();
  stopped->StopCount();
}

void ChallengeCompleteModalBase::SetUIContent() {
  DashboardEventModal::SetUIContent();
  // InitCountdown returns early while a countdown exists, so without this drop a refill would keep
  // the old one and its old number of seconds.
  DropCountdown();
  IEventBus& bus = EventBus::Instance();
  // An announcement already made is delivered during AddListener, so both pointers can be set by
  // the time InitCountdown reads them below.
  bus.AddListener<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<LeaderboardBase>& e) { ldb = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(
      this, [this](StickyChannel::ProviderRequestAsync<ILeaderboardTypes>& e) { ldbTypesManager = e.Instance(); });
  if (CardsModule() == nullptr || dashboardEventsManager == nullptr) return;
  const DashboardEvent* active = dashboardEventsManager->GetActiveEvent();
  // The manager's active event decides, not the card's own dashboardEvent; no active event counts
  // as no day left.
  const bool dayLeft =
      active != nullptr && DateTimeUtil::ConvertSecondsToDays(active->GetSecondsUntilNextChange(CardsServerNow())) > 0;
  // Visibility is set both ways, so lines hidden by an earlier fill can come back. InitCountdown
  // may still hide the timer line again while the info line stays.
  ShowLine(eventExtraInfoText.Get(), dayLeft);
  ShowLine(eventTimerStartText.Get(), dayLeft);
  if (dayLeft) {
    WriteText(eventExtraInfoText.Get(), LocalizedText("CHALLENGE_COMPLETE_RESTART_INFO"));
    InitCountdown();
  }
}

void ChallengeCompleteModalBase::InitCountdown() {
  if (countdown != nullptr) return;
  std::shared_ptr<LeaderboardRanksServerData> ranks;
  if (ldb != nullptr && ldbTypesManager != nullptr) {
    const LeaderboardTypes::Types type = ldbTypesManager->GetCurrentLeaderboardType();
    if (ldb->HasRanksFor(type)) ranks = ldb->GetLatestRank(type);
  }
  const int seconds = ranks != nullptr ? ranks->GetSecondsUntilReset() : 0;
  // Without ranks there is no reset time to count to, so only the timer line goes and no countdown
  // is made.
  if (ranks == nullptr || seconds <= kRestartMinimumSeconds) {
    ShowLine(eventTimerStartText.Get(), false);
    return;
  }
  countdown = std::make_unique<SmarterCountdown>(countdownName_, std::nullopt);
  countdown->countToSeconds = seconds;
  countdown->periodsDisplayCount = 2;
  // The callback holds a handle instead of this, so a step arriving after the card is gone
  // resolves to null and is ignored.
  const platform::Handle<ChallengeCompleteModalBase> self(this);
  countdown->StepChanged.push_back([self](SmarterCountdown& running) {
    if (ChallengeCompleteModalBase* card = self.Get()) card->WriteRestart(running);
  });
  countdown->StartCount();
  // Writes the first text at once, so the line does not wait for the first step change.
  WriteRestart(*countdown);
}

void ChallengeCompleteModalBase::WriteRestart(SmarterCountdown& running) {
  // An empty key gives an empty name instead of a lookup with an empty key.
  const std::string name = eventNameKey.empty() ? std::string() : LocalizedText(eventNameKey);
  WriteText(eventTimerStartText.Get(),
            LocalizedText(kRestartKey, {{"event_name", name},
                                        {"countdown", running.GetCurrentStepAsText<RestartCountdownText>(true).text}}));
}

}  // namespace Quenfold::DashboardEvents
