/*
 * Keeps the player's Orlun statistics and tells the achievements about each change. Bus and board
 * events arrive in the listeners of Subscribe, which raise a stored total or pass a new value to
 * Report. Report publishes at once when the achievement manager is known, holds the message while
 * one may still come, and drops it when the modules have loaded without one. Once the storages,
 * days played, achievements and account data are all present, TryStartUpReplay sends the stored
 * values one time, so that achievements can catch up with earlier progress.
 */
#include "orlun/stats/stats_manager_orlun.h"

#include <limits>
#include <string>

#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/facebook_channel.h"
#include "account/player_days_played_base.h"
#include "account/player_properties_channel.h"
#include "basement/basement_channel.h"
#include "basement/storage/basement_player_storage.h"
#include "board/model/board_channel.h"
#include "board/model/board_v2_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/modules/qf_module_channel.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "events/dashboard_events_manager.h"
#include "orlun/orlun_channel.h"
#include "orlun/score/orlun_score_qf_module.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "quests/achievement_channel.h"
#include "quests/achievement_manager.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "tournaments/navigation_channel_tournament.h"

namespace Quenfold {

namespace {

using Storage = PlayerStorageOrlunBase;

// Raises instead of cutting off high bits: 3000000000 is above the int limit of 2147483647 and
// would otherwise be stored as a wrong total.
int Narrow(std::int64_t value) {
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    throw OverflowException("Value was either too large or too small for an Int32.");
  }
  return static_cast<int>(value);
}

}  // namespace

StatsManagerOrlun::StatsManagerOrlun() {
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<StatsManagerOrlun>>(this));
  Subscribe();
}

StatsManagerOrlun::~StatsManagerOrlun() = default;

// Looks the module up on first use and keeps it. A failed lookup is not remembered, so a call made
// before the module manager exists does not stop a later one from finding it.
OrlunScoreQFModule* StatsManagerOrlun::ScoreModule() {
  if (scoreModuleOrlun == nullptr) {
    try {
      TryGetQFModule(scoreModuleOrlun);
    } catch (const InvalidOperationException&) {
      scoreModuleOrlun = nullptr;  // no module manager yet
    }
  }
  return scoreModuleOrlun;
}

