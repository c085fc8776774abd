#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/aids/magic_button_with_quantity_and_events_board_v2.h"
#include "board/debug/board_player_auto_end.h"
#include "board/debug/test_deck_dealer.h"
#include "board/undo/undo_button_board_v2.h"
#include "board_view/debug/board_player_no_auto_end.h"
#include "core/bus/debug_channel.h"
#include "economy/currencies_channel.h"
#include "platform/system/application.h"
#include "round/board/aids/aids_fixture.h"

namespace Quenfold::AidsTest {
namespace {

// The player's taps on the board: the pile each tapped card came from.
class TapLog : public BoardV2::SolitaireBoardComponent, public BoardV2::IMoveCallbackListener {
 public:
  using SolitaireBoardComponent::SolitaireBoardComponent;
  void CustomRelease() override {}
  void AttachListeners(MovePayload& payload) override {
    payload.validCallback.Add(this, [this](MovePayload& p) {
      // A deck turn comes from the draw-pile input, which sends it as the controller's (an undone
      // one comes from the undo).
      if (p.moveCardType == MovePayload::Type::DrawDeckReset && p.moveCardSource == MovePayload::Source::Controller) {
        ++resets;
      }
      if (p.moveCardSource != MovePayload::Source::PlayerInput) return;
      if (p.moveCardType == MovePayload::Type::CardTap && p.source) taps.push_back(p.source->type);
      if (p.moveCardType == MovePayload::Type::Magic) ++magic;
    });
  }
  std::vector<Pile::Type> taps;
  int resets = 0;
  int magic = 0;
};

class AutoplayTest : public AidsTest {
 protected:
  AutoplayTest() {
    platform::Application::SetDebugBuildForTests(true);
    EventBus::Instance().AddListener<DebugChannel::AddDebugFunction>(
        this, [this](DebugChannel::AddDebugFunction& e) { commands[e.name] = e.function; });
    // The magic button's flight to the card, which the board view animates, takes no time here.
    EventBus::Instance().AddListener<BoardV2Channel::GetMagicButtonUseAnimationDuration>(
        this, [](auto& e) { e.callback(0.0f); });
    EventBus::Instance().AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>>(this, [this](auto& e) {
      if (e.source == CurrencyUpdateSource::Debug) ++granted;
    });
  }
  ~AutoplayTest() override {
    // The master bus outlives the test: a later test's command must not reach this one.
    EventBus::Instance().RemoveAllListeners(this);
    platform::Application::ResetForTests();
  }

  // The user's board with its magic and undo buttons in the scene, as a round shows them.
  SolitaireBoardModel& Board(std::int32_t deal, Options options = {}) {
    SolitaireBoardModel& board = MakeAidedBoard(deal, options);
    taps = static_cast<TapLog*>(board.managers->AddComponent(std::make_unique<TapLog>(&board)));
    auto* buttons = platform::SceneObject::Create("Buttons", &engine().Root());
    buttons->AddComponent<BoardV2::MagicButtonWithQuantityAndEventsBoardV2>()->Init(&board);
    buttons->AddComponent<BoardV2::Undo::UndoButtonBoardV2>()->Init(&board);
    return board;
  }
  template <class P>
  P* AddPlayer() {
    return platform::SceneObject::Create("Player", &engine().Root())->AddComponent<P>();
  }
  void RunSeconds(float seconds) { RunUntil(Now() + seconds); }

