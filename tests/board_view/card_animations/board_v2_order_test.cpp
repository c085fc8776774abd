// The 2D player's card orders on the BoardV2 board: the board test scene's round, its four
// foundations filled (Heart, Club, Diamond, Spade from left to right), played in both orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/cards/playing_card.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_model.h"
#include "board_view/card_animations/card_2d_animation_player.h"
#include "board_view/views/board_animator.h"
#include "board_view/views/board_templates.h"
#include "platform/scene/scene_object.h"
#include "round/debug/board_test_scene_game.h"
#include "round/game/game_klondike_base.h"
#include "support/core_fixture.h"

namespace Quenfold::CardAnimations {
namespace {

using BoardV2::PlayingCard;
using platform::SceneObject;

// Each test gets a dealt round first: the constructor registers the view templates and the
// animator, creates the scene and runs 30 frames before the test body starts.
class BoardV2OrderTest : public CoreTest {
 protected:
  BoardV2OrderTest() {
    RegisterBoardViewTemplates();
    BoardV2::Animations::BoardAnimator::Register();
    BoardV2::Test::BoardTestSceneGame::CreateScene(1);
    Step(30);
  }

  // Every card on its foundation, ace first.
  bool FillFoundations() {
    GameKlondikeBase* game = GameKlondikeBase::Instance();
    // Without a game the board stays null, the helper answers false, and the ASSERT_TRUE in the
    // test stops it before the player is made.
    BoardV2::SolitaireBoardModel* board = game != nullptr ? game->GetUserBoard() : nullptr;
    if (board == nullptr) return false;
    BoardV2::BoardState& state = *board->boardController->boardState;
    // The cards are gathered here before their piles are emptied, because the foundations are
    // refilled from this list alone.
    std::vector<BoardV2::CardPtr> all;
    for (const auto& [kind, piles] : state.Piles()) {
      for (const auto& pile : piles) {
        for (const auto& card : pile->cards) {
          if (card->cardType == BoardV2::Card::Type::PlayingCard) all.push_back(card);
        }
        // The foundations are emptied along with the other piles, so a card already home is not
        // there twice after the refill. Cards of other types are dropped here.
        pile->cards.clear();
      }
    }
    for (const auto& pile : state.GetFoundations()) {
      // The suit comes from the foundation itself, so the piles keep their order on the board and
      // only their content changes.
      const auto suit = static_cast<const BoardV2::Pile::Foundation&>(*pile).suit;
      // Values run from 0, the ace, to 12, the king, so the king ends up last in its pile.
      for (int v = 0; v < 13; ++v) {
        for (const auto& card : all) {
          const auto& playing = static_cast<const PlayingCard&>(*card);
          if (playing.suit == suit && static_cast<int>(playing.value) == v) pile->cards.push_back(card);
        }
      }
    }
    return true;
  }
};

TEST_F(BoardV2OrderTest, ValueAndSuiteOrdersOfTheFoundations) {
  ASSERT_TRUE(FillFoundations());
  struct Case {
    CardAnimationOptions::CardOrder order;
    std::vector<std::string> first;
    std::string last;
  };
  // Value takes one rank from each foundation, left to right, king down to ace. Suite takes whole
  // foundations from the right, so the Spades come first and the Heart ace last.
  const Case cases[] = {
      {CardAnimationOptions::CardOrder::Value, {"HeartKing", "ClubKing", "DiamondKing", "SpadeKing", "HeartQueen"}, "SpadeAce"},
      {CardAnimationOptions::CardOrder::Suite, {"SpadeKing", "SpadeQueen"}, "HeartAce"},
  };
  for (const Case& c : cases) {
    SceneObject* host = SceneObject::Create("Player2D");
    auto* player = host->AddComponent<Card2DAnimationPlayer>();
    player->animationOptions = SceneObject::Create("Options", host)->AddComponent<CardAnimationOptions>();
    player->animationOptions->cardOrder = c.order;
    player->cardContainer = SceneObject::Create("Layer");
    Step();
    player->GetCardsBoardV2();
    // An assertion, since the indexing and names.back() below need a filled list.
    ASSERT_EQ(player->cards.size(), 52u);
    std::vector<std::string> names;
    for (SceneObject* o : player->cards) names.push_back(o->Name());
    for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_NE(names[i].find(c.first[i]), std::string::npos) << names[i];
    EXPECT_NE(names.back().find(c.last), std::string::npos) << names.back();
    // The second case collects the same 52 cards from the same board, so the player lets go of
    // them before its object is destroyed.
    player->Release();
    SceneObject::DestroyImmediate(host);
  }
}

}  // namespace
}  // namespace Quenfold::CardAnimations