// The providers may announce themselves in any order. Each listener for something the replay needs
// stores its pointer and calls TryStartUpReplay, which does nothing until the last one is there.
void StatsManagerOrlun::Subscribe() {
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<StickyChannel::ProviderRequestAsync<DXLManager>>(this, [this](StickyChannel::ProviderRequestAsync<DXLManager>& e) {
    dxl = e.Instance();
    TryStartUpReplay();
  });
  bus.AddListener<DxlEventChannel::DocumentUpdate>(this, [this](DxlEventChannel::DocumentUpdate& e) {
    // An update without a manager keeps the one already known. The replay is tried again here
    // because the manager can be known before its data is.
    if (e.manager != nullptr) dxl = e.manager;
    TryStartUpReplay();
  });
  bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame& e) {
    // Leaves the previous board first, so that its undos are no longer counted once another game
    // starts. A start without a board bus leaves no board subscribed.
    if (solitaireBoardBus) solitaireBoardBus->RemoveAllListeners(this);
    solitaireBoardBus = e.boardBus;
    if (!solitaireBoardBus) return;
    solitaireBoardBus->AddListener<BoardChannel::UndoActionEventValid>(this, [this](BoardChannel::UndoActionEventValid&) {
      if (storageOrlun == nullptr) return;
      RaiseTotal(storageOrlun->TotalUndoUsed() + 1, AchievementCondition::UndoUsed, &Storage::TotalUndoUsed,
                 &Storage::SetTotalUndoUsed);
    });
    solitaireBoardBus->AddListener<BoardV2Channel::ScoreUpdateEvent>(this, [this](BoardV2Channel::ScoreUpdateEvent&) {
      // Goes straight to Report because the tournament manager keeps the lifetime sum; there is no
      // total to raise here.
      if (storageOrlun != nullptr) Report(AchievementCondition::LifetimeScore, storageOrlun->ScoreLifetimeSumMemory(), 0, false);
    });
  });
  bus.AddListener<GameChannel::StopGame>(this, [this](GameChannel::StopGame&) {
    if (solitaireBoardBus) solitaireBoardBus->RemoveAllListeners(this);
    solitaireBoardBus.reset();
  });
  bus.AddListener<GameChannel::NewGameSinglePlayerPressed>(this, [this](GameChannel::NewGameSinglePlayerPressed&) {
    if (storageOrlun == nullptr) return;
    RaiseTotal(storageOrlun->TotalGaveUp() + 1, AchievementCondition::GaveUp, &Storage::TotalGaveUp, &Storage::SetTotalGaveUp);
  });
  bus.AddListener<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>& e) {
        storageOrlun = e.Instance();
        TryStartUpReplay();
      });
  bus.AddListener<StickyChannel::ProviderRequestAsync<BasementPlayerStorage>>(
      this, [this](StickyChannel::ProviderRequestAsync<BasementPlayerStorage>& e) {
        storageBasementOrlun = e.Instance();
        TryStartUpReplay();
      });
  bus.AddListener<NavigationChannelTournament::TournamentRoundStart>(this, [](NavigationChannelTournament::TournamentRoundStart&) {});
  bus.AddListener<NavigationChannelTournament::TournamentRoundEnd>(
      this, [this](NavigationChannelTournament::TournamentRoundEnd& e) { OnRoundEnd(e.result.get()); });
  bus.AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>>(
      this, [this](CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>& e) {
        // Counts uses, not amounts: a difference of -3 during a game adds 1 to the total, while
        // gains and changes from other sources add nothing.
        if (storageOrlun == nullptr || e.GetDifference() >= 0 || e.source != CurrencyUpdateSource::InGame) return;
        RaiseTotal(storageOrlun->TotalMagicUsed() + 1, AchievementCondition::MagicUsed, &Storage::TotalMagicUsed,
                   &Storage::SetTotalMagicUsed);
      });
  bus.AddListener<AchievementChannel::UnlockedAchievementsChanged>(this, [this](AchievementChannel::UnlockedAchievementsChanged& e) {
    if (storageOrlun == nullptr) return;
    // The event carries the whole number of unlocked achievements, not an increase, so receiving
    // the same number again changes nothing.
    RaiseTotal(e.numberOfUnlockedAchievements, AchievementCondition::UnlockedItems, &Storage::TotalUnlockedItems,
               &Storage::SetTotalUnlockedItems, e.fromStartUp);
  });
  bus.AddListener<FacebookChannel::Login>(this, [this](FacebookChannel::Login& e) {
    // A yes-or-no condition: the flag carries the meaning and both numbers stay 0. A login event
    // without a user is ignored.
    if (e.user) Report(AchievementCondition::LoggedInFacebook, 0, 0, false, true);
  });
  bus.AddListener<PlayerPropertiesChannel::NewScoreAllTimeHigh>(this, [this](PlayerPropertiesChannel::NewScoreAllTimeHigh& e) {
    Report(AchievementCondition::HighestScore, e.newScore, e.oldScore, false);
  });
  bus.AddListener<PlayerPropertiesChannel::NewRoundAllTimeHigh>(this, [this](PlayerPropertiesChannel::NewRoundAllTimeHigh& e) {
    Report(AchievementCondition::ReachFloor, e.newRound, e.oldRound, false);
  });
  bus.AddListener<PlayerPropertiesChannel::NewRankAllTimeHigh>(this, [this](PlayerPropertiesChannel::NewRankAllTimeHigh& e) {
    Report(AchievementCondition::RankReached, e.newRank, e.oldRank, false);
  });
  bus.AddListener<PlayerPropertiesChannel::DaysPlayedIncreased>(this, [this](PlayerPropertiesChannel::DaysPlayedIncreased& e) {
    Report(AchievementCondition::DaysPlayed, e.newDaysPlayed, e.oldDaysPlayed, false);
  });
  bus.AddListener<CurrenciesChannel::UpdateCustomCurrency>(this, [this](CurrenciesChannel::UpdateCustomCurrency& e) {
    // Takes only grants of at least 1 of the "multiplier" currency. A stored multiplier of 4 and a
    // grant of 2 give 6, and the event then tells listeners both values.
    if (e.currencyQuantity < 1 || e.currencyType != "multiplier" || storageOrlun == nullptr) return;
    const int oldMultiplier = storageOrlun->ScoreMultiplier();
    storageOrlun->SetScoreMultiplier(oldMultiplier + e.currencyQuantity);
    EventBus::Instance().Publish(
        std::make_shared<OrlunChannel::MultiplierUpdated>(true, oldMultiplier, storageOrlun->ScoreMultiplier()));
  });
  bus.AddListener<BasementChannel::NewBestFloorReached>(this, [this](BasementChannel::NewBestFloorReached& e) {
    // The stored best floor serves as the old value, or 0 without basement storage. A basement
    // floor counts for its own condition and for the general floor condition.
    const int best = storageBasementOrlun != nullptr ? storageBasementOrlun->bestRound : 0;
    Report(AchievementCondition::BasementFloor, e.newFloorReached, best, false);
    Report(AchievementCondition::ReachFloor, e.newFloorReached, best, false);
  });
  bus.AddListener<StickyChannel::ProviderRequestAsync<AchievementManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<AchievementManager>& e) {
        achievementManager = e.Instance();
        if (achievementManager != nullptr) {
          // Reports held until now go out in the order they were made.
          std::vector<AchievementChannel::AchievementConditionChanged> held = std::move(heldSends_);
          // The list is emptied before anything is published, so a held report cannot be sent a
          // second time if the manager announces itself again.
          heldSends_.clear();
          for (auto& message : held) EventBus::Instance().Publish(message);
        }
        // Comes after the held reports, so changes made while waiting arrive before the replay of
        // stored totals.
        TryStartUpReplay();
      });
  bus.AddListener<StickyChannel::ProviderRequestAsync<PlayerDaysPlayedBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<PlayerDaysPlayedBase>& e) {
        playerDaysPlayed = e.Instance();
        TryStartUpReplay();
      });
  bus.AddListener<QFModuleChannel::ModulesLoadFinished>(this, [this](QFModuleChannel::ModulesLoadFinished&) {
    if (achievementManager != nullptr) return;
    // The achievements are a module: once the modules are in without one, none is coming.
    noAchievements_ = true;
    heldSends_.clear();
    heldSends_.shrink_to_fit();
  });
  // Clears the mark of a finished replay; the next event that tries the replay sends the stored
  // values again.
  bus.AddListener<DxlEventChannel::ResetDeviceFlags>(this, [this](DxlEventChannel::ResetDeviceFlags&) { startAchievementsSend = false; });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) { dashboardEventsManager = e.Instance(); });
}

