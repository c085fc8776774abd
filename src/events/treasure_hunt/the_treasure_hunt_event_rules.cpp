/*
 * Runs the treasure hunt as a small state machine kept in player preferences: a start floor, a
 * target floor, a started flag, a waiting reward and the outcome of the last challenge. Bus events
 * drive it. Starting a game picks the chest's floor, consuming the chest fixes the key's floor,
 * and consuming the key records the reward. One countdown, ending with the event or the
 * leaderboard, whichever comes first, resets the challenge. Managers and storages arrive through
 * sticky announcements and may still be null, so the methods fall back to neutral values.
 */
#include "events/treasure_hunt/the_treasure_hunt_event_rules.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "account/dxl_event_channel.h"
#include "board/cards/board_state.h"
#include "board/model/board_controller.h"
#include "board/model/board_v2_channel.h"
#include "board/model/solitaire_board_model.h"
#include "core/base/qf_model.h"
#include "core/bus/application_channel.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/timestamp_manager.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "events/manager/server_dashboard_events_manager.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/base/leaderboard_ranks_server_data.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/leaderboard_types.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/qf_screen.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "orlun/score/orlun_score_qf_module.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "platform/system/application.h"
#include "round/game/game_klondike_base.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "ui/ftue_storage.h"

namespace Quenfold::DashboardEvents {

namespace {

using Prefs = QFPlayerPrefs;
using Status = DashboardEvent::Status;
using HuntCard = BoardV2::TreasureHuntCard;

// Gives 0 while no timestamp manager exists.
std::int64_t HuntServerNow() {
  return TimestampManager::HasInstance() ? TimestampManager::Instance().GetServerTimestamp() : 0;
}

// Registers the maker during static initialization; the value only gives the call a place to run.
[[maybe_unused]] const bool treasureHuntRulesRegistered = [] {
  TheTreasureHuntEventRules::Register();
  return true;
}();

}  // namespace

void TheTreasureHuntEventRules::Register() {
  ServerDashboardEventsManager::RegisterInternalManager(kFunctionalityBundle, [] {
    auto made = std::make_unique<TheTreasureHuntEventRules>();
    // Whole before it subscribes: the sticky announcements reach it at once.
    made->AddListeners();
    return made;
  });
}

// The bonus grows with the balance: 0 up to 10, 5 up to 20, 10 above. A first challenge uses
// factor 1.0, one after a success 1.4 and one after a failure 0.8. With base 12 and balance 5,
// that gives 12, 16 (from 16.8) and 9 (from 9.6), as the cast cuts the fraction.
int TheTreasureHuntEventRules::TargetDistance(int baseObjective, int magicBalance, bool playedAny, bool completedLast) {
  const int bonus = magicBalance <= 10 ? 0 : magicBalance <= 20 ? 5 : 10;
  const float multiplier = !playedAny ? 1.0f : completedLast ? 1.4f : 0.8f;
  const float distance = multiplier * static_cast<float>(baseObjective + bonus);
  if (platform::Application::IsDebugBuild()) {
    Logger::Info("Treasure performanceMultiplier: " + std::to_string(multiplier));
  }
  return static_cast<int>(distance);
}

// Empties the shared slot that the countdown handlers watch through a weak pointer. Members are
// destroyed in reverse order, so self_ goes before eventCountdown, and a handler called during the
// countdown's own destruction finds no rules to act on.
TheTreasureHuntEventRules::~TheTreasureHuntEventRules() {
  *self_ = nullptr;
}

// The flag makes a second call harmless; without it each handler would be subscribed twice.
void TheTreasureHuntEventRules::AddListeners() {
  if (listenersAdded) return;
  listenersAdded = true;
  QFModel::TryGetQFModule(scoreModule);
  QFModel::TryGetQFModule(module);
  Listen<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) { eventsManager = e.Instance(); });
  Listen<DashboardEventsChannel::EventStatusChanged>([this](DashboardEventsChannel::EventStatusChanged&) { AtStatusChanged(); });
  Listen<LeaderboardChannel::LeaderboardReset>([this](LeaderboardChannel::LeaderboardReset&) { CheckLeaderboard(); });
  Listen<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(
      [this](StickyChannel::ProviderRequestAsync<LeaderboardBase>& e) { ldbManager = e.Instance(); });
  Listen<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(
      [this](StickyChannel::ProviderRequestAsync<ILeaderboardTypes>& e) { ldbTypesManager = e.Instance(); });
  Listen<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(
      [this](StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>& e) { storage = e.Instance(); });
  // A loss before the chest was found would leave the chest on a floor the player has just been
  // thrown back from. The start floor therefore moves to the floor the score module gives after
  // the reset. A started or completed hunt keeps its floors.
  Listen<GameChannel::BeforeStopGame>([this](GameChannel::BeforeStopGame& e) {
    if (e.gameResult != nullptr && e.gameResult->IsAnyLose() && !IsChallengeStarted() && !CompletedByUser() &&
        scoreModule != nullptr) {
      Prefs::SetPref(treasureHuntChallengeStartFromKey, scoreModule->GetFloorAfterReset(RoundCurrent()));
    }
    StoreActiveSlugAndRepeat();
  });
  // The start floor is settled before the leaderboard check, which may clear it again when the
  // version has changed.
  Listen<GameChannel::StartGame>([this](GameChannel::StartGame&) {
    CheckStartFloor();
    CheckLeaderboard();
  });
  Listen<ApplicationChannel::ApplicationPaused>([this](ApplicationChannel::ApplicationPaused&) { StoreActiveSlugAndRepeat(); });
  Listen<DxlEventChannel::ResetDeviceFlags>([this](DxlEventChannel::ResetDeviceFlags& e) {
    // Only a change of identity wipes the hunt; other resets of device flags leave the stored
    // challenge alone.
    if (!e.isFromIdentitySwitch) return;
    StopTimer();
    FullReset();
  });
  Listen<BoardV2Channel::BoardReadyAfterInitPlayer>([this](BoardV2Channel::BoardReadyAfterInitPlayer&) { InitTimer(nullptr); });
  // Opens the claim screen once the key's animation is over. The game paused here is resumed by
  // RewardClaimedByUser, so the two must stay paired.
  Listen<DashboardEventsChannel::TreasureHuntCardAnimationFinished>(
      [](DashboardEventsChannel::TreasureHuntCardAnimationFinished& e) {
        if (e.card == nullptr || e.card->huntCardType != HuntCard::HuntCardType::Key) return;
        IEventBus& bus = EventBus::Instance();
        bus.Publish(GameChannel::PauseGame());
        bus.Publish(NavigationChannel::Open(std::make_shared<Orlun::OrlunNavigationChannel::TheTreasureHuntClaimRewardScreen>(
            QFScreen::ScreenType::Modal)));
      });
  Listen<DashboardEventsChannel::TreasureHuntCardObjectAnimationFinished>(
      [this](DashboardEventsChannel::TreasureHuntCardObjectAnimationFinished& e) {
        if (e.card != nullptr && e.card->huntCardType == HuntCard::HuntCardType::Key) {
          EventBus::Instance().Publish(DashboardEventsChannel::DashboardEventHideLabel(ActiveEvent()));
        }
      });
  Listen<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
      [this](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) { orlunFtueStorage = e.Instance(); });
  // A delayed attempt beside the one made when the board is ready. Whichever comes first with an
  // active event and time left creates the countdown, and InitTimer ignores the other.
  BeginTimedRun(kStartDelaySeconds, [this] { InitTimer(nullptr); });
}

