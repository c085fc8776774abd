// The Orlun and Cravel variants: what their boot adds to the game's, before the modules are set to
// start. The Cravel variant is the Orlun game with its own, narrower flow.
#include <string>

#include "core/app/launch.h"
#include "core/bus/event_bus.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/flows/navigation_scene.h"
#include "navigation/nodes/xpromo_interstitial_stand_in.h"
#include "navigation/cravel/cravel_manager_starter.h"
#include "navigation/orlun/orlun_manager_starter.h"
#include "navigation/screens/back_button_manager.h"
#include "navigation/screens/splash_funny_text.h"
#include "orlun/run/orlun_climb_report.h"
#include "orlun_view/game_screen/splash_screen_loader_modal_orlun.h"
#include "platform/scene/scene_object.h"
#include "services/localization/localized_string.h"
#include "services/notifications/leaderboard_notifications_manager.h"
#include "services/sound_channel.h"
#include "ui/tutorial/ftue_debug.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {
namespace {

template <class Starter>
void InstallOrlun(Launch& launch) {
  OrlunClimbReport::Install(launch);
  // The variant starts at its splash screen; the navigation is in place before the modules load,
  // so its starter hears them finish.
  SplashScreenLoaderModalOrlun::Register(*RuntimeFeatureBundle::InBuild());
  Navigation::NavigationScene::Build()->AddComponent<Starter>();
  // The tutorial's debug commands, in development builds.
  platform::SceneObject::Create("FTUEDebug")->AddComponent<FTUEDebug>();
  Notifications::LeaderboardNotificationsManager::AddForRun(launch, true);
  BackButtonManager::playClickSound = [] { EventBus::Instance().Publish(SoundChannel::ButtonClickSoundEvent()); };
  // The splash's funny lines come from the localization sheet of the project.
  SplashFunnyText::SetSetter([](platform::Text& text, const std::string& key) {
    const std::string sheet = ConfigMain::ProjectCodeName(ConfigManager::ConfigMain().projectCode);
    UITextExtension::SetLocalizedText(&text, LocalizedString::Get(key, sheet));
  });
}

const VariantRegistration orlunVariant{"orlun", InstallOrlun<Orlun::OrlunManagerStarter>};
// The Cravel flow leaves the interstitial to the cross-promotion client.
const VariantRegistration cravel{"cravel", [](Launch& launch) {
                                   Navigation::RegisterXPromoInterstitial(launch);
                                   InstallOrlun<Cravel::CravelManagerStarter>(launch);
                                 }};

}  // namespace
}  // namespace Quenfold
