#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/cards/board_state.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_managers.h"
#include "board_view/views/solitaire_board_view.h"
#include "core/util/exceptions.h"
#include "navigation/core/feature_inventory.h"
#include "platform/system/asset.h"
#include "board/cards/pile.h"
#include "platform/system/application.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"
#include "round/debug/debug_game.h"
#include "round/opponents/base_hint_strategy.h"
#include "round/opponents/player_auto_controller_board_v2.h"
#include "round/screens/head_to_head_debug_commands.h"
#include "round/screens/head_to_head_screen_fixture.h"
#include "round/screens/head_to_head_screen_templates.h"
#include "tournaments/manager/player_match.h"
#include "support/debug_menu.h"
#include "tournaments/manager/tournament_model.h"

namespace Quenfold::Testing {
namespace {

using BoardV2::SolitaireBoardModel;

class OtherTournament : public ITournament {
 public:
  ShuffleModel GetCurrentShuffle() const override { return {}; }
};

std::vector<std::string> CardOrder(SolitaireBoardModel& board) {
  std::vector<std::string> order;
  for (const auto& [type, piles] : board.boardController->boardState->Piles()) {
    for (const auto& pile : piles) {
      for (const auto& card : pile->cards) order.push_back(card->ToString());
    }
  }
  return order;
}

class NamedAsset : public platform::Asset {
 public:
  explicit NamedAsset(std::string name) : Asset(std::move(name)) {}
  std::string ToString() const override { return "asset"; }
};

// The duel's score skin comes first and draws its own score texts; the tournament bar's pieces
// of the same feature stay the default ones, found without a lookup that fails first.
TEST(HeadToHeadScreenSkins, TheDuelsSkinKeepsTheDefaultPiecesItDoesNotDrawItself) {
  RuntimeFeatureBundle bundle;
  const auto own = std::make_shared<NamedAsset>("default score texts");
  const auto round = std::make_shared<NamedAsset>("round widget");
  bundle.AddAsset(HeadToHeadScreenTemplates::kScoresFeature, "default", HeadToHeadScreenTemplates::kScoresResource, own);
  bundle.AddAsset(HeadToHeadScreenTemplates::kScoresFeature, "default", "GameRoundContainer", round);
  HeadToHeadScreenTemplates::RegisterScreen(bundle);
  FeatureInventory* feature = bundle.Find(HeadToHeadScreenTemplates::kScoresFeature);
  ASSERT_NE(feature, nullptr);
  ASSERT_FALSE(feature->Skins.empty());
  const FeatureSkinInventory& first = feature->Skins.front();
  EXPECT_EQ(first.Slug(), HeadToHeadScreenTemplates::kSedrinSkin);
  EXPECT_EQ(first.GetResourceReference("GameRoundContainer"), round);
  EXPECT_NE(first.GetResourceReference(HeadToHeadScreenTemplates::kScoresResource), own) << "the duel's own texts win";
}

// The practice match, then a tournament round: each builds the same two boards on its deal, the
// pieces of the table in their slots, and starts once.
TEST_F(HeadToHeadScreenTest, TheDuelIsBuiltFromThePracticeMatchOrTheTournamentsPairing) {
  struct Case {
    const char* name;
    bool tournament;
  };
  for (const Case& c : {Case{"practice", false}, Case{"tournament round", true}}) {
    SCOPED_TRACE(c.name);
    starts.clear();
    rowResizes = 0;
    if (c.tournament) {
      tournaments->ResetCooldown();
      tournaments->StartNewTournament();
    } else {
      tournaments->StartPracticeMatch();
    }
    ITournament* model = c.tournament ? tournaments->tournamentModel : tournaments->practiceModel.get();
    ASSERT_NE(model, nullptr);
    std::shared_ptr<PlayerMatch> match = model->GetCurrentUserMatch();
    ASSERT_NE(match, nullptr);
    GameSDR1BoardV2& driver = OpenScreen();
    Step(240);

    ASSERT_EQ(driver.GetAllBoardModels().size(), 2u);
    SolitaireBoardModel& mine = *driver.GetUserBoard();
    SolitaireBoardModel& theirs = *driver.GetOpponentBoard();
    EXPECT_EQ(mine.player, match->GetLocalPlayer());
    EXPECT_EQ(theirs.player, match->GetNonLocalPlayer());
    EXPECT_EQ(CardOrder(mine).size(), 52u);
    EXPECT_EQ(CardOrder(mine), CardOrder(theirs));
    EXPECT_TRUE(driver.dealWasDone);
    EXPECT_EQ(rowResizes, 6) << "three a board";
    ASSERT_NE(theirs.managers->GetComponent<PlayerAutoControllerBoardV2>(), nullptr);
    EXPECT_EQ(mine.managers->GetComponent<PlayerAutoControllerBoardV2>(), nullptr);

    // The table's pieces, placed and named.
    for (const char* piece : {"PlayerFoundation", "OpponentFoundation", "GameboardPiles", "DiscardPile", "DrawPile",
                              "EndGameTimer", "NewGameButton", "MagicButton", "UndoButton", "ButtonHint",
                              "ScoreTextContainer", "PlayersNamesContainer"}) {
      EXPECT_NE(Find(piece), nullptr) << piece;
    }
    EXPECT_EQ(TextOf("TextPlayerName"), "Anna");
    EXPECT_EQ(TextOf("TextOpponentName"), match->GetNonLocalPlayer()->GetFirstName());
    EXPECT_NE(Find((std::string("AvatarBoard") + match->GetNonLocalPlayer()->GetFirstName()).c_str()), nullptr);

    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(starts[0].size(), 2u);
    EXPECT_EQ(starts[0][0], static_cast<IRoundPlayer*>(mine.player)) << "the user first";
    EXPECT_TRUE(driver.gameStarted);
    EXPECT_FALSE(driver.TouchInputLocked());
    driver.StartGame();
    Step(5);
    EXPECT_EQ(starts.size(), 1u) << "the round starts once";
    CloseScreen();
  }
}

// The strips lie outside the board: a wide window grows the board until the tableau keeps its
// least room, where it once stayed at a portrait phone's width in the middle of the felt.
TEST_F(HeadToHeadScreenTest, AWideWindowGrowsTheBoardBetweenTheStrips) {
  struct Case {
    const char* name;
    int width, height;
    float leastShare;  // of the window's width the user's board spans
  };
  for (const Case& c : {Case{"portrait phone", 1080, 1920, 0.95f}, Case{"landscape window", 1080, 700, 0.44f},
                        Case{"wide low window", 1300, 500, 0.26f}}) {
    SCOPED_TRACE(c.name);
    platform::Screen::SetSize(c.width, c.height);
    tournaments->StartPracticeMatch();
    OpenScreen();
    Step(30);
    platform::SceneObject* board = Find("Board");
    platform::SceneObject* area = Find("UserArea");
    ASSERT_NE(board, nullptr);
    ASSERT_NE(area, nullptr);
    const platform::Rect shown = platform::RectTransform::Of(board)->WorldRect();
    const platform::Rect room = platform::RectTransform::Of(area)->WorldRect();
    const platform::Rect canvas = platform::RectTransform::Of(area->Parent())->WorldRect();
    EXPECT_GE(shown.width / canvas.width, c.leastShare);
    EXPECT_LE(shown.width, room.width + 0.5f);
    EXPECT_LE(shown.height, room.height + 0.5f) << "the board stays between the strips";
    CloseScreen();
  }
}

// "Game/Stop AI": the opponent gives up, which starts the countdown on the user's board.
TEST_F(HeadToHeadScreenTest, StoppingTheOpponentStartsTheCountdown) {
  platform::Application::SetDebugBuildForTests(true);
  DebugGame::RegisterTemplate();
  DebugMenu menu;
  tournaments->StartPracticeMatch();
  GameSDR1BoardV2& driver = OpenScreen();
  Step(240);
  ASSERT_TRUE(driver.gameStarted);
  platform::SceneObject* timer = Find("TimerContainer");
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->ActiveInHierarchy()) << "no countdown while both play";
  ASSERT_EQ(menu.plain.count("Game/Stop AI"), 1u);
  menu.Run("Game/Stop AI");
  // The engine gives up after the move it is waiting for.
  for (int i = 0; i < 20; ++i) engine().Tick(0.25f);
  EXPECT_TRUE(timer->ActiveInHierarchy());
  const std::string shown = TextOf("Time");
  EXPECT_EQ(shown.rfind("2:5", 0), 0u) << shown;
  EXPECT_TRUE(finishes.empty());
}

// "Game/Fast draw clicker": four seconds on, the user's draw pile is tapped empty, a card a
// frame, but never through a touch layer that swallows touches.
TEST_F(HeadToHeadScreenTest, TheFastDrawClickerTapsTheDrawPileEmptyWhileTouchesGetThrough) {
  platform::Application::SetDebugBuildForTests(true);
  DebugGame::RegisterTemplate();
  DebugMenu menu;
  tournaments->StartPracticeMatch();
  GameSDR1BoardV2& driver = OpenScreen();
  Step(240);
  ASSERT_TRUE(driver.gameStarted);
  HeadToHeadDebugCommands::StopOpponents();
  const BoardV2::BoardState& state = *driver.GetUserBoard()->boardController->boardState;
  const int cards = state.GetDrawPileCardsCount();
  ASSERT_GT(cards, 0);
  ASSERT_EQ(menu.plain.count("Game/Fast draw clicker"), 1u);
  menu.Run("Game/Fast draw clicker");
  for (int i = 0; i < 15; ++i) engine().Tick(0.25f);
  EXPECT_EQ(state.GetDrawPileCardsCount(), cards) << "tapped before four seconds";
  driver.SetTouchInputLocked(true);
  for (int i = 0; i < 8; ++i) engine().Tick(0.25f);
  EXPECT_EQ(state.GetDrawPileCardsCount(), cards) << "tapped through the locked layer";
  driver.SetTouchInputLocked(false);
  for (int i = 0; i < 400 && state.GetDrawPileCardsCount() > 0; ++i) engine().Tick(0.25f);
  EXPECT_EQ(state.GetDrawPileCardsCount(), 0);
  for (int i = 0; i < 8; ++i) engine().Tick(0.25f);
  EXPECT_EQ(state.GetDrawPileCardsCount(), 0) << "the clicker ends with the pile";
}

// "Game/AI Win game 4K(send cards)": the opponent stops playing and sends every card home, which
// ends the round once, lost by the user with every card of the opponent's home.
TEST_F(HeadToHeadScreenTest, TheOpponentSendingAllItsCardsEndsTheRound) {
  tournaments->StartPracticeMatch();
  GameSDR1BoardV2& driver = OpenScreen();
  Step(240);
  ASSERT_TRUE(driver.gameStarted);
  HeadToHeadDebugCommands::OpponentsSendAllCards();
  ASSERT_TRUE(RunUntilFinished(0.25f, 120.0f));
  for (int i = 0; i < 20; ++i) engine().Tick(0.25f);
  ASSERT_EQ(finishes.size(), 1u);
  ASSERT_NE(finishes[0], nullptr);
  EXPECT_FALSE(finishes[0]->IsAnyWin());
  int home = 0;
  for (const auto& pile : driver.GetOpponentBoard()->boardController->boardState->GetFoundations()) home += pile->Count();
  EXPECT_EQ(home, 52);
}

// "Game/AI magic chance100%" and "normal": the head-to-head engine's flag while a duel is
// registered, the classic strategy's without one.
TEST_F(HeadToHeadScreenTest, TheMagicChanceOverrideReachesTheRunningRoundsEngine) {
  struct Case {
    const char* name;
    bool duel;
  };
  for (const Case& c : {Case{"duel", true}, Case{"no duel", false}}) {
    SCOPED_TRACE(c.name);
    if (c.duel) {
      tournaments->StartPracticeMatch();
      OpenScreen();
    }
    bool& engaged = c.duel ? PlayerAutoControllerBoardV2::testOverrideChangeRandomUseMagic
                           : BaseHintStrategy::testOverrideChangeRandomUseMagic;
    bool& other = c.duel ? BaseHintStrategy::testOverrideChangeRandomUseMagic
                         : PlayerAutoControllerBoardV2::testOverrideChangeRandomUseMagic;
    HeadToHeadDebugCommands::SetMagicChanceOverride(true);
    EXPECT_TRUE(engaged);
    EXPECT_FALSE(other);
    HeadToHeadDebugCommands::SetMagicChanceOverride(false);
    EXPECT_FALSE(engaged);
    CloseScreen();
  }
}

// Only a knockout tournament's model is read as one: another kind is a programming error.
TEST_F(HeadToHeadScreenTest, ATournamentModelOfAnotherKindIsRefused) {
  ASSERT_TRUE(GameSDR1BoardV2::Kit().pairing);
  OtherTournament other;
  tournaments->tournamentModel = &other;
  EXPECT_THROW(GameSDR1BoardV2::Kit().pairing(*tournaments), InvalidCastException);
  tournaments->tournamentModel = nullptr;
  // Neither a round nor a practice match: nothing to play.
  EXPECT_FALSE(GameSDR1BoardV2::Kit().pairing(*tournaments).has_value());
}

}  // namespace
}  // namespace Quenfold::Testing
