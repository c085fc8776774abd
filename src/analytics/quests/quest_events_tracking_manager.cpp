/*
 * Turns the end of a tournament round and the first undo in a round into quest conditions, each
 * sent as a tracking event with the same category and action. The round handler stores the result
 * in the current round, checks the conditions in separate groups, drops the tracking data once
 * practice or the tournament is over, and then asks for quest progress to be sent. LogEvent adds
 * currencies, user and split test data, then logs and publishes the event. Managers provided over
 * the bus may still be null.
 */
#include "analytics/quests/quest_events_tracking_manager.h"

#include <exception>
#include <functional>
#include <memory>

#include "account/i_user_player.h"
#include "account/user_manager.h"
#include "analytics/round_tracking.h"
#include "analytics/common/tracking_event_fill.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/date_time_util.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "net/split_tests/split_tests_manager.h"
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
    // Only exceptions derived from std::exception stop here. LogEvent catches its own, so this
    // mainly covers the checks between the events.
    group();
  } catch (const std::exception& e) {
    Logger::Exception(e);
  }
}

bool QuestTrackingHighScore(const RoundTracking& round) {
  const std::int64_t score = round.result ? round.result->GetLocalUserScore() : 0;
  // Both ends count, and a missing result scores 0 and fails. As 154 lies inside the range, the
  // maximum is tested only after this check.
  return score >= 150 && score <= 154;
}

bool QuestTrackingMaxScore(const RoundTracking& round) {
  return round.result && round.result->GetLocalUserScore() == 154;
}

}  // namespace

QuestEventsTrackingManager::QuestEventsTrackingManager(UserManager* user, MagicManager* magic,
                                                       DiamondsManager* diamonds, PiggyBankManager* piggyBank)
    : diamondsManager(diamonds), piggyBankManager(piggyBank) {
  userManager = user;
  magicManager = magic;
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) {
        // The first instance offered is kept; later requests do not replace it.
        if (tournamentManager == nullptr) tournamentManager = e.Instance();
      });
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<SplitTests::SplitTestsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<SplitTests::SplitTestsManager>& e) {
        if (splitTestManager == nullptr) splitTestManager = e.Instance();
      });
}

// The listeners capture this and must not outlive the object.
QuestEventsTrackingManager::~QuestEventsTrackingManager() { EventBus::Instance().RemoveAllListeners(this); }

bool QuestEventsTrackingManager::TournamentTrackingIsValid() const {
  return tournamentTracking != nullptr && !tournamentTracking->rounds.empty();
}

void QuestEventsTrackingManager::AtTournamentRoundEnd(const NavigationChannelTournament::TournamentRoundEnd& roundEnd) {
  const std::shared_ptr<IEndGameResult>& result = roundEnd.result;
  if (tournamentTracking != nullptr && result != nullptr && !tournamentTracking->rounds.empty()) {
    // The lambda below hands out a pointer to this list, so it has to outlive all groups.
    const ExtrasList extras{{&Extras::ROUND_NUMBER, std::to_string(roundEnd.lastPlayedRoundNumber)}};
    const auto condition = [&](const std::string& label, std::int64_t value = 0) {
      LogEvent(kCategory, kAction, label, value, &extras);
    };
    RoundTracking& round = tournamentTracking->rounds.back();
    // Must precede the groups, since the score checks read the result from the round.
    round.SetEndGameResult(result);
    const bool won = result->IsAnyWin();
    ITournament* tournament = roundEnd.tournamentModel;
    const bool finished = tournament != nullptr && tournament->IsFinishedWithFinalePlayed();
    // A win with 154 points in round 3 logs "Round won", "150p", "154p", "150p r3" and "154p r3",
    // plus "Tournament won" if finished. A lost round logs none of them.
    QuestTrackingGroup([&] {
      if (!won) return;
      condition("Round won");
      if (finished) condition("Tournament won");
      if (!QuestTrackingHighScore(round)) return;
      condition("150p");
      if (QuestTrackingMaxScore(round)) condition("154p");
      if (roundEnd.lastPlayedRoundNumber == 3) {
        condition("150p r3");
        if (QuestTrackingMaxScore(round)) condition("154p r3");
      }
    });
    QuestTrackingGroup([&] {
      if (won && round.usedMagic) condition("Win magic round");
      if (tournamentTracking->WonRematch()) condition("Draw win");
      // The card counts are sent as values for lost rounds too, even when they are 0.
      condition("Foundation cards", result->GetLocalUserCardsSent());
      condition("Bonus cards sent", result->GetLocalUserCardsSentFirst());
    });
    QuestTrackingGroup([&] {
      const bool practice = roundEnd.WasPractice();
      if (!practice && finished && tournamentTracking->FourKingAllRounds()) condition("4k all rounds");
      if (practice || finished) {
        // Comes last because round refers into this data and the four kings check reads it.
        // Otherwise the data stays for the next round.
        tournamentTracking->Reset();
        tournamentTracking = nullptr;
      }
    });
  }
  // Sent after the conditions, and also when no result or tracking data was there.
  EventBus::Instance().Publish(QuestChannel::SendQuestProgressToServer());
}

void QuestEventsTrackingManager::AtUserUsedUndo() {
  if (!TournamentTrackingIsValid()) return;
  RoundTracking& round = tournamentTracking->rounds.back();
  // The flag limits the event to one per round, however often undo is used.
  if (round.usedUndo) return;
  round.usedUndo = true;
  LogEvent(kCategory, kAction, "First undo in round");
}

void QuestEventsTrackingManager::LogEvent(const std::string& category, const std::string& action,
                                          const std::string& label, std::int64_t value, const ExtrasList* extras) {
  // A failure in any step is logged and never reaches the caller. If it happens before Publish,
  // the event is not published.
  try {
    TrackingChannel::LogEvent e;
    e.category = category;
    e.action = action;
    e.label = label;
    e.value = value;
    for (const auto& [name, quantity] : GetAllCurrenciesFromProject()) e.AddCurrency(name, quantity);
    if (userManager != nullptr && userManager->userPlayer() != nullptr) {
      e.ai_level = userManager->userPlayer()->GetLevel(false);
    }
    e.timestamp = DateTimeUtil::GetUnixTimestampMillis();
    TrackingEventFill::CopyExtras(e, extras);
    TrackingEventFill::AddSplitTestVersion(e, splitTestManager);
    TrackingEventFill::AddPayingStatus(e, userManager);
    TrackingEventFill::AddRoundNumber(e, tournamentManager);
    Log(e);
    EventBus::Instance().Publish(e);
  } catch (const std::exception& ex) {
    Logger::Exception(ex);
  }
}

std::string QuestEventsTrackingManager::GetShopTrackingData(const QFIAP::ShopType&, CurrencyName, bool) {
  // Quest events have no shop data, so calling this is a programming error and raises at once.
  throw Exception("Why are you calling GetShopTrackingData from the QuestEventsTrackingManager? DONT!");
}

std::vector<std::pair<CurrencyName, int>> QuestEventsTrackingManager::GetAllCurrenciesFromProject() {
  return TrackingEventFill::Currencies(magicManager, diamondsManager, piggyBankManager);
}

}  // namespace Quenfold
