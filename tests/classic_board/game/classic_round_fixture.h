/*
 * Sets up a full classic round for tests: resource loading, slots, a canvas, a user and a rival,
 * and a practice match between the two. A test calls Practice to announce the match, then Open to
 * put up the game screen, then StepUntilSetUp, and only then starts the game. The fixture's hold
 * on global state, such as its bus listener, the user manager instance and the object pool, is
 * released again on the way down.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "account/user_manager.h"
#include "classic_board/game/game.h"
#include "classic_board/solitaire_board_model.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "core/base/model_animator.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/slot_manager.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "round/game_channel.h"
#include "round/players/player.h"
#include "support/core_fixture.h"
#include "support/test_module_manager.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/manager/player_match.h"
#include "tournaments/manager/tournament_model.h"

namespace Quenfold::ClassicRoundTest {

// A tournament manager holding only a practice match of the user against one opponent.
class PracticeManager : public BaseTournamentManager {
 public:
  // Null until Practice has run; the manager keeps ownership.
  ITournament* GetPracticeGameModel() override { return practice.get(); }
  std::unique_ptr<PracticeGameModel> practice;
};

// The classic game screen on a canvas with the slot manager, the build's templates, the user and a
// practice match announced; each test opens the screen when its modules are set.
class ClassicRound : public CoreTest {
 protected:
  ClassicRound() {
    platform::ObjectPool::ResetForTests();
    SolitaireBoardViewPrefabs::RegisterTemplates();
    // Templates have to be registered before Open, which creates the screen by template name.
    RAVazuruzud::Game::RegisterTemplates(*RuntimeFeatureBundle::InBuild());
    platform::SceneObject::Create(QFModel::kRoutineHostName)->AddComponent<ModelAnimator>();
    services = platform::SceneObject::Create("Services");
    services->AddComponent<ResourceLoader>(nullptr, RuntimeFeatureBundle::InBuild());
    services->AddComponent<SlotManager>();
    canvas = platform::CreateUiObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    // The global instance points at this fixture's own member, so the destructor clears it before
    // users goes away.
    UserManager::SetInstance(&users);
    user = UserPlayerOf(users);
    opponent = std::make_unique<Player>("Rival");
    EventBus::Instance().AddListener<GameChannel::StartGame>(&listener, [this](GameChannel::StartGame&) {
      ++starts;
      startedAtFrame = frame;
    });
    // Not counted: frame is still 0 when the test body starts.
    Step();
  }
  ~ClassicRound() override {
    EventBus::Instance().RemoveAllListeners(&listener);
    UserManager::SetInstance(nullptr);
  }
  void TearDown() override {
    // The screen goes first, while the players and the manager it was opened with are still alive.
    if (screen != nullptr) platform::SceneObject::Destroy(screen);
    Step();
    CoreTest::TearDown();
    platform::ObjectPool::ResetForTests();
  }

  void Practice(std::int32_t deal, bool fourKings = false) {
    manager.practice = std::make_unique<PracticeGameModel>(ShuffleModel(deal, fourKings));
    // The match is attached before the manager is announced, so whoever receives it finds both
    // players in place.
    manager.practice->SetTournamentPlayerMatches(std::make_shared<PlayerMatch>(user, opponent.get()));
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&manager));
  }
  void Open() {
    screen = platform::TemplateRegistry::Instantiate("GameModal/default/GameModal", canvas);
    ASSERT_NE(screen, nullptr);
    game = screen->GetComponent<RAVazuruzud::Game>();
    ASSERT_NE(game, nullptr);
  }
  // Steps one frame at a time, counting them, until the set-up finished or the limit came.
  void StepUntilSetUp(int limit = 200) {
    // Needs Open first, since it reads game. Stops at the limit without failing the test.
    for (int i = 0; i < limit && !game->playersInitialized; ++i) StepCounted();
  }
  void StepCounted(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // Counted before the step, so a start during the first counted step gives startedAtFrame 1.
      ++frame;
      Step();
    }
  }
  // Null until the player has game data.
  RAVazuruzud::SolitaireBoardModel* BoardOf(Player* player) { return player->gameData ? player->gameData->board : nullptr; }

  TestModuleManager modules;
  UserManager users;
  Player* user = nullptr;
  std::unique_ptr<Player> opponent;
  PracticeManager manager;
  platform::SceneObject* services = nullptr;
  platform::SceneObject* canvas = nullptr;
  platform::SceneObject* screen = nullptr;
  RAVazuruzud::Game* game = nullptr;
  ListenerOwner listener;
  int starts = 0;
  int frame = 0;
  int startedAtFrame = -1;
};

}  // namespace Quenfold::ClassicRoundTest
