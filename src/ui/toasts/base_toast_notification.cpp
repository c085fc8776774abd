#include "ui/toasts/base_toast_notification.h"

#include <memory>

#include "core/bus/event_bus.h"
#include "economy/currencies_channel.h"
#include "ui/toasts/toast_reward_messages.h"

namespace Quenfold {

void RewardToastNotification::SetStoredRewardPayout() {
  hideCallback = nullptr;
  // The fields as read: a copy, so the callback does not keep the toast alive.
  showCallback = [name = rewardName, amount = rewardAmount, source = rewardSource, secondAmount = secondaryRewardAmount,
                  secondName = secondaryRewardName, secondSource = secondaryRewardSource,
                  rank = rank, paid = std::make_shared<bool>(false)](platform::SceneObject*, bool firstTimeShown) {
    // The plain view reports every show as the first: the toast's own flag keeps it to one payment.
    if (!firstTimeShown || *paid) return;
    *paid = true;
    IEventBus& bus = EventBus::Instance();
    bus.Publish(CurrenciesChannel::UpdateCurrencyByName(name, amount, source));
    bus.Publish(CurrenciesChannel::UpdateCustomCurrency(secondAmount, secondName, secondSource));
    if (source == CurrencyUpdateSource::LeaderboardReward && ToastRewardMessages::payedOutLeaderboardRewards) {
      ToastRewardMessages::payedOutLeaderboardRewards(name, amount, source, rank);
    }
  };
}

}  // namespace Quenfold
