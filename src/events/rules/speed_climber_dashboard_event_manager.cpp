/*
 * Runs a timed set of round wins and keeps it across pauses and restarts through the player
 * preferences. InitTimer is the way in: it discards stale stored values, restores the wins and
 * starts the countdown. AtRoundEnd then counts wins while that countdown runs, until the set is
 * completed; expiry, an inactive event, an identity switch or a leaderboard reset end it through
 * ResetValues and StopTimer. In memory, numberOfWins is -1 when no set is loaded, and
 * eventCountdown is null when no set is being timed.
 */
#include "events/rules/speed_climber_dashboard_event_manager.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "account/dxl_event_channel.h"
#include "board/model/board_v2_channel.h"
#include "core/base/qf_model.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/timestamp_manager.h"
#include "core/util/logger.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "events/manager/server_dashboard_events_manager.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/last_leaderboard_data.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/leaderboard_types.h"
#include "leaderboards/manager/orlun_leaderboard_manager.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "round/solitaire_channel.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/itournament.h"

namespace Quenfold::DashboardEvents {

namespace {

using Status = DashboardEvent::Status;
using Prefs = QFPlayerPrefs;

// Zero stands for a missing timestamp manager.
std::int64_t ClimberServerNow() {
  return TimestampManager::HasInstance() ? TimestampManager::Instance().GetServerTimestamp() : 0;
}

[[maybe_unused]] const bool speedClimberRulesRegistered = [] {
  SpeedClimberDashboardEventManager::Register();
  return true;
}();

}  // namespace

void SpeedClimberDashboardEventManager::Register() {
  ServerDashboardEventsManager::RegisterInternalManager(kFunctionalityBundle, [] {
    auto made = std::make_unique<SpeedClimberDashboardEventManager>();
    // Whole before it subscribes: the sticky announcements reach it at once.
    made->AddListeners();
    return made;
  });
}

// Clears the shared pointer before the members go, so a countdown listener that still holds the
// handle finds null and returns.
SpeedClimberDashboardEventManager::~SpeedClimberDashboardEventManager() {
  *self_ = nullptr;
}

int SpeedClimberDashboardEventManager::GetLoseFocusTimestamp() { return Prefs::GetPref(speedClimberLoseFocusTimestampKey, 0); }
void SpeedClimberDashboardEventManager::SetLoseFocusTimestamp(int value) {
  Prefs::SetPref(speedClimberLoseFocusTimestampKey, value);
}
int SpeedClimberDashboardEventManager::GetStoredSecondsLeft() { return Prefs::GetPref(speedClimberEventTimetKey, 0); }
void SpeedClimberDashboardEventManager::SetStoredSecondsLeft(int value) { Prefs::SetPref(speedClimberEventTimetKey, value); }
int SpeedClimberDashboardEventManager::GetStoredWins() { return Prefs::GetPref(speedClimberEventWinsKey, 0); }
int SpeedClimberDashboardEventManager::GetStoredCompletedSets() { return Prefs::GetPref(speedClimberCompletedSetsKey, 0); }
void SpeedClimberDashboardEventManager::SaveWinsOnStorage(int wins, int completedSets) {
  Prefs::SetPref(speedClimberEventWinsKey, wins);
  Prefs::SetPref(speedClimberCompletedSetsKey, completedSets);
}
std::string SpeedClimberDashboardEventManager::GetStoredSlug() { return Prefs::GetPref(speedClimberEventSlugKey, ""); }
void SpeedClimberDashboardEventManager::SetStoredSlug(const std::string& slug) { Prefs::SetPref(speedClimberEventSlugKey, slug); }
bool SpeedClimberDashboardEventManager::GetChallengeStarted() { return Prefs::GetPref(speedClimberChallengeStartedKey, false); }
void SpeedClimberDashboardEventManager::SetChallengeStarted(bool started) {
  Prefs::SetPref(speedClimberChallengeStartedKey, started);
}

// The flag makes a second call harmless; without it each win would be counted twice. The events
// manager's subscription comes before the leaderboard ones because CheckReset does nothing while
// eventsManager is null.
void SpeedClimberDashboardEventManager::AddListeners() {
  if (listenersAdded) return;
  listenersAdded = true;
  QFModel::TryGetQFModule(dashboardEventModule);
  completedSetsCount = GetStoredCompletedSets();
  Listen<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) { eventsManager = e.Instance(); });
  Listen<StickyChannel::ProviderRequestAsync<LeaderboardBase>>([this](StickyChannel::ProviderRequestAsync<LeaderboardBase>& e) {
    // The cast gives null when the announced leaderboard is of another type.
    ldbManager = dynamic_cast<OrlunLeaderboardManager*>(e.Instance());
  });
  Listen<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(
      [this](StickyChannel::ProviderRequestAsync<ILeaderboardTypes>& e) { ldbTypesManager = e.Instance(); });
  Listen<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) { tournamentManager = e.Instance(); });
  Listen<DxlEventChannel::ResetDeviceFlags>([this](DxlEventChannel::ResetDeviceFlags& e) {
    if (!e.isFromIdentitySwitch) return;
    ResetValues(true);
    StopTimer();
  });
  // Catches a reset that took place before these rules subscribed; the LeaderboardReset listener
  // below covers later ones. CheckReset compares versions, so a reset reported both ways is
  // handled once.
  Listen<StickyChannel::ProviderRequestAsync<LeaderboardBase>>([this](StickyChannel::ProviderRequestAsync<LeaderboardBase>& e) {
    auto* orlun = dynamic_cast<OrlunLeaderboardManager*>(e.Instance());
    LastLeaderboardData reset;
    if (orlun != nullptr && orlun->HasReset(reset)) CheckReset(reset.lastVersion);
  });
  Listen<LeaderboardChannel::LeaderboardReset>([this](LeaderboardChannel::LeaderboardReset& e) {
    if (e.lastLeaderboardData) CheckReset(e.lastLeaderboardData->lastVersion);
  });
  Listen<DashboardEventsChannel::EventStatusChanged>([this](DashboardEventsChannel::EventStatusChanged&) { AtStatusChanged(); });
  Listen<SolitaireChannel::BoardReadyAfterInitPlayer>([this](SolitaireChannel::BoardReadyAfterInitPlayer&) { InitTimer(nullptr); });
  Listen<BoardV2Channel::BoardReadyAfterInitPlayer>([this](BoardV2Channel::BoardReadyAfterInitPlayer&) { InitTimer(nullptr); });
  Listen<GameChannel::BeforeStopGame>([this](GameChannel::BeforeStopGame& e) {
    AtRoundEnd(e.gameResult != nullptr && e.gameResult->IsAnyWin());
  });
  // Stores what a resume or a later start needs: the seconds left, the server time of leaving, and
  // the slug of the event they belong to.
  Listen<ApplicationChannel::ApplicationPaused>([this](ApplicationChannel::ApplicationPaused&) {
    if (eventCountdown) SetStoredSecondsLeft(eventCountdown->GetCurrentTime());
    SetLoseFocusTimestamp(static_cast<int>(ClimberServerNow()));
    if (DashboardEvent* active = ActiveEvent()) SetStoredSlug(active->slug);
  });
  Listen<ApplicationChannel::ApplicationResumed>(
      [this](ApplicationChannel::ApplicationResumed&) { CheckIfTimeExpiredToResetValues(); });
  // One more attempt beside the two board-ready announcements. Whichever call passes InitTimer's
  // checks first creates the countdown, and the later ones return at once.
  BeginTimedRun(kStartDelaySeconds, [this] { InitTimer(nullptr); });
}

