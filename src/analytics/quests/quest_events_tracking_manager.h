#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/bus/tracking_channel.h"
#include "tournaments/navigation_channel_tournament.h"

namespace Quenfold {

class BaseTournamentManager;
class DiamondsManager;
class PiggyBankManager;
namespace SplitTests {
class SplitTestsManager;
}
class TournamentTracking;

// The quest conditions that need the whole round or tournament: after each round it logs them
// as "Quest" / "Condition" events (the quest manager counts those) and asks the quest manager to
// report. Owned by the tracking manager, which forwards the round ends and undos and hands over
// the running tournament's round list.
class QuestEventsTrackingManager : public TrackingBase {
 public:
  static constexpr const char* kCategory = "Quest";
  static constexpr const char* kAction = "Condition";

  QuestEventsTrackingManager(UserManager* userManager, MagicManager* magicManager, DiamondsManager* diamondsManager,
                             PiggyBankManager* piggyBankManager);
  ~QuestEventsTrackingManager() override;

  void SetTournamentTracking(TournamentTracking* list) { tournamentTracking = list; }
  void UnsetTournamentTracking() { tournamentTracking = nullptr; }
  bool TournamentTrackingIsValid() const;

  // At the end of every round, after the tracking manager's own events.
  void AtTournamentRoundEnd(const NavigationChannelTournament::TournamentRoundEnd& roundEnd);
  // A valid undo of the player: the round's first one is a condition.
  void AtUserUsedUndo();

  using TrackingBase::LogEvent;
  void LogEvent(const std::string& category, const std::string& action, const std::string& label,
                std::int64_t value, const ExtrasList* extras) override;
  // Not for this tracker: raises.
  std::string GetShopTrackingData(const QFIAP::ShopType& shopType, CurrencyName currencyName,
                                  bool isMissOut) override;
  std::vector<std::pair<CurrencyName, int>> GetAllCurrenciesFromProject() override;

  DiamondsManager* diamondsManager = nullptr;
  PiggyBankManager* piggyBankManager = nullptr;
  SplitTests::SplitTestsManager* splitTestManager = nullptr;
  BaseTournamentManager* tournamentManager = nullptr;
  TournamentTracking* tournamentTracking = nullptr;
};

}  // namespace Quenfold
