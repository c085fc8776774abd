/*
 * Registers two debug commands on the event bus: one opens the nagging screen as a popup, the
 * other stores 0 as the view count that NaggingManager compares with the allowed views. Neither
 * command captures this object, so neither depends on its lifetime.
 */
#include "services/nagging/debug_nagging_manager.h"

#include <memory>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/storage/qf_player_prefs.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/qf_screen.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "services/nagging/nagging_manager.h"

namespace Quenfold {

void DebugNaggingManager::Start() {
  QFBehaviour::Start();
  eventBus->Publish(DebugChannel::AddDebugFunction(kShow, [] {
    EventBus::Instance().Publish(NavigationChannel::Open(
        std::make_shared<RAVazuruzud::QFNavigationChannel::NaggingScreen>(QFScreen::ScreenType::Popup), true));
  }));
  eventBus->Publish(DebugChannel::AddDebugFunction(kResetCount, [] { QFPlayerPrefs::SetPref(NaggingManager::naggingKey, 0); }));
}

}  // namespace Quenfold