bool SpeedClimberDashboardEventManager::IsOwnEventActive() {
  return eventsManager != nullptr && eventsManager->IsEventActive(kFunctionalityBundle);
}

int SpeedClimberDashboardEventManager::GetRequiredProgress() {
  return dashboardEventModule != nullptr ? dashboardEventModule->speed_climber_rounds_to_win.AsInt() : -1;
}

// Each completed set shortens the next one. With 30 minutes, a penalty of 5 and two completed
// sets, the result is 30 - 5 * 2 = 20. There is no lower bound here; InitTimer starts no countdown
// for a result of zero or less.
int SpeedClimberDashboardEventManager::GetTotalMinutesToFinishChallenge() const {
  if (dashboardEventModule == nullptr) return 0;
  const int minutes = dashboardEventModule->speed_climber_minutes_left.AsInt();
  if (completedSetsCount == 0) return minutes;
  return minutes - dashboardEventModule->speed_climber_time_penalty.AsInt() * completedSetsCount;
}

DashboardEvent* SpeedClimberDashboardEventManager::ActiveEvent() const {
  return eventsManager != nullptr ? const_cast<DashboardEvent*>(eventsManager->GetActiveEvent()) : nullptr;
}

int SpeedClimberDashboardEventManager::GetCountdownSecondsLeft() const {
  int seconds = GetStoredSecondsLeft();
  // Less than one stored second means there is no set to resume, so the full time applies. With
  // nothing stored, 20 minutes give 1200 seconds; if the event changes status in 900 seconds, the
  // result is 900.
  if (seconds < 1) seconds = dashboardEventModule != nullptr ? GetTotalMinutesToFinishChallenge() * 60 : 0;
  DashboardEvent* active = ActiveEvent();
  const std::int64_t now = ClimberServerNow();
  if (active == nullptr || active->GetCurrentStatus(now) != Status::Active) return 0;
  // A set never outlasts the event's active window.
  return static_cast<int>(std::min<std::int64_t>(seconds, active->GetSecondsUntilNextChange(now)));
}

