// Board model: dealing a board from its deal number, and processing a scripted 200-move round
// through the move pipeline (validators, the real rules, the controller, the animator, card
// turns, callbacks and the deferred return of payloads to their pool).
//
// A counting operator new reports how many heap allocations each processed move makes once the
// pools are warm; the target is none.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "board/cards/board_state.h"
#include "board/cards/playing_card.h"
#include "board/cards/shuffler.h"
#include "board/model/board_controller.h"
#include "board/model/deck_dealer.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/rules/klondike_card_rules.h"
#include "platform/scene/engine.h"
#include "support/allocation_counter.h"
#include "support/test_game.h"

namespace {

using namespace Quenfold;
using namespace Quenfold::BoardV2;


std::unique_ptr<SolitaireBoardModel> DealBoard(std::int32_t dealNumber) {
  auto board = SolitaireBoardModel::Create(SolitaireBoardModel::AnimatorType::Teleport);
  board->boardController->cardRules = std::make_unique<KlondikeCardRules>();
  Shuffler<CardPtr> shuffler(dealNumber);
  board->boardController->boardState->AddCards(board->CreateCards(), Pile::Type::Initial, &shuffler);
  board->managers = std::make_unique<SolitaireBoardManagers>();
  board->SetPhase(RoundPhase::Started);
  board->managers->AddComponent<DeckDealer>(board.get())->DealCards();
  return board;
}

// The first 200 moves of a won line of deal 36: a card code (value * 4 + suit) is a tap on that
// card, -1 a deck reset.
constexpr std::int32_t kDeal = 36;
constexpr int kScript[200] = {
    1,  0,  0,  4,  18, 38, 39, 3,  3,  44, 29, 7,  7,  11, 20, 26, 5,  20, 48, 20, 48, 45, 20, 42, 20,
    24, 20, 2,  2,  6,  8,  12, 20, 30, 20, 40, 20, 40, 37, 50, 50, 40, 50, 20, 50, 40, 50, 27, 50, 40,
    50, 20, 50, 40, 50, 36, 50, 40, 50, 20, 50, 40, 50, 51, 50, 40, 50, 20, 50, 40, 50, 51, 46, 40, 20,
    40, 43, 40, 20, 40, 43, 37, 20, 37, 35, 37, 20, 37, 35, 37, 20, 37, 34, 37, 20, 37, 32, 37, 20, 37,
    49, 37, 20, 37, 47, 37, 20, 37, 47, 37, 20, 37, 19, 37, 20, 37, 19, 14, 9,  17, 37, 20, 37, 49, 47,
    37, 20, 37, 47, 37, 20, -1, 47, 37, 20, 37, 47, 37, 20, 18, 47, 37, 20, 37, 47, 37, 20, 38, 47, 37,
    20, 37, 47, 37, 20, 38, 47, 35, 20, 35, 47, 35, 20, 39, 47, 35, 20, 35, 47, 35, 20, 44, 47, 35, 20,
    35, 47, 35, 20, 44, 35, 20, 35, 29, 35, 20, 35, 29, 35, 20, 35, 42, 35, 20, 35, 42, 42, 35, 20, 35,
};

void BM_DealBoard(benchmark::State& state) {
  platform::Engine engine;
  TestGame game{RoundPhase::Started};
  std::int32_t dealNumber = 1;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto board = DealBoard(dealNumber++);
    benchmark::DoNotOptimize(board.get());
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    board.reset();
    engine.Tick(1.0f / 60.0f);
    state.ResumeTiming();
  }
  state.counters["us_per_deal"] = seconds * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DealBoard)->Unit(benchmark::kMicrosecond);

void BM_ScriptedRound(benchmark::State& state) {
  platform::Engine engine;
  TestGame game{RoundPhase::Started};
  auto board = DealBoard(kDeal);
  BoardState& boardState = *board->boardController->boardState;
  const std::unique_ptr<BoardState> dealt = boardState.Clone();
  // The script names cards by code; look the board's own cards up once.
  std::vector<CardPtr> byCode(52);
  for (const CardPtr& card : boardState.GetAllCards()) {
    const auto* p = card->AsPlayingCard();
    byCode[static_cast<std::size_t>(static_cast<int>(p->value) * 4 + static_cast<int>(p->suit))] = card;
  }

  auto playRound = [&](std::int64_t& moveAllocations, double& seconds, int& refused) {
    for (int code : kScript) {
      const std::int64_t before = AllocationCounter::Total();
      const auto start = std::chrono::steady_clock::now();
      MovePayload* payload = code < 0 ? MovePayload::ResetDrawDeck()
                                      : MovePayload::CardTap(byCode[static_cast<std::size_t>(code)]);
      if (!board->ProcessMovePayload(*payload)) ++refused;
      // One frame per move: the pipeline returns finished payloads to their pool a frame later.
      engine.Tick(1.0f / 60.0f);
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      moveAllocations += AllocationCounter::Total() - before;
    }
  };

  // One round to warm the pools, the board copies and the per-frame queues.
  {
    std::int64_t ignoredAllocations = 0;
    double ignoredSeconds = 0.0;
    int ignoredRefused = 0;
    playRound(ignoredAllocations, ignoredSeconds, ignoredRefused);
  }

  std::int64_t moveAllocations = 0;
  double seconds = 0.0;
  int refused = 0;
  std::int64_t moves = 0;
  for (auto _ : state) {
    state.PauseTiming();
    boardState.CopyFrom(*dealt);
    state.ResumeTiming();
    playRound(moveAllocations, seconds, refused);
    moves += 200;
  }
  state.counters["us_per_move"] = moves ? seconds * 1e6 / static_cast<double>(moves) : 0.0;
  state.counters["allocs_per_move"] =
      moves ? static_cast<double>(moveAllocations) / static_cast<double>(moves) : 0.0;
  state.counters["refused_moves"] = moves ? static_cast<double>(refused) * 200.0 / static_cast<double>(moves) : 0.0;
}
BENCHMARK(BM_ScriptedRound)->Unit(benchmark::kMicrosecond);

}  // namespace
