#include "leaderboards/screens/orlun_leaderboard_modal.h"

#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/persistent_connection.h"
#include "core/util/formatting_utils.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/currency.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/manager/orlun_leaderboard_manager.h"
#include "leaderboards/views/leaderboard_ranks_view_model.h"
#include "leaderboards/views/leaderboard_timer_view.h"
#include "leaderboards/views/orlun_leaderboard_ranks_view_model.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/slot_channel.h"
#include "net/persistent_connection_channel.h"
#include "orlun/orlun_channel.h"
#include "orlun/storage/player_storage_orlun_base.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "services/localization/localized_string.h"

namespace Quenfold {

// --- Orlun leaderboard modal ---

IEventBus& OrlunLeaderboardModal::Bus() { return eventBus != nullptr ? *eventBus : EventBus::Instance(); }

ILeaderboardTypes* OrlunLeaderboardModal::TypesManager() {
  if (ldbTypesManager == nullptr) {
    Bus().AddListener<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(
        this, [this](StickyChannel::ProviderRequestAsync<ILeaderboardTypes>& e) { ldbTypesManager = e.Instance(); });
  }
  return ldbTypesManager;
}

void OrlunLeaderboardModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) { myModalView = e.modalViewModel; }

void OrlunLeaderboardModal::AtModalShow(Events::ModalChannel::AtModalShow&) {
  if (ldbView == nullptr) {
    try {
      Bus().Publish(SlotChannel::AttachPrefab(
          kRanksFeature, kRanksPrefab, kRanksSlot,
          [this](platform::SceneObject* list) {
            ldbView = list->GetComponent<LeaderboardRanksViewModel>();
            if (ldbView == nullptr) return;
            ldbView->Init();
            ILeaderboardTypes* types = TypesManager();
            if (ldbView->ldb() != nullptr && types != nullptr && ldbView->ldb()->HasRanksFor(types->GetCurrentLeaderboardType()))
              ActivateTimer();
          },
          GetSceneObject()));
    } catch (const std::exception& error) {
      Logger::Error(error.what());
    }
  }
  if (forceDisableRankUpAnimation) {
    forceDisableRankUpAnimation = false;
    if (auto* orlun = dynamic_cast<OrlunLeaderboardRanksViewModel*>(ldbView)) orlun->ResetRankUpdatedDifferences();
  }
  if (ldbView != nullptr) ldbView->AutoUpdate();
  Bus().AddListener<LeaderboardChannel::RankUpdate>(this, [this](LeaderboardChannel::RankUpdate&) { ActivateTimer(); });
  Bus().AddListener<LeaderboardChannel::LeaderboardCountdownReachZero>(
      this, [this](LeaderboardChannel::LeaderboardCountdownReachZero&) { timerReachedZero = true; });
  ILeaderboardTypes* types = TypesManager();
  const bool hof = types != nullptr && LeaderboardTypes::IsHOFType(types->GetCurrentLeaderboardType());
  if (leaderboardTitle != nullptr) leaderboardTitle->SetText(LocalizedString::Get(hof ? titleHofKey : titleDailyKey).ToString());
}

void OrlunLeaderboardModal::ActivateTimer() {
  if (timerReachedZero || timer == nullptr) return;
  if (!timer->GetSceneObject()->ActiveSelf()) timer->GetSceneObject()->SetActive(true);
}

void OrlunLeaderboardModal::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  StartRankAnimation();
}

void OrlunLeaderboardModal::StartRankAnimation() {
  if (ldbView == nullptr || !ldbView->HasRankUpAnimation()) {
    CloseWithDelay();
    return;
  }
  DelayedCall(rankUpAnimationDelay, [this] {
    if (ldbView == nullptr) return;
    if (!rankListHooked_) {
      rankListHooked_ = true;
      platform::Handle<OrlunLeaderboardModal> self = this;
      ldbView->AtSlotAnimationsFinished.push_back([self] {
        if (auto* me = self.Get()) me->CloseWithDelay();
      });
    }
    ldbView->TriggerSlotDragAnimation();
  });
}

