/*
 * Leads the lose modal through up to three panels, the later ones following the end of the earlier
 * one's animation. ShowModal opens the quests when they changed; QuestOutAnimationFinished goes on
 * to last week's result or to the start-tournament panel, and the end of LAST_WEEK_OUT leads to
 * the latter too. The animations are started by name and report back through the public hooks, so
 * a renamed id would halt the sequence. Slot callbacks hold a handle rather than this, and do
 * nothing once the modal is gone.
 */
#include "leaderboards/screens/leaderboard_lose_modal_with_quests.h"

#include <exception>
#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/kind_registry.h"
#include "core/util/logger.h"
#include "economy/shop_channel.h"
#include "economy/views/balance_holder.h"
#include "leaderboards/views/leaderboard_ranks_view_model.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/slot_channel.h"
#include "platform/frame/routine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "quests/quest_channel.h"
#include "quests/manager/quest_manager.h"
#include "quests/views/quests_v2_view_model.h"
#include "tournaments/base_tournament_manager_qf_module.h"
#include "tournaments/manager/tournament_manager.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

// Tracking names this modal by its kind.
const KindRegistration<QFBehaviour, LeaderboardLoseModalWithQuests> kLeaderboardLoseModalWithQuestsKind{
    "LeaderboardLoseModalWithQuests"};

namespace {

// The template leaves the panels inactive, so they are switched on before their animations are
// started.
void PlayOn(platform::SceneObject* object, const char* animation) {
  if (object == nullptr) return;
  object->SetActive(true);
  AnimationHelper::StartAllAnimationsInChildren(object, animation);
}

}  // namespace

void LeaderboardLoseModalWithQuests::AtModalAttach(Events::ModalChannel::AtModalAttach& e) {
  // The panels wait below the screen until their animations bring them in.
  for (platform::SceneObject* panel : {questsSlide, lastWeekResultSlide, startTournamentSlide, balanceHolder}) {
    if (panel == nullptr) continue;
    // x and z are kept; y goes to -2000, the same height the out animations end at, so an in
    // animation travels from there to 0.
    platform::Vector3 at = panel->GetTransform().LocalPosition();
    at.y = kOutY;
    panel->GetTransform().SetLocalPosition(at);
  }
  LeaderboardLoseModalBase::AtModalAttach(e);
}

void LeaderboardLoseModalWithQuests::AfterAttach() {
  try {
    TryGetQFModule(tournamentModule);
  } catch (const std::exception&) {
    tournamentModule = nullptr;  // no module manager: played as without the module
  }
  // Must come before AttachQuestsPanel, which makes no panel while questManager is null.
  Bus().AddListener<StickyChannel::ProviderRequestAsync<QuestManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<QuestManager>& q) { questManager = q.Instance(); });
  platform::Handle<LeaderboardLoseModalWithQuests> self = this;
  try {
    Bus().Publish(SlotChannel::AttachPrefab(
        "LeaderboardRanks3", "LeaderboardSlotsAndTimer", "leaderboard_ranks_lose",
        [self](platform::SceneObject* list) {
          if (auto* me = self.Get(); me != nullptr && list != nullptr)
            me->leaderboardRanks = list->GetComponentInChildren<LeaderboardRanksViewModel>(true);
        },
        GetSceneObject()));
    Bus().Publish(SlotChannel::AttachPrefab("LeaderboardResetTimer", "Timer", "leaderboard_timer_lose", nullptr, GetSceneObject()));
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
  // Checked right after the publish, so the slot's callback is expected to have run by the time
  // Publish returns.
  if (leaderboardRanks == nullptr) Logger::Error("LeaderboardLoseModalWithQuests finds no ranks list");
  AttachQuestsPanel();
  AttachBalance();
  Bus().AddListener<ShopChannel::BalanceInfoBubbleOpened>(this, [this](ShopChannel::BalanceInfoBubbleOpened& e) {
    infoBubbleIsOpened = e.bubbleOpened;
    if (balanceBlocker != nullptr) balanceBlocker->SetActive(e.bubbleOpened);
  });
  // With the cooldown on, the base hides these parts when the countdown ends; its loop skips
  // nulls, so they go in unchecked. A missing module takes the other branch and hides the parts at
  // once.
  if (tournamentModule != nullptr && tournamentModule->cooldown_enabled.AsBool()) {
    costObjects.push_back(costText);
    costObjects.push_back(cooldownHolder);
  } else {
    // Without a cooldown there is nothing to wait out or to pay for.
    if (costText != nullptr) costText->SetActive(false);
    if (cooldownText != nullptr) cooldownText->GetSceneObject()->SetActive(false);
    if (cooldownHolder != nullptr) cooldownHolder->SetActive(false);
  }
  canClose = false;
}

