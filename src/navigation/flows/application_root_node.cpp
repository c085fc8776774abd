/*
 * Publishes Open events for whatever should stand on top of the root, both at first attach and on
 * return to it. Resume without a usable screen goes back through Attach, so both paths share the
 * same default.
 */
#include "navigation/flows/application_root_node.h"

#include "core/bus/event_bus.h"
#include "core/storage/qf_player_prefs.h"
#include "core/util/logger.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "tournaments/navigation_channel_tournament.h"

namespace Quenfold::Navigation {

void ApplicationRootNode::Attach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) {
  if (QFPlayerPrefs::GetPref(firstAppKey, 0) == 0) {
    // The flag is stored before the event goes out, so later attaches read 1 and skip the
    // tracking.
    QFPlayerPrefs::SetPref(firstAppKey, 1);
    EventBus::Instance().Publish(NavigationChannelTournament::FirstAppOpenTracking());
  }
  AttachDefaultScreen();
}

void ApplicationRootNode::AttachDefaultScreen() {
  eventBus->Publish(NavigationChannel::Open(std::make_shared<RAVazuruzud::QFNavigationChannel::ApplicationStartMetaScreen>()));
}

void ApplicationRootNode::Resume(const std::any& args) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
  // exact: a shared_ptr to a derived screen type does not count and leads to the default.
  if (const auto* screen = std::any_cast<std::shared_ptr<QFScreen>>(&args); screen != nullptr && *screen != nullptr) {
    Logger::Info("ApplicationRootNode open custom screen");
    eventBus->Publish(NavigationChannel::Open(*screen));
    return;
  }
  Logger::Info("ApplicationRootNode open default ApplicationStartMetaScreen");
  Attach(nullptr, {});
}

}  // namespace Quenfold::Navigation