void OrlunLeaderboardModal::CloseWithDelay() {
  Bus().AddListener<PersistentConnectionChannel::OnConnectRequestFinished>(
      this, [this](PersistentConnectionChannel::OnConnectRequestFinished& e) { AtConnectRequestFinished(e.connected); });
  Bus().AddListener<PersistentConnectionChannel::OnDisconnected>(
      this, [this](PersistentConnectionChannel::OnDisconnected&) { AtLostInternetConnection(); });
  IPersistentConnectionManager* connection = IPersistentConnectionManager::InstanceOrNull();
  const bool connected =
      connection != nullptr && connection->GetCurrentStatus() == PersistentConnectionStatus::Connected;
  enableCloseSequence = DelayedCall(closeButtonShowDelay, [this] {
    canClose = true;
    if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
  });
  if (connected && autoHide) autoCloseSequence = DelayedCall(timeOnScreen, [this] { Finish(); });
}

void OrlunLeaderboardModal::AtLostInternetConnection() {
  if (autoCloseSequence.IsActive()) {
    connectionWasLost = true;
    autoCloseSequence.Kill();
  }
  Bus().RemoveAllListeners<PersistentConnectionChannel::OnDisconnected>(static_cast<ListenerOwner*>(this));
}

void OrlunLeaderboardModal::AtConnectRequestFinished(bool connected) {
  if (connected && connectionWasLost) Bus().Publish(LeaderboardChannel::LeaderboardUpdateWithCurrentScore());
  Bus().RemoveAllListeners<PersistentConnectionChannel::OnConnectRequestFinished>(static_cast<ListenerOwner*>(this));
}

void OrlunLeaderboardModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  if (!canClose) return;
  autoCloseSequence.Kill();
  Finish();
}

void OrlunLeaderboardModal::Finish() {
  if (ldbView != nullptr) ldbView->DetachListeners();
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
  autoCloseSequence.Kill();
}

void OrlunLeaderboardModal::AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished&) {
  if (ldbView != nullptr) ldbView->Release();
}

void OrlunLeaderboardModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) { RemoveListenersFromAllBuses(); }

// --- New-leaderboard menu ---

void NewLeaderboardMenuViewModel::Start() {
  QFBehaviour::Start();
  myModal = GetSceneObject()->GetComponent<NewLeaderboardMenuModal>();
  if (playButton != nullptr) {
    platform::Handle<NewLeaderboardMenuViewModel> self = this;
    playButton->OnClick().AddListener([self] {
      if (auto* me = self.Get()) me->Play();
    });
  }
  eventBus->Publish(LeaderboardChannel::NewLeaderboardModalShown());
}

void NewLeaderboardMenuViewModel::SetText(const std::string& text) {
  if (rewardText != nullptr) rewardText->SetText(text);
}

void NewLeaderboardMenuViewModel::Play() {
  // Paid once: a close or back after play does nothing more.
  if (paid_) return;
  paid_ = true;
  PayOutReward();
  ToggleButtons(false);
  if (myModal != nullptr) myModal->Finish(true);
}

void NewLeaderboardMenuViewModel::PayOutReward() {
  IEventBus& bus = eventBus != nullptr ? *eventBus : EventBus::Instance();
  if (rewardAmount < 1) {
    Logger::Error("Move to new leaderboard reward was negative (" + std::to_string(rewardAmount) + ")");
  } else {
    bus.Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(rewardAmount, CurrencyUpdateSource::NewLeaderboardReward));
  }
  if (secondaryRewardAmount >= 1 && secondaryRewardType == kMultiplier && storage != nullptr) {
    const int before = storage->ScoreMultiplier();
    storage->SetScoreMultiplier(before + secondaryRewardAmount);
    bus.Publish(OrlunChannel::MultiplierUpdated(true, before, storage->ScoreMultiplier()));
  }
}

void NewLeaderboardMenuViewModel::ToggleButtons(bool enabled) {
  if (playButton != nullptr) playButton->SetInteractable(enabled);
}

