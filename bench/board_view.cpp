// The board test scene: 52 card views in their pile views at 1080 x 1920, dealt and laid out.
// Frames with no drawing and with SDL's software renderer, while a card is dragged across the
// board (its run follows the pointer, the pointer is hit-tested every frame) and while the deal
// lays the whole board out; and the drop test of a dragged card against every pile. Allocations
// per frame are counted once warm (none wanted).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "allocations_per_frame.h"
#include "board/cards/board_state.h"
#include "board/model/board_controller.h"
#include "board/model/solitaire_board_model.h"
#include "board_scene.h"
#include "board_view/views/board_animator_without_animations.h"
#include "board_view/views/card_view.h"
#include "board_view/views/solitaire_board_view.h"
#include "round/debug/board_test_scene_game.h"

namespace {

using namespace platform;
using Quenfold::BoardV2::Test::BoardTestSceneGame;

constexpr float kFrame = DealtBoard::kFrame;

Quenfold::CardView& TopOfLastColumn(BoardTestSceneGame& game) {
  auto& state = *game.GetUserBoard()->boardController->boardState;
  return *game.GetUserBoardView()->GetCardView(state.GetTableauPiles().back()->cards.back().get());
}

// Frames of the dealt board while the top card of the last column is dragged to and fro.
void RunDragFrames(benchmark::State& state, bool draw) {
  DealtBoard scene;
  if (!scene.Open(state, draw)) return;
  const Quenfold::BoardViewRect r = TopOfLastColumn(*BoardTestSceneGame::instance()).GetRect();
  const Vector2 grip{r.x + r.width / 2.0f, r.y + r.height - 12.0f};
  scene.events.PointerDown(0, grip);
  scene.engine->Tick(kFrame);
  int frame = 0;
  RunFramesCountingAllocations(state, [&] {
    const float dx = static_cast<float>((frame++ % 60) - 30) * 12.0f;
    scene.events.PointerMove(0, {grip.x + dx, grip.y - 300.0f});
    scene.engine->Tick(kFrame);
  });
}

// Frames of the deal's layout: every frame lays all 52 card views out in their piles from the
// model and hides the covered ones, as the animator does when a round is dealt.
void RunDealFrames(benchmark::State& state, bool draw) {
  DealtBoard scene;
  if (!scene.Open(state, draw)) return;
  BoardTestSceneGame& game = *BoardTestSceneGame::instance();
  RunFramesCountingAllocations(state, [&] {
    game.GetUserBoardView()->DistributeCardsToPiles();
    Quenfold::BoardV2::Animations::BoardAnimatorWithoutAnimations::Of(game.GetUserBoard())->OptimizeAllPiles();
    scene.engine->Tick(kFrame);
  });
}

void BM_DealFrameNoDrawing(benchmark::State& state) { RunDealFrames(state, false); }
BENCHMARK(BM_DealFrameNoDrawing)->Unit(benchmark::kMicrosecond);

void BM_DealFrameSoftwareRenderer(benchmark::State& state) { RunDealFrames(state, true); }
BENCHMARK(BM_DealFrameSoftwareRenderer)->Unit(benchmark::kMillisecond);

void BM_DraggedBoardFrameNoDrawing(benchmark::State& state) { RunDragFrames(state, false); }
BENCHMARK(BM_DraggedBoardFrameNoDrawing)->Unit(benchmark::kMicrosecond);

void BM_DraggedBoardFrameSoftwareRenderer(benchmark::State& state) { RunDragFrames(state, true); }
BENCHMARK(BM_DraggedBoardFrameSoftwareRenderer)->Unit(benchmark::kMillisecond);

// The drop test of a card over the tableau against the 13 piles it may land on.
void BM_DropCandidatesOfADraggedCard(benchmark::State& state) {
  DealtBoard scene;
  scene.Open(state, false);
  BoardTestSceneGame& game = *BoardTestSceneGame::instance();
  Quenfold::CardView& card = TopOfLastColumn(game);
  std::vector<Quenfold::PileView*> piles;
  piles.reserve(16);
  for (auto _ : state) {
    benchmark::DoNotOptimize(game.GetUserBoardView()->ValidateDragAndDrop(card, piles));
  }
}
BENCHMARK(BM_DropCandidatesOfADraggedCard);

}  // namespace
