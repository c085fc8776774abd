/*
 * Turns leaderboard resets, achievement unlocks and one tutorial step into toasts for the base
 * class's queue. AtStart collects the managers and storages the handlers need as their providers
 * answer, and the handlers build a toast and pass it to AddToast. Rewards are not credited when a
 * toast is queued: its show callback publishes the currency update the first time it appears. The
 * animated variant attaches a different view and, when a toast has hidden, either brings in the
 * next one or marks the view idle.
 */
#include "orlun_view/game_screen/orlun_toast_notifications_manager.h"

#include "account/dxl_event_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "economy/currencies_channel.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/manager/orlun_leaderboard_manager.h"
#include "leaderboards/leaderboard_channel.h"
#include "navigation/core/screen_type.h"
#include "navigation/core/slot_channel.h"
#include "orlun_view/floors/orlun_floor_channel.h"
#include "quests/achievement.h"
#include "quests/achievement_channel.h"
#include "services/localization/localized_string.h"
#include "tournaments/base_tournament_manager.h"
#include "ui/ftue_storage.h"
#include "ui/toasts/animated_toast_notification_view_model.h"
#include "ui/toasts/toast_notifications_channel.h"

namespace Quenfold {

void OrlunToastNotificationsManager::AttachToSlot(const std::string& resourceSlug,
                                                  std::function<void(platform::SceneObject*)> setup) {
  eventBus->Publish(SlotChannel::ForceAttachGameObject(kSlotName, Navigation::ScreenType::Popup, kFeatureSlug,
                                                        resourceSlug, std::move(setup)));
}

void OrlunToastNotificationsManager::AtStart() {
  ToastNotificationsManager::AtStart();
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(
      this, [this](StickyChannel::ProviderRequestAsync<LeaderboardBase>& e) { ldbManager = e.Instance(); });
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(
      this, [this](StickyChannel::ProviderRequestAsync<ILeaderboardTypes>& e) { ldbTypesManager = e.Instance(); });
  eventBus->AddListener<LeaderboardChannel::LeaderboardReset>(this, [this](LeaderboardChannel::LeaderboardReset& e) {
    // A reset that moves the player on to a new leaderboard gets no toast here, and so no reward
    // is credited through one.
    if (e.movingToNewLeaderboard) return;
    ShowLeaderboardResetToastNotification(e.score, e.playerRank, e.reward, e.secondaryReward, e.secondaryRewardType);
  });
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
      this, [this](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) { ftueStorage = e.Instance(); });
  eventBus->AddListener<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<BaseTournamentManager>& e) { tournamentManager = e.Instance(); });
  eventBus->AddListener<OrlunFloorChannel::LockedItemsShown>(this, [this](auto&) { AtLockedItemsShown(); });
  eventBus->AddListener<DxlEventChannel::IdentitySwitchFinished>(this, [this](DxlEventChannel::IdentitySwitchFinished& e) {
    // When the switch ends on an identity other than the local one, the toasts still waiting are
    // dropped. Choosing the local identity leaves the queue as it is.
    if (!e.localIdentitySelected) StopAndClear();
  });
}

void OrlunToastNotificationsManager::AddListeners() {
  ToastNotificationsManager::AddListeners();
  eventBus->AddListener<AchievementChannel::AchievementsUnlocked>(
      this, [this](AchievementChannel::AchievementsUnlocked& e) { AtAchievementsUnlocked(e.achivements, e.fromStartUp); });
}

void OrlunToastNotificationsManager::ShowLeaderboardResetToastNotification(std::int64_t score, int rank, int reward,
                                                                          int secondaryReward,
                                                                          const std::string& secondaryRewardType) {
  auto* orlunLeaderboard = dynamic_cast<OrlunLeaderboardManager*>(ldbManager);
  // The cast also gives null for a null manager, so a reset that comes before the leaderboard
  // provider has answered throws here as well.
  if (!orlunLeaderboard) throw InvalidCastException(kNotOrlunLeaderboardMessage);
  LeaderboardResultText result =
      orlunLeaderboard->GetLastResultText(score, rank, reward, secondaryReward, secondaryRewardType);
  std::string text;
  // An empty key means there is no result text. The toast is still queued, with empty text,
  // because its show callback carries the reward.
  if (!result.key.empty()) {
    LocalizationDictionary replacements;
    // A "currency" entry is looked up as a key and its localized label goes into the message;
    // other values, such as numbers, go in as they are.
    for (auto& [name, value] : result.replacements) {
      // The currency comes as its label's key.
      replacements.emplace_back(name, name == "currency" ? LocalizedString::Get(value).ToString() : value);
    }
    text = LocalizedString::Get(result.key, std::move(replacements)).ToString();
  }
  auto toast = std::make_shared<RewardToastNotification>(Priority::LeaderboardReset, text, false, true, -1.0f);
  toast->rank = rank;
  toast->rewardName = CurrencyName::Magic;
  toast->rewardSource = CurrencyUpdateSource::LeaderboardReward;
  toast->rewardAmount = reward;
  toast->secondaryRewardAmount = secondaryReward;
  toast->secondaryRewardSource = CurrencyUpdateSource::LeaderboardReward;
  toast->secondaryRewardName = secondaryRewardType;
  // The callback runs later than this call, so it copies the amounts and the currency name. The
  // liveness token goes along with the raw pointer because the toast may outlast the manager.
  toast->showCallback = [alive = Liveness(), self = this, reward, secondaryReward, secondaryRewardType](
                            platform::SceneObject*, bool firstTimeShown) {
    // A toast can be shown more than once, and only the first showing may pay. The liveness test
    // has to pass before self is used below.
    if (!firstTimeShown || !platform::IsAlive(alive)) return;
    self->eventBus->Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(
        reward, CurrencyUpdateSource::LeaderboardReward));
    self->eventBus->Publish(CurrenciesChannel::UpdateCustomCurrency(secondaryReward, secondaryRewardType,
                                                                    CurrencyUpdateSource::LeaderboardReward));
    // The stored reward is cleared after both currency updates have been published, so it stays on
    // record until the toast has been shown. Both providers are needed, since the type to clear
    // comes from the second.
    if (self->ldbManager && self->ldbTypesManager) {
      self->ldbManager->ClearLastVersionReward(self->ldbTypesManager->GetCurrentLeaderboardType());
    }
  };
  AddToast(toast);
}