bool TheTreasureHuntEventRules::IsOwnEventActive() {
  return eventsManager != nullptr && eventsManager->IsEventActive(kFunctionalityBundle);
}

int TheTreasureHuntEventRules::GetCurrentProgress() { throw NotImplementedException(); }
int TheTreasureHuntEventRules::GetRequiredProgress() { throw NotImplementedException(); }

int TheTreasureHuntEventRules::RoundCurrent() const { return storage != nullptr ? storage->RoundCurrent() : 0; }

// Returns whatever event is active, not necessarily the hunt; callers that need the hunt compare
// the bundle themselves. The const is cast away because GetCurrentStatus needs a mutable event.
DashboardEvent* TheTreasureHuntEventRules::ActiveEvent() const {
  return eventsManager != nullptr ? const_cast<DashboardEvent*>(eventsManager->GetActiveEvent()) : nullptr;
}

// The bundle test keeps another event's completion from counting as the hunt's.
bool TheTreasureHuntEventRules::CompletedByUser() const {
  const DashboardEvent* active = ActiveEvent();
  return active != nullptr && active->functionalityBundle == kFunctionalityBundle && active->eventCompletedByUser;
}

bool TheTreasureHuntEventRules::IsChallengeStarted() const { return Prefs::GetPref(treasureHuntChallengeStartedKey, false); }
int TheTreasureHuntEventRules::GetChallengeFloorTarget() const { return Prefs::GetPref(treasureHuntChallengeTargetKey, 0); }
bool TheTreasureHuntEventRules::IsChallengeFloorEqualToCurrent() const { return RoundCurrent() == GetChallengeFloorTarget(); }
int TheTreasureHuntEventRules::GetFloorWhereChestIsFound() const { return Prefs::GetPref(treasureHuntChallengeStartFromKey, 0); }
int TheTreasureHuntEventRules::GetChallengeFloorStartFromStorage() const { return GetFloorWhereChestIsFound(); }
bool TheTreasureHuntEventRules::HasRewardForUser() const { return Prefs::GetPref(treasureHuntHasRewardToClaimKey, false); }

