/*
 * Extends the bracket in two layers: the first adds the currency balances and the piggy-bank
 * badge, the second adds the quest panel and makes opponents wait before they fly on. The setup,
 * start and close steps do their own part and then await the layer below. While a quest update is
 * running, the flight of the user's opponent is parked in the view's members and started by the
 * update notice or by the end of a timer, whichever comes first. Finish drops the listeners and
 * the panel, at the latest when the view is destroyed.
 */
#include "tournaments/tree/tree_view_model_piggy_bank.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/kind_registry.h"
#include "core/util/logger.h"
#include "economy/views/balance_holder.h"
#include "navigation/core/slot_channel.h"
#include "platform/maths/random.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/rect_transform.h"
#include "quests/quest_channel.h"
#include "quests/manager/quest_manager.h"
#include "quests/views/quests_v2_view_model.h"
#include "round/players/player.h"
#include "tournaments/tournament_tree_channel.h"
#include "ui/avatars/avatar_view_piggy_bank.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

// Tracking names the modals that host its bubbles and panels by their kind.
const KindRegistration<QFBehaviour, TreeViewModelPiggyBankAndQuests> kTreeViewModelPiggyBankAndQuestsKind{
    "TreeViewModelPiggyBankAndQuests"};

using RAVazuruzud::AvatarView;

// ---- Balances and the piggy-bank badge ----

TreeViewModelPiggyBank::TreeViewModelPiggyBank() { avatarResource = RAVazuruzud::AvatarViewPiggyBank::kPiggyBankResource; }

platform::Routine TreeViewModelPiggyBank::MyCustomInit() {
  if (hasBalanceHolder) {
    platform::SceneObject* root = GetSceneObject();
    // The attach callback may run after this view is gone; the handle then gives null, where a
    // captured this would dangle.
    platform::Handle<TreeViewModelPiggyBank> self(this);
    try {
      EventBus::Instance().Publish(SlotChannel::AttachPrefab(
          kBalanceFeature, kBalanceTemplate, kBalanceSlot,
          [self](platform::SceneObject* balance) {
            TreeViewModelPiggyBank* view = self.Get();
            if (view == nullptr) return;
            auto* holder = balance->GetComponent<BalanceHolder>();
            if (holder == nullptr) {
              Logger::Error("TreeViewModelPiggyBank: the balance template has no BalanceHolder");
              return;
            }
            holder->AddComponentsInHolders(view->GetSceneObject(), nullptr, false, view);
          },
          root));
    } catch (const std::exception& error) {
      Logger::Exception(error);
    }
  }
  co_await TreeViewModel::MyCustomInit();
}

void TreeViewModelPiggyBank::GenerateAvatarCloneAndAnimate(AvatarView* avatarToAnimate, AvatarView* avatarEnd,
                                                           float duration, AtFinish callback, int round) {
  // Only a target of the piggy-bank kind gets the badge; another kind of avatar, or a null target,
  // fails the cast and skips it. The badge is for the round just won: a flight into round 3 passes
  // 2.
  if (auto* piggy = dynamic_cast<RAVazuruzud::AvatarViewPiggyBank*>(avatarEnd)) {
    piggy->SetPiggyBank(true, avatarToAnimate->GetModel(), round - 1);
  }
  TreeViewModel::GenerateAvatarCloneAndAnimate(avatarToAnimate, avatarEnd, duration, std::move(callback), round);
}

// ---- Quests and the opponents' own delays ----

bool TreeViewModelPiggyBankAndQuests::IsOver() const {
  // Dummy data has no real tournament to ask, so the bracket is over one round past the last: 4
  // when maxRounds is 3.
  return useDummyData ? GetCurrentRound() == maxRounds + 1 : HasFinishedTournament();
}

platform::Routine TreeViewModelPiggyBankAndQuests::MyCustomInit() {
  EventBus::Instance().AddListener<TournamentTreeChannel::LocalPlayerAvatarAnimationFinished>(this, [](auto&) {});
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<QuestManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<QuestManager>& e) {
        questManager = e.Instance();
        isUpdateQuestRequestRunning = questManager != nullptr && questManager->isUpdateRequestRunning;
        if (isUpdateQuestRequestRunning) {
          EventBus::Instance().AddListener<QuestChannel::FinishedUpdateProgressForQuests>(
              this, [this](QuestChannel::FinishedUpdateProgressForQuests&) { AtFinishedUpdateProgressForQuests(); });
        }
      });
  // The panel needs a manager that has answered by now; without one, the bracket starts with no
  // panel and questViewModel stays null.
  if (questManager != nullptr && questManager->DidQuestsChanged() && !IsOver()) {
    platform::Handle<TreeViewModelPiggyBankAndQuests> self(this);
    try {
      EventBus::Instance().Publish(SlotChannel::AttachPrefab(
          kQuestsFeature, kQuestsTemplate, kQuestsSlot,
          [self](platform::SceneObject* panel) {
            GameObjectHelper::ResetLocalPositionScaleRotation(panel, true);
            TreeViewModelPiggyBankAndQuests* view = self.Get();
            auto* quests = panel->GetComponentInChildren<QuestsV2ViewModel>();
            if (view == nullptr || quests == nullptr) return;
            view->questViewModel = quests;
            quests->Init(false, false);
          },
          GetSceneObject()));
    } catch (const std::exception& error) {
      Logger::Exception(error);
    }
  }
  co_await TreeViewModelPiggyBank::MyCustomInit();
}

