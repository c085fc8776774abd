#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/aids/auto_win_board_v2.h"
#include "board/aids/auto_win_button_qf_module.h"
#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/hints/hint.h"
#include "board/hints/hint_manager.h"
#include "board/hints/hint_strategy.h"
#include "board/model/animation_queue_manager.h"
#include "board/model/board_controller.h"
#include "board/model/board_v2_channel.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/undo/undo_move_payload.h"
#include "board_view/views/board_view_check.h"
#include "board_view/views/card_view.h"
#include "board_view/views/pile_view.h"
#include "board_view/views/solitaire_board_view.h"
#include "core/bus/event_bus.h"
#include "economy/support/test_magic_keeper.h"
#include "orlun_view/game_screen/game_screen_modal_fixture.h"
#include "platform/frame/time.h"
#include "platform/scene/engine.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold::GameScreenTest {
namespace {

using BoardV2::Card;
using BoardV2::CardPtr;
using BoardV2::Pile;

struct Pace {
  const char* name;
  float frame;      // seconds of one frame
  float timeScale;  // game time per real time
};

// A player on the Orlun game screen: every move goes in through the pointer, as a finger's would,
// and after each one the board's views must agree with its model once the animations are over.
class ViewModelCheck : public GameScreen, public ::testing::WithParamInterface<Pace> {
 protected:
  void SetUp() override {
    modules.Add(&autoWin);
    platform::Engine::Current().GetTime().SetTimeScale(GetParam().timeScale);
    Open();
    for (int i = 0; i < 600 && !RoundPhases::IsStarted(driver->Phase()); ++i) Frame();
    ASSERT_TRUE(RoundPhases::IsStarted(driver->Phase()));
    Settle();
  }

  void Frame() {
    engine().Tick(GetParam().frame);
    autoWinSeen = autoWinSeen || (RoundPhases::IsStarted(driver->Phase()) && AutoWinRuns());
  }
  BoardV2::SolitaireBoardModel& Board() { return *driver->GetUserBoard(); }
  SolitaireBoardView& View() { return *driver->GetBoardView(&Board()); }
  BoardV2::BoardState& State() { return *Board().boardController->boardState; }
  Pile& Draw() { return *State().GetPile(Pile::Type::DeckDraw, 0); }
  Pile& Discard() { return *State().GetPile(Pile::Type::DeckDiscard, 0); }

  // Frames until no tween runs, no card moves and no queued board work waits (at most 20 s of game
  // time).
  void Settle() {
    const int limit = static_cast<int>(20.0f / (GetParam().frame * GetParam().timeScale)) + 10;
    for (int i = 0; i < limit; ++i) {
      if (platform::TweenSystem::Current().ActiveCount() == 0 && AnimationQueueManager::Instance().Pending() == 0 &&
          (!driver->GetUserBoard() || BoardViewSettled(View()))) {
        return;
      }
      Frame();
    }
  }
  bool AutoWinRuns() {
    auto* autoWin = driver->GetUserBoard() ? Board().managers->GetComponent<BoardV2::AutoWinBoardV2>() : nullptr;
    return autoWin && autoWin->isRunning();
  }
  void ExpectAgrees(const std::string& after) {
    Settle();
    // Auto-win holds the inputs while it plays the board out: the check waits for its end.
    for (int i = 0; i < 20000 && AutoWinRuns(); ++i) Frame();
    Settle();
    if (!RoundPhases::IsStarted(driver->Phase())) return;
    const std::vector<std::string> problems = CheckBoardViewAgainstModel(View());
    EXPECT_TRUE(problems.empty()) << "after " << after << ": " << DescribeBoardViewCheck(problems);
  }

