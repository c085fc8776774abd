// The classic board's move path over deals played by its own hint engine: one move (or one hint)
// per iteration, so the time per iteration is the time per immediate move, per animated move from
// its start to its finish step, or per hint. A board that is won or stuck makes way for the next
// deal, 1 to 1,000 and round again, outside the timing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/board_channel_classic.h"
#include "classic_board/hints/hint_strategy.h"
#include "classic_board/model/card_rules_klondike.h"
#include "classic_board/model/solitaire_board_model_klondike.h"
#include "platform/scene/engine.h"
#include "support/allocation_counter.h"

namespace {

using namespace Quenfold;
using RAVazuruzud::Card;
using Source = BoardChannel::MoveCardSource;

constexpr int kDeals = 1000;
constexpr int kMovesPerDeal = 300;

class Table {
 public:
  Table() { Next(); }

  // The next hint; a new deal when the board has none left.
  std::unique_ptr<HintPowerUp::Hint> Hint() {
    if (++moves_ > kMovesPerDeal) Next();
    std::unique_ptr<HintPowerUp::Hint> hint = strategy_->getAvailableHint();
    if (!hint || hint->type == HintPowerUp::HintType::Magic) {
      Next();
      hint = strategy_->getAvailableHint();
    }
    return hint;
  }

  // Plays a hint: card moves and draws as immediate or animated requests, resets as one move back.
  void Play(const HintPowerUp::Hint& hint, bool animated) {
    auto& board = *board_;
    CardPileModel* from = hint.pileSource;
    CardPileModel* to = hint.pileDestination;
    std::vector<Card*> cards{hint.cardToMove};
    if (hint.type == HintPowerUp::HintType::ResetDeck) {
      cards.assign(board.pileDiscard->cards.rbegin(), board.pileDiscard->cards.rend());
      from = board.pileDiscard;
      to = board.pileDraw;
      board.myBus->Publish(BoardChannel::MoveCardsFromPileToPile(cards, from, to, Source::HINT, false, false, false));
      for (Card* card : cards) card->TurnFaceDown();
      board.myBus->Publish(BoardChannel::DeckReset(Source::HINT));
      return;
    }
    if (animated) {
      BoardChannel::MoveCardsFromPileToPileWithAnimation e(cards, from, to, Source::HINT, false);
      board.AtMoveCardsFromPileToPileWithAnimation(e);
      board.CompleteAnimationQueue();
    } else {
      board.myBus->Publish(BoardChannel::MoveCardsFromPileToPile(cards, from, to, Source::HINT, false, false, false));
    }
    if (hint.type == HintPowerUp::HintType::DrawCard) hint.cardToMove->TurnFaceUp(false);
  }

 private:
  void Next() {
    strategy_.reset();
    board_ = std::make_unique<RAVazuruzud::SolitaireBoardModelKlondike>(
        deal_, nullptr, nullptr, std::make_shared<RAVazuruzud::CardRulesKlondike>(false), 8);
    board_->StartDeal();
    strategy_ = std::make_unique<HintPowerUp::HintStrategy>(board_.get());
    // Magic is left to the power-up; the engine should propose moves only.
    strategy_->magicStateEnabled = false;
    deal_ = deal_ % kDeals + 1;
    moves_ = 0;
  }

  platform::Engine engine_;
  std::unique_ptr<RAVazuruzud::SolitaireBoardModelKlondike> board_;
  std::unique_ptr<HintPowerUp::HintStrategy> strategy_;
  std::int32_t deal_ = 1;
  int moves_ = 0;
};

void Moves(benchmark::State& state, bool animated) {
  Table table;
  std::int64_t moves = 0;
  std::int64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<HintPowerUp::Hint> hint = table.Hint();
    state.ResumeTiming();
    if (!hint) continue;
    const std::int64_t before = AllocationCounter::OnThisThread();
    table.Play(*hint, animated);
    allocations += AllocationCounter::OnThisThread() - before;
    ++moves;
  }
  state.counters["allocations_per_move"] = moves ? static_cast<double>(allocations) / static_cast<double>(moves) : 0.0;
}

void BM_ImmediateMove(benchmark::State& state) { Moves(state, false); }
void BM_AnimatedMove(benchmark::State& state) { Moves(state, true); }

void BM_Hint(benchmark::State& state) {
  Table table;
  std::int64_t found = 0;
  for (auto _ : state) {
    std::unique_ptr<HintPowerUp::Hint> hint = table.Hint();
    benchmark::DoNotOptimize(hint.get());
    state.PauseTiming();
    if (hint) {
      ++found;
      table.Play(*hint, false);
    }
    state.ResumeTiming();
  }
  state.counters["hints"] = static_cast<double>(found);
}

BENCHMARK(BM_ImmediateMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimatedMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Hint)->Unit(benchmark::kMicrosecond);

}  // namespace