// Any floor other than the chest's gives Key, so the answer means something only on a floor where
// a card is dealt. With the chest on 8 and the target on 18, floor 12 also yields Key, but no card
// is dealt there.
HuntCard::HuntCardType TheTreasureHuntEventRules::GetHuntCardType() const {
  return GetFloorWhereChestIsFound() == RoundCurrent() ? HuntCard::HuntCardType::Chest : HuntCard::HuntCardType::Key;
}

// The chest is dealt only until the challenge starts, the key on the target floor. With start 8
// and target 18, floor 8 deals one card before the chest is consumed and none after it, and floor
// 18 deals one.
int TheTreasureHuntEventRules::GetNumberOfTreasureHuntCardsToDeal() const {
  const int floor = RoundCurrent();
  const bool chest = !IsChallengeStarted() && GetFloorWhereChestIsFound() == floor;
  return chest || GetChallengeFloorTarget() == floor ? 1 : 0;
}

// Adding the floor gives neighbouring floors different seeds, while the same floor under the same
// stored seed repeats its own: 100 on floor 8 gives 108.
int TheTreasureHuntEventRules::GetSeed() const { return (storage != nullptr ? storage->OrlunSeed() : 0) + RoundCurrent(); }

// Counts from the current floor, so the result is the key's floor only when asked on the chest's
// floor. On floor 8 with base 10, no balance and no earlier challenge it gives 18.
int TheTreasureHuntEventRules::GetFloorForReward() const {
  std::optional<int> balance;
  // The callback writes to a local by reference, so the answer has to come before Publish returns.
  // If nobody answers, the balance counts as 0.
  EventBus::Instance().Publish(CurrenciesChannel::GetAvailableCurrencyByName(
      CurrencyName::Magic, [&balance](int quantity, std::int64_t) { balance = quantity; }));
  const int base = module != nullptr ? module->the_treasure_hunt_base_objective.AsInt() : 10;
  const int distance = TargetDistance(base, balance.value_or(0), Prefs::GetPref(treasureHuntDidPlayAnyChallengeKey, false),
                                      Prefs::GetPref(treasureHuntCompletedLastChallengeKey, false));
  const int target = RoundCurrent() + distance;
  if (platform::Application::IsDebugBuild()) Logger::Info("Treasure target floor: " + std::to_string(target));
  return target;
}