int StatsManagerOrlun::GetTotalRoundsPlayed() const { return storageOrlun != nullptr ? storageOrlun->TotalRoundsPlayed() : 0; }

int StatsManagerOrlun::GetDaysPlayed() const { return playerDaysPlayed != nullptr ? playerDaysPlayed->GetDaysPlayed() : 0; }

int StatsManagerOrlun::GetBasementFloorReached() const {
  // Gives -1 unless an active basement run wants its achievements sent; the replay sends only
  // floors above 0, so -1 stays out.
  if (storageBasementOrlun != nullptr && storageBasementOrlun->IsActive() && storageBasementOrlun->ShouldSendAchievements()) {
    return storageBasementOrlun->bestRound;
  }
  return -1;
}

// Raises one stored total, chosen by the getter and setter passed in, and reports the change. A
// stored 7 and a new 8 report 8 with old value 7 and then store 8; another 8 does nothing, so
// totals never go down here. The caller must have checked storageOrlun, which is used without a
// test.
template <class Get, class Set>
void StatsManagerOrlun::RaiseTotal(int newValue, AchievementCondition condition, Get get, Set set, bool fromStartUp) {
  const int old = (storageOrlun->*get)();
  if (newValue <= old) return;
  Report(condition, newValue, old, fromStartUp);
  (storageOrlun->*set)(newValue);
}

// The best streak follows the current one upwards only: going from 4 to 5 lifts a best of 4 to 5,
// and the later return to 0 leaves it at 5. The storage must be present.
void StatsManagerOrlun::SetWinStreak(int value) {
  storageOrlun->SetCurrentWinStreak(value);
  if (value > storageOrlun->BestWinStreak()) storageOrlun->SetBestWinStreak(value);
}

void StatsManagerOrlun::SetLoseStreak(int value) {
  storageOrlun->SetCurrentLoseStreak(value);
  if (value > storageOrlun->BestLoseStreak()) storageOrlun->SetBestLoseStreak(value);
}

