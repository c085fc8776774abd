#include "services/launch/game_launch.h"

#include <fmt/format.h>

#include <utility>

#include "account/stats/stats_manager.h"
#include "basement/views/debug_basement_power.h"
#include "core/app/boot_scene.h"
#include "core/app/qf_module_bundle.h"
#include "core/app/qf_module_manager_async.h"
#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "core/modules/qf_module_channel.h"
#include "economy/debug/debug_diamonds.h"
#include "economy/debug/debug_magic.h"
#include "economy/debug/debug_piggy_bank.h"
#include "economy/debug/debug_update_gift.h"
#include "economy/debug/debug_welcome_package.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/qf_screen.h"
#include "navigation/core/resource_loader.h"
#include "navigation/screens/splash_screen_loader_channel.h"
#include "net/web/http_proxy_setup.h"
#include "platform/scene/scene_object.h"
#include "platform/system/memory.h"
#include "round/debug/debug_shops.h"
#include "round/game_channel.h"
#include "round/launch/round_launch.h"
#include "services/debug/debug_user_manager.h"
#include "services/localization/debug_language.h"
#include "services/localization/debug_text_check.h"
#include "services/nagging/debug_nagging_manager.h"
#include "services/notifications/leaderboard_notifications_manager.h"
#include "services/notifications/notifications_manager.h"
#include "services/notifications/notifications_provider_manager.h"
#include "services/sound/sound_manager.h"
#include "services/sound/sound_player.h"
#include "tournaments/manager/tournament_without_cooldown_manager.h"
#include "ui/dashboard/event_system_dashboard.h"
#include "ui/input/dashboard_controller_generic_controller.h"
#include "ui/input/dashboard_controller_tv_os.h"
#include "ui/input/debug_tap_when_shown.h"
#include "ui/widgets/ui_config.h"
#include "leaderboards/debug/debug_leaderboard.h"
#include "orlun/leaderboard/debug_orlun_leaderboard.h"
#include "quests/debug/debug_quests.h"
#include "leaderboards/debug/debug_tournament_leaderboard.h"

namespace Quenfold {

// The start-up progress the module manager announces.
class GameLaunch::LoadingReport : public ListenerOwner {
 public:
  explicit LoadingReport(const Launch& launch) {
    using Channel = QFModuleChannel;
    auto& bus = EventBus::Instance();
    bus.AddListener<Channel::ModulesLoadStarted>(this, [&launch](Channel::ModulesLoadStarted&) {
      launch.Report("Loading the modules of " + launch.options.variant);
    });
    bus.AddListener<Channel::ModulesLoadProgressUpdate>(this, [&launch](Channel::ModulesLoadProgressUpdate& update) {
      launch.Report(fmt::format("Loading {}%", update.porgressPercent));
    });
    bus.AddListener<Channel::ModulesLoadFinished>(this, [this, &launch](Channel::ModulesLoadFinished&) {
      finished_ = true;
      launch.Report("Loading finished");
    });
  }
  bool Finished() const { return finished_; }

 private:
  bool finished_ = false;
};

// Which screens open, and how long start-up took to its first frame and to a playable round.
class GameLaunch::FlowReport : public ListenerOwner {
 public:
  FlowReport(const Launch& launch, Clock::time_point started) : launch_(launch), started_(started) {
    auto& bus = EventBus::Instance();
    bus.AddListener<NavigationChannel::AutoOpen>(this, [this](NavigationChannel::AutoOpen& e) {
      if (e.screen == nullptr) return;
      launch_.Report("Screen opened: " + e.screen->name());
    });
    // The round is playable once it has started: the game screen takes no touch before.
    bus.AddListener<GameChannel::StartGame>(this, [this](GameChannel::StartGame&) {
      roundStarted_ = true;
      // Building the round freed what the last one and the loading left behind.
      platform::Memory::ReleaseFreePages();
    });
    bus.AddListener<SplashScreenLoaderChannel::SplashScreenLoaderFinished>(
        this, [this](SplashScreenLoaderChannel::SplashScreenLoaderFinished& e) {
          launch_.Report(fmt::format("Splash finished: preload took {:.3f} s", e.loadingTime));
        });
  }
  // Whether both times are out.
  bool FrameDone() {
    if (!firstFrame_) {
      firstFrame_ = true;
      launch_.Report(fmt::format("Start-up: first frame after {:.1f} ms", Millis()));
    }
    if (roundStarted_ && !interactive_) {
      interactive_ = true;
      launch_.Report(fmt::format("Start-up: round playable after {:.1f} ms", Millis()));
    }
    return interactive_;
  }