  std::map<std::string, std::function<void()>> commands;
  int granted = 0;
  TapLog* taps = nullptr;
};

TEST_F(AutoplayTest, OutsideDebugBuildsThePlayersListenToNothing) {
  platform::Application::SetDebugBuildForTests(false);
  const int before = EventBus::Instance().GetNumberOfListeners<GameChannel::StartGame>();
  AddPlayer<BoardPlayer_AutoEnd>();
  AddPlayer<BoardPlayer_NoAutoEnd>();
  Step();
  EXPECT_EQ(EventBus::Instance().GetNumberOfListeners<GameChannel::StartGame>(), before);
  EXPECT_TRUE(commands.empty());
}

TEST_F(AutoplayTest, AutoEndSpendsMagicThroughTheButtonUntilNoCardIsBuried) {
  SolitaireBoardModel& board = Board(21);
  auto* player = AddPlayer<BoardPlayer_AutoEnd>();
  Step();
  // The game screen's commands drive it; it registers none of its own.
  EXPECT_TRUE(commands.empty());
  player->Play();
  EXPECT_FALSE(player->playerRunning) << "no round yet";

  StartRound(board);
  player->Play();
  EXPECT_TRUE(player->playerRunning);
  EXPECT_EQ(granted, 1) << "the first step runs at once";
  RunSeconds(5.0f);
  // Asked every 0.4 s, granted at most every 2.4 s.
  EXPECT_EQ(granted, 3);
  EXPECT_GE(taps->magic, 3);

  RunSeconds(120.0f);
  EXPECT_FALSE(player->CanUseMagic());
  EXPECT_EQ(State(board).NumberOfFaceDownCards(), 0);
  const int spent = taps->magic;
  RunSeconds(2.0f);
  EXPECT_EQ(taps->magic, spent) << "it stops once nothing is buried";

  player->Stop();
  EXPECT_FALSE(player->playerRunning);
}

TEST_F(AutoplayTest, NoAutoEndTapsDiscardOnOddAndDrawOnEvenActions) {
  SolitaireBoardModel& board = Board(8);
  auto* player = AddPlayer<BoardPlayer_NoAutoEnd>();
  Step();
  StartRound(board);
  EXPECT_EQ(player->currentNumberOfActions, 1) << "it starts with the round";
  player->magicRunning = false;
  player->cardTapRunning = true;
  taps->taps.clear();
  RunSeconds(4.05f);
  const int actions = player->currentNumberOfActions;
  ASSERT_GE(actions, 10);
  // Taps alternate from action 2 on: even actions draw, odd ones play the discard pile's top card
  // (a discard tap that finds no place is no valid move and is not logged).
  int draws = 0;
  for (Pile::Type type : taps->taps) draws += type == Pile::Type::DeckDraw;
  EXPECT_EQ(draws, (actions - 1 + 1) / 2);

  // It stops tapping after its fifth deck reset, or when both piles are empty.
  RunSeconds(200.0f);
  EXPECT_FALSE(player->cardTapRunning);
  const auto& state = State(board);
  EXPECT_TRUE(player->currentNumberOfDeckResets == 5 ||
              state.GetDrawPileCardsCount() + state.GetDiscardPileCardsCount() == 0);
  EXPECT_EQ(taps->resets, player->currentNumberOfDeckResets);
}

TEST_F(AutoplayTest, NoAutoEndEndsTheRoundAsStuck) {
  SolitaireBoardModel& board = Board(8);
  std::vector<bool> finished;
  board.myBus->AddListener<BoardChannel::UserFinishedGame>(
      this, [&](BoardChannel::UserFinishedGame& e) { finished.push_back(e.isStuck && !e.finished4k); });
  auto* player = AddPlayer<BoardPlayer_NoAutoEnd>();
  player->totalNumberActions = 3;
  Step();
  StartRound(board);
  RunSeconds(2.0f);
  EXPECT_EQ(finished, std::vector<bool>{true});
  EXPECT_EQ(Get<BoardV2::PlayerGameDataBoardV2>(board)->CardsSent, 52);
  board.myBus->RemoveAllListeners(this);

  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  EXPECT_EQ(player->currentNumberOfActions, 0);
  EXPECT_FALSE(player->gameRunning);
}

TEST_F(AutoplayTest, TheTestDealLetsTapsMoveRuns) {
  auto board = MakeBoard(1, false);
  auto* dealer = board->managers->AddComponent<BoardV2::TestDeckDealer>(board.get());
  dealer->DealCards();
  EXPECT_EQ(Names(Tableau(*board, 0).cards), (std::vector<std::string>{"ClubNine", "DiamondEight", "ClubSeven"}));
  EXPECT_EQ(Names(Tableau(*board, 2).cards), (std::vector<std::string>{"DiamondSix", "ClubFive", "DiamondFour"}));
  EXPECT_EQ(Names(Tableau(*board, 4).cards), std::vector<std::string>{"DiamondTen"});
  EXPECT_EQ(State(*board).GetDrawPileCardsCount(), 45);
  EXPECT_EQ(State(*board).GetInitialPile().Count(), 0);
  dealer->RunTest();
  Step(12);
  EXPECT_TRUE(Tableau(*board, 0).cards.empty());
  EXPECT_TRUE(Tableau(*board, 2).cards.empty());
  EXPECT_EQ(Tableau(*board, 4).Count(), 7);
  board->Release();
}

}  // namespace
}  // namespace Quenfold::AidsTest
