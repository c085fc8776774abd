// A development scene: the bracket of a sample tournament before round 1 (`--floor 1`), 2, 3 or
// after the won final (4, with the win transition after it), opened through the navigation as the tournament flow opens it
// (`--scene bracket`); before a round it stays up once its animation is over.
#include <any>
#include <memory>
#include <string>
#include <utility>

#include "core/app/launch.h"
#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "core/bus/sticky_channel.h"
#include "leaderboards/leaderboard_tournament_score.h"
#include "navigation/core/iscreen_flow.h"
#include "navigation/core/manager.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node.h"
#include "navigation/core/node_transitions_view_model.h"
#include "navigation/core/slot_manager.h"
#include "navigation/flows/flow_queue.h"
#include "navigation/flows/navigation_scene.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/nodes/feature_nodes.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "services/localization/language_selector_qf_module.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/manager/tournament_model.h"
#include "tournaments/tournament_channel.h"
#include "tournaments/tournament_tree_channel.h"
#include "tournaments/tree/sample_bracket.h"
#include "tournaments/tree/tree_view_model.h"

namespace Quenfold {
namespace {

using RAVazuruzud::QFNavigationChannel;

// A root without a modal: it accepts any parameters, and attaching or detaching a screen does
// nothing, so the other screens have something to open on.
class SceneRootNode : public Navigation::Node {
 public:
  SceneRootNode() { hasModal = false; }
  bool IsValid(const std::any&) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  std::string GetFeatureSlug() override { return "bracket_scene"; }
};

// Plays the part of the game's screen flow for one sample tournament. Setup registers the nodes by
// name, and Open announces the tournament manager and then opens the screens. The nodes are
// members registered by address, so this object has to live as long as the navigation uses them.
class BracketScene : public Navigation::IScreenFlow, public ListenerOwner {
 public:
  BracketScene(Launch& launch, int stage) : sample(stage), launch_(launch) {
    // The manager gets a plain pointer to a model the sample owns. sample is declared before
    // tournaments, so it is destroyed after it.
    tournaments.tournamentModel = sample.model.get();
    // The win meta screen stands for a queue of two screens, run in this order: the bracket's end
    // transition, then the win transition.
    screens_[Navigation::ScreenName<QFNavigationChannel::TournamentWinMetaScreen>()] = {
        Navigation::QueueItem<QFNavigationChannel::TournamentTreeEndTransitionScreen>(),
        Navigation::QueueItem<QFNavigationChannel::TournamentWinTransitionScreen>()};
  }
  // The listeners capture this object, so they must go with it. The cast names the same owner that
  // Open registered them under.
  ~BracketScene() override { EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this)); }

  void Setup(Navigation::Manager&, IEventBus& bus) override {
    bus.Publish(std::make_shared<StickyChannel::RegisterNode>("ApplicationRoot", &rootNode));
    bus.Publish(std::make_shared<StickyChannel::RegisterNode>("TournamentTreeScreen", &treeNode));
    bus.Publish(std::make_shared<StickyChannel::RegisterNode>("TournamentWinTransitionScreen", &winNode));
    bus.Publish(std::make_shared<StickyChannel::RegisterNode>("TournamentTreeEndTransitionScreen", &endTreeNode));
    // Registered without a node, because this name is only opened as the queue set up in the
    // constructor.
    bus.Publish(std::make_shared<StickyChannel::RegisterNode>("TournamentWinMetaScreen", nullptr));
  }
  const ScreenTable& GetScreens() override { return screens_; }