// True for a continued round when a challenge has started but no wins or seconds are stored, as
// after a lost set. InitTimer then starts nothing, so a new set waits for a round that isn't a
// continuation.
bool SpeedClimberDashboardEventManager::IsContinueRound() {
  if (tournamentManager != nullptr) tournamentModel = tournamentManager->GetCurrentTournamentModel();
  return GetChallengeStarted() && tournamentModel != nullptr && tournamentModel->CurrentRoundIsContinue() &&
         GetStoredWins() == 0 && GetStoredSecondsLeft() == 0;
}

// Values stored under another event's slug must not carry over, so the started flag and the
// completed sets are cleared too. An empty stored slug also counts as different.
void SpeedClimberDashboardEventManager::CheckIfDifferentSlugToResetValues() {
  DashboardEvent* active = ActiveEvent();
  if (active == nullptr || active->slug == GetStoredSlug()) return;
  SetChallengeStarted(false);
  ResetValues(true);
}

// Charges the time away against the set. With 300 seconds left at time 1000, a return at 1120
// stores 300 + 1000 - 1120 = 180; a return at 1400 was 400 seconds away, so the wins are dropped
// and the countdown stopped. An absence of exactly 300 seconds still takes the first branch and
// stores 0.
void SpeedClimberDashboardEventManager::CheckIfTimeExpiredToResetValues() {
  const std::int64_t now = ClimberServerNow();
  const std::int64_t b = GetLoseFocusTimestamp();
  const std::int64_t c = GetStoredSecondsLeft();
  if (c >= now - b) {
    SetStoredSecondsLeft(static_cast<int>(std::max<std::int64_t>(0, c + b - now)));
  } else {
    ResetValues(false);
    StopTimer();
  }
}

void SpeedClimberDashboardEventManager::InitTimer(std::function<void()> finishedCallback) {
  if (eventCountdown != nullptr || IsContinueRound()) return;
  // The slug check goes first, so that another event's values are gone before the time check works
  // on them. Both must precede the reads of the stored wins and seconds below.
  CheckIfDifferentSlugToResetValues();
  CheckIfTimeExpiredToResetValues();
  DashboardEvent* active = ActiveEvent();
  // The last condition lets a set be loaded only when none is in memory; ResetValues puts
  // numberOfWins back to -1.
  if (active == nullptr || active->functionalityBundle != kFunctionalityBundle ||
      active->GetCurrentStatus(ClimberServerNow()) != Status::Active || numberOfWins != -1) {
    return;
  }
  SetChallengeStarted(true);
  // Zero for a new set, or the saved wins when an interrupted set still has time left.
  numberOfWins = GetStoredWins();
  const int seconds = GetCountdownSecondsLeft();
  if (seconds <= 0) return;
  eventCountdown = std::make_unique<SmarterCountdown>(kCountdownName, std::nullopt);
  eventCountdown->countToSeconds = seconds;
  eventCountdown->periodsDisplayCount = 2;
  // The listeners capture a weak handle instead of this, because a countdown callback could
  // otherwise reach a destroyed manager.
  const std::weak_ptr<SpeedClimberDashboardEventManager*> self = self_;
  eventCountdown->StatusChanged.push_back([self, finishedCallback = std::move(finishedCallback)](SmarterCountdown::Status status) {
    auto alive = self.lock();
    if (!alive || *alive == nullptr || status != SmarterCountdown::Status::Finished) return;
    // The set's wins are lost.
    (*alive)->ResetValues(false);
    (*alive)->StopTimer();
    if (finishedCallback) finishedCallback();
  });
  eventCountdown->StepChanged.push_back([self](SmarterCountdown& countdown) {
    auto alive = self.lock();
    if (!alive || *alive == nullptr) return;
    const DashboardEvent* active = (*alive)->ActiveEvent();
    // The label shows while more than two seconds remain: at 3 it is shown, at 2 it is hidden.
    if (countdown.GetCurrentTime() > kHideLabelSeconds) {
      EventBus::Instance().Publish(DashboardEventsChannel::DashboardEventTryShowLabel(active));
    } else {
      EventBus::Instance().Publish(DashboardEventsChannel::DashboardEventHideLabel(active));
    }
  });
  eventCountdown->StartCount();
}