platform::Routine TreeViewModelPiggyBankAndQuests::StartTheDo() {
  if (questsHolder != nullptr) AnimationHelper::StartAllAnimationsInChildren(questsHolder, kQuestsIn);
  EventBus::Instance().Publish(QuestChannel::QuestModalOpened(this));
  co_await TreeViewModelPiggyBank::StartTheDo();
}

void TreeViewModelPiggyBankAndQuests::AtFinishedQuestsInAnimation() {
  if (questViewModel != nullptr) questViewModel->InAnimationFinished();
}

platform::Routine TreeViewModelPiggyBankAndQuests::WaitMatchAndAnimateWinner(AvatarView* moving, AvatarView* target,
                                                                             AtFinish done, bool isLocalPlayerMatch,
                                                                             int newRound) {
  co_await platform::NextFrame();
  Player* player = moving->GetModel();
  // This tests who is flying on, while isLocalPlayerMatch tells whose match it was. The user's own
  // avatar skips the waiting; an opponent who beat the user takes the hold below if an update is
  // running.
  if (!IsLocal(player)) {
    float wait = 0.0f;
    bool held = false;
    if (isLocalPlayerMatch && isUpdateQuestRequestRunning) {
      // The arguments are parked so that the notice can start the flight before the timer ends.
      // There is room for one parked flight.
      held = true;
      delayForUpdateRunning = true;
      avatarToAnimate = moving;
      avatarEnd = target;
      callback = done;
      round = newRound;
      wait = delayForUpdateRequestRunning;
    } else if (newRound == maxRounds) {
      wait = delayBeforeLastRound;
    } else {
      wait = std::max(0.0f, platform::Random::Range(minProgressDelay, maxProgressDelay));
    }
    co_await platform::Seconds(wait);
    if (isLocalPlayerMatch) Logger::Info("Tree: Opponent decided");
    // If the notice came after 1 second of a 3-second hold, FlyHeld has already lowered
    // delayForUpdateRunning and the check does nothing. If not, the flag is still up and the
    // flight starts now.
    if (held) {
      // The notice may never come (no local change, a failed request): the hold's end flies the
      // opponent, so the user's match always completes.
      if (delayForUpdateRunning) {
        isUpdateQuestRequestRunning = false;
        FlyHeld();
      }
      co_await platform::NextFrame();
      // Returning here keeps the shared call below from flying the same avatar a second time.
      co_return;
    }
  }
  GenerateAvatarCloneAndAnimate(moving, target, NormalTimings().at("winner_duration"), std::move(done), newRound);
  co_await platform::NextFrame();
}

// Empties the parked state before starting the flight, so a second call, or one made from within
// the flight, finds null avatars and returns.
void TreeViewModelPiggyBankAndQuests::FlyHeld() {
  delayForUpdateRunning = false;
  AvatarView* from = avatarToAnimate;
  AvatarView* to = avatarEnd;
  AtFinish done = std::move(callback);
  avatarToAnimate = nullptr;
  avatarEnd = nullptr;
  callback = nullptr;
  if (from == nullptr || to == nullptr) return;
  GenerateAvatarCloneAndAnimate(from, to, NormalTimings().at("winner_duration"), std::move(done), round);
}

void TreeViewModelPiggyBankAndQuests::AtFinishedUpdateProgressForQuests() {
  if (!isUpdateQuestRequestRunning) return;
  isUpdateQuestRequestRunning = false;
  // If no opponent is parked yet, lowering the flag above is enough: one who comes later takes an
  // ordinary delay.
  if (delayForUpdateRunning) FlyHeld();
}

platform::Routine TreeViewModelPiggyBankAndQuests::WaitAndClose() {
  platform::Handle<TreeViewModelPiggyBankAndQuests> self(this);
  // The panel's exit runs on a timer of its own, beside the base closing routine rather than
  // before it.
  platform::TweenSystem::Current().CreateSequence().AppendInterval(kQuestsOutDelay).AppendCallback([self] {
    TreeViewModelPiggyBankAndQuests* view = self.Get();
    if (view == nullptr) return;
    if (view->questsHolder != nullptr) AnimationHelper::StartAllAnimationsInChildren(view->questsHolder, kQuestsOut);
    EventBus::Instance().Publish(QuestChannel::QuestModalClosed(view));
  });
  co_await TreeViewModelPiggyBank::WaitAndClose();
}

void TreeViewModelPiggyBankAndQuests::AtFinishedQuestsOutAnimation() { Finish(); }

// Can run more than once, from the end of the exit animation and again from OnDestroy; clearing
// questViewModel prevents a second Release. With the flags down, a hold that is still waiting
// starts no flight.
void TreeViewModelPiggyBankAndQuests::Finish() {
  isUpdateQuestRequestRunning = false;
  delayForUpdateRunning = false;
  EventBus::Instance().RemoveAllListeners(this);
  if (questViewModel != nullptr) questViewModel->Release();
  questViewModel = nullptr;
}

void TreeViewModelPiggyBankAndQuests::OnDestroy() {
  Finish();
  TreeViewModelPiggyBank::OnDestroy();
}

}  // namespace Quenfold
