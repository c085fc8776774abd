/*
 * Runs a toast's show callback and lets a reward toast pay on one show only. The views call
 * RunShowCallback; the reward override replaces their first-show claim with the toast's own
 * answer, and the callback set by SetStoredRewardPayout publishes both currency updates only when
 * that answer is true.
 */
#include "ui/toasts/base_toast_notification.h"

#include "core/bus/event_bus.h"
#include "economy/currencies_channel.h"
#include "ui/toasts/toast_reward_messages.h"

namespace Quenfold {

void BaseToastNotification::RunShowCallback(platform::SceneObject* toastObject, bool firstTimeShown) {
  if (showCallback) showCallback(toastObject, firstTimeShown);
}

void RewardToastNotification::RunShowCallback(platform::SceneObject* toastObject, bool firstTimeShown) {
  const bool first = firstTimeShown && !rewardCredited;
  // Set before the callback runs, so a show started from inside it already counts as a repeat.
  // Show one passes true; show two gives true && !true, which is false.
  if (first) rewardCredited = true;
  BaseToastNotification::RunShowCallback(toastObject, first);
}

void RewardToastNotification::SetStoredRewardPayout() {
  hideCallback = nullptr;
  // The fields as read: a copy, so the callback does not keep the toast alive.
  showCallback = [name = rewardName, amount = rewardAmount, source = rewardSource, secondAmount = secondaryRewardAmount,
                  secondName = secondaryRewardName, secondSource = secondaryRewardSource,
                  rank = rank](platform::SceneObject*, bool firstTimeShown) {
    if (!firstTimeShown) return;
    IEventBus& bus = EventBus::Instance();
    bus.Publish(CurrenciesChannel::UpdateCurrencyByName(name, amount, source));
    bus.Publish(CurrenciesChannel::UpdateCustomCurrency(secondAmount, secondName, secondSource));
    if (source == CurrencyUpdateSource::LeaderboardReward && ToastRewardMessages::payedOutLeaderboardRewards) {
      ToastRewardMessages::payedOutLeaderboardRewards(name, amount, source, rank);
    }
  };
}

}  // namespace Quenfold
