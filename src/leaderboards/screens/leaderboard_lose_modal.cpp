#include "leaderboards/screens/leaderboard_lose_modal.h"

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
#include "platform/frame/routine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/localization/localized_string.h"
#include "services/notifications_channel.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/manager/tournament_without_cooldown_manager.h"
#include "tournaments/tournament_channel.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

LeaderboardLoseModal::LeaderboardLoseModal() = default;
LeaderboardLoseModal::~LeaderboardLoseModal() { DropCountdown(); }

IEventBus& LeaderboardLoseModal::Bus() { return eventBus != nullptr ? *eventBus : EventBus::Instance(); }

void LeaderboardLoseModal::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  myModalView = e.modalViewModel;
  Bus().AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& m) {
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
  int played = 0;
  Bus().AddListener<StickyChannel::ProviderRequestAsync<IPlayStats>>(
      this, [&played](StickyChannel::ProviderRequestAsync<IPlayStats>& s) {
        if (s.Instance() != nullptr) played = s.Instance()->GetTournamentsPlayed();
      });
  // Read once: the count is wanted only now.
  Bus().RemoveAllListeners<StickyChannel::ProviderRequestAsync<IPlayStats>>(static_cast<ListenerOwner*>(this));
  if (played < 2 && tournamentManager != nullptr) {
    Logger::Info(kNoCooldownFirstTournaments);
    tournamentManager->ResetCooldown();
  }
  DropCountdown();
  countdown = std::make_unique<SmarterCountdown>("LeaderboardLoseCooldown", std::nullopt);
  countdown->countToSeconds = tournamentManager != nullptr ? static_cast<int>(tournamentManager->GetCooldownSecondsRemained()) : 0;
  Logger::Info("LDB cooldown found " + std::to_string(countdown->countToSeconds));
  countdown->StepChanged.push_back([this](SmarterCountdown& counter) {
    if (cooldownText != nullptr) cooldownText->SetText(counter.GetCurrentStepAsClock("M:S"));
  });
  countdown->StatusChanged.push_back([this](SmarterCountdown::Status status) {
    Logger::Info(std::string("LLM") + SmarterCountdown::StatusName(status));
    if (status != SmarterCountdown::Status::Finished) return;
    for (platform::SceneObject* cost : costObjects) {
      if (cost != nullptr) cost->SetActive(false);
    }
  });
  AfterAttach();
}

void LeaderboardLoseModal::AfterAttach() {
  platform::SceneObject* me = GetSceneObject();
  try {
    Bus().Publish(SlotChannel::AttachPrefab("LeaderboardRanks3", "LeaderboardSlotsAndTimer", "leaderboard_ranks_lose", nullptr, me));
    Bus().Publish(SlotChannel::AttachPrefab("LeaderboardResetTimer", "Timer", "leaderboard_timer_lose", nullptr, me));
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
  Bus().AddListener<StickyChannel::ProviderRequestAsync<TournamentWithoutCooldownManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<TournamentWithoutCooldownManager>& m) { tournamentWNCDManager = m.Instance(); });
  if (platform::SceneObject* ranks = me->Find("RanksSlot/LeaderboardSlotsAndTimer")) {
    leaderboardRanks = ranks->GetComponent<LeaderboardRanksViewModel>();
  }
  if (leaderboardRanks == nullptr) Logger::Error("LeaderboardLoseModal finds no ranks list on RanksSlot/LeaderboardSlotsAndTimer");
  platform::SceneObject* timeToNext = me->Find("Reset/Slide2/TimeToNext");
  if (timeToNext != nullptr) {
    if (platform::SceneObject* text = timeToNext->Find("CooldownText")) cooldownText = text->GetComponent<platform::Text>();
    costObjects.push_back(timeToNext);
  }
  slide1 = me->Find("Reset/Slide1");
  slide2 = me->Find("Reset/Slide2");
  if (slide2 != nullptr) {
    if (platform::SceneObject* cost = slide2->Find("CostText")) costObjects.push_back(cost);
  }
  slide2TWNCD = me->Find("Reset/Slide2TWNCD");
  if (slide2TWNCD != nullptr) {
    platform::SceneObject* balance = slide2TWNCD->Find("balance_twncd");
    platform::SceneObject* cost = slide2TWNCD->Find("CostText");
    if (balance == nullptr || cost == nullptr) {
      Logger::Error("Cannot find TWNCD objects in prefab.");
    } else {
      costObjects.push_back(balance);
      costObjects.push_back(cost);
      if (platform::SceneObject* text = balance->Find("Balance"); text != nullptr && text->GetComponent<platform::Text>()) {
        const int tickets = tournamentWNCDManager != nullptr ? tournamentWNCDManager->GetAvailableFreeTournaments() : 0;
        text->GetComponent<platform::Text>()->SetText(std::to_string(tickets) + " X");
      }
    }
    slide2TWNCD->SetActive(false);
  }
  if (slide2 != nullptr) slide2->SetActive(false);
  resetTimerSlot = me->Find("Reset/TimerSlot");
  if (platform::SceneObject* text = me->Find("Reset/Slide1/ResetPanel/Text")) lastWeekText = text->GetComponent<platform::Text>();
}

