#include "analytics/quests/quest_events_tracking_manager.h"

#include <exception>
#include <functional>
#include <memory>

#include "analytics/round_tracking.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/bus/tracking_channel.h"
#include "core/time/date_time_util.h"
#include "core/util/logger.h"
#include "quests/quest_channel.h"
#include "round/iend_game_result.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/itournament.h"
#include "tournaments/manager/tournament_tracking.h"

namespace Quenfold {

namespace {

// Each group of conditions runs on its own: a failing one does not stop the next.
void QuestTrackingGroup(const std::function<void()>& group) {
  try {
    group();
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

std::string QuestTrackingRoundLabel(const BaseTournamentManager* manager) {
  if (manager == nullptr) return "Practice";
  const std::optional<bool> inRound = manager->TournamentRoundInProgress();
  if (!inRound || !*inRound || manager->GetCurrentTournamentModel() == nullptr) return "Practice";
  return "Round " + std::to_string(manager->GetCurrentTournamentModel()->GetRoundNumber());
}

}  // namespace

QuestEventsTrackingManager::QuestEventsTrackingManager() {
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) {
        if (tournamentManager == nullptr) tournamentManager = e.Instance();
      });
}

QuestEventsTrackingManager::~QuestEventsTrackingManager() { EventBus::Instance().RemoveAllListeners(this); }

bool QuestEventsTrackingManager::TournamentTrackingIsValid() const {
  return tournamentTracking != nullptr && !tournamentTracking->rounds.empty();
}

void QuestEventsTrackingManager::AtTournamentRoundEnd(const std::shared_ptr<IEndGameResult>& result,
                                                      int lastPlayedRoundNumber, ITournament* tournament,
                                                      bool wasPractice) {
  if (tournamentTracking != nullptr && result != nullptr && !tournamentTracking->rounds.empty()) {
    RoundTracking& round = tournamentTracking->rounds.back();
    round.SetEndGameResult(result);
    const bool won = result->IsAnyWin();
    const bool finished = tournament != nullptr && tournament->IsFinishedWithFinalePlayed();
    QuestTrackingGroup([&] {
      if (won) LogEvent(kCategory, kAction, "Round won");
      if (won && finished) LogEvent(kCategory, kAction, "Tournament won");
      if (result->GetResult() == ResultType::Won4K) {
        LogEvent("Game", "Win 4k", "Round " + std::to_string(lastPlayedRoundNumber));
      }
    });
    QuestTrackingGroup([&] {
      if (won && round.usedMagic) LogEvent(kCategory, kAction, "Win magic round");
      LogEvent(kCategory, kAction, "Foundation cards", result->GetLocalUserCardsSent());
      LogEvent(kCategory, kAction, "Bonus cards sent", result->GetLocalUserCardsSentFirst());
    });
    QuestTrackingGroup([&] {
      if (wasPractice || finished) {
        tournamentTracking->Reset();
        tournamentTracking = nullptr;
      }
    });
  }
  EventBus::Instance().Publish(QuestChannel::SendQuestProgressToServer());
}

void QuestEventsTrackingManager::AtUserUsedUndo() {
  if (!TournamentTrackingIsValid()) return;
  RoundTracking& round = tournamentTracking->rounds.back();
  if (round.usedUndo) return;
  round.usedUndo = true;
  LogEvent(kCategory, kAction, "First undo in round");
}

void QuestEventsTrackingManager::AtMagicSpent() {
  if (TournamentTrackingIsValid()) tournamentTracking->rounds.back().usedMagic = true;
  LogEvent("Magic", "Magic", QuestTrackingRoundLabel(tournamentManager));
}

void QuestEventsTrackingManager::LogEvent(const std::string& category, const std::string& action,
                                          const std::string& label, std::int64_t value) {
  try {
    TrackingChannel::LogEvent e;
    e.category = category;
    e.action = action;
    e.label = label;
    e.value = value;
    e.timestamp = DateTimeUtil::GetUnixTimestampMillis();
    EventBus::Instance().Publish(e);
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

}  // namespace Quenfold
