#pragma once

#include <memory>
#include <vector>

#include "core/modules/qf_module.h"
#include "platform/frame/routine.h"

namespace Quenfold {

class AdvertisingIdManager;
class FacebookAppEventsManager;
class QFModel;
class TrackingManager;
class UserExtraInfo;

// Makes the tracking manager the build asks for and initialises the tracking providers under the
// scene object "TrackingManager", then reports loaded one frame later.
class TrackingManagerQFModule : public QFModule {
 public:
  static constexpr const char* kProvidersObjectName = "TrackingManager";

  TrackingManagerQFModule();
  ~TrackingManagerQFModule() override;

  std::vector<ModuleClass> GetDependencies() const override;
  // Raises for a retired or unknown manager type; no manager is made then.
  void AtStartApp() override;
  void AtCloseApp() override;

  TrackingManager* GetTrackingManager() const { return trackingManager.get(); }
  // Made when the social-login module sends app events.
  FacebookAppEventsManager* GetAppEventManager() const { return appEventsManager.get(); }
  UserExtraInfo* GetUserExtraInfo() const { return userExtraInfo.get(); }

  QFModuleProperty tracking_manager_type{this, "tracking_manager_type", "default"};

 private:
  platform::Routine InitProviders();

  // Made first: the user's labels and advertising id are counted for the whole run.
  std::unique_ptr<UserExtraInfo> userExtraInfo;
  std::unique_ptr<AdvertisingIdManager> advertisingIdManager;
  std::unique_ptr<TrackingManager> trackingManager;
  std::unique_ptr<FacebookAppEventsManager> appEventsManager;
  // Runs the provider routine on the models' shared host.
  std::unique_ptr<QFModel> routineOwner;
};

}  // namespace Quenfold
