// The opponent move engine playing one whole board on the stepped clock (1/60 s frames), the way a
// head-to-head round runs it: deals 1 to 50 at the fastest level, each round until the engine
// reports the board stuck or every card is up. Reported: wall time per round, the engine's moves
// per round, the wall time per move (frames in between included) and heap allocations per move
// after a few warm rounds: "allocs_per_move" everything the frames allocate (the crash reporter's
// periodic flush included), "path_allocs_per_move" only the moves' own path (opponent_path_counter.h)
// but the last, "last_move_allocs_per_round" that of the move sending the last card, and
// "magic_per_round" the magic moves, whose payloads that path may allocate.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>

#include "board/aids/magic_manager_board_v2.h"
#include "board/cards/shuffler.h"
#include "board/hints/hint_manager.h"
#include "board/hints/hint_strategy.h"
#include "board/model/board_controller.h"
#include "board/model/deck_dealer.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/rules/klondike_card_rules.h"
#include "core/base/model_animator.h"
#include "core/bus/event_bus.h"
#include "core/base/qf_model.h"
#include "economy/support/test_magic_keeper.h"
#include "support/allocation_sites.h"
#include "support/opponent_path_counter.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "round/game_channel.h"
#include "round/opponents/player_auto_controller_board_v2.h"
#include "round/players/player.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/round_phase.h"
#include "support/allocation_counter.h"
#include "support/test_game.h"
#include "temp_data_folder.h"

namespace {

using namespace Quenfold;
using namespace Quenfold::BoardV2;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kDeals = 50;
constexpr int kWarmRounds = 5;

struct Round {
  explicit Round(std::int32_t deal, Player& player) {
    board = SolitaireBoardModel::Create(SolitaireBoardModel::AnimatorType::Teleport);
    board->player = &player;
    board->boardController->cardRules = std::make_unique<KlondikeCardRules>();
    Shuffler<CardPtr> shuffler(deal);
    board->boardController->boardState->AddCards(board->CreateCards(), Pile::Type::Initial, &shuffler);
    board->managers = std::make_unique<SolitaireBoardManagers>();
    auto& managers = *board->managers;
    data = managers.AddComponent<PlayerGameDataBoardV2>(board.get());
    managers.AddComponent<MagicManagerBoardV2>(board.get());
    managers.AddComponent<DeckDealer>(board.get())->DealCards();
    managers.AddComponent<Hint::HintManager>(board.get())->strategy = std::make_unique<Hint::HintStrategy>(board.get());
    ai = managers.AddComponent<PlayerAutoControllerBoardV2>(board.get());
    path = managers.AddComponent<OpponentPathCounter>(board.get());
    board->SetPhase(RoundPhases::Started(board->Phase()));
  }
  ~Round() { board->Release(); }

  std::unique_ptr<SolitaireBoardModel> board;
  PlayerGameDataBoardV2* data = nullptr;
  PlayerAutoControllerBoardV2* ai = nullptr;
  OpponentPathCounter* path = nullptr;
};

// One round of the deal, outside the measurement.
void PlayRound(platform::Engine& engine, TestGame& game, Player& opponent, std::int32_t& deal) {
  Round round(deal, opponent);
  deal = deal % kDeals + 1;
  GameChannel::StartGame start({&opponent}, nullptr, nullptr, &game);
  EventBus::Instance().Publish(start);
  for (int frame = 0; frame < 36000 && !round.data->IsStuck() && round.data->CardsSent < 52; ++frame) engine.Tick(kFrame);
  EventBus::Instance().Publish(GameChannel::StopGame());
}

void OpponentRound(benchmark::State& state) {
  platform::Engine engine;
  platform::SceneObject::Create(QFModel::kRoutineHostName)->AddComponent<ModelAnimator>();
  TestGame game;
  TempDataFolder folder;
  TestMagicKeeper magic{3};
  Player opponent("Opponent");
  opponent._level = 50;
  std::int32_t deal = 1;
  std::int64_t rounds = 0;
  std::int64_t moves = 0;
  std::int64_t allocations = 0;
  std::int64_t pathAllocations = 0;
  std::int64_t magicMoves = 0;
  std::int64_t lastMoveAllocations = 0;
  std::int64_t lastMoves = 0;
  double seconds = 0.0;
  // The first rounds grow the pools of payloads and hints to their working size.
  for (int warm = 0; warm < kWarmRounds; ++warm) PlayRound(engine, game, opponent, deal);
  AllocationSites::Forget();
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    Round round(deal, opponent);
    deal = deal % kDeals + 1;
    GameChannel::StartGame start({&opponent}, nullptr, nullptr, &game);
    EventBus::Instance().Publish(start);
    const std::int64_t before = AllocationCounter::Total();
    const std::int32_t operationsBefore = round.ai->operationCount;
    // Ten minutes of play at most; a round ends long before.
    for (int frame = 0; frame < 36000 && !round.data->IsStuck() && round.data->CardsSent < 52; ++frame) {
      engine.Tick(kFrame);
    }
    allocations += AllocationCounter::Total() - before;
    // Two operations a move.
    moves += (round.ai->operationCount - operationsBefore) / 2;
    pathAllocations += round.path->allocations;
    lastMoveAllocations += round.path->lastMoveAllocations;
    lastMoves += round.path->lastMoves;
    magicMoves += round.ai->GetMagicUsed();
    ++rounds;
    EventBus::Instance().Publish(GameChannel::StopGame());
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  }
  state.counters["wall_ms_per_round"] = benchmark::Counter(seconds * 1e3 / static_cast<double>(rounds));
  state.counters["moves_per_round"] = benchmark::Counter(static_cast<double>(moves) / static_cast<double>(rounds));
  state.counters["wall_us_per_move"] = benchmark::Counter(seconds * 1e6 / static_cast<double>(moves));
  state.counters["allocs_per_move"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(moves));
  state.counters["path_allocs_per_move"] =
      benchmark::Counter(static_cast<double>(pathAllocations) / static_cast<double>(std::max<std::int64_t>(1, moves - lastMoves)));
  state.counters["last_move_allocs_per_round"] =
      benchmark::Counter(static_cast<double>(lastMoveAllocations) / static_cast<double>(rounds));
  state.counters["magic_per_round"] = benchmark::Counter(static_cast<double>(magicMoves) / static_cast<double>(rounds));
  AllocationSites::Print(moves);
}
BENCHMARK(OpponentRound)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