  template <class R>
  static platform::Vector2 Centre(const R& r) {
    return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
  }
  // A point on the visible strip of a card, near its top edge, which no card above it covers.
  platform::Vector2 Grip(const Card& card) {
    const BoardViewRect r = View().GetCardView(&card)->GetRect();
    return {r.x + r.width / 2.0f, r.y + r.height - 12.0f};
  }
  void Click(platform::Vector2 at) {
    events.PointerDown(0, at);
    Frame();
    events.PointerUp(0, at);
    Frame();
  }
  // A drag in even steps of one frame each.
  void DragTo(platform::Vector2 from, platform::Vector2 to) {
    events.PointerDown(0, from);
    Frame();
    for (int i = 1; i <= 6; ++i) {
      const float t = static_cast<float>(i) / 6.0f;
      events.PointerMove(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      Frame();
    }
    events.PointerUp(0, to);
    Frame();
  }
  // A tap on the draw pile: its top card, or its empty slot to turn the discard pile over.
  void TapStock() {
    if (Draw().cards.empty()) {
      Click(Centre(View().GetPileView(&Draw())->rectTransform()->WorldRect()));
    } else {
      Click(Grip(*Draw().cards.back()));
    }
  }
  // The next hint without magic, played as a player would: a card move by dragging the card onto
  // its destination, a draw or reset by a tap on the stock. False when there is none.
  bool PlayNextHint() {
    auto* manager = Board().managers->GetComponent<BoardV2::Hint::HintManager>();
    BoardV2::Hint::Hint* hint = manager ? manager->strategy->GetAvailableHintWihtoutMagic() : nullptr;
    if (!hint) return false;
    const auto type = hint->type;
    const CardPtr card = hint->HasCards() ? hint->cards.front() : nullptr;
    const BoardV2::PilePtr destination = hint->destination;
    const Pile* source = hint->source.get();
    hint->ReleaseNow();
    if (type != HintPowerUp::HintType::CardMove || !card || !destination) {
      TapStock();
      ++stockTapsInARow;
      return true;
    }
    stockTapsInARow = 0;
    const platform::Vector2 to = destination->cards.empty()
                                     ? Centre(View().GetPileView(destination.get())->rectTransform()->WorldRect())
                                     : Centre(View().GetCardView(destination->cards.back().get())->GetRect());
    DragTo(Grip(*card), to);
    Settle();
    EXPECT_NE(State().GetPileForCard(card.get()).get(), source)
        << card->ToString() << " dropped on " << destination->ToString() << " stayed";
    return true;
  }
  // Once the stock has gone round without a card move, the hints only cycle it: magic instead.
  bool StockCycled() { return stockTapsInARow > Draw().Count() + Discard().Count() + 1; }
  void UseMagic() {
    using Style = BoardV2Channel::MagicActionEvent::MagicAnimationStyle;
    Board().myBus->Publish(BoardV2Channel::MagicActionEvent(false, false, Style::Direct));
  }
  int CardsHome() {
    int home = 0;
    for (const auto& pile : State().GetFoundations()) home += pile->Count();
    return home;
  }

  AutoWinButtonQFModule autoWin;
  TestMagicKeeper magic{300};
  int magicUsed = 0;
  int stockTapsInARow = 0;
  bool autoWinSeen = false;
};

std::string PaceName(const ::testing::TestParamInfo<Pace>& info) { return info.param.name; }

// Through the stock three times, each draw and turn-over checked, the last turn-over undone.
class StockViewCheck : public ViewModelCheck {};

TEST_P(StockViewCheck, EveryDrawAndTurnOverLeavesEachCardViewWhereItsCardIs) {
  ExpectAgrees("the deal");
  for (int pass = 0; pass < 3; ++pass) {
    for (int draws = 0; !Draw().cards.empty() && draws < 30; ++draws) {
      TapStock();
      ExpectAgrees("draw " + std::to_string(draws + 1) + " of pass " + std::to_string(pass + 1));
    }
    TapStock();
    ExpectAgrees("reset " + std::to_string(pass + 1));
  }
  Board().ProcessMovePayload(*UndoMovePayload::Undo());
  ExpectAgrees("the undone reset");
  Board().ProcessMovePayload(*UndoMovePayload::Undo());
  ExpectAgrees("an undone draw");
}

INSTANTIATE_TEST_SUITE_P(Paces, StockViewCheck,
                         ::testing::Values(Pace{"ThirtyFps", 1.0f / 30.0f, 1.0f}, Pace{"TenFpsFast", 0.1f, 8.0f},
                                           Pace{"SixtyFpsHundredTimes", 1.0f / 60.0f, 100.0f}),
                         PaceName);

// The hints played to the end by drags and stock taps, with magic where they run out, until
// auto-win takes the rest.
class WholeDealViewCheck : public ViewModelCheck {};

TEST_P(WholeDealViewCheck, EveryMoveLeavesEachCardViewWhereItsCardIs) {
  for (int move = 0; move < 400 && RoundPhases::IsStarted(driver->Phase()) && !autoWinSeen; ++move) {
    if (StockCycled() || !PlayNextHint()) {
      UseMagic();
      stockTapsInARow = 0;
      ++magicUsed;
    }
    ExpectAgrees("move " + std::to_string(move + 1));
    if (HasFailure()) return;
  }
  EXPECT_GT(magicUsed, 0);
  EXPECT_TRUE(autoWinSeen) << CardsHome() << " cards home after " << magicUsed << " magic";
}

INSTANTIATE_TEST_SUITE_P(Paces, WholeDealViewCheck,
                         ::testing::Values(Pace{"TenFpsFast", 0.1f, 8.0f}, Pace{"SixtyFpsTwentyTimes", 1.0f / 60.0f, 20.0f}),
                         PaceName);

// The screen gives the card views back when its fade-out ends; the board goes when the modal
// detaches. A move still in flight in between lands without a view to bring home, and says nothing.
TEST_F(GameScreen, AMoveInFlightWhenTheCardViewsGoBackLandsQuietly) {
  Open();
  StepUntilStarted();
  ASSERT_TRUE(RoundPhases::IsStarted(driver->Phase()));
  BoardV2::SolitaireBoardModel& board = *driver->GetUserBoard();
  Pile& draw = *board.boardController->boardState->GetPile(Pile::Type::DeckDraw, 0);
  ASSERT_TRUE(board.ProcessMovePayload(*BoardV2::MovePayload::CardTap(draw.cards.back())));
  driver->GetBoardView(&board)->ReleasePooledObjects();
  board.Release();
  Step(30);
  EXPECT_FALSE(logs.Contains("Could not find CardView"));
}

}  // namespace
}  // namespace Quenfold::GameScreenTest
