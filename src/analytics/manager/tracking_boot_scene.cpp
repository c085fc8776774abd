#include "analytics/common/bugsnag_session_info.h"
#include "analytics/manager/sdk_forwarders.h"
#include "analytics/manager/tracking_manager_qf_module.h"
#include "analytics/trackers/qf_analytics_tracker_v2.h"
#include "core/app/launch.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

namespace {

// The providers the tracking module enables at start-up: the own tracker and the analytics
// service's forwarder, each on its own object below the holder, which each switches off until
// then. The older tracker is in no scene, so nothing goes out twice. Also the crash reports'
// session tab.
void AddTrackingProviders(Launch&) {
  platform::SceneObject* holder = platform::SceneObject::Create(TrackingManagerQFModule::kProvidersObjectName);
  platform::SceneObject::Create("QFAnalyticsTrackerV2", holder)->AddComponent<QFAnalyticsTrackerV2>();
  platform::SceneObject::Create("FirebaseAnalyticsTracker", holder)->AddComponent<FirebaseAnalyticsTracker>();
  // The crash reports' view of the player, kept from the start.
  platform::SceneObject::Create("BugsnagSessionInfo")->AddComponent<BugsnagSessionInfo>();
}

const VariantAdditionRegistration orlunTrackingProviders{"orlun", AddTrackingProviders};

}  // namespace

}  // namespace Quenfold
