#include "crosspromo/ads/debug_admob.h"

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "crosspromo/ads/admob_rewarded_manager.h"

namespace Quenfold {

void DebugAdMob::Start() {
  QFBehaviour::Start();
  using Add = DebugChannel::AddDebugFunction;
  AdMobRewardedQFModule* module = nullptr;
  TryGetQFModule(module);
  manager = module != nullptr ? AdMobRewardedManager::InstanceOrNull() : nullptr;
  if (manager != nullptr) {
    eventBus->Publish(Add(kLoad, [this] {
      if (!manager->HasRewardedVideo()) manager->LoadRewardedVideo();
    }));
    eventBus->Publish(Add(kShow, [this] { manager->ShowRewardedVideo(); }));
  }
  // The mediation's own test screen belongs to an ad kit this machine lacks.
  eventBus->Publish(Add(kMediationTest, [] {}));
}

}  // namespace Quenfold
