/*
 * Registers the two rewarded-ad modules and, at app start, creates the provider named by the
 * provider_type setting.
 */
#include "crosspromo/ads/rewarded_ad_provider_qf_module.h"

#include <string>

#include "core/modules/module_registry.h"
#include "core/util/exceptions.h"
#include "crosspromo/ads/rewarded_ad_debug.h"
#include "crosspromo/ads/rewarded_ad_providers.h"
#include "crosspromo/rewarded_ad_qf_module.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {
const ModuleRegistration<RewardedAdQFModule> limitsRegistration;
const ModuleRegistration<RewardedAdProviderQFModule> rewardedAdProviderQfModuleRegistration;
}  // namespace

RewardedAdProviderQFModule::RewardedAdProviderQFModule() = default;
RewardedAdProviderQFModule::~RewardedAdProviderQFModule() = default;

void RewardedAdProviderQFModule::AtStartApp() {
  const std::string type = provider_type.AsString();
  // Any value other than kXpromo throws here, before a provider is made and before ModuleLoaded is
  // reached.
  if (type != kXpromo) throw NotImplementedException("Provider " + type + " not implemented!");
  // The constructor announces the provider, so no further hand-over is needed. The module owns it,
  // and its destruction withdraws it.
  provider = std::make_unique<XPromoRewardedAdProvider>();
  if (platform::Application::IsDebugBuild()) {
    platform::SceneObject::Create("RewardedAdDebug")->AddComponent<RewardedAdDebug>();
  }
  ModuleLoaded(true);
}

}  // namespace Quenfold
