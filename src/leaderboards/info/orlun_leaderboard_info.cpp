/*
 * Picks the one text the info panel shows for the leaderboard type in view. An update first makes
 * sure the listener for the events manager is registered, then looks up the settings module, then
 * chooses between the hall-of-fame, fame-event and daily texts. The events manager arrives over
 * the bus and may still be null, in which case both event checks answer false.
 */
#include "leaderboards/info/orlun_leaderboard_info.h"

#include <exception>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "events/dashboard_events_bundles.h"
#include "events/dashboard_events_manager.h"
#include "events/manager/dashboard_events_manager_qf_module.h"
#include "leaderboards/leaderboard_types.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "services/localization/localized_string.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {

// Localization keys the sheet check finds.
namespace {
// Nothing here reads these three, hence the attribute against unused warnings. The panel takes its
// keys from the class's string fields, which default to the same values, so a renamed key has to
// change in both places.
[[maybe_unused]] constexpr LocalizationKey kMakeYourFame = "LEADERBOARD_INFO_MAKE_YOUR_FAME";
[[maybe_unused]] constexpr LocalizationKey kDaily = "LEADERBOARD_INFO_DAILY";
[[maybe_unused]] constexpr LocalizationKey kHof = "LEADERBOARD_INFO_HOF";
}  // namespace

void OrlunLeaderboardInfo::Init() {
  // The flag keeps repeated updates from adding a second listener while the manager is still
  // unannounced.
  if (dashboardEventsManager != nullptr || subscribed_) return;
  subscribed_ = true;
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DashboardEventsManager>& e) { dashboardEventsManager = e.Instance(); });
}

bool OrlunLeaderboardInfo::IsMakeYourFameEventActive() const {
  return dashboardEventsManager != nullptr && dashboardEventsManager->IsEventActive(kMakeYourFameBundle);
}

bool OrlunLeaderboardInfo::IsBasementEventActive() const {
  if (dashboardEventsManager == nullptr) return false;
  const DashboardEvent* event = dashboardEventsManager->GetActiveEvent();
  // A basement bundle alone is not enough: the event's status must also be Active, or the
  // hall-of-fame text stays visible.
  return event != nullptr && DashboardEventsBundles::IsBasementEvent(event->functionalityBundle) &&
         dashboardEventsManager->GetActiveEventStatus() == DashboardEvent::Status::Active;
}

void OrlunLeaderboardInfo::UpdateInfoText(ILeaderboardTypes* leaderboardTypes) {
  Init();
  if (leaderboardTypes == nullptr) return;
  DashboardEventsManagerQFModule* module = nullptr;
  // A lookup that returns false and one that throws both end as a null module, which costs only
  // the fame-event text.
  try {
    if (!TryGetQFModule(module)) module = nullptr;
  } catch (const std::exception&) {
    module = nullptr;
  }
  platform::Text* text = leaderboardInfo.Get();
  const LeaderboardTypes::Types type = leaderboardTypes->GetCurrentLeaderboardType();
  if (LeaderboardTypes::IsHOFType(type)) {
    if (IsBasementEventActive()) {
      GetSceneObject()->SetActive(false);
      return;
    }
    UITextExtension::SetLocalizedText(text, LocalizedString::Get(leaderboardInfoHofKey));
    return;
  }
  // The fame text needs the module's number, so without the module even an active event falls
  // through to the daily text.
  if (IsMakeYourFameEventActive() && module != nullptr) {
    UITextExtension::SetLocalizedText(
        text, LocalizedString::Get(leaderboardInfoMakeYourFameKey,
                                   LocalizationDictionary{{"number", module->make_your_fame_top_players.AsString()}}));
    return;
  }
  UITextExtension::SetLocalizedText(text, LocalizedString::Get(leaderboardInfoDailytKey));
}

}  // namespace Quenfold
