/*
 * Keeps the tournament cooldown and the running round in step with the app's trips to the
 * background. Bus messages maintain the flags for a round in play, a won tournament and a cooldown
 * under way, and the pause callback decides from them. Leaving in mid-round sets the cooldown to
 * start at that moment; coming back moves its start into the past, and too long an absence also
 * ends the round as a forfeit. Cooldown changes go out as bus messages, while the manager itself
 * is only asked for the seconds remaining.
 */
#include "tournaments/manager/application_manager.h"

#include <memory>
#include <string>

#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_session_id.h"
#include "core/time/date_time_util.h"
#include "platform/system/application.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/results/end_game_result.h"
#include "services/notifications_channel.h"
#include "tournaments/base_tournament_manager_qf_module.h"
#include "tournaments/itournament.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/navigation_channel_tournament.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold {

ApplicationManager::~ApplicationManager() {
  // Covers the case where OnDestroy did not run; that method zeroes the id, so the listener is not
  // removed twice.
  if (pauseListener_ != 0) platform::Application::RemoveListener(pauseListener_);
}

void ApplicationManager::Start() {
  pauseListener_ = platform::Application::OnPause([this](bool paused) { OnApplicationPause(paused); });
  Attach();
}

void ApplicationManager::OnDestroy() {
  if (pauseListener_ != 0) platform::Application::RemoveListener(pauseListener_);
  pauseListener_ = 0;
}

void ApplicationManager::Attach() {
  // Start and the pause callback both come here; the flag keeps the base Start and the listeners
  // from being set up twice.
  if (attached) return;
  QFBehaviour::Start();
  IEventBus& bus = *eventBus;
  bus.AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) {
        // Until a manager is announced the module pointer stays null, so CooldownApplies answers
        // false and no cooldown is set.
        TryGetQFModule(tournamentModule);
        tournamentManager = dynamic_cast<TournamentManager*>(e.Instance());
        if (tournamentManager == nullptr) return;
        const std::int64_t remaining = tournamentManager->GetCooldownSecondsRemained();
        // A cooldown still running at launch counts as showing, so a pause will not overwrite its
        // start time.
        cooldownScreenOn = remaining > 0;
        LogWithClassName("At start cooldown is ", remaining);
      });
  attached = true;
  QFSessionID::Get();
  bus.AddListener<TournamentChannel::CooldownStarted>(this, [this](auto&) {
    cooldownScreenOn = true;
    eventBus->Publish(NotificationsChannel::ScheduleNotification(NotificationType::CooldownCleared));
  });
  bus.AddListener<TournamentChannel::CooldownFinished>(this, [this](auto&) {
    cooldownScreenOn = false;
    eventBus->Publish(NotificationsChannel::CancelNotification(NotificationType::CooldownCleared));
  });
  bus.AddListener<NavigationChannelTournament::TournamentRoundStart>(this, [this](auto&) {
    gameOn = true;
    userWonTournament = false;
  });
  bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) {
    // The last round's players must go first, as a forfeit builds its result from this list.
    allPlayers.clear();
    for (IRoundPlayer* player : e.players) {
      if (auto* known = dynamic_cast<Player*>(player)) allPlayers.push_back(known);
    }
  });
  bus.AddListener<NavigationChannelTournament::TournamentRoundEnd>(this, [this](NavigationChannelTournament::TournamentRoundEnd& e) {
    if (e.tournamentModel != nullptr && e.result != nullptr && e.result->IsAnyWin() &&
        e.tournamentModel->IsFinishedWithFinalePlayed()) {
      userWonTournament = true;
    }
    gameOn = false;
  });
}

bool ApplicationManager::CooldownApplies() const {
  return tournamentModule != nullptr && tournamentModule->cooldown_enabled.AsBool();
}

void ApplicationManager::OnApplicationPause(bool paused) {
  Attach();
  const std::int64_t now = DateTimeUtil::GetUnixTimestamp();
  if (paused) {
    pauseWasSet = true;
    eventBus->Publish(ApplicationChannel::ApplicationPausedInGame());
    timeAppWentToBg = now;
    LogWithClassName("OnApplication Manager Pause ");
    // Left out while a cooldown already runs, whose start would otherwise move, after a won
    // tournament, and outside a round.
    if (CooldownApplies() && !cooldownScreenOn && !userWonTournament && gameOn) {
      // Should the app never come back, the round counts as left at this moment.
      LogWithClassName("OnApplication Manager Pause setting cooldown ");
      eventBus->Publish(TournamentChannel::SetCooldownStartTime(now));
    }
    return;
  }
  // A resume with no pause before it is ignored, since there is no departure time to measure from.
  if (!pauseWasSet) return;
  LogWithClassName("OnApplication Manager Resume ");
  pauseWasSet = false;
  eventBus->Publish(ApplicationChannel::ApplicationResumedInGame());
  if (!cooldownScreenOn && !userWonTournament && gameOn) ResetCooldown();
  // Strictly more than the limit: at 900, an absence of 900 seconds keeps the round and one of 901
  // forfeits it.
  if (now - timeAppWentToBg > maxTimeToWaitInBg && gameOn) Forfeit();
}

void ApplicationManager::Forfeit() {
  auto result = std::make_shared<RAVazuruzud::EndGameResult>(allPlayers, true, false, -1);
  result->SetResultForfeit();
  eventBus->Publish(GameChannel::BeforeStopGame(result));
  eventBus->Publish(GameChannel::StopGame());
  eventBus->Publish(GameChannel::TheGameHasFinished(result));
  // Cleared only now, because the result above is built from these players.
  allPlayers.clear();
  LogWithClassName("it was in background for more than 15 minutes");
  ResetCooldown();
  gameOn = false;
  userWonTournament = false;
}

// Ends the cooldown by backdating its start instead of erasing it. At time 10000 with a limit of
// 900 the start becomes 9100, so a 900-second cooldown is just over, while one of 1200 seconds
// would still have 300 to run.
void ApplicationManager::ResetCooldown() {
  if (tournamentManager == nullptr || !CooldownApplies()) return;
  // Back by the background limit, not the module's cooldown length: with the defaults none remains.
  eventBus->Publish(TournamentChannel::SetCooldownStartTime(DateTimeUtil::GetUnixTimestamp() - maxTimeToWaitInBg));
  eventBus->Publish(NotificationsChannel::CancelNotification(NotificationType::CooldownCleared));
  LogWithClassName("app manager : reset cooldown ", tournamentManager->GetCooldownSecondsRemained());
}

}  // namespace Quenfold
