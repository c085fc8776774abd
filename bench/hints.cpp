// Hint strategy: the best hint of 1,000 dealt positions, one position per iteration, so the time
// per iteration is the time per hint. The positions are the opening of deals 1 to 1,000 and the
// same deals after a few of the strategy's own moves, so later priorities are reached too.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "board/cards/shuffler.h"
#include "board/hints/hint.h"
#include "board/hints/hint_manager.h"
#include "board/hints/hint_strategy.h"
#include "board/model/board_controller.h"
#include "board/model/deck_dealer.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/rules/klondike_card_rules.h"
#include "economy/support/test_magic_keeper.h"
#include "platform/scene/engine.h"
#include "temp_data_folder.h"
#include "support/test_game.h"

namespace {

using namespace Quenfold;
using namespace Quenfold::BoardV2;

constexpr int kPositions = 1000;


struct Positions {
  explicit Positions(bool orlun) {
    for (int deal = 1; deal <= kPositions; ++deal) {
      auto board = SolitaireBoardModel::Create(SolitaireBoardModel::AnimatorType::Teleport);
      board->boardController->cardRules = std::make_unique<KlondikeCardRules>();
      Shuffler<CardPtr> shuffler(deal);
      board->boardController->boardState->AddCards(board->CreateCards(), Pile::Type::Initial, &shuffler);
      board->managers = std::make_unique<SolitaireBoardManagers>();
      board->managers->AddComponent<DeckDealer>(board.get())->DealCards();
      auto* manager = board->managers->AddComponent<Hint::HintManager>(board.get());
      if (orlun) {
        manager->strategy = std::make_unique<HintStrategyOrlun>(board.get());
      } else {
        manager->strategy = std::make_unique<Hint::HintStrategy>(board.get());
      }
      // Every second board moves on a little, by the strategy's own card moves and draws.
      for (int move = 0; move < (deal % 2) * 8; ++move) {
        Hint::Hint* hint = manager->strategy->GetAvailableHintWihtoutMagic();
        if (!hint) break;
        CardPtr card = hint->HasCards() ? hint->cards.front() : nullptr;
        const bool reset = hint->type == HintPowerUp::HintType::ResetDeck;
        hint->ReleaseNow();
        MovePayload* payload = reset ? MovePayload::ResetDrawDeck() : MovePayload::CardTap(card);
        payload->releaseAfterProcessing = true;
        board->ProcessMovePayload(*payload);
      }
      strategies.push_back(manager->strategy.get());
      boards.push_back(std::move(board));
    }
  }

  platform::Engine engine;
  TestGame game;
  TempDataFolder folder;  // the magic keeper stores its balance
  TestMagicKeeper magic{3};
  std::vector<std::unique_ptr<SolitaireBoardModel>> boards;
  std::vector<Hint::HintStrategy*> strategies;
};

void BestHint(benchmark::State& state, bool orlun) {
  Positions positions(orlun);
  std::size_t next = 0;
  std::int64_t hints = 0;
  for (auto _ : state) {
    Hint::Hint* hint = positions.strategies[next]->GetAvailableHint();
    benchmark::DoNotOptimize(hint);
    if (hint) {
      ++hints;
      hint->ReleaseNow();
    }
    if (++next == positions.strategies.size()) next = 0;
  }
  state.counters["positions"] = kPositions;
  state.counters["with_hint"] =
      benchmark::Counter(static_cast<double>(hints) / static_cast<double>(state.iterations()));
}

void BM_BestHintBase(benchmark::State& state) { BestHint(state, false); }
void BM_BestHintOrlun(benchmark::State& state) { BestHint(state, true); }

}  // namespace

BENCHMARK(BM_BestHintBase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BestHintOrlun)->Unit(benchmark::kMicrosecond);