// On the chest's floor this is the same calculation that StartTheChallenge stores, so the floor
// shown matches the real target as long as balance and stored outcome do not change in between.
void TheTreasureHuntEventRules::InitTreasureHuntCard(HuntCard& card) { card.InitCard(GetHuntCardType(), GetFloorForReward()); }

// Without tutorial storage the tutorial counts as done, so it is not offered when its progress
// could not be saved.
bool TheTreasureHuntEventRules::IsFTUEComplete() const {
  return orlunFtueStorage == nullptr || orlunFtueStorage->GetStepFor(kFtueKey) >= static_cast<int>(FTUESteps::PopupSeen);
}

// Looks only at the blocked cards of the tableau piles; a hunt card lying anywhere else gives
// false. No game, board, controller or state also gives false.
bool TheTreasureHuntEventRules::Condition_TreasureHuntCardInBoard() const {
  GameKlondikeBase* game = GameKlondikeBase::Instance();
  BoardV2::SolitaireBoardModel* board = game != nullptr ? game->GetUserBoard() : nullptr;
  if (board == nullptr || board->boardController == nullptr || board->boardController->boardState == nullptr) return false;
  for (const BoardV2::PilePtr& pile : board->boardController->boardState->GetTableauPiles()) {
    for (const BoardV2::CardPtr& card : pile->GetBlockedCards()) {
      if (dynamic_cast<const HuntCard*>(card.get()) != nullptr) return true;
    }
  }
  return false;
}

// The event must have been seen and a hunt card must still be blocked on the board. The scan of
// the piles comes after the cheaper checks of event and storage.
bool TheTreasureHuntEventRules::CanShowFTUEToUser() const {
  const DashboardEvent* active = ActiveEvent();
  return active != nullptr && active->hasFTUE && !IsFTUEComplete() && active->activeSeen &&
         Condition_TreasureHuntCardInBoard() && !IsChallengeStarted() && !CompletedByUser();
}

// Reads the consumed mark but does not set it. A repeated call is also stopped further on, since
// StartTheChallenge needs the started flag off and ChallengeCompleted needs it on.
void TheTreasureHuntEventRules::ConsumeTreasureHuntCard(HuntCard& card) {
  if (card.consumed) return;
  if (card.huntCardType == HuntCard::HuntCardType::Chest) {
    if (!IsFTUEComplete()) MarkFTUEComplete();
    StartTheChallenge();
  } else {
    ChallengeCompleted();
  }
}

// Fixes the key's floor and remembers the leaderboard version that the challenge belongs to. The
// announced number is a distance: chest on 8 and target 18 publish 10.
void TheTreasureHuntEventRules::StartTheChallenge() {
  if (IsChallengeStarted()) return;
  Prefs::SetPref(treasureHuntChallengeStartedKey, true);
  const int target = GetFloorForReward();
  Prefs::SetPref(treasureHuntChallengeTargetKey, target);
  // An unknown version is stored as -1, and CheckLeaderboard then leaves this challenge alone.
  Prefs::SetPref(treasureHuntCurrentLeaderboardVersionKey, CurrentLeaderboardVersion());
  IEventBus& bus = EventBus::Instance();
  bus.Publish(DashboardEventsChannel::TreasureHuntChallengeStart(target - GetFloorWhereChestIsFound()));
  bus.Publish(DashboardEventsChannel::DashboardEventTryShowLabel(ActiveEvent()));
  // Must follow GetFloorForReward, which reads this flag: set earlier, the first challenge would
  // lose its neutral factor of 1.0.
  Prefs::SetPref(treasureHuntDidPlayAnyChallengeKey, true);
}

