/*
 * Starts and stops the tracking side of the application. A configured type string picks the
 * manager class, and the user info, advertising id and app event objects are built around it. The
 * user info exists before the manager, because the Orlun manager keeps a raw pointer to it. A
 * routine then initialises the providers found in the scene and reports the module as loaded.
 * Shutdown releases the objects in the reverse order of their creation, and the destructor runs
 * the same shutdown.
 */
#include "analytics/manager/tracking_manager_qf_module.h"

#include <string>

#include "account/dxl_qf_module.h"
#include "account/facebook/facebook_qf_module.h"
#include "account/user/user_manager_qf_module.h"
#include "analytics/common/advertising_id_manager.h"
#include "analytics/common/user_extra_info.h"
#include "analytics/manager/sdk_forwarders.h"
#include "analytics/itracking_provider.h"
#include "analytics/manager/tracking_manager.h"
#include "analytics/manager/tracking_manager_orlun.h"
#include "core/base/qf_model.h"
#include "core/modules/module_registry.h"
#include "core/time/timestamp_qf_module.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {
const ModuleRegistration<TrackingManagerQFModule> trackingManagerQfModuleRegistration;
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the types
// its unique_ptr members own, and deleting them needs the full definitions.
TrackingManagerQFModule::TrackingManagerQFModule() = default;
TrackingManagerQFModule::~TrackingManagerQFModule() { AtCloseApp(); }

std::vector<ModuleClass> TrackingManagerQFModule::GetDependencies() const {
  return {ModuleClassOf<FacebookQFModule>(), ModuleClassOf<UserManagerQFModule>(), ModuleClassOf<TimestampQFModule>(),
          ModuleClassOf<DXLQFModule>()};
}

void TrackingManagerQFModule::AtStartApp() {
  const std::string type = tracking_manager_type.AsString();
  // An object left from an earlier start is kept, whereas the manager below is replaced.
  if (!userExtraInfo) userExtraInfo = std::make_unique<UserExtraInfo>();
  if (!advertisingIdManager) advertisingIdManager = std::make_unique<AdvertisingIdManager>();
  if (type == "default") {
    trackingManager = std::make_unique<TrackingManager>();
  } else if (type == "versus") {
    throw Exception("versus manager no longer supported!");
  } else if (type == "single_player") {
    throw Exception("single_player manager no longer supported!");
  } else if (type == "instant") {
    throw Exception("instant manager no longer supported!");
  } else if (type == "orlun") {
    auto orlun = std::make_unique<TrackingManagerOrlun>();
    // Set while the pointer still has its concrete type, as the field belongs to
    // TrackingManagerOrlun. The pointer is borrowed; this module stays the owner.
    orlun->userExtraInfo = userExtraInfo.get();
    trackingManager = std::move(orlun);
  } else {
    throw Exception("Tracking Manager QFModule at start, unknown tracking manager type!");
  }
  if (platform::Application::IsDebugBuild()) Logger::Info(std::string("Loaded TrackingManager of type ") +
                                                              (type == "orlun" ? "TrackingManagerOrlun" : "TrackingManager"));
  // The social-login module starts first; its app events need the tracking manager's balances.
  FacebookQFModule* facebook = nullptr;
  if (QFModel::TryGetQFModule(facebook) && facebook != nullptr && facebook->send_app_events.AsBool()) {
    appEventsManager = std::make_unique<FacebookAppEventsManager>();
  }
  routineOwner = std::make_unique<QFModel>();
  routineOwner->StartRoutine(InitProviders());
}

void TrackingManagerQFModule::AtCloseApp() {
  // The routine's owner goes first, and userExtraInfo goes last because the Orlun manager points
  // to it. Resetting an empty pointer does nothing, so a second call is harmless.
  routineOwner.reset();
  appEventsManager.reset();
  trackingManager.reset();
  advertisingIdManager.reset();
  userExtraInfo.reset();
}

platform::Routine TrackingManagerQFModule::InitProviders() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  platform::SceneObject* holder = engine ? engine->FindObject(kProvidersObjectName) : nullptr;
  if (holder != nullptr) {
    for (ITrackingProvider* provider : holder->GetComponentsInChildren<ITrackingProvider>(true)) provider->Init();
  }
  // Reached without an engine or holder object too, so a scene with no providers still lets the
  // module finish loading.
  co_await platform::NextFrame();
  ModuleLoaded(true);
}

}  // namespace Quenfold
