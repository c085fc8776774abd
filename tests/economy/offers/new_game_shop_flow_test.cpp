#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_model.h"
#include "board/rules/klondike_card_rules_qf_module.h"
#include "board_view/views/board_animator.h"
#include "board_view/views/board_templates.h"
#include "board_view/views/card_view.h"
#include "board_view/views/solitaire_board_view.h"
#include "core/bus/event_bus.h"
#include "economy/offers/new_game_shop_modal.h"
#include "economy/shop/shop_offer_nodes.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/core/resource_loader.h"
#include "navigation/flows/orlun_navigation_channel.h"
#include "navigation/flows/qf_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "navigation/nodes/game_orlun_node.h"
#include "orlun/orlun_channel.h"
#include "orlun/run/orlun_shuffles_qf_module.h"
#include "orlun/run/orlun_tournament_manager.h"
#include "orlun/score/orlun_score_qf_module.h"
#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"
#include "orlun_view/floors/orlun_give_up_info.h"
#include "orlun_view/game_screen/game_orlun_board_v2.h"
#include "orlun_view/game_screen/game_orlun_modal.h"
#include "orlun_view/menu_bar/menu_bar_orlun.h"
#include "orlun_view/menu_bar/menu_bar_templates.h"
#include "platform/scene/object_pool.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "round/board/aids/aids_fixture.h"
#include "round/deals/shuffle_manager.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "services/localization/language.h"
#include "services/localization/qf_text_localization.h"

namespace Quenfold::NewGameShopFlowTest {
namespace {

using platform::SceneObject;
using OC = Orlun::OrlunNavigationChannel;
using QF = RAVazuruzud::QFNavigationChannel;

// The Orlun game screen under its menu bar, both opened as the Orlun flow opens them, with the
// run's stores, its round manager and the shipped deal lists, and no store: the new-game button's
// whole way through the new-game shop, from the tap to the next round.
class NewGameTest : protected AidsTest::FreshProcessState, public Testing::NavigationTest {
 protected:
  NewGameTest() {
    platform::ObjectPool::ResetForTests();
    platform::Application::SetSystemLanguageForTests("EN");
    Language::Create<Language>();
    QFTextLocalization::InstallTextBinder();
    RegisterBoardViewTemplates();
    BoardV2::Animations::BoardAnimator::Register();
    modules.Add(&rules);
    modules.Add(&score);
    modules.Add(&shuffles);
    storage = std::make_unique<PlayerStorageOrlunCacheAndDXL>();
    rounds = std::make_unique<OrlunTournamentManager>();
    BuildNavigationScene();
    RegisterPlayerBoardTemplates(*bundle);
    GameOrlunModal::Register(*bundle);
    MenuBarTemplates::Register(*bundle);
    NewGameShopModal::Register(*bundle);
    OrlunGiveUpInfo::Register(*bundle);
    SceneObject::Create("ShuffleManager")->AddComponent<ShuffleManager>();
    flow->registrations = {{"OrlunGameMetaScreen", nullptr},
                           {"GameScreen", &gameNode},
                           {"NewGameShopMetaScreen", nullptr},
                           {NewGameShopNode::kScreenName, &shopNode}};
    flow->screens["OrlunGameMetaScreen"] = {std::make_shared<OC::GameScreen>(Navigation::ScreenType::Screen)};
    flow->screens["NewGameShopMetaScreen"] = {std::make_shared<QF::NewGameShopScreen>(Navigation::ScreenType::Modal)};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
  }
  void TearDown() override {
    manager.reset();
    NavigationTest::TearDown();
    platform::ObjectPool::ResetForTests();
  }
  ~NewGameTest() override {
    rounds.reset();
    storage.reset();
    Language::ResetForTests();
  }