// Does nothing unless a challenge is running. The completed status is published ahead of the sync
// request. The start and target floors stay stored until a reset clears them.
void TheTreasureHuntEventRules::ChallengeCompleted() {
  if (!IsChallengeStarted()) return;
  IEventBus& bus = EventBus::Instance();
  bus.Publish(DashboardEventsChannel::TreasureHuntChallengeComplete(GetChallengeFloorTarget() - GetFloorWhereChestIsFound()));
  bus.Publish(DashboardEventsChannel::SetEventCompleteStatus(ActiveEvent(), true));
  bus.Publish(DxlEventChannel::SyncDXLNow());
  Prefs::SetPref(treasureHuntHasRewardToClaimKey, true);
  Prefs::SetPref(treasureHuntCompletedLastChallengeKey, true);
  Prefs::SetPref(treasureHuntChallengeStartedKey, false);
}

// Clears the waiting reward and lets the paused game go on; paying the reward out is not done
// here.
void TheTreasureHuntEventRules::RewardClaimedByUser() {
  Prefs::SetPref(treasureHuntHasRewardToClaimKey, false);
  EventBus::Instance().Publish(GameChannel::ResumeGame());
}

// Stores the slug along with the tutorial step, so CheckSlug does not take the same event for a
// new one and reset the tutorial just finished.
void TheTreasureHuntEventRules::MarkFTUEComplete() {
  if (orlunFtueStorage == nullptr) return;
  if (const DashboardEvent* active = ActiveEvent()) Prefs::SetPref(treasureHuntSlugKey, active->slug);
  orlunFtueStorage->SetStepFor(static_cast<int>(FTUESteps::PopupSeen), kFtueKey, false);
  orlunFtueStorage->SetFinished(true, kFtueKey);
}

// Goes further than FullReset by also clearing the stored slug and the event's completed status.
// It does not stop a running countdown or touch the tutorial's storage.
void TheTreasureHuntEventRules::DebugResetAll() {
  Prefs::SetPref(treasureHuntCompletedLastChallengeKey, false);
  Prefs::SetPref(treasureHuntSlugKey, "");
  Prefs::SetPref(treasureHuntRepeatableFTUEKey, true);
  Prefs::SetPref(treasureHuntChallengeStartedKey, false);
  Prefs::SetPref(treasureHuntChallengeTargetKey, 0);
  Prefs::SetPref(treasureHuntHasRewardToClaimKey, false);
  Prefs::SetPref(treasureHuntChallengeStartFromKey, 0);
  Prefs::SetPref(treasureHuntCurrentLeaderboardVersionKey, -1);
  Prefs::SetPref(treasureHuntDidPlayAnyChallengeKey, false);
  IEventBus& bus = EventBus::Instance();
  bus.Publish(DashboardEventsChannel::SetEventCompleteStatus(ActiveEvent(), false));
  bus.Publish(DxlEventChannel::SyncDXLNow());
  bus.Publish(DashboardEventsChannel::DashboardEventTryShowLabel(ActiveEvent()));
}

// Gives -1 when the managers or the ranks are not there yet, which CheckLeaderboard reads as
// unknown, not as a change.
int TheTreasureHuntEventRules::CurrentLeaderboardVersion() const {
  if (ldbManager == nullptr || ldbTypesManager == nullptr) return -1;
  const auto ranks = ldbManager->GetLatestRank(ldbTypesManager->GetCurrentLeaderboardType());
  return ranks != nullptr ? ranks->GetCurrentVersion() : -1;
}

// A missing leaderboard gives 0, and because InitTimer takes the smaller of two times, no
// countdown starts until the ranks are known.
int TheTreasureHuntEventRules::LeaderboardSecondsLeft() const {
  if (ldbManager == nullptr || ldbTypesManager == nullptr) return 0;
  const auto ranks = ldbManager->GetLatestRank(ldbTypesManager->GetCurrentLeaderboardType());
  return ranks != nullptr ? ranks->GetSecondsUntilReset() : 0;
}