// Ends the countdown without touching the stored values; callers that give up the set also call
// ResetValues.
void SpeedClimberDashboardEventManager::StopTimer() {
  if (eventCountdown == nullptr) return;
  // Emptying eventCountdown first makes HasCustomTimer false and lets a nested StopTimer return at
  // once. The move also destroys the count kept from the previous stop.
  stoppedCountdown_ = std::move(eventCountdown);
  // The listeners are removed before StopCount, so that stopping can't reach them as a status
  // change or a step.
  stoppedCountdown_->StepChanged.clear();
  stoppedCountdown_->StatusChanged.clear();
  stoppedCountdown_->StopCount();
  EventBus::Instance().Publish(DashboardEventsChannel::DashboardEventHideLabel(ActiveEvent()));
}

void SpeedClimberDashboardEventManager::PauseTimer() {
  if (eventCountdown == nullptr) return;
  // Paused before reading, so the stored seconds match the point where the count halted. The
  // countdown object stays for ResumeTimer.
  eventCountdown->PauseCount();
  SetStoredSecondsLeft(eventCountdown->GetCurrentTime());
}

void SpeedClimberDashboardEventManager::ResumeTimer() {
  if (eventCountdown != nullptr) eventCountdown->ResumeCount();
}

// Unloads the set and clears its stored values. Completed sets are stored as zero on a full reset
// and otherwise taken from completedSetsCount, so a caller that changes that count must do so
// first. The challenge-started flag is left alone; callers that want it cleared do so themselves.
void SpeedClimberDashboardEventManager::ResetValues(bool fullReset) {
  numberOfWins = -1;
  SaveWinsOnStorage(0, fullReset ? 0 : completedSetsCount);
  SetStoredSecondsLeft(0);
  SetLoseFocusTimestamp(0);
  SetStoredSlug("");
}

// Also reached through AtOwnEventEnded. It acts when there is no manager, no active event, or the
// climber's own event is outside its Active status.
void SpeedClimberDashboardEventManager::AtStatusChanged() {
  DashboardEvent* active = ActiveEvent();
  const bool climberNotActive = active != nullptr && active->functionalityBundle == kFunctionalityBundle &&
                                active->GetCurrentStatus(ClimberServerNow()) != Status::Active;
  if (eventsManager == nullptr || active == nullptr || climberNotActive) {
    // Zeroed before ResetValues(false), which writes this member to storage; in the other order
    // the old count would be saved.
    completedSetsCount = 0;
    ResetValues(false);
    StopTimer();
  }
}

// A win counts only while the countdown is in its Started status. If three wins are required, the
// first two are saved with the seconds left and the slug, and the third completes the set. While
// ldbTypesManager is null, wins are saved but the set isn't completed.
void SpeedClimberDashboardEventManager::AtRoundEnd(bool won) {
  if (!won || eventCountdown == nullptr || eventCountdown->CurrentStatus() != SmarterCountdown::Status::Started) return;
  numberOfWins += 1;
  DashboardEvent* active = ActiveEvent();
  if (numberOfWins < GetRequiredProgress() || ldbTypesManager == nullptr) {
    SaveWinsOnStorage(numberOfWins, completedSetsCount);
    SetStoredSecondsLeft(eventCountdown->GetCurrentTime());
    if (active != nullptr) SetStoredSlug(active->slug);
    return;
  }
  // Raised before the reset so that the new count is the one stored; the next set's time is then
  // reduced by one more penalty.
  completedSetsCount += 1;
  ResetValues(false);
  StopTimer();
  // A set won after the event is already complete still raises the count but doesn't announce
  // completion again.
  if (active != nullptr && active->functionalityBundle == kFunctionalityBundle && !active->eventCompletedByUser) {
    EventBus::Instance().Publish(DashboardEventsChannel::SetEventCompleteStatus(active->slug, true));
    Logger::Info("Speed climber complete - show toast and pay reward!");
  }
}

// Handles each reset version once: the last version starts at -1, so version 0 passes and a second
// report of 0 is ignored. Without an events manager it returns before recording the version, which
// leaves that reset open for a later call.
void SpeedClimberDashboardEventManager::CheckReset(int newVersion) {
  if (eventsManager == nullptr || newVersion <= lastLeaderboardResetVersion) return;
  lastLeaderboardResetVersion = newVersion;
  DashboardEvent* active = ActiveEvent();
  if (active == nullptr || active->functionalityBundle != kFunctionalityBundle || !active->eventCompletedByUser) return;
  // With the flag cleared, IsContinueRound is false, so even a continued round may start the new
  // set.
  SetChallengeStarted(false);
  // Takes back the completed status, without which AtRoundEnd would not announce the next
  // completion.
  EventBus::Instance().Publish(DashboardEventsChannel::SetEventCompleteStatus(active->slug, false));
  ResetValues(false);
  StopTimer();
}

}  // namespace Quenfold::DashboardEvents