// Counts the round whatever its result; a null result, or one that is neither won nor lost, leaves
// both streaks alone. A win extends the win streak and ends the losing one, and a loss does the
// reverse.
void StatsManagerOrlun::OnRoundEnd(const IEndGameResult* result) {
  if (storageOrlun == nullptr) return;
  RaiseTotal(storageOrlun->TotalRoundsPlayed() + 1, AchievementCondition::RoundsPlayed, &Storage::TotalRoundsPlayed,
             &Storage::SetTotalRoundsPlayed);
  if (result != nullptr && result->IsAnyWin()) {
    const bool elevator = dashboardEventsManager != nullptr && dashboardEventsManager->IsEventActive(kElevatorEvent);
    // Two floors during the elevator event, matching the two that the round model climbs for such
    // a win.
    RaiseTotal(storageOrlun->TotalFloors() + (elevator ? 2 : 1), AchievementCondition::TotalFloors, &Storage::TotalFloors,
               &Storage::SetTotalFloors);
    if (storageBasementOrlun != nullptr && storageBasementOrlun->IsActive()) ++storageBasementOrlun->totalRounds;
    SetWinStreak(storageOrlun->CurrentWinStreak() + 1);
    SetLoseStreak(0);
  }
  if (result != nullptr && result->IsAnyLose()) {
    SetLoseStreak(storageOrlun->CurrentLoseStreak() + 1);
    SetWinStreak(0);
  }
  // The tournament manager applies the result before it publishes the round end, so the multiplier
  // read here already includes this round's change.
  UpdateHighestMultiplier(false);
}

// Records a multiplier only when it beats the stored highest one: 6 against a highest of 5 is
// stored and reported, while 5 against 5 is not. Without the score module nothing is recorded.
void StatsManagerOrlun::UpdateHighestMultiplier(bool fromStartUp) {
  if (storageOrlun == nullptr || ScoreModule() == nullptr) return;
  const int current = storageOrlun->ScoreMultiplier();
  const int old = storageOrlun->MaxScoreMultiplier();
  if (current <= old) return;
  storageOrlun->SetMaxScoreMultiplier(current);
  Report(AchievementCondition::ScoreMultiplier, current, old, fromStartUp);
}

void StatsManagerOrlun::Report(AchievementCondition condition, std::int64_t newValue, std::int64_t oldValue, bool fromStartUp,
                               bool isBool) {
  AchievementChannel::AchievementConditionChanged message(condition, newValue, oldValue, fromStartUp);
  message.boolValue = isBool;
  if (achievementManager != nullptr) {
    EventBus::Instance().Publish(message);
    return;
  }
  // With the modules loaded and no achievement manager among them, a held report would have no
  // receiver.
  if (noAchievements_) return;
  // The achievements advance to the value they are given, so the latest of a condition says all
  // the ones before it did; a long wait holds one report a condition, not one a change.
  for (auto& held : heldSends_) {
    if (held.condition != condition) continue;
    // Joins two waiting changes into one: a held change from 3 to 4 followed by one from 4 to 5
    // becomes 3 to 5. It keeps its place in the list, and the other fields come from the newer
    // message.
    message.oldValue = held.oldValue;
    held = message;
    return;
  }
  // Reached only by the first waiting report of a condition, so the log gets one line for each and
  // not one for every change.
  if (Logging()) Log("StatsManagerOrlun", std::string("Sending event ") + ToString(condition) + " when manager is ready!");
  heldSends_.push_back(message);
}

