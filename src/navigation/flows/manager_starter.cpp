/*
 * Waits for the modules to finish loading, then sets up the navigation manager and opens a single
 * first screen. Start subscribes through AttachListeners; the listener runs the manager's Setup
 * and then StartNavigation. That settles screenToStart, turns it into a screen with FirstScreenFor
 * and publishes an Open event for it.
 */
#include "navigation/flows/manager_starter.h"

#include "core/bus/event_bus.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/modules/qf_module_channel.h"
#include "core/time/date_time_util.h"
#include "navigation/core/manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/screen_type.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold::Navigation {

using RAVazuruzud::QFNavigationChannel;

void ManagerStarter::Start() {
  QFBehaviour::Start();
  AttachListeners();
}

void ManagerStarter::AttachListeners() {
  if (listenersAttached) return;
  // Setup has to come first, so that the manager is set up before StartNavigation publishes the
  // first Open.
  eventBus->AddListener<QFModuleChannel::ModulesLoadFinished>(this, [this](auto&) {
    Manager::Instance().Setup();
    StartNavigation();
  });
}

std::shared_ptr<QFScreen> ManagerStarter::FirstScreenFor(MainScreen value) {
  switch (value) {
    case MainScreen::Tournament: return std::make_shared<QFNavigationChannel::ApplicationRoot>();
    // Despite the value's name this opens the meta-screen, not the shop screen itself, and passes
    // no layer.
    case MainScreen::ZeroMagicShopModal: return std::make_shared<QFNavigationChannel::MagicShopMetaScreen>();
    case MainScreen::TournamentCooldownModal: return std::make_shared<QFNavigationChannel::TournamentCooldownScreen>();
    case MainScreen::TournamentWinModal:
      return std::make_shared<QFNavigationChannel::TournamentWinScreen>(ScreenType::Modal);
    case MainScreen::GameResultsModal:
      return std::make_shared<QFNavigationChannel::GameResultsScreen>(ScreenType::Modal);
    case MainScreen::FacebookExampleModal:
      return std::make_shared<QFNavigationChannel::FacebookExampleScreen>(ScreenType::Modal);
    case MainScreen::TournamentNoTree: return std::make_shared<QFNavigationChannel::TournamentNoTreeMetaScreen>();
    case MainScreen::PracticeGame: return std::make_shared<QFNavigationChannel::PracticeGameScreen>();
  }
  return nullptr;
}

void ManagerStarter::StartNavigation() {
  // A configured -1 keeps the screenToStart already set on the component. A 2 selects
  // TournamentCooldownModal. An 8 is stored as well, but matches no case in FirstScreenFor, so the
  // null check below returns and nothing opens.
  const std::int32_t configured = ConfigManager::ConfigMain().Default_screen_to_start();
  if (configured != -1) screenToStart = static_cast<MainScreen>(configured);
  if (screenToStart == MainScreen::TournamentCooldownModal) {
    // Sent before the Open event, so the cooldown's start time, the current moment, is already
    // published when its screen is opened.
    EventBus::Instance().Publish(TournamentChannel::SetCooldownStartTime(DateTimeUtil::GetUnixTimestamp()));
  }
  std::shared_ptr<QFScreen> first = FirstScreenFor(screenToStart);
  if (first == nullptr) return;
  eventBus->Publish(NavigationChannel::Open(first));
}

}  // namespace Quenfold::Navigation