// Places the chest one floor above the current one, but only when no floor is stored: on floor 7
// it writes 8. Later calls leave that 8 in place, so the chest does not run ahead of the player.
void TheTreasureHuntEventRules::CheckStartFloor() {
  if (GetFloorWhereChestIsFound() < 1 && !IsChallengeStarted() && !CompletedByUser()) {
    Prefs::SetPref(treasureHuntChallengeStartFromKey, RoundCurrent() + 1);
  }
}

// A stored 4 against a current 5 ends the challenge. A stored -1 or 0 does nothing, so a player
// without a recorded version is not reset.
void TheTreasureHuntEventRules::CheckLeaderboard() {
  const int stored = Prefs::GetPref(treasureHuntCurrentLeaderboardVersionKey, -1);
  // Only a known version that moved on ends the challenge: missing ranks never do.
  const int current = CurrentLeaderboardVersion();
  if (stored > 0 && current >= 0 && stored != current) ResetChallengeAfterTimeExpireOrLdbReset();
}

// A different slug means a new run of the event, so old progress is dropped. ResetFTUEStep saves
// the new slug and FullReset leaves it alone, which keeps the next call from resetting again.
void TheTreasureHuntEventRules::CheckSlug() {
  const DashboardEvent* active = ActiveEvent();
  if (active == nullptr || active->slug == Prefs::GetPref(treasureHuntSlugKey, "")) return;
  ResetFTUEStep(active->repeatFTUE);
  FullReset();
}

void TheTreasureHuntEventRules::ResetChallengeAfterTimeExpireOrLdbReset() {
  // Has to be read before the completed status is published as false below; it decides between
  // factor 1.4 and 0.8 for the next challenge.
  Prefs::SetPref(treasureHuntCompletedLastChallengeKey, CompletedByUser());
  Logger::Info("TreasureHuntManager: ResetChallengeAfterTimeExpireOrLdbReset");
  // Stopping also empties eventCountdown, without which InitTimer would refuse to start a count
  // for the next challenge.
  StopTimer();
  PartialReset();
  IEventBus& bus = EventBus::Instance();
  bus.Publish(DashboardEventsChannel::SetEventCompleteStatus(ActiveEvent(), false));
  bus.Publish(DxlEventChannel::SyncDXLNow());
  bus.Publish(DashboardEventsChannel::DashboardEventHideLabel(ActiveEvent()));
}

// Forgets the floors, the started flag and the version, but keeps a reward still to be claimed and
// the record of past play.
void TheTreasureHuntEventRules::PartialReset() {
  Prefs::SetPref(treasureHuntChallengeStartedKey, false);
  Prefs::SetPref(treasureHuntChallengeTargetKey, 0);
  Prefs::SetPref(treasureHuntChallengeStartFromKey, 0);
  Prefs::SetPref(treasureHuntCurrentLeaderboardVersionKey, -1);
}

// Also drops the unclaimed reward and the history, so the next challenge counts as a first one.
void TheTreasureHuntEventRules::FullReset() {
  PartialReset();
  Prefs::SetPref(treasureHuntCompletedLastChallengeKey, false);
  Prefs::SetPref(treasureHuntHasRewardToClaimKey, false);
  Prefs::SetPref(treasureHuntDidPlayAnyChallengeKey, false);
}

// The slug is saved even when the tutorial does not repeat; only a repeatable one goes back to its
// first step.
void TheTreasureHuntEventRules::ResetFTUEStep(bool repeatable) {
  if (const DashboardEvent* active = ActiveEvent()) Prefs::SetPref(treasureHuntSlugKey, active->slug);
  if (!repeatable || orlunFtueStorage == nullptr) return;
  orlunFtueStorage->SetStepFor(static_cast<int>(FTUESteps::PopupNotSeen), kFtueKey, false);
  orlunFtueStorage->SetFinished(false, kFtueKey);
}

