/*
 * Sets up everything a head-to-head duel needs and records what the rounds report. The constructor
 * clears the stores, registers modules and templates, builds the navigation scene and then creates
 * the tournament manager. A test starts a practice match or a tournament, calls OpenScreen, steps
 * the engine and calls CloseScreen, which it may repeat for several rounds. Bus listeners collect
 * starts, finishes and round ends across those rounds. The destructor undoes the shared state in
 * turn, since much of it lives in singletons and statics.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "account/user_manager.h"
#include "board/aids/auto_win_button_qf_module.h"
#include "board/model/solitaire_board_model.h"
#include "board/undo/board_state_qf_module.h"
#include "core/base/game_object_helper.h"
#include "core/base/model_animator.h"
#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/db_helper.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_channel.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/text.h"
#include "round/deals/shuffle_manager.h"
#include "round/end_game/end_game_timer_qf_module.h"
#include "round/game/game_modal.h"
#include "round/game/game_sdr1_board_v2.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "round/players/player.h"
#include "round/screens/head_to_head_screen_templates.h"
#include "services/localization/language.h"
#include "support/test_module_manager.h"
#include "tournaments/base_tournament_manager_qf_module.h"
#include "tournaments/sdr1_score_qf_module.h"
#include "economy/support/test_magic_keeper.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/navigation_channel_tournament.h"
#include "tournaments/opponents/auto_opponent_qf_module.h"
#include "ui/ftue_qf_module.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold::Testing {

// The duel's game screen as the Sedrin variant ships it, over the navigation scene, with the
// real tournament manager (the shipped opponents and deals), the user, and every end of a round
// written down.
class HeadToHeadScreenTest : public NavigationTest {
 public:
  HeadToHeadScreenTest() {
    // Comes first, so nothing created below reads preferences, settings or tables left by another
    // test.
    ResetStores();
    platform::Application::SetSystemLanguageForTests("EN");
    Language::Create<Language>();
    UITextExtension::SetBinder([](platform::Text& text, const LocalizedString& value) { text.SetText(value.ToString()); });
    // The modules are members registered by address, and they are in place before the tournament
    // manager is created and initialized.
    for (QFModule* module :
         std::vector<QFModule*>{&autoOpponent, &tournamentModule, &ftue, &timerModule, &autoWin, &boardState, &scoring}) {
      modules.Add(module);
    }
    boardState.use_board_v2.OverwriteValue("true");
    // The build's templates, with the duel's screen and score texts in place of the Orlun game's.
    for (const auto& feature : RuntimeFeatureBundle::InBuild()->features) {
      // Leaving both features out of the copy makes the versions added by RegisterScreen the only
      // ones in the bundle.
      if (feature->slug == HeadToHeadScreenTemplates::kScreenFeature || feature->slug == HeadToHeadScreenTemplates::kScoresFeature) continue;
      bundle->features.push_back(feature);
    }
    HeadToHeadScreenTemplates::RegisterScreen(*bundle);
    // Pooled objects from an earlier test's scene are dropped before this test builds its own.
    platform::ObjectPool::ResetForTests();
    platform::SceneObject::Create(QFModel::kRoutineHostName)->AddComponent<ModelAnimator>();
    BuildNavigationScene();
    UserManager::SetInstance(&users);
    you = UserPlayerOf(users);
    you->SetFirstName("Anna");
    deals = platform::SceneObject::Create("ShuffleManager", &engine().Root())->AddComponent<ShuffleManager>();
    Step();
    IEventBus& bus = EventBus::Instance();
    // The players are copied out because the event is only a reference for the length of the call.
    bus.AddListener<GameChannel::StartGame>(&owner, [this](GameChannel::StartGame& e) { starts.push_back(e.players); });
    bus.AddListener<GameChannel::TheGameHasFinished>(&owner, [this](GameChannel::TheGameHasFinished& e) {
      finishes.push_back(e.gameResult);
    });
    bus.AddListener<NavigationChannelTournament::TournamentRoundEnd>(&owner, [this](auto&) { ++roundEnds; });
    bus.AddListener<GameChannel::RowResizerLaunch>(&owner, [this](auto&) { ++rowResizes; });
    // Created before the tournament manager and released after it, so the balance is there for the
    // manager's whole life.
    magic = std::make_unique<TestMagicKeeper>(5);
    tournaments = std::make_unique<TournamentManager>();
    tournaments->Init(&tournamentModule, &DBHelper::GetInstance("head_to_head_test.db"));
  }
  // The screen goes first, while the managers and the user still exist. The listeners capture this
  // fixture and the user manager is a member, so both are taken off the global objects before the
  // members die.
  ~HeadToHeadScreenTest() override {
    CloseScreen();
    tournaments.reset();
    magic.reset();
    EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(&owner));
    UserManager::SetInstance(nullptr);
    UITextExtension::SetBinder(nullptr);
    platform::ObjectPool::ResetForTests();
    ResetStores();
  }

  static void ResetStores() {
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    DBHelper::ResetAllForTests();
  }

  // The screen placed on the screen layer and its driver set up; the modal shows it at once.
  GameSDR1BoardV2& OpenScreen() {
    // A practice match or tournament must be running already, as the boards are built from its
    // pairing. The frame between building and StartGame lets the new components set themselves up.
    // The returned reference is good until CloseScreen.
    platform::SceneObject* layer = GameObjectHelper::FindChildRecursive(root, "CanvasScreen");
    screen = HeadToHeadScreenTemplates::BuildScreen(layer);
    Step();
    GameSDR1BoardV2& driver = *screen.Get()->GetComponent<GameSDR1BoardV2>();
    driver.StartGame();
    return driver;
  }
  // As the game screen's modal goes: the boards and the pieces go back, then the screen.
  void CloseScreen() {
    platform::SceneObject* open = screen.Get();
    // Makes a second call harmless: the destructor calls this even when the test has closed its
    // screen.
    if (!open) return;
    Events::ModalChannel::AtModalDetach detach;
    // Detaching needs the live screen to hand back its boards and pieces, so it comes before
    // Destroy; two frames then let the removal finish.
    open->GetComponent<GameModal>()->AtModalDetach(detach);
    platform::SceneObject::Destroy(open);
    Step(2);
  }
  platform::SceneObject* Find(const char* name) const {
    platform::SceneObject* open = screen.Get();
    return open ? GameObjectHelper::FindChildRecursive(open, name) : nullptr;
  }
  std::string TextOf(const char* name) const {
    platform::SceneObject* found = Find(name);
    platform::Text* text = found ? found->GetComponentInChildren<platform::Text>(true) : nullptr;
    return text ? text->GetText() : "<none>";
  }
  // Frames of `seconds` each until the round has finished, at most `limit` seconds of play.
  bool RunUntilFinished(float seconds, float limit) {
    // Success is one more finish than at the start, so earlier rounds in the list do not count.
    // With 0.25 and a limit of 120 it ticks at most 480 times before returning false.
    const std::size_t before = finishes.size();
    for (float played = 0.0f; played < limit; played += seconds) {
      engine().Tick(seconds);
      if (finishes.size() > before) return true;
    }
    return false;
  }

  TestModuleManager modules;
  AutoOpponentQFModule autoOpponent;
  TournamentManagerQFModule tournamentModule;
  FtueQFModule ftue;
  EndGameTimerQFModule timerModule;
  AutoWinButtonQFModule autoWin;
  BoardStateQFModule boardState;
  SDR1ScoreQFModule scoring;
  UserManager users;
  // The magic balance the user's aids and the automatic player spend.
  std::unique_ptr<TestMagicKeeper> magic;
  // Points into `users`, which owns the player, and is set once by the constructor.
  Player* you = nullptr;
  ShuffleManager* deals = nullptr;
  std::unique_ptr<TournamentManager> tournaments;
  // CloseScreen does not clear this; it relies on the handle giving null once the screen is
  // destroyed.
  platform::Handle<platform::SceneObject> screen;
  ListenerOwner owner;
  // Holds one list of players for each start. CloseScreen empties none of these records, so a test
  // with several rounds clears them or compares with the count before.
  std::vector<std::vector<IRoundPlayer*>> starts;
  std::vector<std::shared_ptr<IEndGameResult>> finishes;
  int roundEnds = 0;
  int rowResizes = 0;
};

}  // namespace Quenfold::Testing
