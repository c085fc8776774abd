// The classic board's development scene (the user's board and an opponent's, deal 1, on a 1080 x
// 1920 screen): frames while a run of three cards flies between two columns, a drawn card turns
// over and a floating number flies, started together every 2 s, with no drawing and with SDL's
// software renderer; and the time the pile controller takes to resolve one drop.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "allocations_per_frame.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/card.h"
#include "classic_board/model/solitaire_board_model_klondike.h"
#include "classic_board/views/card_view_model.h"
#include "classic_board/views/classic_card_view_input.h"
#include "classic_board/views/solitaire_board_view_model.h"
#include "core/app/launch.h"
#include "platform/display/canvas_presenter.h"
#include "platform/input/pointer_event_data.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/log_sink.h"
#include "platform/ui/event_system.h"
#include "round/players/player.h"

namespace {

using namespace Quenfold;
using RAVazuruzud::Card;
using Source = BoardChannel::MoveCardSource;

constexpr int kCycleFrames = 120;

struct ClassicScene {
  static constexpr int kWidth = 1080;
  static constexpr int kHeight = 1920;

  // Every failure marks the state as skipped and returns false, so the caller has to leave without
  // entering its loop. The view and the board may be used only after a true result.
  bool Open(benchmark::State& state, bool draw) {
    platform::Screen::SetSize(kWidth, kHeight);
    if (draw) {
      renderer = platform::SdlRenderer::CreateOffscreen(kWidth, kHeight);
      if (!renderer) {
        state.SkipWithError("no SDL software renderer");
        return false;
      }
    }
    engine = std::make_unique<platform::Engine>();
    if (renderer) presenter = std::make_unique<platform::CanvasPresenter>(*engine, *renderer);
    const Launches::Install* create = Launches::FindScene("classic-board");
    if (create == nullptr) {
      state.SkipWithError("no classic-board scene in this build");
      return false;
    }
    launch = std::make_unique<Launch>(options, nullptr);
    (*create)(*launch);
    for (int i = 0; i < 30; ++i) Tick();
    platform::SceneObject* user = engine->FindObject("SolitaireBoardUser");
    view = user != nullptr ? user->GetComponent<SolitaireBoardViewModel>() : nullptr;
    // A missing object or view falls through as null, so the one test below covers both, and
    // viewsCreated is read only when the view exists. The cast relies on the scene dealing a
    // Klondike board.
    board = view != nullptr ? static_cast<RAVazuruzud::SolitaireBoardModelKlondike*>(view->getModel()) : nullptr;
    if (board == nullptr || !view->viewsCreated) {
      state.SkipWithError("the user's board did not come up");
      return false;
    }
    return true;
  }
  void Tick() { engine->Tick(1.0f / 60.0f); }