void LeaderboardLoseModalWithQuests::AttachQuestsPanel() {
  // Without the quests' keeper there are no quests to show, so no panel is made.
  if (questManager == nullptr) return;
  platform::Handle<LeaderboardLoseModalWithQuests> self = this;
  try {
    Bus().Publish(SlotChannel::AttachPrefab(
        "QuestsV2", "MainPrefab", kQuestsSlot,
        [self](platform::SceneObject* panel) {
          auto* me = self.Get();
          auto* quests = panel != nullptr ? panel->GetComponentInChildren<QuestsV2ViewModel>(true) : nullptr;
          if (me == nullptr || quests == nullptr) return;
          me->questViewModel = quests;
          quests->Init(true, true);
          // The panel's own close button takes the same way out as a press on the modal's close.
          quests->onCloseButtonClicked.push_back([self] {
            if (auto* modal = self.Get()) modal->CloseQuestsPanel();
          });
        },
        GetSceneObject()));
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
}

void LeaderboardLoseModalWithQuests::AttachBalance() {
  platform::Handle<LeaderboardLoseModalWithQuests> self = this;
  try {
    Bus().Publish(SlotChannel::AttachPrefab(
        "CurrencyBalance", "BalanceHolderPrefab", "slot_balance",
        [self](platform::SceneObject* attached) {
          auto* me = self.Get();
          if (me == nullptr || attached == nullptr) return;
          auto* holder = attached->GetComponent<BalanceHolder>();
          // Thrown inside the slot's callback to be logged by the catch below; the modal goes on
          // without balances.
          if (holder == nullptr) throw Exception("BalanceHolder prefab missing the BalanceHolder!");
          if (platform::SceneObject* conversion = attached->Find("ConversionText")) conversion->SetActive(false);
          holder->AddComponentsInHolders(me->GetSceneObject(), nullptr, true, me);
          holder->SetAdditionalOptions(false, 1);
        },
        GetSceneObject()));
  } catch (const std::exception& error) {
    Logger::Error(error.what());
  }
}

platform::Routine LeaderboardLoseModalWithQuests::ShowModal() {
  co_await InitRanksAndStartCountdown();
  // A panel that could not be made shows nothing, so the quests' change is left for another screen.
  if (questViewModel == nullptr || questManager == nullptr || !questManager->DidQuestsChanged()) {
    canClose = true;
    // Called directly, as no animation will end to call it; this also releases a panel that was
    // made but not needed.
    QuestOutAnimationFinished();
    co_return;
  }
  // The modal's close corner goes while the quests have their own button, but canClose is set so
  // that a close still reaches CloseQuestsPanel.
  if (Modals::ModalViewModel* view = myModalView.Get()) view->HideCloseButton();
  questPopupIsOpen = true;
  canClose = true;
  PlayOn(questsSlide, "QUESTS_IN");
  PlayOn(balanceHolder, "BALANCE_IN");
  Bus().Publish(QuestChannel::QuestModalOpened(this));
}

void LeaderboardLoseModalWithQuests::QuestInAnimationFinished() {
  if (questViewModel != nullptr) questViewModel->InAnimationFinished();
}

// questPopupIsOpen stays true until QUESTS_OUT has ended, so questsClosing_ is what tells a panel
// on its way out from one still open.
void LeaderboardLoseModalWithQuests::CloseQuestsPanel() {
  // One close per panel: a second press during the way out changes nothing.
  if (!questPopupIsOpen || questsClosing_) return;
  questsClosing_ = true;
  PlayOn(questsSlide, "QUESTS_OUT");
  PlayOn(balanceHolder, "BALANCE_OUT");
  Bus().Publish(QuestChannel::QuestModalClosed(this));
}

void LeaderboardLoseModalWithQuests::QuestOutAnimationFinished() {
  questsClosing_ = false;
  if (questViewModel != nullptr) {
    // The object is kept aside before the view is released, and the pointer is cleared before the
    // destroy, so a second call finds nothing to free.
    platform::SceneObject* panel = questViewModel->GetSceneObject();
    questViewModel->Release();
    questViewModel = nullptr;
    // Destroyed at the end of this frame, once the animation that ended here has let go of it.
    platform::SceneObject::Destroy(panel);
  }
  // From here a press on close belongs to the modal again, as the quests no longer catch it.
  if (Modals::ModalViewModel* view = myModalView.Get()) view->ShowCloseButton();
  canClose = true;
  questPopupIsOpen = false;
  if (CanShowLastWeekSlide()) {
    if (lastWeekText != nullptr) lastWeekText->SetText(GetLastWeekText());
    PlayOn(lastWeekResultSlide, "LAST_WEEK_IN");
  } else {
    ShowStartTournamentSlide();
  }
}

// Starts the way out and nothing more; the end of LAST_WEEK_OUT opens the next panel.
void LeaderboardLoseModalWithQuests::LastWeekSlideClosed() {
  if (lastWeekResultSlide != nullptr) AnimationHelper::StartAllAnimationsInChildren(lastWeekResultSlide, "LAST_WEEK_OUT");
}

// The balances slid out with the quests, or have not been shown yet, so they come in here.
void LeaderboardLoseModalWithQuests::ShowStartTournamentSlide() {
  PlayOn(startTournamentSlide, "START_TOURNAMENT_IN");
  PlayOn(balanceHolder, "BALANCE_IN");
}

void LeaderboardLoseModalWithQuests::OnBlockerClick() { Bus().Publish(ShopChannel::ShopBlockerPressed()); }

// The checks go from the top layer down: an open bubble takes the press even when canClose is
// false, then the quests panel, and the base's closing comes last.
void LeaderboardLoseModalWithQuests::AtModalClickClose(Events::ModalChannel::AtModalTouchClose& e) {
  if (infoBubbleIsOpened) {
    Bus().Publish(ShopChannel::ShopBlockerPressed());
    return;
  }
  if (!canClose) return;
  if (questPopupIsOpen) {
    CloseQuestsPanel();
    return;
  }
  if (tournamentModule != nullptr && !tournamentModule->cooldown_enabled.AsBool() && tournamentManager != nullptr) {
    // Switched off, the cooldown would otherwise be worked out again from this lost round.
    tournamentManager->gameResult = nullptr;
  }
  LeaderboardLoseModalBase::AtModalClickClose(e);
}

void LeaderboardLoseModalWithQuests::TournamentCooldownTimerValueChanged(const std::string& text) {
  if (cooldownText != nullptr) cooldownText->SetText(text);
}

}  // namespace Quenfold
