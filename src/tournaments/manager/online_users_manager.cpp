/*
 * Produces a plausible count of players online without asking any server. Start announces the
 * object and copies the module's settings; each reading then adds a fresh random spread to a base
 * figure that is drawn on first use and kept. The base depends on the hour, and the result is held
 * within the configured range. OnDestroy withdraws the announcement.
 */
#include "tournaments/manager/online_users_manager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/time/date_time_util.h"
#include "core/util/logger.h"
#include "platform/maths/random.h"
#include "platform/scene/scene_object.h"
#include "round/levels/module_settings.h"
#include "tournaments/manager/online_users_qf_module.h"

namespace Quenfold {

void OnlineUsersManager::Start() {
  QFBehaviour::Start();
  TryGetQFModule(module_);
  if (module_ == nullptr || !module_->enabled.AsBool()) {
    // A disabled manager returns before announcing itself, so nobody receives it through the
    // provider message.
    GetSceneObject()->SetActive(false);
    return;
  }
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<OnlineUsersManager>>(this));
  announced_ = true;
  Init();
}

void OnlineUsersManager::Init() {
  if (onlineUsersManagerAlreadyInit) return;
  onlineUsersManagerAlreadyInit = true;
  roundModifier = static_cast<float>(module_->round_modifer.AsInt());
  nightStart = module_->interval_1_start_hour.AsInt();
  morningStart = module_->interval_2_start_hour.AsInt();
  eveningStart = module_->interval_3_start_hour.AsInt();
}

void OnlineUsersManager::OnDestroy() {
  onlineUsersManagerAlreadyInit = false;
  // The removal goes by message type, not by instance, so only an object that made the
  // announcement may withdraw it.
  if (announced_) EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<OnlineUsersManager>>();
  announced_ = false;
  EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this));
  QFBehaviour::OnDestroy();
}

void OnlineUsersManager::ReadRange(int& minOnlineUsers, int& maxOnlineUsers) const {
  const OnlineUsersQFModule& settings = module_ ? *module_ : ModuleDefaults<OnlineUsersQFModule>();
  minOnlineUsers = settings.min_users.AsInt();
  maxOnlineUsers = settings.max_users.AsInt();
  // Equal bounds count as empty too: 1300 to 1300 is logged and replaced by the default range.
  if (minOnlineUsers < maxOnlineUsers) return;
  // Nothing to draw from: the shown figure would sit outside its own bounds.
  Logger::Error(kBadRangeError);
  const OnlineUsersQFModule& defaults = ModuleDefaults<OnlineUsersQFModule>();
  minOnlineUsers = defaults.min_users.AsInt();
  maxOnlineUsers = defaults.max_users.AsInt();
}

int OnlineUsersManager::GetOnlineUsers() {
  int minOnlineUsers = 0;
  int maxOnlineUsers = 0;
  ReadRange(minOnlineUsers, maxOnlineUsers);
  const float spread = platform::Random::Range(-roundModifier, roundModifier);
  // The initial -1 marks a base not yet drawn; keeping it afterwards stops the figure from jumping
  // between readings.
  if (numberOfUsersBasedOnLocalTime < 1) {
    numberOfUsersBasedOnLocalTime = GetUsersBasedOnLocalTime(minOnlineUsers, maxOnlineUsers);
  }
  const int reading = numberOfUsersBasedOnLocalTime + static_cast<int>(std::trunc(spread));
  // The spread can carry a base near a bound past it: 1310 with a spread of -69.5 gives 1241,
  // which is raised to a minimum of 1300.
  return std::clamp(reading, minOnlineUsers, maxOnlineUsers);
}

int OnlineUsersManager::GetUsersBasedOnLocalTime(int minOnlineUsers, int maxOnlineUsers) const {
  Logger::Info("online users getting users based on local time from " + std::to_string(minOnlineUsers) + " to " +
               std::to_string(maxOnlineUsers));
  // This draw over the whole range stands when no band holds the hour, such as hour 1 with the
  // night set to start at 2.
  int users = platform::Random::Range(minOnlineUsers, maxOnlineUsers);
  if (users == 0) {
    Logger::Error(kZeroDrawError);
    return maxOnlineUsers;
  }
  const int hour =
      DateTimeUtil::UnixTimeStampToDateTime(static_cast<double>(DateTimeUtil::GetUnixTimestamp())).Hour();
  // For 1300 to 2400 the middle is 1850: evenings draw from the upper half and nights from the
  // lower.
  const int mid = (minOnlineUsers + maxOnlineUsers) / 2;
  if (hour >= eveningStart) users = platform::Random::Range(mid, maxOnlineUsers);
  if (nightStart <= hour && hour < morningStart) users = platform::Random::Range(minOnlineUsers, mid);
  if (morningStart <= hour && hour < eveningStart) {
    // Daytime keeps to the middle third: 1100 / 3 gives 366, so the draw runs from 1666 to 2034.
    const int third = (maxOnlineUsers - minOnlineUsers) / 3;
    users = platform::Random::Range(minOnlineUsers + third, maxOnlineUsers - third);
  }
  if (users == 0) {
    Logger::Error(kZeroBandError);
    return maxOnlineUsers;
  }
  return users;
}

}  // namespace Quenfold
