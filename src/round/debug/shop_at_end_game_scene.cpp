// A development scene: the board test scene's round ends one second after it starts and the
// magic shop opens over it (`--scene shop-at-end-game`), to try the shop's end-of-round path
// without playing a round.
#include <memory>

#include "board/rules/klondike_card_rules_qf_module.h"
#include "core/app/launch.h"
#include "core/base/qf_behaviour.h"
#include "core/bus/event_bus.h"
#include "economy/magic/magic_qf_module.h"
#include "economy/store/iap_qf_module.h"
#include "navigation/core/flow_nodes.h"
#include "navigation/core/iscreen_flow.h"
#include "navigation/core/manager.h"
#include "navigation/core/node_transitions_view_model.h"
#include "navigation/core/slot_manager.h"
#include "navigation/flows/imanager_starter.h"
#include "navigation/flows/navigation_scene.h"
#include "navigation/flows/scene_magic_shop.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "platform/scene/scene_object.h"
#include "round/debug/board_test_scene_game.h"
#include "round/debug/open_shop_at_end_game.h"

namespace Quenfold {
namespace {

using QF = RAVazuruzud::QFNavigationChannel;

// The magic shop's meta-screen, holding the shop alone.
class ShopAtEndGameFlow : public Navigation::IScreenFlow {
 public:
  // The nodes are cleared first, so setting the flow up again doesn't pile the shop's nodes onto
  // the earlier ones.
  void Setup(Navigation::Manager& /*nav*/, IEventBus& bus) override {
    nodes.Clear();
    shop.Setup(bus, nodes, screens);
  }
  // Filled by the shop during Setup, so before that the table holds no shop screen.
  const ScreenTable& GetScreens() override { return screens; }

 private:
  Navigation::FlowNodes nodes;
  Navigation::SceneMagicShop shop;
  ScreenTable screens;
};

// Owns the navigation manager, which therefore lives as long as this component. Navigation begins
// in Start, after the base class has started; another StartNavigation call would replace the
// manager with one on a fresh flow.
class ShopAtEndGameStarter : public QFBehaviour, public Navigation::IManagerStarter {
 public:
  void StartNavigation() override {
    manager = std::make_unique<Navigation::Manager>(std::make_shared<ShopAtEndGameFlow>());
    manager->Setup();
  }
  platform::SceneObject* GetGameObject() override { return GetSceneObject(); }

 protected:
  void Start() override {
    QFBehaviour::Start();
    StartNavigation();
  }

 private:
  std::unique_ptr<Navigation::Manager> manager;
};

// Builds the board scene with the deal from the launch options, then the navigation around it. The
// slot manager and the transitions model are added before the starter, so they already exist
// whenever its Start sets the manager up.
void CreateShopAtEndGameScene(Launch& launch) {
  BoardV2::Test::BoardTestSceneGame::CreateScene(launch.options.deal);
  platform::SceneObject* root = Navigation::NavigationScene::BuildRoot();
  platform::SceneObject* services = platform::SceneObject::Create("Navigation");
  services->AddComponent<SlotManager>();
  services->AddComponent<Navigation::NodeTransitionsViewModel>();
  root->AddComponent<ShopAtEndGameStarter>();
  // It acts only on a StartGame event, so its Start has to run before the board scene announces
  // the round; a start it misses is never ended.
  root->AddComponent<OpenShopAtEndGame>();
}

// Constructing this object during static initialisation registers the scene; its name has to match
// the one given to --scene. The list names the modules the scene is registered with.
const SceneRegistration shopAtEndGameScene{"shop-at-end-game", CreateShopAtEndGameScene,
                              {ModuleClassOf<KlondikeCardRulesQFModule>(), ModuleClassOf<MagicQFModule>(),
                               ModuleClassOf<QFIAP::IAPQFModule>()}};

}  // namespace
}  // namespace Quenfold
