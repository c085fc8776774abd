// A development scene: the main menu opened through the navigation as the tournament flows will
// open it, with its shop button, settings gear and the Sedrin settings over it, to look at its
// layout and try its buttons (`--scene main-menu`; `--floor 2` opens the settings too).
#include <memory>
#include <string>

#include "core/app/launch.h"
#include "core/base/qf_behaviour.h"
#include "core/bus/event_bus.h"
#include "navigation/core/flow_nodes.h"
#include "navigation/core/iscreen_flow.h"
#include "navigation/core/manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node_transitions_view_model.h"
#include "navigation/core/slot_manager.h"
#include "navigation/flows/imanager_starter.h"
#include "navigation/flows/navigation_scene.h"
#include "navigation/flows/scene_magic_shop.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/menus/menu_nodes.h"
#include "navigation/nodes/feature_nodes.h"
#include "navigation/screens/back_button_manager.h"
#include "navigation/screens/quit_menu_node.h"
#include "platform/scene/scene_object.h"
#include "services/localization/language_selector.h"

namespace Quenfold {
namespace {

using QF = RAVazuruzud::QFNavigationChannel;

// The menu's screens and the shop its extras button opens.
class MainMenuSceneFlow : public Navigation::IScreenFlow {
 public:
  void Setup(Navigation::Manager& /*nav*/, IEventBus& bus) override {
    using Navigation::FlowNodes;
    nodes.Clear();
    nodes.Register<QF::MainMenuScreen, RAVazuruzud::MainMenuNode>(bus, FlowNodes::Factory::First);
    // The settings menu's node, when the build has it.
    nodes.Register<Orlun::SinglePlayerNavigationChannel::SettingsScreen, Navigation::DecliningNode>(
        bus, FlowNodes::Factory::First);
    nodes.Register<QF::QuitMenuScreen, QuitMenuNode>(bus);
    shop.Setup(bus, nodes, screens);
  }
  const ScreenTable& GetScreens() override { return screens; }

 private:
  Navigation::FlowNodes nodes;
  Navigation::SceneMagicShop shop;
  ScreenTable screens;
};

// The scene's starter: the root of its navigation interface, where the Sedrin settings find the
// main menu under them.
class MainMenuSceneStarter : public QFBehaviour, public Navigation::IManagerStarter {
 public:
  explicit MainMenuSceneStarter(bool withSettings) : withSettings(withSettings) {}
  void StartNavigation() override {
    manager = std::make_unique<Navigation::Manager>(std::make_shared<MainMenuSceneFlow>());
    manager->Setup();
    EventBus::Instance().Publish(NavigationChannel::Open(std::make_shared<QF::MainMenuScreen>()));
    if (withSettings) {
      EventBus::Instance().Publish(NavigationChannel::Open(
          std::make_shared<Orlun::SinglePlayerNavigationChannel::SettingsScreen>(Navigation::ScreenType::Modal)));
    }
  }
  platform::SceneObject* GetGameObject() override { return GetSceneObject(); }

 protected:
  void Start() override {
    QFBehaviour::Start();
    StartNavigation();
  }

 private:
  bool withSettings;
  std::unique_ptr<Navigation::Manager> manager;
};

void CreateMainMenuScene(Launch& launch) {
  // The settings' language row lists the build's languages, as the variants' language module does.
  if (Language::InstanceOrNull() == nullptr) Language::Create<LanguageSelector>();
  platform::SceneObject* root = Navigation::NavigationScene::BuildRoot();
  platform::SceneObject* services = platform::SceneObject::Create("Navigation");
  services->AddComponent<SlotManager>();
  services->AddComponent<Navigation::NodeTransitionsViewModel>();
  platform::SceneObject::Create("BackButton")->AddComponent<BackButtonManager>();
  root->AddComponent<MainMenuSceneStarter>(launch.options.floor == 2);
}

const SceneRegistration scene{"main-menu", CreateMainMenuScene};

}  // namespace
}  // namespace Quenfold
