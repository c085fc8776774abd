// A development scene: the round's start ribbon (`--floor 1`), results screen (2) or new-game menu
// (3) over a dealt board, shown through the navigation with a sample tournament round, to look at
// them in the running game (`--scene round-screens`).
#include <any>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "core/app/launch.h"
#include "core/bus/event_bus.h"
#include "core/bus/listener_owner.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/iscreen_flow.h"
#include "navigation/core/manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/node.h"
#include "navigation/core/node_transitions_view_model.h"
#include "navigation/core/slot_manager.h"
#include "navigation/flows/navigation_scene.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/nodes/game_orlun_node.h"
#include "core/modules/qf_module.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "round/debug/board_test_scene_game.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "round/players/player_game_data.h"
#include "round/screens/new_game_menu_modal.h"
#include "services/localization/language_selector_qf_module.h"
#include "round/results/end_game_result.h"
#include "tournaments/itournament.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/opponents/auto_opponent_qf_module.h"
#include "tournaments/manager/player_match.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold {
namespace {

using RAVazuruzud::QFNavigationChannel;

// An empty base for the navigation to stand on: it is valid for any argument, has no modal, and
// attaches nothing.
class SceneRootNode : public Navigation::Node {
 public:
  SceneRootNode() { hasModal = false; }
  bool IsValid(const std::any&) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  std::string GetFeatureSlug() override { return "round_screens_scene"; }
};

// The new-game menu as a flow that shows it would attach it.
class SceneNewGameMenuNode : public Navigation::Node {
 public:
  bool IsValid(const std::any&) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) override {
    AttachModalWithCallback(GetResourceSlug(NewGameMenuModal::kResourceSlug), screen);
  }
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  std::string GetFeatureSlug() override { return NewGameMenuModal::kFeatureSlug; }
};

// A tournament with fixed answers: an empty shuffle, round 2, and whatever match the scene has put
// in.
class SampleRound : public ITournament {
 public:
  ShuffleModel GetCurrentShuffle() const override { return {}; }
  int GetRoundNumber() const override { return 2; }
  std::shared_ptr<PlayerMatch> GetCurrentUserMatch() const override { return match; }
  std::shared_ptr<PlayerMatch> match;
};

class SampleTournaments : public TournamentManager {
 public:
  // Returns the prepared result instead of working one out, so it must be set before the results
  // screen asks; the scene's constructor does that.
  std::shared_ptr<IEndGameResult> GetGameResult() override { return result; }
  std::shared_ptr<IEndGameResult> result;
};

