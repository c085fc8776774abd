#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/model/board_channel.h"
#include "classic_board/card.h"
#include "classic_board/dashboard/solitaire_board_dashboard_controller.h"
#include "classic_board/model/card_rules_klondike.h"
#include "classic_board/model/solitaire_board_model_klondike.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/views/card_pile_view_model.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/magic_button.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "core/bus/event_bus.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "round/game_channel.h"
#include "support/core_fixture.h"
#include "ui/dashboard/event_system_dashboard.h"
#include "ui/widgets/selectable_state_graphic.h"

namespace Quenfold {
namespace {

using platform::MoveDirection;
using platform::SceneObject;
using RAVazuruzud::Card;
using RAVazuruzud::CardSuit;
using RAVazuruzud::CardValue;
using QFInput::ButtonState;

// A board view with seven tableau views and a discard view, whose selectable cards the test sets.
class DashboardTest : public CoreTest {
 protected:
  DashboardTest() {
    EventSystemDashboard::ResetForTests();
    SceneObject* system = SceneObject::Create("Dashboard");
    system->AddComponent<EventSystemDashboard>();
    board = SceneObject::Create("Board");
    view = board->AddComponent<SolitaireBoardViewModel>();
    for (int i = 0; i < 7; ++i) view->pilesTableauView.push_back(SceneObject::Create("Pile" + std::to_string(i), board)->AddComponent<CardPileViewModel>());
    view->pileDiscardView = SceneObject::Create("Discard", board)->AddComponent<CardPileViewModel>();
    controller = board->AddComponent<SolitaireBoardDashboardController>();
    Step();
    EventBus::Instance().Publish(GameChannel::StartGame({}, nullptr, nullptr));
  }

  Card* MakeCard(CardValue value) {
    cards.push_back(std::make_unique<Card>(CardSuit::SPADE, value));
    Card* card = cards.back().get();
    SceneObject* o = SceneObject::Create("Card", board);
    o->AddComponent<SelectableStateGraphic>();
    view->cardModelToViewModel[card] = o->AddComponent<CardViewModel>();
    return card;
  }
  // The selectable cards of each ladder pile (0 to 6 tableau, 7 discard).
  void SetMoves(std::vector<std::vector<Card*>> byPile) {
    controller->possibleMoves.clear();
    for (std::size_t i = 0; i < byPile.size(); ++i) {
      CardPileViewModel* pile = i < 7 ? view->pilesTableauView[i] : view->pileDiscardView;
      controller->possibleMoves.emplace_back(pile, byPile[i]);
    }
  }
  Card* Focus() { return controller->selector->GetCurrentSelectedCard(); }
  void Move(MoveDirection d) { controller->navigator->MoveInDirection(d); }

  SceneObject* board = nullptr;
  SolitaireBoardViewModel* view = nullptr;
  SolitaireBoardDashboardController* controller = nullptr;
  std::vector<std::unique_ptr<Card>> cards;
};

TEST_F(DashboardTest, SnakePathThroughANineEightColumnFromEitherSide) {
  Card* left = MakeCard(CardValue::KING);
  Card* nine = MakeCard(CardValue::NINE);
  Card* eight = MakeCard(CardValue::EIGHT);
  Card* right = MakeCard(CardValue::FIVE);
  // Column 2's run is 9, 8, 7; the 7 would go to a foundation, so it is not listed.
  SetMoves({{left}, {}, {nine, eight}, {}, {right}, {}, {}, {}});
  controller->navigator->SetCurrentPile(view->pilesTableauView[0]);
  controller->navigator->enteredCurrentPileFrom = MoveDirection::Left;
  controller->selector->SelectCard(left);

  Move(MoveDirection::Right);
  EXPECT_EQ(Focus(), nine);  // entered at its first entry
  Move(MoveDirection::Right);
  EXPECT_EQ(Focus(), eight);
  Move(MoveDirection::Left);
  EXPECT_EQ(Focus(), nine);  // back up the column
  Move(MoveDirection::Left);
  EXPECT_EQ(Focus(), left);  // and out on the side it came from
  Move(MoveDirection::Right);
  Move(MoveDirection::Right);
  Move(MoveDirection::Right);
  EXPECT_EQ(Focus(), right);
  // With an empty discard a step to the right from the last column with entries does nothing.
  Move(MoveDirection::Right);
  EXPECT_EQ(Focus(), right);
  // Entered from the right, a step to the left runs down the column.
  Move(MoveDirection::Left);
  EXPECT_EQ(Focus(), nine);
  Move(MoveDirection::Left);
  EXPECT_EQ(Focus(), eight);
  Move(MoveDirection::Left);
  EXPECT_EQ(Focus(), left);
  // The focused card and the cards on it are highlighted; the others are not.
  EXPECT_EQ(controller->selector->highlightedCards, std::vector<Card*>{left});
}

TEST_F(DashboardTest, PlayPauseUsesMagicOnClickMagicOnRelease) {
  SceneObject* magic = SceneObject::Create("Magic");
  magic->AddComponent<MagicPowerUp::MagicButton>();
  int taps = 0;
  magic->AddComponent<platform::Button>()->OnClick().AddListener([&taps] { ++taps; });
  controller->magicButton = magic->GetComponent<MagicPowerUp::MagicButton>();
  struct Case {
    const char* action;
    ButtonState state;
    int taps;
  };
  const Case cases[] = {
      {"PlayPause", ButtonState::OnClick, 1}, {"PlayPause", ButtonState::OnRelease, 0},
      {"Magic", ButtonState::OnClick, 0},     {"Magic", ButtonState::OnRelease, 1},
      {"Other", ButtonState::OnRelease, 0},
  };
  for (const Case& c : cases) {
    taps = 0;
    ButtonEventData e(c.state, c.action);
    controller->OnButton(e);
    Step(10);
    EXPECT_EQ(taps, c.taps) << c.action << " " << static_cast<int>(c.state);
  }
}

TEST_F(DashboardTest, SwipesUndoAndDraw) {
  auto bus = EventBus::BusFactory();
  controller->boardBus = bus;
  bool paid = false;
  int undos = 0;
  ListenerOwner listener;
  bus->AddListener<BoardChannel::UndoActionEvent>(&listener, [&](BoardChannel::UndoActionEvent& e) {
    ++undos;
    paid = e.payIfLimited;
  });
  SwipeEventData up(MoveDirection::Up);
  controller->OnSwipe(up);
  EXPECT_EQ(undos, 1);
  EXPECT_TRUE(paid);
  // A swipe down on an empty draw pile turns the deck over.
  RAVazuruzud::SolitaireBoardModelKlondike model(4711, nullptr, nullptr, std::make_shared<RAVazuruzud::CardRulesKlondike>(false), 8);
  ASSERT_NE(model.pileDraw, nullptr);
  model.pileDraw->cards.clear();
  view->boardModel = &model;
  int resets = 0;
  bus->AddListener<BoardChannel::DeckReset>(&listener, [&](BoardChannel::DeckReset& e) {
    ++resets;
    EXPECT_FALSE(e.forceDeckReset);
  });
  SwipeEventData down(MoveDirection::Down);
  controller->OnSwipe(down);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(undos, 1);
  view->boardModel = nullptr;
  bus->RemoveAllListeners(&listener);
}

}  // namespace
}  // namespace Quenfold
