/*
 * Runs the cooldown, the closing and the clean-up that the lose modals share. Attach finds the
 * tournament manager, builds the countdown without starting it and ends with the derived class's
 * AfterAttach; show runs the derived ShowModal, which starts the count through
 * InitRanksAndStartCountdown. Two flags steer the closing: canClose gates a press on close, and
 * anotherModalIsOn tells that a shop modal or an interstitial lies on top. Detach stops the
 * countdown, the routines and the listeners, so that they don't call into a modal that is gone.
 */
#include "leaderboards/screens/leaderboard_lose_modal_base.h"

#include <exception>
#include <optional>
#include <string>

#include "account/i_play_stats.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/smarter_countdown.h"
#include "core/util/logger.h"
#include "crosspromo/qf_cross_promo.h"
#include "crosspromo/xpromo_channel.h"
#include "economy/shop_channel.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/views/leaderboard_ranks_view_model.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/slot_channel.h"
#include "platform/scene/scene_object.h"
#include "services/localization/localized_string.h"
#include "services/notifications_channel.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold {

LeaderboardLoseModalBase::LeaderboardLoseModalBase() = default;
LeaderboardLoseModalBase::~LeaderboardLoseModalBase() { DropCountdown(); }

IEventBus& LeaderboardLoseModalBase::Bus() { return eventBus != nullptr ? *eventBus : EventBus::Instance(); }

void LeaderboardLoseModalBase::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  Bus().AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& m) {
        // A manager of another kind casts to null, and the code below then plays on as with no
        // manager: no reset and a count of 0 seconds.
        tournamentManager = dynamic_cast<TournamentManager*>(m.Instance());
      });
  Bus().Publish(TournamentChannel::CooldownStarted());
  Bus().AddListener<ShopChannel::ShopModalOpened>(this, [this](ShopChannel::ShopModalOpened&) { anotherModalIsOn = true; });
  Bus().AddListener<ShopChannel::ShopModalFinished>(this, [this](ShopChannel::ShopModalFinished&) { anotherModalIsOn = false; });
  Bus().AddListener<TournamentChannel::CooldownFinished>(this, [this](TournamentChannel::CooldownFinished&) {
    canClose = false;
    Bus().Publish(NotificationsChannel::CancelNotification(NotificationType::CooldownCleared));
    if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
  });
  // The listener writes into this local by reference, so it has to be removed before the function
  // returns. With no answer the count stays 0, which the check below takes for a new player.
  int played = 0;
  Bus().AddListener<StickyChannel::ProviderRequestAsync<IPlayStats>>(
      this, [&played](StickyChannel::ProviderRequestAsync<IPlayStats>& s) {
        if (s.Instance() != nullptr) played = s.Instance()->GetTournamentsPlayed();
      });
  // Read once: the count is wanted only now.
  Bus().RemoveAllListeners<StickyChannel::ProviderRequestAsync<IPlayStats>>(static_cast<ListenerOwner*>(this));
  // Has to come before the countdown reads the remaining seconds. A count of 0 or 1 resets the
  // cooldown, 2 leaves it running.
  if (played < 2 && tournamentManager != nullptr) {
    Logger::Info(kNoCooldownFirstTournaments);
    tournamentManager->ResetCooldown();
  }
  DropCountdown();
  countdown = std::make_unique<SmarterCountdown>("LeaderboardLoseCooldown", std::nullopt);
  countdown->countToSeconds = tournamentManager != nullptr ? static_cast<int>(tournamentManager->GetCooldownSecondsRemained()) : 0;
  Logger::Info("LDB cooldown found " + std::to_string(countdown->countToSeconds));
  countdown->StepChanged.push_back(
      [this](SmarterCountdown& counter) { TournamentCooldownTimerValueChanged(counter.GetCurrentStepAsClock("M:S")); });
  // The end of the count clears the prices but doesn't close the modal; that waits for
  // CooldownFinished on the bus. Null entries are skipped because a derived class may add parts
  // its layout lacks.
  countdown->StatusChanged.push_back([this](SmarterCountdown::Status status) {
    Logger::Info(std::string("LLM") + SmarterCountdown::StatusName(status));
    if (status != SmarterCountdown::Status::Finished) return;
    for (platform::SceneObject* cost : costObjects) {
      if (cost != nullptr) cost->SetActive(false);
    }
    TournamentCooldownTimerFinished();
  });
  AfterAttach();
}