IEventBus& NewLeaderboardMenuModal::Bus() { return eventBus != nullptr ? *eventBus : EventBus::Instance(); }

void NewLeaderboardMenuModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  viewModel = GetSceneObject()->GetComponent<NewLeaderboardMenuViewModel>();
  Bus().AddListener<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<LeaderboardBase>& e) {
        ldbManager = dynamic_cast<OrlunLeaderboardManager*>(e.Instance());
      });
  Bus().AddListener<StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<PlayerStorageOrlunBase>& e) { storage = e.Instance(); });
}

int NewLeaderboardMenuModal::GetRewardLdbType(bool) const {
  for (LeaderboardTypes::Types type : {LeaderboardTypes::Types::ORLUN_DAILY, LeaderboardTypes::Types::ORLUN_EVENT_DAILY}) {
    if (ldbManager != nullptr && ldbManager->HasLastLeaderboardData(type) && ldbManager->GetLastLeaderboardScore(type) >= 1)
      return static_cast<int>(type);
  }
  Logger::Error(kNoType);
  return static_cast<int>(LeaderboardTypes::Types::ORLUN_DAILY);
}

void NewLeaderboardMenuModal::AtModalShow(Events::ModalChannel::AtModalShow&) {
  const auto type = static_cast<LeaderboardTypes::Types>(GetRewardLdbType(false));
  int reward = -1, rank = -1, secondary = -1;
  std::int64_t score = -1;
  std::string secondaryType;
  if (ldbManager != nullptr) {
    reward = ldbManager->GetLastLeaderboardReward(type);
    score = ldbManager->GetLastLeaderboardScore(type);
    rank = ldbManager->GetLastLeaderboardRank(type);
    secondary = ldbManager->GetLastLeaderboardSecondaryReward(type);
    secondaryType = ldbManager->GetLastLeaderboardSecondaryRewardType(type);
  }
  const int stored = QFPlayerPrefs::GetPref(LeaderboardBase::moveToNewLeaderboardRewardPPKey, 0);
  if (viewModel == nullptr) return;
  viewModel->SetStorageInstance(storage);
  const int paid = reward < 1 ? stored : reward;
  if (ldbManager != nullptr) {
    LeaderboardResultText text = ldbManager->GetLastResultText(score, rank, paid, secondary, secondaryType);
    // The manager names the currency by its label key; the line shows the label itself.
    for (auto& [name, value] : text.replacements) {
      if (name == "currency") value = LocalizedString::Get(value).ToString();
    }
    viewModel->SetText(text.key.empty() ? std::string() : LocalizedString::Get(text.key, text.replacements).ToString());
  }
  viewModel->SetSecondaryRewardAmount(secondary, secondaryType);
  viewModel->SetRewardAmount(paid);
}

void NewLeaderboardMenuModal::AtModalInAnimationFinished(Events::ModalChannel::AtModalInAnimationFinished&) {
  Bus().Publish(LeaderboardChannel::NewLeadearboardModalOpened());
}

void NewLeaderboardMenuModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
  if (viewModel != nullptr) viewModel->Play();
}

void NewLeaderboardMenuModal::Finish(bool reset) {
  if (finished_) return;
  finished_ = true;
  OrlunLeaderboardManager* manager = ldbManager;
  RemoveListenersFromAllBuses();
  resetStack = reset;
  if (Modals::ModalViewModel* view = myModalView.Get()) view->Finish();
  if (manager != nullptr) manager->ClearLastLeaderboardData();
}

void NewLeaderboardMenuModal::AtModalOutAnimationFinished(Events::ModalChannel::AtModalOutAnimationFinished&) {
  IEventBus& bus = EventBus::Instance();
  if (resetStack) bus.Publish(GameChannel::NewLeaderboardPlayPressed(false));
  bus.Publish(LeaderboardChannel::NewLeadearboardModalClosed());
}

void NewLeaderboardMenuModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) { RemoveListenersFromAllBuses(); }

}  // namespace Quenfold
