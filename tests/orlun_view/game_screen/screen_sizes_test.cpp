// The Orlun screens on screens of every shape: the floors, the menu bar with the panel behind the
// board, and the game screen with a round, as the game stacks them in the navigation's holder.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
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
#include "board_view/views/pile_view.h"
#include "board_view/views/pile_view_height_calculator.h"
#include "board_view/views/solitaire_board_view.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/navigation_fixture.h"
#include "orlun_view/game_screen/game_orlun_board_v2.h"
#include "orlun_view/floors/orlun_background_vm.h"
#include "orlun_view/game_screen/game_orlun_modal.h"
#include "orlun_view/menu_bar/menu_bar_templates.h"
#include "orlun_view/orlun_screen/orlun_modal.h"
#include "platform/maths/rect.h"
#include "platform/render/screen.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/rect_transform.h"
#include "round/board/aids/aids_fixture.h"

namespace Quenfold::GameScreenTest {
namespace {

using platform::Rect;
using platform::SceneObject;

constexpr float kNear = 0.5f;  // screen points

struct Size {
  int width;
  int height;
  Rect safeArea{};  // empty: the whole screen
};

std::string Name(const Size& size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }
void PrintTo(const Size& size, std::ostream* out) { *out << Name(size); }

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kNear && inner.y >= outer.y - kNear && inner.XMax() <= outer.XMax() + kNear &&
         inner.YMax() <= outer.YMax() + kNear;
}

std::string Text(const Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
         std::to_string(r.height) + ")";
}

// The floors, the menu bar and the game screen on the navigation's screen layer, with the build's
// templates, and a round played on the game screen.
class ScreenSizes : protected AidsTest::FreshProcessState, public Testing::NavigationTest {
 protected:
  ScreenSizes() {
    platform::ObjectPool::ResetForTests();
    RegisterBoardViewTemplates();
    BoardV2::Animations::BoardAnimator::Register();
    modules.Add(&rules);
    // The build's templates, again: other tests put plain ones under the same names.
    bundle = RuntimeFeatureBundle::InBuild();
    OrlunModal::Register(*bundle);
    MenuBarTemplates::Register(*bundle);
    GameOrlunModal::Register(*bundle);
    RegisterPlayerBoardTemplates(*bundle);
  }
  void TearDown() override {
    NavigationTest::TearDown();
    platform::ObjectPool::ResetForTests();
  }

  void SetScreen(const Size& size) {
    platform::Screen::SetSize(size.width, size.height);
    platform::Screen::SetSafeArea(size.safeArea);
  }

  // Builds the screens on a screen of that size and plays until the round has started.
  void Build(const Size& size) {
    SetScreen(size);
    BuildNavigationScene();
    SceneObject* layer = scaler->GetScaledHolder()->Find("CanvasScreen");
    floors = platform::TemplateRegistry::Instantiate("OrlunModal/default/OrlunModal", layer);
    bar = platform::TemplateRegistry::Instantiate("MenuBar/default/MenuBar", layer);
    screen = platform::TemplateRegistry::Instantiate("GameModal/default/GameModal", layer);
    ASSERT_TRUE(floors && bar && screen);
    driver = screen->GetComponent<BoardV2::GameOrlunBoardV2>();
    for (int i = 0; i < 240 && !RoundPhases::IsStarted(driver->Phase()); ++i) Step();
    ASSERT_TRUE(RoundPhases::IsStarted(driver->Phase()));
  }

  static Rect World(SceneObject* object) { return platform::RectTransform::Of(object)->WorldRect(); }
  Rect At(SceneObject* root, const std::string& path) {
    SceneObject* found = root->Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found ? World(found) : Rect{};
  }
  // Screen points per unit of the screens' layout.
  float Unit() const { return scaler->GetScaledHolder()->GetTransform().LossyScale().x; }

  SolitaireBoardView* View() { return driver->GetBoardView(driver->GetUserBoard()); }
  std::vector<PileView*> Piles() {
    SolitaireBoardView* view = View();
    std::vector<PileView*> piles = view->foundationPiles;
    piles.insert(piles.end(), view->tableauPiles.begin(), view->tableauPiles.end());
    piles.push_back(view->discardPile);
    piles.push_back(view->drawPile);
    return piles;
  }

