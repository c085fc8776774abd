#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/views/board_templates.h"
#include "board_view/views/card_view.h"
#include "board_view/views/pile_view.h"
#include "board_view/views/pile_view_height_calculator.h"
#include "board_view/views/solitaire_board_view.h"
#include "platform/scene/object_pool.h"
#include "platform/tween/tween_system.h"
#include "round/debug/board_test_scene_game.h"
#include "support/ui_fixture.h"

namespace Quenfold::BoardViewTest {

using BoardV2::Card;
using BoardV2::CardPtr;
using BoardV2::Pile;
using BoardV2::PilePtr;

// The board test scene on a phone screen, dealt and laid out, with pointer helpers that press,
// move and release at screen points as a player's finger does.
class BoardSceneTest : public UiTest {
 protected:
  BoardSceneTest() {
    platform::ObjectPool::ResetForTests();
    RegisterBoardViewTemplates();
  }
  void TearDown() override {
    UiTest::TearDown();
    platform::ObjectPool::ResetForTests();
  }

  void Open(std::int32_t deal) {
    BoardV2::Test::BoardTestSceneGame::CreateScene(deal);
    Step(8);
    game = BoardV2::Test::BoardTestSceneGame::instance();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(RoundPhases::IsDealt(game->Phase()));
  }

  BoardV2::SolitaireBoardModel& Board() { return *game->GetUserBoard(); }
  SolitaireBoardView& View() { return *game->GetUserBoardView(); }
  BoardV2::BoardState& State() { return *Board().boardController->boardState; }
  Pile& Tableau(int i) { return *State().GetTableauPiles()[static_cast<std::size_t>(i)]; }
  Pile& Draw() { return *State().GetPile(Pile::Type::DeckDraw, 0); }
  Pile& Discard() { return *State().GetPile(Pile::Type::DeckDiscard, 0); }
  CardView& ViewOf(const CardPtr& card) { return *View().GetCardView(card.get()); }

  static platform::Vector2 Centre(const BoardViewRect& r) { return {r.x + r.width / 2.0f, r.y + r.height / 2.0f}; }
  // A point on the visible strip of a card: near its top edge, which no card above it covers.
  static platform::Vector2 Grip(const CardView& view) {
    const BoardViewRect r = view.GetRect();
    return {r.x + r.width / 2.0f, r.y + r.height - 12.0f};
  }

  // Frames until every tween has ended (moves, turns, shakes), at most 1.5 s.
  void Settle() {
    for (int i = 0; i < 90 && platform::TweenSystem::Current().ActiveCount() > 0; ++i) Step();
  }
  // A press and release at the point; the board's animations then play out.
  void Click(platform::Vector2 at) {
    events.PointerDown(0, at);
    Step();
    events.PointerUp(0, at);
    Step();
    Settle();
  }
  // The same with a drag from `from` to `to`.
  void Drag(platform::Vector2 from, platform::Vector2 to, int steps = 8) {
    DragWithoutSettling(from, to, steps);
    Settle();
  }
  // Presses at `from`, moves to `to` in steps of one frame each, and releases there.
  void DragWithoutSettling(platform::Vector2 from, platform::Vector2 to, int steps = 8) {
    events.PointerDown(0, from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      events.PointerMove(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      Step();
    }
    events.PointerUp(0, to);
    Step();
  }

  // Every card view of the pile lies in the pile view at the place the layout gives, in order.
  void ExpectLaidOut(Pile& pile) {
    PileView* pileView = View().GetPileView(&pile);
    ASSERT_NE(pileView, nullptr) << pile.ToString();
    const auto& positions = View().pileViewHeightCalculator()->GetCardPositions(pile);
    for (std::size_t i = 0; i < pile.cards.size(); ++i) {
      CardView& card = ViewOf(pile.cards[i]);
      EXPECT_EQ(card.GetSceneObject()->Parent(), pileView->GetContainer()) << pile.cards[i]->ToString();
      EXPECT_EQ(card.GetSceneObject()->SiblingIndex(), static_cast<int>(i)) << pile.cards[i]->ToString();
      const platform::Vector3 local = card.GetTransform().LocalPosition();
      EXPECT_NEAR(local.y, positions[i].y, 0.01f) << pile.cards[i]->ToString();
      const bool faceShown = card.GetSceneObject()->GetComponent<PlayingCardView>()->background->GetSprite()->GetKind() ==
                             platform::Sprite::Kind::CardFace;
      EXPECT_EQ(faceShown, pile.cards[i]->face == Card::Face::Up) << pile.cards[i]->ToString();
    }
  }
  void ExpectWholeBoardLaidOut() {
    for (const auto& [type, piles] : State().Piles()) {
      if (type == Pile::Type::Initial) continue;
      for (const PilePtr& pile : piles) ExpectLaidOut(*pile);
    }
  }

  BoardV2::Test::BoardTestSceneGame* game = nullptr;
};

}  // namespace Quenfold::BoardViewTest