  platform::LogSink::Capture quiet;
  LaunchOptions options;
  // Declared after the options it is built with and before the engine, so it is destroyed after
  // the engine and before the options.
  std::unique_ptr<Launch> launch;
  std::unique_ptr<platform::SdlRenderer> renderer;
  std::unique_ptr<platform::Engine> engine;
  platform::EventSystem events;
  std::unique_ptr<platform::CanvasPresenter> presenter;
  SolitaireBoardViewModel* view = nullptr;
  RAVazuruzud::SolitaireBoardModelKlondike* board = nullptr;
};

void RunMoveFlipAndNumberFrames(benchmark::State& state, bool draw) {
  ClassicScene scene;
  if (!scene.Open(state, draw)) return;
  RAVazuruzud::SolitaireBoardModelKlondike& board = *scene.board;
  // The last three cards of the fifth and sixth columns, face up, travel between those columns.
  CardPileModel* piles[2] = {board.pilesTableau[4], board.pilesTableau[5]};
  // Each pile needs at least three cards, because size() - 3 is unsigned and would wrap. Klondike
  // deals five and six cards to these columns, so the indices turned are 2 to 4 and 3 to 5.
  for (CardPileModel* pile : piles)
    for (std::size_t i = pile->cards.size() - 3; i < pile->cards.size(); ++i) pile->cards[i]->TurnFaceUp(false);
  int frame = 0;
  int cycle = 0;
  std::int64_t score = 0;
  RunFramesCountingAllocations(state, [&] {
    if (frame++ % kCycleFrames == 0) {
      // Flights still queued are finished first, so that the piles read below already reflect the
      // previous cycle's moves.
      board.CompleteAnimationQueue();
      // Even cycles go from the fifth column to the sixth and odd ones back: 5 and 6 cards become
      // 2 and 9, then 5 and 6 again. The same three cards are therefore the last ones of the pile
      // they leave, every time.
      CardPileModel* from = piles[cycle % 2];
      CardPileModel* to = piles[(cycle + 1) % 2];
      ++cycle;
      Card* run = from->cards[from->cards.size() - 3];
      BoardChannel::MoveCardsFromPileToPileWithAnimation move(run, from, to, Source::PLAYER_INPUT, false);
      board.myBus->Publish(move);
      if (Card* top = board.pileDraw->GetLastCard()) {
        BoardChannel::MoveCardsFromPileToPileWithAnimation draw(top, board.pileDraw, board.pileDiscard,
                                                                Source::PLAYER_INPUT, false);
        board.myBus->Publish(draw);
      } else {
        // With the draw pile empty, this cycle returns the whole discard pile at once instead of
        // flying a card. The order is reversed: A, B, C goes back as C, B, A, which makes A, the
        // first one drawn, the last card and so the next to be drawn.
        std::vector<Card*> back(board.pileDiscard->cards.rbegin(), board.pileDiscard->cards.rend());
        for (Card* card : back) card->TurnFaceDown();
        board.myBus->Publish(BoardChannel::MoveCardsFromPileToPile(back, board.pileDiscard, board.pileDraw,
                                                                  Source::PLAYER_INPUT, false, false, false));
      }
      board.myBus->Publish(BoardChannel::ScoreUpdateEvent(score + 10, score, board.player, {run}, false));
      score += 10;
    }
    scene.Tick();
  });
}

void BM_ClassicMoveFlipAndNumberFrameNoDrawing(benchmark::State& state) { RunMoveFlipAndNumberFrames(state, false); }
BENCHMARK(BM_ClassicMoveFlipAndNumberFrameNoDrawing)->Unit(benchmark::kMicrosecond);

void BM_ClassicMoveFlipAndNumberFrameSoftwareRenderer(benchmark::State& state) {
  RunMoveFlipAndNumberFrames(state, true);
}
BENCHMARK(BM_ClassicMoveFlipAndNumberFrameSoftwareRenderer)->Unit(benchmark::kMillisecond);

// One drop: a card of the discard pile, grabbed and let go where it lay, rolls back. Only the
// let-go is timed; the roll-back's flight is completed outside the timing.
void BM_ClassicDropResolution(benchmark::State& state) {
  ClassicScene scene;
  if (!scene.Open(state, false)) return;
  RAVazuruzud::SolitaireBoardModelKlondike& board = *scene.board;
  Card* top = board.pileDraw->GetLastCard();
  // The loop below needs a card in the discard pile, so one is drawn here and given 60 frames, one
  // second, to land.
  BoardChannel::MoveCardsFromPileToPileWithAnimation draw(top, board.pileDraw, board.pileDiscard, Source::PLAYER_INPUT,
                                                          false);
  board.myBus->Publish(draw);
  for (int i = 0; i < 60; ++i) scene.Tick();
  for (auto _ : state) {
    state.PauseTiming();
    // The previous iteration ended with its card still rolling back. Finishing that flight first
    // means that every iteration grabs a card at rest and reads its resting position.
    board.CompleteAnimationQueue();
    scene.Tick();
    Card* card = board.pileDiscard->GetLastCard();
    CardViewModel* cardView = scene.view->ViewOf(card);
    auto* input = cardView->GetSceneObject()->GetComponent<RAVazuruzud::CardViewInput>();
    const platform::Vector3 at = cardView->GetSceneObject()->GetTransform().Position();
    platform::PointerEventData e;
    // Press, grab and release share this one point, so the drag covers no distance and leads to no
    // other pile.
    e.position = e.pressPosition = {at.x, at.y};
    input->OnBeginDrag(e);
    // The card is held for a third of a second while the timing is paused, so work that follows
    // the grab is not charged to the drop.
    for (int i = 0; i < 20; ++i) scene.Tick();
    input->OnDrag(e);
    state.ResumeTiming();
    input->OnEndDrag(e);
  }
}
BENCHMARK(BM_ClassicDropResolution)->Unit(benchmark::kMicrosecond);

}  // namespace
