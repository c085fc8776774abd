/*
 * Counts rounds won in a row while a win streak event is active and publishes its completion once
 * the count reaches the goal. A finished round enters through AtRoundEnd, which clears counts left
 * from another event, adds the win and lets CheckWins compare it with the goal. Leaderboard news
 * enters through CheckReset, which opens a completed event again. The wins, the completed sets and
 * the event slug live in player prefs, and AddListeners loads the two counts back into the fields.
 */
#include "events/rules/win_streak_dashboard_event_manager.h"


#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/logger.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "events/manager/server_dashboard_events_manager.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/last_leaderboard_data.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/manager/orlun_leaderboard_manager.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"

namespace Quenfold::DashboardEvents {

namespace {
// Runs during static initialisation, so the maker is registered without a call from elsewhere; the
// bool only gives the lambda a place to run.
[[maybe_unused]] const bool winStreakRulesRegistered = [] {
  WinStreakDashboardEventManager::Register();
  return true;
}();
}  // namespace

void WinStreakDashboardEventManager::Register() {
  ServerDashboardEventsManager::RegisterInternalManager(kFunctionalityBundle,
                                                        MakeListening<WinStreakDashboardEventManager>);
}

int WinStreakDashboardEventManager::GetStoredWins() { return QFPlayerPrefs::GetPref(winStreakEventWinsKey, 0); }
std::string WinStreakDashboardEventManager::GetStoredSlug() { return QFPlayerPrefs::GetPref(winStreakEventSlugKey, ""); }
int WinStreakDashboardEventManager::GetStoredCompletedSets() { return QFPlayerPrefs::GetPref(winStreakCompletedSetsKey, 0); }

// Field and pref change together, so what AddListeners loads later is the last value set here.
void WinStreakDashboardEventManager::SetWins(int wins) {
  numberOfWins = wins;
  QFPlayerPrefs::SetPref(winStreakEventWinsKey, wins);
}

void WinStreakDashboardEventManager::SetCompletedSets(int sets) {
  completedSetsCount = sets;
  QFPlayerPrefs::SetPref(winStreakCompletedSetsKey, sets);
}

void WinStreakDashboardEventManager::AddListeners() {
  // The callback wipes the completed sets as well as the streak, while RemoveListeners clears the
  // streak alone and so keeps the raised goal.
  if (!StartListening([this] {
        Reset();
        ResetCompletedSets();
      })) {
    return;
  }
  Listen<GameChannel::BeforeStopGame>([this](GameChannel::BeforeStopGame& e) {
    // A round without a result neither extends nor breaks the streak.
    if (e.gameResult != nullptr) AtRoundEnd(e.gameResult->IsAnyWin());
  });
  Listen<StickyChannel::ProviderRequestAsync<LeaderboardBase>>([this](StickyChannel::ProviderRequestAsync<LeaderboardBase>& e) {
    auto* orlun = dynamic_cast<OrlunLeaderboardManager*>(e.Instance());
    LastLeaderboardData reset;
    if (orlun != nullptr && orlun->HasReset(reset)) CheckReset(reset.lastVersion);
  });
  Listen<LeaderboardChannel::LeaderboardReset>([this](LeaderboardChannel::LeaderboardReset& e) {
    if (eventsManager != nullptr && e.lastLeaderboardData) CheckReset(e.lastLeaderboardData->lastVersion);
  });
  // Loaded after the listeners are in place: if one of them has already reset the streak, the pref
  // holds that 0 and the load agrees with it.
  numberOfWins = GetStoredWins();
  completedSetsCount = GetStoredCompletedSets();
}

void WinStreakDashboardEventManager::RemoveListeners() {
  Reset();
  listenersAdded = false;
  DashboardEventInternalManagerBase::RemoveListeners();
}

int WinStreakDashboardEventManager::GetRequiredProgress() {
  if (module == nullptr) return 0;
  // With 3 rounds to win, an increment of 2 and 2 completed sets, the goal is 3 + 2 * 2 = 7.
  return module->win_streak_rounds_to_win.AsInt() + module->win_streak_rounds_to_win_increment.AsInt() * completedSetsCount;
}

std::optional<std::string> WinStreakDashboardEventManager::IsEventActive() const {
  Logger::Info("Checking if event is active");
  const DashboardEvent* active = eventsManager != nullptr ? eventsManager->GetActiveEvent() : nullptr;
  if (active == nullptr || active->functionalityBundle != kFunctionalityBundle || active->eventCompletedByUser) {
    return std::nullopt;
  }
  return active->slug;
}

std::optional<std::string> WinStreakDashboardEventManager::IsEventActiveAndCompleted() const {
  const DashboardEvent* active = eventsManager != nullptr ? eventsManager->GetActiveEvent() : nullptr;
  if (active == nullptr || active->functionalityBundle != kFunctionalityBundle || !active->eventCompletedByUser) {
    return std::nullopt;
  }
  return active->slug;
}

void WinStreakDashboardEventManager::AtRoundEnd(bool won) {
  const std::optional<std::string> slug = IsEventActive();
  if (!slug) return;
  if (!won) {
    Reset();
    return;
  }
  // Must come before the count goes up, so the win belongs to the new event: 4 wins left from
  // another slug become 0 here and then 1, not 5.
  CheckOldEventData(*slug);
  SetWins(numberOfWins + 1);
  CheckWins(*slug);
}

void WinStreakDashboardEventManager::CheckOldEventData(const std::string& slug) {
  const std::string stored = GetStoredSlug();
  // CheckWins is what stores the slug, so it is empty until a win has been counted, and the counts
  // are then left alone.
  if (stored.empty() || stored == slug) return;
  // A new event starts from scratch.
  Reset();
  ResetCompletedSets();
}

void WinStreakDashboardEventManager::CheckWins(const std::string& slug) {
  const int goal = GetRequiredProgress();
  Logger::Info("Checking Wins " + std::to_string(numberOfWins) + " " + std::to_string(goal));
  if (numberOfWins >= goal) {
    EventBus::Instance().Publish(DashboardEventsChannel::SetEventCompleteStatus(slug, true));
    // The streak restarts before the set is added, so the next goal is one increment higher and is
    // counted from 0.
    Reset();
    SetCompletedSets(completedSetsCount + 1);
  }
  // Stored after each counted win, not just a completing one, so CheckOldEventData can tell at the
  // next win whether the event has changed.
  QFPlayerPrefs::SetPref(winStreakEventSlugKey, slug);
}

void WinStreakDashboardEventManager::CheckReset(int newVersion) {
  // Both leaderboard listeners may report the same reset; the version check lets it act once.
  // Without a manager the version is not recorded, so a later report can still be handled.
  if (eventsManager == nullptr || newVersion <= lastLeaderboardResetVersion) return;
  lastLeaderboardResetVersion = newVersion;
  if (const std::optional<std::string> slug = IsEventActiveAndCompleted()) {
    EventBus::Instance().Publish(DashboardEventsChannel::SetEventCompleteStatus(*slug, false));
    // Only the streak is cleared; the completed sets stay, so the reopened event asks for the
    // raised goal.
    Reset();
  }
}

}  // namespace Quenfold::DashboardEvents
