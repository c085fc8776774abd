// The plain tournament and the Sedrin variants: what their boot adds to the game's, before the
// modules are set to start.
#include <memory>
#include <string>
#include <type_traits>

#include "core/app/launch.h"
#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "core/modules/qf_module_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "navigation/flows/manager_starter.h"
#include "navigation/flows/navigation_scene.h"
#include "navigation/nodes/xpromo_interstitial_stand_in.h"
#include "navigation/screens/back_button_manager.h"
#include "navigation/screens/splash_funny_text.h"
#include "navigation/tournament/sdr1_manager_starter.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "services/localization/localized_string.h"
#include "services/notifications/leaderboard_notifications_manager.h"
#include "services/sound_channel.h"
#include "tournaments/manager/application_manager.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {
namespace {

// The Sedrin starter opens its root as soon as it starts, without waiting for the modules; it
// goes on once the module manager has started, so the nodes of its first screens find it.
class AddedWithModuleManager : public ListenerOwner {
 public:
  template <class Starter>
  static void Add(Launch& launch, platform::SceneObject* root) {
    auto owner = std::make_shared<AddedWithModuleManager>();
    platform::Handle<platform::SceneObject> at = root;
    EventBus::Instance().AddListener<QFModuleChannel::ModulesLoadStarted>(owner.get(), [at](auto&) {
      if (platform::SceneObject* object = at.Get(); object != nullptr && !object->GetComponent<Starter>()) {
        object->AddComponent<Starter>();
      }
    });
    launch.Keep(owner);
  }
};

template <class Starter>
void InstallTournament(Launch& launch) {
  Navigation::RegisterXPromoInterstitial(launch);
  platform::SceneObject* root = Navigation::NavigationScene::Build();
  if constexpr (std::is_same_v<Starter, RAVazuruzud::SDR1ManagerStarter>) {
    AddedWithModuleManager::Add<Starter>(launch, root);
  } else {
    root->AddComponent<Starter>();
  }
  // For the whole run, so it hears every round start: forfeits a round left too long in the
  // background and keeps the tournament cooldown honest meanwhile.
  platform::SceneObject::Create("ApplicationManager")->AddComponent<ApplicationManager>();
  Notifications::LeaderboardNotificationsManager::AddForRun(launch, false);
  BackButtonManager::playClickSound = [] { EventBus::Instance().Publish(SoundChannel::ButtonClickSoundEvent()); };
  SplashFunnyText::SetSetter([](platform::Text& text, const std::string& key) {
    const std::string sheet = ConfigMain::ProjectCodeName(ConfigManager::ConfigMain().projectCode);
    UITextExtension::SetLocalizedText(&text, LocalizedString::Get(key, sheet));
  });
}

const VariantRegistration tournament{"tournament", InstallTournament<Navigation::ManagerStarter>};
const VariantRegistration sedrin{"sedrin", InstallTournament<RAVazuruzud::SDR1ManagerStarter>};

}  // namespace
}  // namespace Quenfold
