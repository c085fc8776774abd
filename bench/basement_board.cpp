// Basement board: 1,000 moves through the Orlun board's move pipeline, once on a plain Orlun board
// and once on a basement floor, whose board carries the basement's manager and light-card dealer
// (light cards dealt under the tableau, their kinds given as they turn up and their flight to the
// light deck, the power charged for each draw). Reports microseconds and heap allocations per move;
// QF_ALLOCATION_SITES=N prints the N commonest places that allocate.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "basement/basement_channel.h"
#include "basement/basement_qf_module.h"
#include "basement/basement_transition_manager.h"
#include "basement/board/basement_board_manager.h"
#include "basement/board/basement_light_card_dealer.h"
#include "basement/board/basement_power.h"
#include "basement/board/basement_tutorial.h"
#include "basement/storage/basement_player_storage.h"
#include "board/aids/auto_win_board_v2.h"
#include "board/aids/input_blocker.h"
#include "board/cards/board_state.h"
#include "board/cards/playing_card.h"
#include "board/cards/shuffler.h"
#include "board/model/board_controller.h"
#include "board/model/deck_dealer.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/rules/klondike_card_rules.h"
#include "board/rules/klondike_card_rules_qf_module.h"
#include "core/bus/event_bus.h"
#include "platform/scene/engine.h"
#include "round/game_channel.h"
#include "support/allocation_counter.h"
#include "support/allocation_sites.h"
#include "support/test_game.h"
#include "support/test_module_manager.h"
#include "temp_data_folder.h"

namespace {

using namespace Quenfold;
using namespace Quenfold::BoardV2;

class RunInBasement : public BasementTransitionManager {
 public:
  bool IsTransitionToBasementComplete() const override { return true; }
};

// A Flash run on floor 8: two batteries and a generator part among the cards.
struct BasementRun {
  BasementRun() {
    BasementTransitionManager::SetInstance(&transition);
    storage.Start();
    storage.SetEventType(BasementPlayerStorage::EventType::Flash);
    storage.SetEventSkin(BasementPlayerStorage::EventSkin::Basement);
    storage.SetEventUpgradeStyle(BasementPlayerStorage::UpgradeStyle::GeneratorParts);
    storage.SetOrlunSeed(77);
    storage.SetRound(8);
    // The light-card animator reports the end of each flight at once.
    EventBus::Instance().AddListener<GameChannel::PauseGame>(
        this, [](GameChannel::PauseGame&) { EventBus::Instance().Publish(BasementChannel::LightCardAnimationFinished()); });
  }
  ~BasementRun() {
    EventBus::Instance().RemoveAllListeners(this);
    BasementTransitionManager::SetInstance(nullptr);
  }
  RunInBasement transition;
  BasementQFModule module;
  BasementPlayerStorage storage{&module};
  BasementTutorial tutorial;
  BasementPower power;
};

std::unique_ptr<SolitaireBoardModel> DealOrlunBoard(std::int32_t dealNumber, bool basement) {
  auto board = SolitaireBoardModel::Create<DashboardEventsSolitaireBoardModel>(SolitaireBoardModel::AnimatorType::Teleport);
  board->boardController->cardRules = std::make_unique<DashboardEventsKlondikeCardRules>(false);
  BoardState& state = *board->boardController->boardState;
  Shuffler<CardPtr> shuffler(dealNumber);
  state.AddCards(board->CreateCards(), Pile::Type::Initial, &shuffler);
  board->managers = std::make_unique<SolitaireBoardManagers>();
  SolitaireBoardManagers& managers = *board->managers;
  managers.AddComponent<InputBlocker>(board.get());
  managers.AddComponent<AutoWinBoardV2>(board.get());
  BasementLightCardDealer* lights = nullptr;
  if (basement) {
    managers.AddComponent<BasementBoardManager>(board.get());
    lights = managers.AddComponent<BasementLightCardDealer>(board.get());
    state.AddCards(lights->CreateCards(), Pile::Type::LightDeck, nullptr);
  }
  board->SetPhase(RoundPhase::Dealt);
  managers.AddComponent<DeckDealer>(board.get())->DealCards();
  if (lights) lights->DealCards();
  board->SetPhase(RoundPhase::Started);
  return board;
}

// The first 200 moves of a won line of deal 36 (as the board's own benchmark plays them): a card
// code (value * 4 + suit) is a tap on that card, -1 a deck reset. On the basement floor the light
// cards change which card turns up, so some taps are refused; refused moves pass the pipeline too.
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
constexpr int kRounds = 5;  // 1,000 moves

void PlayThousandMoves(benchmark::State& state, bool basement) {
  TempDataFolder folder;
  platform::Engine engine;
  TestModuleManager modules;
  KlondikeCardRulesQFModule rules;
  BasementQFModule basementModule;
  modules.Add(&rules);
  modules.Add(&basementModule);
  TestGame game{RoundPhase::Started};
  std::unique_ptr<BasementRun> run = basement ? std::make_unique<BasementRun>() : nullptr;

  std::int64_t moveAllocations = 0;
  double seconds = 0.0;
  std::int64_t moves = 0;
  int refused = 0;
  auto playRounds = [&](bool counted) {
    for (int round = 0; round < kRounds; ++round) {
      if (run) run->storage.SetHealthPoints(100);
      auto board = DealOrlunBoard(kDeal, basement);
      if (run) run->power.myBoard = board.get();
      std::vector<CardPtr> byCode(52);
      for (const CardPtr& card : board->boardController->boardState->GetAllCards()) {
        if (const auto* p = card->AsPlayingCard()) {
          byCode[static_cast<std::size_t>(static_cast<int>(p->value) * 4 + static_cast<int>(p->suit))] = card;
        }
      }
      engine.Tick(1.0f / 60.0f);
      for (int code : kScript) {
        const std::int64_t before = AllocationCounter::Total();
        const auto start = std::chrono::steady_clock::now();
        MovePayload* payload = code < 0 ? MovePayload::ResetDrawDeck() : MovePayload::CardTap(byCode[static_cast<std::size_t>(code)]);
        if (counted) AllocationSites::Open();
        const bool valid = board->ProcessMovePayload(*payload);
        // One frame per move: finished payloads go back to their pool a frame later.
        engine.Tick(1.0f / 60.0f);
        if (counted) AllocationSites::Close();
        if (counted) {
          seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
          moveAllocations += AllocationCounter::Total() - before;
          refused += valid ? 0 : 1;
          ++moves;
        }
      }
      if (run) run->power.myBoard = nullptr;
      board->Release();
      board.reset();
      engine.Tick(1.0f / 60.0f);
    }
  };

  playRounds(false);  // warms the pools and the per-frame queues
  AllocationSites::Forget();
  for (auto _ : state) playRounds(true);
  AllocationSites::Print(moves);
  state.counters["us_per_move"] = moves ? seconds * 1e6 / static_cast<double>(moves) : 0.0;
  state.counters["allocs_per_move"] = moves ? static_cast<double>(moveAllocations) / static_cast<double>(moves) : 0.0;
  state.counters["refused_per_1000"] = moves ? static_cast<double>(refused) * 1000.0 / static_cast<double>(moves) : 0.0;
}

void BM_OrlunBoardThousandMoves(benchmark::State& state) { PlayThousandMoves(state, false); }
void BM_BasementBoardThousandMoves(benchmark::State& state) { PlayThousandMoves(state, true); }
BENCHMARK(BM_OrlunBoardThousandMoves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BasementBoardThousandMoves)->Unit(benchmark::kMillisecond);

}  // namespace