// Everything the scene's screens stand on, kept for the run.
class RoundScreensScene : public Navigation::IScreenFlow, public ListenerOwner {
 public:
  explicit RoundScreensScene(Launch& launch) : launch_(launch) {
    user.isLocalPlayer = true;
    user.SetFirstName("You");
    opponent.SetFirstName("Margaux Lenoir");
    // Keep Init ahead of the lines below, which write through gameData straight away.
    user.Init();
    opponent.Init();
    // A won round: 31 cards against 24, some of them first.
    for (int i = 0; i < 31; ++i) user.gameData->trackPoints.emplace_back(nullptr, i < 9 ? 2 : 1);
    for (int i = 0; i < 24; ++i) opponent.gameData->trackPoints.emplace_back(nullptr, i < 6 ? 2 : 1);
    // These counts repeat the number of entries given 2 above and must change with them. The
    // user's entries add up to 9 x 2 + 22 = 40 and the opponent's to 6 x 2 + 18 = 30, which agrees
    // with the Won result set below.
    user.gameData->CardsSentFirst = 9;
    opponent.gameData->CardsSentFirst = 6;
    // The match is given the addresses of two members, as the tournaments object is given that of
    // round. The scene must therefore not be copied or moved, and has to live as long as these are
    // in use.
    match = std::make_shared<PlayerMatch>(&user, &opponent);
    round.match = match;
    tournaments.tournamentModel = &round;
    tournaments.lastPlayedMatch = match;
    auto result = std::make_shared<RAVazuruzud::EndGameResult>();
    result->result = ResultType::Won;
    tournaments.result = result;
  }
  // The listeners added in Open capture this, so they must go before the object does. The cast
  // yields the same ListenerOwner pointer that Open registered with; with two base classes it may
  // differ from the plain object address.
  ~RoundScreensScene() override { EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(this)); }

  // Publishes the nodes under the names of the screen types that Open asks for. A further screen
  // needs a node here and a branch there. The nodes are members passed by address, so they last as
  // long as the scene.
  void Setup(Navigation::Manager&, IEventBus& bus) override {
    bus.Publish(std::make_shared<StickyChannel::RegisterNode>("ApplicationRoot", &rootNode));
    bus.Publish(std::make_shared<StickyChannel::RegisterNode>("GameStartScreen", &startNode));
    bus.Publish(std::make_shared<StickyChannel::RegisterNode>("GameResultsScreen", &resultsNode));
    bus.Publish(std::make_shared<StickyChannel::RegisterNode>("NewGameMenuScreen", &menuNode));
  }
  const ScreenTable& GetScreens() override { return screens_; }

  // The order matters: the sample tournaments and the listeners are in place before any screen
  // opens, and the root is opened before the screen that goes on top of it. Any number other than
  // 2 or 3, 0 included, shows the start ribbon.
  void Open(int which) {
    IEventBus& bus = EventBus::Instance();
    // Published under the base type, so code that asks for a BaseTournamentManager is given the
    // sample one.
    bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournaments));
    auto* owner = static_cast<ListenerOwner*>(this);
    bus.AddListener<TournamentChannel::GameStartModalAnimationExited>(owner, [this](auto&) { launch_.Report("round start ribbon closed"); });
    bus.AddListener<TournamentChannel::GameResultsModalFinished>(owner, [this](auto&) { launch_.Report("results finished"); });
    bus.AddListener<GameChannel::NewGameSinglePlayerPressed>(owner, [this](auto&) { launch_.Report("new deal asked"); });
    bus.Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::ApplicationRoot>()));
    if (which == 2) {
      bus.Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::GameResultsScreen>()));
    } else if (which == 3) {
      bus.Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::NewGameMenuScreen>()));
    } else {
      bus.Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::GameStartScreen>()));
    }
  }

  Player user;
  Player opponent;
  std::shared_ptr<PlayerMatch> match;
  SampleRound round;
  SampleTournaments tournaments;
  SceneRootNode rootNode;
  Navigation::GameStartNode startNode;
  Navigation::GameResultsNode resultsNode;
  SceneNewGameMenuNode menuNode;

 private:
  Launch& launch_;
  ScreenTable screens_;
};

// Opens the scene's screen once the navigation's services have started.
class SceneOpener : public platform::Component {
 public:
  SceneOpener(std::shared_ptr<RoundScreensScene> scene, int which) : scene_(std::move(scene)), which_(which) {}

 protected:
  void Update() override {
    if (opened_) return;
    // Set before the call, so that Open runs once even if it leads back into Update.
    opened_ = true;
    scene_->Open(which_);
  }

 private:
  std::shared_ptr<RoundScreensScene> scene_;
  int which_;
  bool opened_ = false;
};

void CreateRoundScreensScene(Launch& launch) {
  // The board stays behind the screens.
  platform::SceneObject* board = BoardV2::Test::BoardTestSceneGame::CreateScene(launch.options.deal);
  // Tolerates a missing board or canvas; the negative order puts the board below canvases sorted
  // at 0 or above.
  if (auto* canvas = board ? board->GetComponentInChildren<platform::Canvas>() : nullptr) canvas->SetSortingOrder(-10);
  // The navigation's root and the services a screen needs, without the start-up splash.
  Navigation::NavigationScene::BuildRoot();
  platform::SceneObject* services = platform::SceneObject::Create("Navigation");
  services->AddComponent<SlotManager>();
  services->AddComponent<Navigation::NodeTransitionsViewModel>();
  auto scene = std::make_shared<RoundScreensScene>(launch);
  auto manager = std::make_shared<Navigation::Manager>(scene);
  // Runs before the opener is added, so set-up is done by the time its first Update opens a
  // screen.
  manager->Setup();
  services->AddComponent<SceneOpener>(scene, launch.options.floor);
  // The opener shares ownership of the scene, but the manager is held here only by a local
  // pointer; Keep lets both outlast this function.
  launch.Keep(scene);
  launch.Keep(manager);
}

// Nothing here reads this constant: constructing it at static initialization ties the scene's name
// to its create function and to the two modules listed.
const SceneRegistration scene{"round-screens", CreateRoundScreensScene, {ModuleClassOf<AutoOpponentQFModule>(), ModuleClassOf<LanguageSelectorQFModule>()}};

}  // namespace
}  // namespace Quenfold
