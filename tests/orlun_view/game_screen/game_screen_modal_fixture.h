/*
 * Runs the real game screen frame by frame. The constructor prepares pools, templates, services
 * and a canvas; Open then builds the modal and finds its driver, and StepUntilStarted carries the
 * round through its set-up. The helpers that inspect the board go through that driver, so they
 * need an opened screen whose board has been made.
 */
#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "basement/storage/basement_player_storage.h"
#include "board/board_fixture.h"
#include "board/cards/board_state.h"
#include "board/hints/hint_manager.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/rules/klondike_card_rules_qf_module.h"
#include "board_view/views/board_animator.h"
#include "board_view/views/board_templates.h"
#include "board_view/views/card_view.h"
#include "board_view/views/solitaire_board_view.h"
#include "core/util/type_name.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/slot_manager.h"
#include "orlun_view/game_screen/game_orlun_board_v2.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/canvas_group.h"
#include "round/board/aids/aids_fixture.h"
#include "support/ui_fixture.h"

namespace Quenfold::GameScreenTest {

using BoardTest::TestModuleManager;

// The game screen on a phone-sized canvas with the slot manager and the build's templates, the
// modules as each test sets them, and no start-up beyond that.
class GameScreen : protected AidsTest::FreshProcessState, public UiTest {
 protected:
  // The pool is reset before the templates are registered, so no object pooled by an earlier test
  // is handed out here.
  GameScreen() {
    platform::ObjectPool::ResetForTests();
    RegisterBoardViewTemplates();
    BoardV2::Animations::BoardAnimator::Register();
    modules.Add(&rules);
    services = platform::SceneObject::Create("Services");
    services->AddComponent<ResourceLoader>(nullptr, RuntimeFeatureBundle::InBuild());
    services->AddComponent<SlotManager>();
    canvas = MakeCanvas();
    Step();
  }
  // A test may have installed a storage that lives on its own stack, so the global pointer is
  // cleared here.
  void TearDown() override {
    BasementPlayerStorage::SetInstance(nullptr);
    UiTest::TearDown();
    platform::ObjectPool::ResetForTests();
  }

  // A failed assertion returns from this method only; the calling test goes on unless it checks
  // for fatal failures.
  void Open() {
    screen = platform::TemplateRegistry::Instantiate("GameModal/default/GameModal", canvas);
    ASSERT_NE(screen, nullptr);
    driver = screen->GetComponent<BoardV2::GameOrlunBoardV2>();
    ASSERT_NE(driver, nullptr);
  }
  // Steps one frame at a time, `step` counting them, until the round started or the limit came.
  void StepUntilStarted(int limit = 240) {
    // Reaching the limit is not reported, so callers check the phase themselves. At 60 frames a
    // second the default 240 frames are four seconds. The count goes up before the frame runs, so
    // a message published during the first frame after Open is recorded as step 1.
    for (int i = 0; i < limit && !RoundPhases::IsStarted(driver->Phase()); ++i) {
      ++step;
      Step();
    }
  }
  BoardV2::SolitaireBoardManagers& Managers() { return *driver->GetUserBoard()->managers; }
  // Some card view of the board can be seen.
  bool CardsShown() {
    BoardV2::SolitaireBoardModel* board = driver->GetUserBoard();
    for (const auto& card : board->boardController->boardState->GetAllCards()) {
      CardView* view = driver->GetBoardView(board)->GetCardView(card.get());
      platform::SceneObject* picture = view ? view->animationContainer.Get() : nullptr;
      auto* group = picture ? picture->GetComponent<platform::CanvasGroup>() : nullptr;
      // One card with any opacity is enough; a card without a view, picture or canvas group counts
      // as unseen.
      if (group && group->Alpha() > 0.0f) return true;
    }
    return false;
  }
  std::vector<std::string> ComponentNames() {
    std::vector<std::string> names;
    for (auto* c : Managers().GetAllComponents<BoardV2::SolitaireBoardComponent>()) {
      // Dereferencing gives the component's concrete type, not the base class it is listed under.
      names.push_back(ShortTypeName(typeid(*c)));
    }
    return names;
  }

  TestModuleManager modules;
  KlondikeCardRulesQFModule rules;
  platform::SceneObject* services = nullptr;
  platform::SceneObject* canvas = nullptr;
  platform::SceneObject* screen = nullptr;
  BoardV2::GameOrlunBoardV2* driver = nullptr;
  // Counts only frames run by StepUntilStarted or raised by the test itself; a plain Step leaves
  // it unchanged.
  int step = 0;
};

}  // namespace Quenfold::GameScreenTest