  // The menu bar comes as the Orlun screen brings it; once its panel is in place it opens the game.
  void OpenBar() {
    SceneObject* layer = scaler->GetScaledHolder()->Find("CanvasScreen");
    bar = ResourceLoader::LoadPrefab("MenuBar", "MenuBar")->Instantiate(layer)->GetComponent<MenuBarOrlun>();
  }
  // Frames until a round runs (at most 5 s); its driver, or none.
  BoardV2::GameOrlunBoardV2* StepUntilARoundRuns() {
    for (int i = 0; i < 300; ++i) {
      auto* driver = dynamic_cast<BoardV2::GameOrlunBoardV2*>(GameKlondikeBase::Instance());
      if (driver != nullptr && RoundPhases::IsStarted(driver->Phase())) return driver;
      Step();
    }
    return nullptr;
  }
  // A tap in the middle of the control, where the player's finger lands.
  void Tap(SceneObject* control) {
    const platform::Rect r = platform::RectTransform::Of(control)->WorldRect();
    const platform::Vector2 at{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    events.PointerDown(0, at);
    Step();
    events.PointerUp(0, at);
    Step();
  }
  NewGameShopModal* Question() { return root->GetComponentInChildren<NewGameShopModal>(); }
  static SceneObject* Find(NewGameShopModal& modal, const char* path) { return modal.GetSceneObject()->Find(path); }

  BoardTest::TestModuleManager modules;
  KlondikeCardRulesQFModule rules;
  OrlunScoreQFModule score;
  OrlunShufflesQFModule shuffles;
  std::unique_ptr<PlayerStorageOrlunCacheAndDXL> storage;
  std::unique_ptr<OrlunTournamentManager> rounds;
  Navigation::GameOrlunNode gameNode;
  NewGameShopNode shopNode;
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
  MenuBarOrlun* bar = nullptr;
};

TEST_F(NewGameTest, GivingUpLosesTheRoundWithItsFloorMoveAndDealsTheNextRound) {
  // A run seed of our own: a random one may deal the same deal on both floors.
  storage->SetOrlunSeed(4242);
  storage->SetRoundCurrent(6);
  storage->SetScoreMultiplier(3);
  OpenBar();
  BoardV2::GameOrlunBoardV2* first = StepUntilARoundRuns();
  ASSERT_NE(first, nullptr);
  std::vector<std::shared_ptr<IEndGameResult>> results;
  EventBus::Instance().AddListener<GameChannel::TheGameHasFinished>(
      &results, [&results](GameChannel::TheGameHasFinished& e) { results.push_back(e.gameResult); });

  Tap(bar->newGameContextMenuToggle->GetSceneObject());
  NewGameShopModal* question = Question();
  ASSERT_NE(question, nullptr) << "NEW GAME asked nothing";
  Step(40);  // it comes in, and the tap that opened it is over
  // The panel tells what the run becomes: half the floor, no score, the multiplier kept.
  auto* info = question->GetSceneObject()->GetComponentInChildren<OrlunGiveUpInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->floorAfterGiveUp->GetText(), "Floor 3");
  EXPECT_EQ(info->scoreAfterGiveUp->GetText(), "Score 0");
  EXPECT_EQ(info->multiplierAfterGiveUp->GetText(), "Multiplier: 3");
  EXPECT_TRUE(results.empty());

  Tap(question->quitButton.Get()->GetSceneObject());
  Step(120);  // the end of the round and its closing messages
  ASSERT_EQ(results.size(), 1u);
  ASSERT_NE(results[0], nullptr);
  EXPECT_EQ(results[0]->GetResult(), ResultType::Lost);
  EXPECT_EQ(storage->RoundCurrent(), 3);
  EXPECT_EQ(Question(), nullptr) << "the question stayed after the give-up";

  // The Orlun flow brings the game back: the curtain comes down on the loss, and the bar opens
  // the next round on the floor the loss gave.
  EventBus::Instance().Publish(std::make_shared<OrlunChannel::StartTournamentEndTransition>());
  Step(150);
  bar->AtResume();
  BoardV2::GameOrlunBoardV2* next = StepUntilARoundRuns();
  ASSERT_NE(next, nullptr) << "no next round";
  // The next round is the lower floor's: its deal comes from that floor's draw, which may by chance
  // be the same deal number as before.
  EXPECT_EQ(storage->RoundCurrent(), 3);
  // It plays: a tap on the draw pile turns its top card onto the discard pile.
  BoardV2::BoardState& state = *next->GetUserBoard()->boardController->boardState;
  BoardV2::Pile& draw = *state.GetPile(BoardV2::Pile::Type::DeckDraw, 0);
  BoardV2::Pile& discard = *state.GetPile(BoardV2::Pile::Type::DeckDiscard, 0);
  ASSERT_FALSE(draw.cards.empty());
  const BoardV2::CardPtr top = draw.cards.back();
  Tap(next->GetBoardView(next->GetUserBoard())->GetCardView(top.get())->GetSceneObject());
  EXPECT_EQ(discard.GetLastCard(), top);
  EventBus::Instance().RemoveAllListeners(&results);
}

TEST_F(NewGameTest, WithoutAStoreItAsksToGiveUpAndKeepPlayingKeepsTheRound) {
  OpenBar();
  BoardV2::GameOrlunBoardV2* driver = StepUntilARoundRuns();
  ASSERT_NE(driver, nullptr);
  int finished = 0;
  EventBus::Instance().AddListener<GameChannel::TheGameHasFinished>(&finished, [&finished](auto&) { ++finished; });

  Tap(bar->newGameContextMenuToggle->GetSceneObject());
  NewGameShopModal* question = Question();
  ASSERT_NE(question, nullptr);
  // No usable magic and no packages: the give-up question with keep playing instead of a price.
  EXPECT_TRUE(question->FallbackListShown());
  EXPECT_TRUE(Find(*question, "Body/ContinueButtonContainer")->ActiveInHierarchy());
  EXPECT_FALSE(Find(*question, "Body/BuyMagicButtonContainer")->ActiveInHierarchy());
  EXPECT_TRUE(Find(*question, "Body/MainTextGiveUp")->ActiveInHierarchy());
  SceneObject* keepPlaying = Find(*question, "Body/ContinueButtonContainer/ContinueButton");
  Tap(keepPlaying);  // the opening tap carried on
  Step(60);
  ASSERT_EQ(Question(), question);

  Tap(keepPlaying);
  Step(60);
  EXPECT_EQ(Question(), nullptr);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(RoundPhases::IsStarted(driver->Phase()));
  EXPECT_EQ(GameKlondikeBase::Instance(), driver);
  EventBus::Instance().RemoveAllListeners(&finished);
}

}  // namespace
}  // namespace Quenfold::NewGameShopFlowTest