 private:
  double Millis() const { return std::chrono::duration<double, std::milli>(Clock::now() - started_).count(); }
  const Launch& launch_;
  Clock::time_point started_;
  bool firstFrame_ = false;
  bool roundStarted_ = false;
  bool interactive_ = false;
};

GameLaunch::GameLaunch(const LaunchOptions& options, std::vector<DebugCommandLine::Request> debugCommands,
                       Launch::Line report, Clock::time_point startedAt)
    : launch_(options, std::move(report)) {
  // A scene runs only the modules it names, with the variant's settings.
  std::shared_ptr<QFModuleBundle> bundle = QFModuleBundle::LoadVariant(options.variant);
  if (options.scene) bundle = Launches::SceneBundle(*options.scene, *bundle);

  loading_ = std::make_unique<LoadingReport>(launch_);
  flow_ = std::make_unique<FlowReport>(launch_, startedAt);
  if (!debugCommands.empty()) {
    debugCommands_ = std::make_unique<DebugCommandLine>(std::move(debugCommands), EventBus::Instance());
    RoundLaunch::RepeatEachRound(*debugCommands_);
    debugCommands_->onRun = [this](const std::string& path) { launch_.Report("Debug command: " + path); };
  }

  auto* boot = platform::SceneObject::Create("Boot");
  boot->AddComponent<ResourceLoader>(bundle);
  if (!options.scene) {
    if (const Launches::Install* variant = Launches::FindVariant(options.variant)) (*variant)(launch_);
  }
  BootScene scene = BootScene::Build(boot);
  if (scene.manager != nullptr) startupError_ = &scene.manager->StartupError();
  scene.boot->AddComponent<UIConfig>();
  // The lifetime counters come with the boot object; no module makes them.
  scene.boot->AddComponent<StatsManager>();
  scene.boot->AddComponent<DebugUserManager>();
  scene.boot->AddComponent<DebugLanguage>();
  scene.boot->AddComponent<DebugTextCheck>();
  scene.boot->AddComponent<DebugMagic>();
  scene.boot->AddComponent<DebugDiamonds>();
  scene.boot->AddComponent<DebugLeaderboard>();
  scene.boot->AddComponent<DebugOrlunLeaderboard>();
  scene.boot->AddComponent<DebugTournamentLeaderboard>();
  scene.boot->AddComponent<DebugPiggyBank>();
  scene.boot->AddComponent<DebugBasementPower>();
  scene.boot->AddComponent<DebugTapWhenShown>();
  scene.boot->AddComponent<DebugShops>();
  scene.boot->AddComponent<DebugUpdateGift>();
  scene.boot->AddComponent<DebugWelcomePackage>();
  // The free-tournament tickets' keeper answers for its currency in every variant.
  scene.boot->AddComponent<TournamentWithoutCooldownManager>();
  scene.boot->AddComponent<TournamentWithoutCooldownDebug>();
  // Server calls take the device's system proxy, when it has one.
  scene.boot->AddComponent<HttpProxySetup>();
  // A remote or a pad moves a focus between the front modal's buttons and presses them.
  auto* remote = scene.boot->AddComponent<TVOS::DashboardControllerTvOs>();
  scene.boot->AddComponent<EventSystemDashboard>();
  scene.boot->AddComponent<DashboardControllerKeeper>(remote);
  // The one sound service and the player that turns the game's messages into its sounds.
  auto* sound = platform::SceneObject::Create("Sound");
  sound->AddComponent<SoundManager>();
  sound->AddComponent<Sound::SoundPlayer>();
  // The notifications provider first, so the managers find it made; each manager switches its own
  // object off when its module is off.
  platform::SceneObject::Create("NotificationsProvider")->AddComponent<Notifications::NotificationsProviderManager>();
  platform::SceneObject::Create("LocalNotifications")->AddComponent<Notifications::NotificationsManager>();
  scene.boot->AddComponent<Notifications::DebugLeaderboardNotifications>();
  scene.boot->AddComponent<DebugNaggingManager>();
  scene.boot->AddComponent<DebugQuestsPlacer>();
  RoundLaunch::Install();

  if (options.scene) {
    if (const Launches::Install* create = Launches::FindScene(*options.scene)) (*create)(launch_);
  }
}

GameLaunch::~GameLaunch() = default;

void GameLaunch::ReportStartup() { startupReported_ = flow_->FrameDone(); }

bool GameLaunch::Loaded() const { return loading_->Finished(); }

std::vector<std::string> GameLaunch::DebugCommandProblems() const {
  std::vector<std::string> problems;
  if (!debugCommands_) return problems;
  for (const std::string& path : debugCommands_->NeverRun()) {
    problems.push_back(debugCommands_->IsRegistered(path)
                           ? "the debug command \"" + path + "\" waited for a round that never started"
                           : "the debug command \"" + path + "\" was never registered");
  }
  return problems;
}

}  // namespace Quenfold