void LeaderboardLoseModal::AtModalShow(Events::ModalChannel::AtModalShow&) { StartRoutine(ShowModal()); }

platform::Routine LeaderboardLoseModal::ShowModal() {
  co_await platform::NextFrame();
  if (leaderboardRanks != nullptr) leaderboardRanks->Init();
  if (countdown != nullptr) {
    co_await platform::NextFrame();
    if (countdown != nullptr && countdown->CurrentStatus() == SmarterCountdown::Status::Waiting) countdown->StartCount();
  }
  if (leaderboardRanks != nullptr && leaderboardRanks->IsErrorNoWinsActiveOnScreen() && resetTimerSlot != nullptr) {
    auto* rect = platform::RectTransform::Of(resetTimerSlot);
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, rect->AnchoredPosition().y + static_cast<float>(timerSlotYOffsetForNoData)});
  }
  co_await platform::NextFrame();
  if (CanShowLastWeekSlide()) {
    if (lastWeekText != nullptr) lastWeekText->SetText(GetLastWeekText());
    if (slide1 != nullptr) slide1->SetActive(true);
  } else {
    ShowSlide2();
  }
  co_await platform::NextFrame();
  if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
}

bool LeaderboardLoseModal::CanShowLastWeekSlide() {
  if (leaderboardRanks == nullptr || !leaderboardRanks->HasLastWeekData() || leaderboardRanks->GetLastWeekTournamentsCount() <= 0)
    return false;
  LeaderboardBase* board = leaderboardRanks->ldb();
  if (board == nullptr || !board->HasRanksFor(LeaderboardTypes::Types::GLOBAL_WEEKLY)) return true;
  auto ranks = board->GetLatestRank(LeaderboardTypes::Types::GLOBAL_WEEKLY);
  auto points = ranks ? ranks->GetCurrentVersionPoints() : std::nullopt;
  return !points || *points < 2;
}

std::string LeaderboardLoseModal::GetLastWeekText() {
  if (leaderboardRanks == nullptr) return {};
  return LocalizedString::Get("LDB_LAST_WEEK",
                              LocalizationDictionary{{"tournaments_count", std::to_string(leaderboardRanks->GetLastWeekTournamentsCount())},
                                                     {"rank", std::to_string(leaderboardRanks->GetLastWeekRank())}})
      .ToString();
}

void LeaderboardLoseModal::AtNextButtonClick() { AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), "SLIDE1_OUT"); }

void LeaderboardLoseModal::ShowSlide2() {
  if (slide1 != nullptr) slide1->SetActive(false);
  if (tournamentWNCDManager != nullptr && slide2TWNCD != nullptr && tournamentWNCDManager->CheckAvailableFreeTournaments()) {
    slide2TWNCD->SetActive(true);
  } else if (slide2 != nullptr) {
    slide2->SetActive(true);
  }
}

void LeaderboardLoseModal::ResetStack() { Bus().Publish(NavigationChannel::ResetStack()); }

void LeaderboardLoseModal::AtModalClickClose(Events::ModalChannel::AtModalTouchClose&) {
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
    Bus().AddListener<XPromoChannel::XPromoClosed>(this, [this](XPromoChannel::XPromoClosed&) {
      Bus().RemoveAllListeners<XPromoChannel::XPromoClosed>(static_cast<ListenerOwner*>(this));
      ResetStack();
    });
    return;
  }
  anotherModalIsOn = false;
  ResetStack();
}

void LeaderboardLoseModal::DropCountdown() {
  if (countdown == nullptr) return;
  countdown->StopCount();
  countdown->StepChanged.clear();
  countdown->StatusChanged.clear();
  countdown.reset();
}

void LeaderboardLoseModal::AtModalDetach(Events::ModalChannel::AtModalDetach&) {
  DropCountdown();
  if (leaderboardRanks != nullptr) leaderboardRanks->DetachListeners();
  RemoveListenersFromAllBuses();
}

}  // namespace Quenfold
