// The board test scene's full board while its animations play: every 2 s the cards are hidden and
// the deal's fade-in starts, and a run of three cards moves between two kings at the same time.
// Frames with no drawing and with SDL's software renderer; allocations per frame are reported
// (starting the animations allocates their tweens, so a cycle's starts show up here).
#include <benchmark/benchmark.h>

#include "allocations_per_frame.h"
#include "board/cards/board_state.h"
#include "board/cards/playing_card.h"
#include "board/model/board_controller.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_model.h"
#include "board_scene.h"
#include "board_view/views/board_animator.h"
#include "round/debug/board_test_scene_game.h"

namespace {

using namespace platform;
using Quenfold::BoardV2::Card;
using Quenfold::BoardV2::CardPtr;
using Quenfold::BoardV2::PlayingCard;

constexpr int kCycleFrames = 120;

// Puts the card face up on top of the tableau pile by hand.
CardPtr OnTop(Quenfold::BoardV2::BoardState& state, PlayingCard::Suit suit, PlayingCard::Value value, int tableau) {
  PlayingCard probe(nullptr, suit, value);
  CardPtr card = state.GetCard(&probe);
  if (auto from = state.GetPileForCard(card.get())) from->RemoveCard(card.get());
  card->face = Card::Face::Up;
  state.GetTableauPiles()[static_cast<std::size_t>(tableau)]->AddCard(card);
  return card;
}

void RunAnimatedFrames(benchmark::State& state, bool draw) {
  DealtBoard scene;
  if (!scene.Open(state, draw)) return;
  Quenfold::BoardV2::SolitaireBoardModel& board = *Quenfold::BoardV2::Test::BoardTestSceneGame::instance()->GetUserBoard();
  auto& animator = static_cast<Quenfold::BoardV2::Animations::BoardAnimator&>(*board.boardAnimator);
  auto& cards = *board.boardController->boardState;
  // A king at the foot of two columns and the run that goes from one to the other.
  OnTop(cards, PlayingCard::Suit::Club, PlayingCard::Value::King, 1);
  OnTop(cards, PlayingCard::Suit::Spade, PlayingCard::Value::King, 2);
  const CardPtr queen = OnTop(cards, PlayingCard::Suit::Heart, PlayingCard::Value::Queen, 1);
  OnTop(cards, PlayingCard::Suit::Spade, PlayingCard::Value::Jack, 1);
  OnTop(cards, PlayingCard::Suit::Heart, PlayingCard::Value::Ten, 1);
  animator.ArrangeAllPiles();
  int frame = 0;
  int cycles = 0;
  int moves = 0;
  RunFramesCountingAllocations(state, [&] {
    if (frame++ % kCycleFrames == 0) {
      animator.HideAllCards();
      animator.FadeInAllCards(nullptr, nullptr);
      ++cycles;
      if (board.ProcessMovePayload(*Quenfold::BoardV2::MovePayload::CardTap(queen))) ++moves;
    }
    scene.Tick();
  });
  // Every cycle's tap moved the run.
  state.counters["moved_share"] = benchmark::Counter(cycles ? static_cast<double>(moves) / cycles : 0.0);
}

void BM_FadeInAndRunMoveFrameNoDrawing(benchmark::State& state) { RunAnimatedFrames(state, false); }
BENCHMARK(BM_FadeInAndRunMoveFrameNoDrawing)->Unit(benchmark::kMicrosecond);

void BM_FadeInAndRunMoveFrameSoftwareRenderer(benchmark::State& state) { RunAnimatedFrames(state, true); }
BENCHMARK(BM_FadeInAndRunMoveFrameSoftwareRenderer)->Unit(benchmark::kMillisecond);

}  // namespace
