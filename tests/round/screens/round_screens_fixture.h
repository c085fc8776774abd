/*
 * Sets up a navigation scene in which the round's screens can be opened, stepped through time and
 * read by the names of their child objects. The constructor registers templates and nodes, opens
 * the root screen and builds a match between two players; a test then fills in results, announces
 * the tournaments if its screen needs them, opens a screen and waits. The small tournament classes
 * answer from public fields, so a test steers a screen by assigning to them.
 */
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/base/game_object_helper.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/manager.h"
#include "navigation/core/modal_view_model.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "navigation/nodes/game_orlun_node.h"
#include "platform/scene/object_pool.h"
#include "platform/system/application.h"
#include "platform/ui/text.h"
#include "round/iend_game_result.h"
#include "round/players/player.h"
#include "round/screens/new_game_menu_modal.h"
#include "round/screens/round_screen_templates.h"
#include "services/localization/language.h"
#include "services/localization/localized_string.h"
#include "support/test_module_manager.h"
#include "tournaments/itournament.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/opponents/auto_opponent_qf_module.h"
#include "tournaments/manager/player_match.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold::Testing {

using RAVazuruzud::QFNavigationChannel;
using Strings = std::vector<std::string>;

class TestRound : public ITournament {
 public:
  ShuffleModel GetCurrentShuffle() const override { return {}; }
  int GetRoundNumber() const override { return round; }
  bool IsFinishedWithFinalePlayed() const override { return finalPlayed; }
  std::shared_ptr<PlayerMatch> GetCurrentUserMatch() const override { return match; }
  int round = 2;
  bool finalPlayed = false;
  std::shared_ptr<PlayerMatch> match;
};

class TestTournaments : public TournamentManager {
 public:
  // Null until a test assigns result, which it has to do before the screen asks for it.
  std::shared_ptr<IEndGameResult> GetGameResult() override { return result; }
  ITournament* GetPracticeGameModel() override { return practice; }
  std::shared_ptr<IEndGameResult> result;
  ITournament* practice = nullptr;
};

class FixedResult : public IEndGameResult {
 public:
  explicit FixedResult(ResultType type) : type(type) {}
  ResultType GetResult() const override { return type; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 0; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  // Win and loss follow from the type alone; the score and card counts are zero whatever the type.
  bool IsAnyWin() const override { return IsWin(type); }
  bool IsAnyLose() const override { return IsLose(type); }
  ResultType type;
};

// The node of the new-game menu, as a flow that shows it would register it.
class NewGameMenuTestNode : public Navigation::Node {
 public:
  bool IsValid(const std::any&) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any&) override {
    AttachModalWithCallback(GetResourceSlug(NewGameMenuModal::kResourceSlug), screen);
  }
  void Deattach(const std::shared_ptr<QFScreen>&, const std::any&) override {}
  std::string GetFeatureSlug() override { return NewGameMenuModal::kFeatureSlug; }
};

// The round's screens over a root screen, shown through the manager with their real templates,
// English texts, the user and an opponent in a tournament's round 2, and every round-screen
// notice on the master bus written down by name.
class RoundScreensTest : public NavigationTest {
 public:
  RoundScreensTest() {
    // The language is fixed before Language is created, so the expected texts do not depend on the
    // machine that runs the tests.
    platform::Application::SetSystemLanguageForTests("EN");
    Language::Create<Language>();
    UITextExtension::SetBinder([](platform::Text& text, const LocalizedString& value) { text.SetText(value.ToString()); });
    modules.Add(&autoOpponent);
    RoundScreenTemplates::Register(*bundle);
    // The avatars come as the build ships them.
    if (FeatureInventory* avatars = RuntimeFeatureBundle::InBuild()->Find("Avatar")) {
      bundle->AddAsset("Avatar", "default", "Avatar", avatars->GetResourceReferenceFromFirstSkin("Avatar"));
    }
    BuildNavigationScene();
    // The flow gets plain pointers to members of this fixture, so the nodes have to outlive the
    // manager that uses them.
    flow->registrations = {{"ApplicationRoot", &rootNode},
                           {"GameStartScreen", &start},
                           {"GameResultsScreen", &results},
                           {"NewGameMenuScreen", &menu}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    bus().Publish(NavigationChannel::Open(std::make_shared<QFNavigationChannel::ApplicationRoot>()));
    user = std::make_unique<Player>("Anna Maria");
    user->isLocalPlayer = true;
    opponent = std::make_unique<Player>("Jean-Luc");
    // The opponent comes first and the user second. The match gets plain pointers, while the
    // players stay owned by the fixture.
    match = std::make_shared<PlayerMatch>(opponent.get(), user.get());
    round.match = match;
    tournaments.tournamentModel = &round;
    tournaments.lastPlayedMatch = match;
  }
  ~RoundScreensTest() override {
    // A sticky event stays on the bus after it is published, and this one holds the address of the
    // tournaments member. Left there, it would hand the next test a pointer to a destroyed object.
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
    UITextExtension::SetBinder(nullptr);
  }
  void TearDown() override {
    // The manager goes first, while the scene and the nodes it works with still exist.
    manager.reset();
    NavigationTest::TearDown();
  }

  void AnnounceTournaments() {
    bus().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournaments));
  }
  template <class Screen>
  void Open() {
    bus().Publish(NavigationChannel::Open(std::make_shared<Screen>()));
  }
  // Counts 60 frames to the second. The added half rounds to the nearest frame instead of cutting
  // down: 1.2 seconds gives 72.5, cut to 72, and a product of 71.9999 would still give 72.
  void Wait(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  SceneObject* Content(Navigation::Node& node) const {
    return node.modalView() ? node.modalView()->myContentGO.Get() : nullptr;
  }
  std::string TextAt(Navigation::Node& node, const char* name) const {
    SceneObject* content = Content(node);
    SceneObject* found = content ? GameObjectHelper::FindChildRecursive(content, name) : nullptr;
    platform::Text* text = found ? found->GetComponentInChildren<platform::Text>(true) : nullptr;
    return text ? text->GetText() : "<none>";
  }

  TestModuleManager modules;
  AutoOpponentQFModule autoOpponent;
  RecordingNode rootNode{"root", journal};
  Navigation::GameStartNode start;
  Navigation::GameResultsNode results;
  NewGameMenuTestNode menu;
  std::shared_ptr<TestFlow> flow = std::make_shared<TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
  std::unique_ptr<Player> user;
  std::unique_ptr<Player> opponent;
  std::shared_ptr<PlayerMatch> match;
  TestRound round;
  TestTournaments tournaments;
  ListenerOwner owner;
  Strings heard;
};

}  // namespace Quenfold::Testing