  void Open() {
    IEventBus& bus = EventBus::Instance();
    // The manager is announced before any screen opens, so that the top bar's Start can be given
    // it when it asks for a provider.
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournaments));
    auto* owner = static_cast<ListenerOwner*>(this);
    bus.AddListener<TournamentTreeChannel::LocalPlayerAvatarAnimationFinished>(owner, [this](auto& e) {
      launch_.Report("user reached the next slot after round " + std::to_string(e.roundNumber));
    });
    bus.AddListener<TournamentChannel::TournamentTreeCupAnimationStarted>(owner, [this](auto&) { launch_.Report("cup"); });
    bus.Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::ApplicationRoot>()));
    // Only stage 4, the won final, takes this branch; stages 1 to 3 open the bracket alone.
    if (sample.model->IsFinishedWithFinalePlayed()) {
      // After the final the game opens the won tournament's queue: the bracket, then the win
      // transition, which takes the winner over from it.
      bus.Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::TournamentWinMetaScreen>()));
    } else {
      bus.Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::TournamentTreeScreen>()));
    }
  }

  SampleBracket sample;
  TournamentManager tournaments;
  SceneRootNode rootNode;
  Navigation::TournamentTreeNode treeNode;
  Navigation::TournamentWinTransitionNode winNode;
  // The end transition has its own tree node, since the queue registers it under a different name
  // from the plain bracket screen.
  Navigation::TournamentTreeNode endTreeNode{true};

 private:
  Launch& launch_;
  ScreenTable screens_;
};

// Opens the scene on its first update instead of during creation, then checks on later updates
// until the bracket's view exists and its ending can be replaced.
class SceneOpener : public platform::Component {
 public:
  SceneOpener(std::shared_ptr<BracketScene> scene, Launch& launch) : scene_(std::move(scene)), launch_(launch) {}

 protected:
  void Update() override {
    if (!opened_) {
      opened_ = true;
      scene_->Open();
      return;
    }
    // A finished tournament is left alone, so its queue can move on from the bracket to the win
    // transition.
    if (held_ || scene_->sample.model->IsFinishedWithFinalePlayed()) return;
    // Before a round there is no round to go on to: the bracket stays up as its animation left
    // it, to be looked at, and its X still works.
    Modals::ModalViewModel* view = scene_->treeNode.modalView();
    // The modal, its content or the tree view may not exist yet; any gap just means another try on
    // the next update.
    platform::SceneObject* content = view ? view->myContentGO.Get() : nullptr;
    auto* tree = content ? content->GetComponentInChildren<TreeViewModel>(true) : nullptr;
    if (tree == nullptr) return;
    held_ = true;
    // Assigning onFinished replaces whatever callback was there, so the end of the animation only
    // writes a report. held_ keeps this to a single time.
    tree->onFinished = [&launch = launch_] { launch.Report("bracket done, kept up"); };
  }

 private:
  std::shared_ptr<BracketScene> scene_;
  Launch& launch_;
  bool opened_ = false;
  bool held_ = false;
};

void CreateBracketScene(Launch& launch) {
  Navigation::NavigationScene::BuildRoot();
  platform::SceneObject* services = platform::SceneObject::Create("Navigation");
  services->AddComponent<SlotManager>();
  services->AddComponent<Navigation::NodeTransitionsViewModel>();
  // A floor outside 1 to 4 falls back to 1 and is not clamped to the nearest: 0 and 7 both show
  // the bracket before round 1.
  const int stage = launch.options.floor >= 1 && launch.options.floor <= 4 ? launch.options.floor : 1;
  auto scene = std::make_shared<BracketScene>(launch, stage);
  auto manager = std::make_shared<Navigation::Manager>(scene);
  manager->Setup();
  services->AddComponent<SceneOpener>(scene, launch);
  // Both are handed to the launch so they outlive this function; the opener holds a share of the
  // scene, but nothing else here would hold on to the manager.
  launch.Keep(scene);
  launch.Keep(manager);
}

// The top bar's widgets read the tournament score.
const SceneRegistration scene{"bracket", CreateBracketScene,
                              {ModuleClassOf<LanguageSelectorQFModule>(), ModuleClassOf<LeaderboardTournamentScoreQFModule>()}};

}  // namespace
}  // namespace Quenfold
