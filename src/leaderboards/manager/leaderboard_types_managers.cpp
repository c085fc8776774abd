/*
 * Publishes the provider as a sticky event on construction, so that later listeners receive it
 * too, and removes that event on destruction.
 */
#include "leaderboards/manager/leaderboard_types_managers.h"

#include <memory>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"

namespace Quenfold {

FixedLeaderboardTypes::FixedLeaderboardTypes(LeaderboardTypes::Types type) : type_(type) {
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(this));
}

FixedLeaderboardTypes::~FixedLeaderboardTypes() {
  // The removal names the event type, not this instance.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>();
}

}  // namespace Quenfold