void StatsManagerOrlun::TryStartUpReplay() {
  if (storageOrlun == nullptr || storageBasementOrlun == nullptr || playerDaysPlayed == nullptr || achievementManager == nullptr) {
    return;
  }
  // A known manager is not enough; its data must have arrived too. The flag keeps later provider
  // and document events from sending everything again.
  if (dxl == nullptr || !dxl->HasData() || startAchievementsSend) return;
  // Set before the first report, so an event that a report sets off cannot start a second replay
  // from within this one.
  startAchievementsSend = true;
  // Runs before the stored values are read, so the highest multiplier sent below already includes
  // the current one.
  UpdateHighestMultiplier(true);
  // Old and new value are the same, since nothing has changed: 12 stored rounds go out as 12 and
  // 12, marked as coming from start-up.
  auto same = [this](AchievementCondition condition, std::int64_t value) { Report(condition, value, value, true); };
  Storage& s = *storageOrlun;
  if (s.ScoreAllTimeHigh() != 0) same(AchievementCondition::HighestScore, s.ScoreAllTimeHigh());
  if (s.ScoreLifetimeSumMemory() != 0) same(AchievementCondition::LifetimeScore, s.ScoreLifetimeSumMemory());
  if (s.RoundAllTimeHigh() != 0) same(AchievementCondition::ReachFloor, s.RoundAllTimeHigh());
  // Rank has its own marker for no rank yet, so it is compared with kNoRank and not with 0.
  if (s.RankAllTimeHigh() != kNoRank) same(AchievementCondition::RankReached, s.RankAllTimeHigh());
  if (s.MaxScoreMultiplier() > 0) same(AchievementCondition::ScoreMultiplier, s.MaxScoreMultiplier());
  if (s.TotalFloors() > 0) same(AchievementCondition::TotalFloors, s.TotalFloors());
  if (s.TotalMagicUsed() > 0) same(AchievementCondition::MagicUsed, s.TotalMagicUsed());
  if (s.TotalUndoUsed() > 0) same(AchievementCondition::UndoUsed, s.TotalUndoUsed());
  if (s.TotalRoundsPlayed() > 0) same(AchievementCondition::RoundsPlayed, s.TotalRoundsPlayed());
  if (s.TotalGaveUp() > 0) same(AchievementCondition::GaveUp, s.TotalGaveUp());
  if (GetDaysPlayed() > 0) same(AchievementCondition::DaysPlayed, GetDaysPlayed());
  // ReachFloor can go out twice in one replay, first with the Orlun floor and then with the
  // basement floor.
  if (const int basement = GetBasementFloorReached(); basement > 0) {
    same(AchievementCondition::BasementFloor, basement);
    same(AchievementCondition::ReachFloor, basement);
  }
  if (s.TotalUnlockedItems() > 0) same(AchievementCondition::UnlockedItems, s.TotalUnlockedItems());
}

// Writes a statistic directly, so unlike RaiseTotal it can also lower a value, and it sends no
// report. The int statistics pass through Narrow, which raises before the setter runs, so a value
// out of range leaves the old one stored.
void StatsManagerOrlun::ForceSetStatValue(std::int64_t newValue, AchievementCondition condition) {
  if (storageOrlun == nullptr) return;
  Storage& s = *storageOrlun;
  switch (condition) {
    case AchievementCondition::ReachFloor: s.SetRoundAllTimeHigh(Narrow(newValue)); break;
    case AchievementCondition::ScoreMultiplier: s.SetMaxScoreMultiplier(Narrow(newValue)); break;
    case AchievementCondition::HighestScore: s.SetScoreAllTimeHigh(newValue); break;
    case AchievementCondition::LifetimeScore: s.SetScoreLifetimeSumCache(newValue); break;
    case AchievementCondition::TotalFloors: s.SetTotalFloors(Narrow(newValue)); break;
    case AchievementCondition::MagicUsed: s.SetTotalMagicUsed(Narrow(newValue)); break;
    case AchievementCondition::UnlockedItems: s.SetTotalUnlockedItems(Narrow(newValue)); break;
    case AchievementCondition::UndoUsed: s.SetTotalUndoUsed(Narrow(newValue)); break;
    case AchievementCondition::RoundsPlayed: s.SetTotalRoundsPlayed(Narrow(newValue)); break;
    case AchievementCondition::GaveUp: s.SetTotalGaveUp(Narrow(newValue)); break;
    case AchievementCondition::RankReached: s.SetRankAllTimeHigh(Narrow(newValue)); break;
    // Days played belong to their own provider and not to the Orlun storage, so this case needs
    // its own null check.
    case AchievementCondition::DaysPlayed:
      if (playerDaysPlayed != nullptr) playerDaysPlayed->SetDaysPlayed(Narrow(newValue));
      break;
    default: break;
  }
}

// The yes-or-no condition reported above, the Facebook login, has no stored value in this class,
// so there is nothing to set.
void StatsManagerOrlun::ForceSetStatValue(bool, AchievementCondition) {}

}  // namespace Quenfold