void LeaderboardLoseModalBase::AttachRanksAndTimer() {
  platform::SceneObject* me = GetSceneObject();
  try {
    Bus().Publish(SlotChannel::AttachPrefab("LeaderboardRanks3", "LeaderboardSlotsAndTimer", "leaderboard_ranks_lose", nullptr, me));
    Bus().Publish(SlotChannel::AttachPrefab("LeaderboardResetTimer", "Timer", "leaderboard_timer_lose", nullptr, me));
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
}

void LeaderboardLoseModalBase::AtModalShow(Events::ModalChannel::AtModalShow&) { StartRoutine(ShowModal()); }

platform::Routine LeaderboardLoseModalBase::InitRanksAndStartCountdown() {
  co_await platform::NextFrame();
  if (leaderboardRanks != nullptr) leaderboardRanks->Init();
  if (countdown != nullptr) {
    co_await platform::NextFrame();
    // Looked at again after the wait, as DropCountdown may have run in that frame. Starting from
    // Waiting alone keeps a second show from restarting a running count.
    if (countdown != nullptr && countdown->CurrentStatus() == SmarterCountdown::Status::Waiting) countdown->StartCount();
  }
}

// Last week's result is wanted while the new week has hardly begun: there must be a tournament
// from last week, and this week's points must be missing or below 2. So 1 point shows the slide
// and 2 points skip it.
bool LeaderboardLoseModalBase::CanShowLastWeekSlide() {
  if (leaderboardRanks == nullptr || !leaderboardRanks->HasLastWeekData() || leaderboardRanks->GetLastWeekTournamentsCount() <= 0)
    return false;
  LeaderboardBase* board = leaderboardRanks->ldb();
  if (board == nullptr || !board->HasRanksFor(LeaderboardTypes::Types::GLOBAL_WEEKLY)) return true;
  auto ranks = board->GetLatestRank(LeaderboardTypes::Types::GLOBAL_WEEKLY);
  auto points = ranks ? ranks->GetCurrentVersionPoints() : std::nullopt;
  return !points || *points < 2;
}

std::string LeaderboardLoseModalBase::GetLastWeekText() {
  if (leaderboardRanks == nullptr) return {};
  return LocalizedString::Get("LDB_LAST_WEEK",
                              LocalizationDictionary{{"tournaments_count", std::to_string(leaderboardRanks->GetLastWeekTournamentsCount())},
                                                     {"rank", std::to_string(leaderboardRanks->GetLastWeekRank())}})
      .ToString();
}

void LeaderboardLoseModalBase::ResetStack() { Bus().Publish(NavigationChannel::ResetStack()); }

void LeaderboardLoseModalBase::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  if (!canClose) return;
  canClose = false;
  if (anotherModalIsOn) {
    anotherModalIsOn = false;
    // The close went to the modal on top; the next one is this modal's own.
    canClose = true;
    return;
  }
  QFCrossPromo& promo = QFCrossPromo::GetInstance();
  if (promo.HasValidInterstitial(kInterstitialZone)) {
    promo.ShowAnyInterstitialType(kInterstitialZone);
    anotherModalIsOn = true;
    // canClose was set false above, so further presses do nothing while the interstitial is up,
    // and the stack is reset when it closes. The listener removes itself first, so a later closing
    // doesn't reset the stack again.
    Bus().AddListener<XPromoChannel::XPromoClosed>(this, [this](XPromoChannel::XPromoClosed&) {
      Bus().RemoveAllListeners<XPromoChannel::XPromoClosed>(static_cast<ListenerOwner*>(this));
      ResetStack();
    });
    return;
  }
  anotherModalIsOn = false;
  ResetStack();
}

// Callable twice, as both detach and the destructor come here. The callbacks hold a bare this and
// so must go with the modal.
void LeaderboardLoseModalBase::DropCountdown() {
  if (countdown == nullptr) return;
  countdown->StopCount();
  countdown->StepChanged.clear();
  countdown->StatusChanged.clear();
  countdown.reset();
}

void LeaderboardLoseModalBase::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  DropCountdown();
  if (leaderboardRanks != nullptr) leaderboardRanks->DetachListeners();
  StopAllRoutines();
  RemoveListenersFromAllBuses();
}

}  // namespace Quenfold
