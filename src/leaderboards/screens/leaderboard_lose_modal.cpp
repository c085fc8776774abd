/*
 * Sets up the lose modal's board and walks it through its two bottom slides. The base's attach
 * ends in AfterAttach, which fills the slots and looks the parts up by path under the modal's own
 * object, so a renamed child leaves its pointer null. The base's show then runs ShowModal, which
 * opens last week's slide or goes straight to ShowSlide2. The next button leads from the first
 * slide to ShowSlide2 as well, and the base's countdown feeds the clock text.
 */
#include "leaderboards/screens/leaderboard_lose_modal.h"

#include <exception>
#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/kind_registry.h"
#include "core/util/logger.h"
#include "economy/views/balance_holder.h"
#include "leaderboards/views/leaderboard_ranks_view_model.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/slot_channel.h"
#include "platform/frame/routine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tournaments/manager/tournament_without_cooldown_manager.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

// Tracking names this modal by its kind.
const KindRegistration<QFBehaviour, LeaderboardLoseModal> kLeaderboardLoseModalKind{"LeaderboardLoseModal"};

void LeaderboardLoseModal::AfterAttach() {
  platform::SceneObject* me = GetSceneObject();
  // The list has to be in its slot before the lookup of RanksSlot/LeaderboardSlotsAndTimer below,
  // which finds it as a child by that path.
  AttachRanksAndTimer();
  if (hasBalanceSlot) {
    try {
      Bus().Publish(SlotChannel::AttachPrefab(
          "CurrencyBalance", "BalanceHolderPrefab", "slot_balance",
          [this](platform::SceneObject* attached) {
            auto* holder = attached != nullptr ? attached->GetComponent<BalanceHolder>() : nullptr;
            if (holder == nullptr) throw Exception("BalanceHolder prefab missing the BalanceHolder!");
            holder->AddComponentsInHolders(GetSceneObject(), nullptr, true, this);
          },
          me));
    } catch (const std::exception& error) {
      Logger::Error(error.what());
    }
  }
  // Asked for before the ticket text is written below. With no provider the pointer stays null,
  // the text reads "0 X" and ShowSlide2 takes the cooldown panel.
  Bus().AddListener<StickyChannel::ProviderRequestAsync<TournamentWithoutCooldownManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<TournamentWithoutCooldownManager>& m) { tournamentWNCDManager = m.Instance(); });
  if (platform::SceneObject* ranks = me->Find("RanksSlot/LeaderboardSlotsAndTimer")) {
    leaderboardRanks = ranks->GetComponent<LeaderboardRanksViewModel>();
  }
  if (leaderboardRanks == nullptr) Logger::Error("LeaderboardLoseModal finds no ranks list on RanksSlot/LeaderboardSlotsAndTimer");
  platform::SceneObject* timeToNext = me->Find("Reset/Slide2/TimeToNext");
  if (timeToNext != nullptr) {
    if (platform::SceneObject* text = timeToNext->Find("CooldownText")) cooldownText = text->GetComponent<platform::Text>();
    // Objects in costObjects are switched off by the base when the countdown finishes, since there
    // is then no wait and no price left.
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
        // Written once at attach: 3 free tournaments give "3 X".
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

platform::Routine LeaderboardLoseModal::ShowModal() {
  co_await InitRanksAndStartCountdown();
  // Without wins on the board the timer moves up by 170 from where it stands, so the template's
  // 495 becomes 665.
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
  // The template turned off the close corner at show, so it has to be brought in here, after a
  // slide is up.
  if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
}

void LeaderboardLoseModal::AtNextButtonClick() { AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), "SLIDE1_OUT"); }

// Shows one of two panels in place of the first slide. The ticket panel needs the manager, its own
// object and a free tournament; failing one of these, the cooldown panel comes.
void LeaderboardLoseModal::ShowSlide2() {
  if (slide1 != nullptr) slide1->SetActive(false);
  if (tournamentWNCDManager != nullptr && slide2TWNCD != nullptr && tournamentWNCDManager->CheckAvailableFreeTournaments()) {
    slide2TWNCD->SetActive(true);
  } else if (slide2 != nullptr) {
    slide2->SetActive(true);
  }
}

void LeaderboardLoseModal::TournamentCooldownTimerValueChanged(const std::string& text) {
  if (cooldownText != nullptr) cooldownText->SetText(text);
}

}  // namespace Quenfold