std::string OrlunToastNotificationsManager::GetAchievementMessage(const Achievement& achievement, bool lineBreak) const {
  return achievement.GetTitleWithRequiredAmountAsString() + (lineBreak ? "\n" : " ") +
         LocalizedString::Get(localizationKeyCollectionItemUnlocked).ToString();
}

void OrlunToastNotificationsManager::AtAchievementsUnlocked(const std::vector<std::shared_ptr<Achievement>>& achievements,
                                                            bool fromStartUp) {
  // Unlocks reported from start-up are passed over whole, with neither toast nor reward from here.
  if (fromStartUp) return;
  for (const auto& achievement : achievements) {
    if (!achievement) continue;
    const std::string message = GetAchievementMessage(*achievement, true);
    // Both conditions must hold for a reward toast: 10 of Magic gets one, while 0 of Magic or 10
    // of another currency gets the plain, timed toast below.
    if (achievement->rewardCurrencyQuantity > 0 && achievement->rewardCurrencyName == CurrencyName::Magic) {
      auto toast = std::make_shared<RewardToastNotification>(Priority::ItemUnlocked, message, false, true, -1.0f);
      toast->rewardAmount = achievement->rewardCurrencyQuantity;
      toast->rewardName = achievement->rewardCurrencyName;
      toast->rewardSource = CurrencyUpdateSource::Reward;
      // Name and quantity are copied and the bus is reached through its singleton, so this
      // callback depends on neither the achievement nor the manager still being there.
      toast->showCallback = [name = achievement->rewardCurrencyName, quantity = achievement->rewardCurrencyQuantity](
                                platform::SceneObject*, bool firstTimeShown) {
        if (firstTimeShown) {
          EventBus::Instance().Publish(CurrenciesChannel::UpdateCurrencyByName(name, quantity, CurrencyUpdateSource::Reward));
        }
      };
      AddToast(toast);
    } else {
      auto toast = std::make_shared<BaseToastNotification>(Priority::ItemUnlocked, message, true, true,
                                                           kAchievementToastSeconds);
      // Plain toasts from one unlock share the same priority; the achievement's index gives the
      // queue a second value to tell them apart.
      toast->internalPriority = achievement->index;
      AddToast(toast);
    }
  }
}

void OrlunToastNotificationsManager::AtLockedItemsShown() {
  // The toast belongs to step 2 of the flow alone. The tournament manager isn't used below; its
  // presence is just a condition for going on.
  if (!ftueStorage || ftueStorage->GetStepFor(kAchievementsFlow) != 2 || !tournamentManager) return;
  // The step moves to 3 before the toast is queued, so a second LockedItemsShown fails the test
  // above and can't queue another one.
  ftueStorage->SetStepFor(3, kAchievementsFlow, false);
  // Shared by every such toast.
  static const BaseToastNotification::ShowCallback shown = [](platform::SceneObject*, bool firstTimeShown) {
    if (firstTimeShown) EventBus::Instance().Publish(AchievementChannel::AchievementsFTUEToastShown());
  };
  static const BaseToastNotification::HideCallback closed = [](bool closedByUserOrTimedOut, bool) {
    // Closing is reported only when the user closed the toast or its time ran out; a toast hidden
    // for another reason publishes nothing.
    if (closedByUserOrTimedOut) EventBus::Instance().Publish(AchievementChannel::AchievementsFTUEToastClosed());
  };
  auto toast = std::make_shared<BaseToastNotification>(Priority::AchievementsFTUE,
                                                       LocalizedString::Get(achivementsFtueKey).ToString(), false, true,
                                                       -1.0f);
  toast->showCallback = shown;
  toast->hideCallback = closed;
  AddToast(toast);
}

void OrlunAnimatedToastNotificationsManager::AttachPrefab() {
  AttachToSlot(kAnimatedResourceSlug, [this](platform::SceneObject* instance) {
    TakeView(instance);
    // The animated view model is taken from the same instance the base has just received. A failed
    // attach gives a null instance and resets the pointer instead of leaving an old one.
    currentToastAnimated = instance ? instance->GetComponent<AnimatedToastNotificationViewModel>() : nullptr;
  });
}

void OrlunAnimatedToastNotificationsManager::AtToastHidden(bool closedByUserOrTimedOut, bool toastActiveValue) {
  // The end is announced only when the last toast was closed or timed out and nothing waits behind
  // it. Clearing sentFirstEvent starts a new series for the next toast.
  if (closedByUserOrTimedOut && GetNotificationCount() == 0) {
    sentFirstEvent = false;
    eventBus->Publish(ToastNotificationsChannel::ToastsFinished());
  }
  toastActive = toastActiveValue;
  // An inactive view ends here with toastActive already false. An active one has its next
  // animation under way and needs a toast to fill it.
  if (!toastActiveValue) return;
  // The next animation brings the first queued toast in; should the queue have emptied since it
  // started, the view has nothing to bring and the show loop takes over again.
  if (ToastPtr next = GetFirstNotificationToShow()) {
    ShowNextToast(next, false);
  } else {
    // Left true, this flag would keep the view marked as busy with no toast in it.
    toastActive = false;
  }
}

}  // namespace Quenfold