  // What every screen shape must show: the bar at the top of the safe area with nothing above it,
  // felt from the bar down to the panel's edge, the board whole on the panel and in the safe area,
  // the floors on the street at the bottom, and cards big enough to play.
  void ExpectFitted(const Size& size) {
    SCOPED_TRACE(Name(size));
    const Rect whole{0.0f, 0.0f, static_cast<float>(size.width), static_cast<float>(size.height)};
    const Rect safe = platform::Screen::SafeArea();
    const Rect topBar = At(bar, "SafeArea/TopBar");
    EXPECT_NEAR(topBar.YMax(), safe.YMax(), kNear) << "the bar " << Text(topBar);
    EXPECT_NEAR(topBar.x, safe.x, kNear);
    EXPECT_NEAR(topBar.width, safe.width, kNear);

    const Rect panel = At(bar, "BehindTheBoard/PanelArea/OrlunPanel");
    const Rect lining = At(bar, "BehindTheBoard/PanelArea/OrlunPanel/Lining");
    // No building above the bar: the panel, and its lining above it, reach the top of the screen.
    EXPECT_NEAR(lining.y, panel.YMax(), kNear);
    EXPECT_GE(lining.YMax(), whole.YMax() - kNear) << "the panel " << Text(panel);
    // The floors keep their view below the panel, and stand on the street at the screen's bottom.
    EXPECT_NEAR((panel.y - whole.y) / Unit(), 1920.0f - 1330.0f, 1.0f);
    const Rect climb = At(floors, "Floors/Climb");
    EXPECT_NEAR((climb.y - whole.y) / Unit(), 0.13f * 1920.0f, 1.0f) << "the floor " << Text(climb);
    EXPECT_GT(climb.YMax(), panel.y);
    // The felt the board lies on: the panel and its lining.
    const Rect felt = Rect::FromMinMax(panel.Min(), {panel.XMax(), lining.YMax()});
    const Rect sky = At(floors, "Floors");
    EXPECT_TRUE(Inside(whole, sky)) << "the sky " << Text(sky);
    // The lamplight lies on the panel only, not on the sky beside it.
    EXPECT_TRUE(Inside(At(screen, "SafeArea/Lamplight"), Rect{panel.x, whole.y, panel.width, whole.height + 1.0f}));

    for (PileView* pile : Piles()) {
      ASSERT_NE(pile, nullptr);
      const Rect r = World(pile->GetSceneObject());
      SCOPED_TRACE(pile->GetSceneObject()->Name() + " " + Text(r));
      EXPECT_TRUE(Inside(r, felt)) << "off the panel " << Text(felt);
      EXPECT_TRUE(Inside(r, safe));
      EXPECT_LE(r.YMax(), topBar.y + kNear) << "under the bar";
    }
    const Rect card = World(View()->tableauPiles.front()->GetSceneObject());
    EXPECT_GE(card.width, 0.1f * std::min(whole.width, whole.height)) << "cards too small: " << Text(card);
  }

  // Every tableau card at rest sits in its pile's column, and the piles' limit is the tableau's height.
  void ExpectCardsOnTheirPiles() {
    SolitaireBoardView* view = View();
    EXPECT_NEAR(view->pileViewHeightCalculator()->maxPileHeight, driver->tableauContainer->Size().y, 0.5f);
    for (const auto& pile : driver->GetUserBoard()->boardController->boardState->GetTableauPiles()) {
      const Rect column = World(view->GetPileView(pile.get())->GetSceneObject());
      for (const auto& card : pile->cards) {
        const Rect r = World(view->GetCardView(card.get())->GetSceneObject());
        EXPECT_NEAR(r.x, column.x, kNear) << card->ToString();
        EXPECT_NEAR(r.width, column.width, kNear) << card->ToString();
        EXPECT_LE(r.YMax(), column.YMax() + kNear) << card->ToString();
      }
    }
  }

  BoardTest::TestModuleManager modules;
  KlondikeCardRulesQFModule rules;
  SceneObject* floors = nullptr;
  SceneObject* bar = nullptr;
  SceneObject* screen = nullptr;
  BoardV2::GameOrlunBoardV2* driver = nullptr;
};

const Size kSizes[] = {
    {540, 960},    // the window's default, a 9:16 phone
    {720, 1600},   // a tall phone
    {1080, 1920},  // a large portrait screen
    {1080, 700},   // a landscape window
    // A tall phone whose notch and home bar take the top 90 and the bottom 60 points.
    {1080, 2340, {0.0f, 60.0f, 1080.0f, 2190.0f}},
};

class EveryScreenShape : public ScreenSizes, public ::testing::WithParamInterface<Size> {};

TEST_P(EveryScreenShape, ShowsTheBoardWholeOnItsPanelUnderTheBar) {
  Build(GetParam());
  ExpectFitted(GetParam());
  ExpectCardsOnTheirPiles();
}

INSTANTIATE_TEST_SUITE_P(Sizes, EveryScreenShape, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<Size>& info) { return "s" + Name(info.param); });

TEST_F(ScreenSizes, AResizeWhilePlayingFitsEverythingAgainOnTheNextFrames) {
  Build(kSizes[0]);
  for (const Size& size : {kSizes[3], kSizes[1], kSizes[2], kSizes[4], kSizes[0]}) {
    SetScreen(size);
    Step(2);
    ExpectFitted(size);
    ExpectCardsOnTheirPiles();
  }
}

// The street under the building runs from one edge of the window to the other, however wide.
TEST_F(ScreenSizes, TheStreetSpansTheWindow) {
  Build(kSizes[0]);
  // The ground floor's piece of the building, where the climb's background puts it.
  SceneObject* slot = floors->Find("Floors/Climb/OrlunBackground/back_piece_0/" + std::string(OrlunBackgroundVM::kPieceSlot));
  ASSERT_NE(slot, nullptr);
  OrlunBackgroundPieceVM* piece = OrlunBackgroundPieceVM::CreatePieceObject(slot);
  piece->Build(1);
  ASSERT_NE(piece->groundObjects, nullptr);
  for (const Size& size : {kSizes[0], kSizes[3], Size{1300, 500}, Size{2400, 500}}) {
    SCOPED_TRACE(Name(size));
    SetScreen(size);
    Step(2);
    EXPECT_TRUE(piece->groundObjects->ActiveInHierarchy());
    const Rect street = World(piece->groundObjects);
    EXPECT_LE(street.x, kNear) << Text(street);
    EXPECT_GE(street.XMax(), static_cast<float>(size.width) - kNear) << Text(street);
  }
}

}  // namespace
}  // namespace Quenfold::GameScreenTest