// Keeps the repeat setting for AtStatusChanged, which needs it once the event is no longer there
// to ask.
void TheTreasureHuntEventRules::StoreActiveSlugAndRepeat() {
  const DashboardEvent* active = ActiveEvent();
  if (active == nullptr) return;
  Prefs::SetPref(treasureHuntSlugKey, active->slug);
  Prefs::SetPref(treasureHuntRepeatableFTUEKey, active->repeatFTUE);
}

// Resets when no event is active or when the hunt itself has left the Active status; another
// active event changes nothing. With no event left, the repeat setting comes from storage and
// defaults to true.
void TheTreasureHuntEventRules::AtStatusChanged() {
  const DashboardEvent* active = ActiveEvent();
  const bool huntEnded = active != nullptr && active->functionalityBundle == kFunctionalityBundle &&
                         const_cast<DashboardEvent*>(active)->GetCurrentStatus(HuntServerNow()) != Status::Active;
  if (active != nullptr && !huntEnded) return;
  StopTimer();
  FullReset();
  ResetFTUEStep(active != nullptr ? active->repeatFTUE : Prefs::GetPref(treasureHuntRepeatableFTUEKey, true));
}

// Does nothing while a countdown exists, so it can be called on every board. The slug check comes
// before the start floor check because it may clear the floor, which the second then fills again.
// A callback given to a call that returns early is not kept.
void TheTreasureHuntEventRules::InitTimer(std::function<void()> finishedCallback) {
  if (eventCountdown != nullptr) return;
  CheckSlug();
  CheckStartFloor();
  DashboardEvent* active = ActiveEvent();
  if (active == nullptr || active->functionalityBundle != kFunctionalityBundle ||
      active->GetCurrentStatus(HuntServerNow()) != Status::Active) {
    return;
  }
  // With 7200 seconds left of the event and 3600 of the leaderboard, the count runs 3600. Zero or
  // less starts nothing, and a later call may try again.
  const std::int64_t seconds =
      std::min<std::int64_t>(active->GetSecondsUntilNextChange(HuntServerNow()), LeaderboardSecondsLeft());
  if (seconds <= 0) return;
  eventCountdown = std::make_unique<SmarterCountdown>(kCountdownName, std::nullopt);
  eventCountdown->countToSeconds = static_cast<int>(seconds);
  eventCountdown->periodsDisplayCount = 2;
  // The handlers get a weak pointer to the slot instead of this, so a countdown event arriving
  // after the rules are gone is ignored.
  const std::weak_ptr<TheTreasureHuntEventRules*> self = self_;
  eventCountdown->StatusChanged.push_back([self, finishedCallback = std::move(finishedCallback)](SmarterCountdown::Status status) {
    auto alive = self.lock();
    if (!alive || *alive == nullptr || status != SmarterCountdown::Status::Finished) return;
    (*alive)->ResetChallengeAfterTimeExpireOrLdbReset();
    if (finishedCallback) finishedCallback();
  });
  // From 3 seconds down, each step asks for the title label to be hidden, shortly before the reset
  // does so itself.
  eventCountdown->StepChanged.push_back([self](SmarterCountdown& countdown) {
    auto alive = self.lock();
    if (!alive || *alive == nullptr || countdown.GetCurrentTime() > kHideLabelSeconds) return;
    EventBus::Instance().Publish(DashboardEventsChannel::DashboardEventHideLabel((*alive)->ActiveEvent()));
  });
  // Starts only after both handlers are attached, so no step or finish can slip past them.
  eventCountdown->StartCount();
}

// Moving the countdown out makes GetCustomTimer return null at once, which tells the cards that
// their listener is gone. The lists are cleared before StopCount, so stopping cannot call a
// handler. They include the cards' listeners, and a card must fetch the next countdown itself.
void TheTreasureHuntEventRules::StopTimer() {
  if (eventCountdown == nullptr) return;
  stoppedCountdown_ = std::move(eventCountdown);
  stoppedCountdown_->StepChanged.clear();
  stoppedCountdown_->StatusChanged.clear();
  stoppedCountdown_->StopCount();
}

}  // namespace Quenfold::DashboardEvents
