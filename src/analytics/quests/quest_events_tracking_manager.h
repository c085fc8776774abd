#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/bus/listener_owner.h"

namespace Quenfold {

class BaseTournamentManager;
class IEndGameResult;
class ITournament;
class TournamentTracking;

// The quest conditions that need the whole round or tournament: after each round it logs them
// as "Quest" / "Condition" events (the quest manager counts those) and asks the quest manager to
// report. Owned by the tracking manager, which forwards the round ends, undos and magic uses and
// hands over the running tournament's round list.
class QuestEventsTrackingManager : public ListenerOwner {
 public:
  static constexpr const char* kCategory = "Quest";
  static constexpr const char* kAction = "Condition";

  QuestEventsTrackingManager();
  ~QuestEventsTrackingManager();

  void SetTournamentTracking(TournamentTracking* list) { tournamentTracking = list; }
  void UnsetTournamentTracking() { tournamentTracking = nullptr; }
  bool TournamentTrackingIsValid() const;

  // At the end of every round, with the round's result and number.
  void AtTournamentRoundEnd(const std::shared_ptr<IEndGameResult>& result, int lastPlayedRoundNumber,
                            ITournament* tournament, bool wasPractice);
  // A valid undo of the player: the round's first one is a condition.
  void AtUserUsedUndo();
  // The magic balance went down.
  void AtMagicSpent();

  void LogEvent(const std::string& category, const std::string& action, const std::string& label,
                std::int64_t value = 0);

  BaseTournamentManager* tournamentManager = nullptr;
  TournamentTracking* tournamentTracking = nullptr;
};

}  // namespace Quenfold
