// Treasure hunt board: 1,000 moves through the Orlun board's move pipeline, which always carries
// the treasure hunt's board manager and dealer: once with no event, and once with an Active hunt
// whose chest is dealt under the tableau of every round (its kind given as it turns up, its flight
// to the treasure deck and its consumption). Reports microseconds and heap allocations per move.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "board/aids/auto_win_board_v2.h"
#include "board/aids/input_blocker.h"
#include "board/cards/board_state.h"
#include "board/cards/pile.h"
#include "board/cards/playing_card.h"
#include "board/cards/shuffler.h"
#include "board/cards/treasure_hunt_card.h"
#include "board/model/board_controller.h"
#include "board/model/deck_dealer.h"
#include "board/model/move_payload.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/rules/klondike_card_rules.h"
#include "board/rules/klondike_card_rules_qf_module.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "events/board/the_treasure_hunt_board_manager.h"
#include "events/board/the_treasure_hunt_card_dealer.h"
#include "events/dashboard_event.h"
#include "events/dashboard_events_channel.h"
#include "events/dashboard_events_manager.h"
#include "events/the_treasure_hunt_event_manager.h"
#include "platform/scene/engine.h"
#include "round/game_channel.h"
#include "support/allocation_counter.h"
#include "support/test_game.h"
#include "support/test_module_manager.h"
#include "temp_data_folder.h"

namespace {

using namespace Quenfold;
using namespace Quenfold::BoardV2;

// A hunt whose chest waits on every floor; its seed hides it at the bottom of the second pile,
// which the line below uncovers. It counts the chests consumed.
class BenchHunt : public TheTreasureHuntEventManager {
 public:
  void ConsumeTreasureHuntCard(TreasureHuntCard&) override { ++consumed; }
  int GetNumberOfTreasureHuntCardsToDeal() const override { return 1; }
  int GetSeed() const override { return 1; }
  void InitTreasureHuntCard(TreasureHuntCard& card) override { card.InitCard(TreasureHuntCard::HuntCardType::Chest, 14); }
  int consumed = 0;
};

// The events manager with the hunt Active, or with no event at all.
class BenchEvents : public DashboardEventsManager {
 public:
  explicit BenchEvents(bool hunt) {
    if (!hunt) return;
    event = std::make_unique<DashboardEvent>();
    event->functionalityBundle = TheTreasureHuntEventManager::kFunctionalityBundle;
  }
  IDashboardEventInternalManager* GetEventInternalManager(std::string_view bundle) override {
    return event && bundle == TheTreasureHuntEventManager::kFunctionalityBundle ? &rules : nullptr;
  }
  const DashboardEvent* GetActiveEvent() const override { return event.get(); }
  DashboardEvent::Status GetActiveEventStatus() const override {
    return event ? DashboardEvent::Status::Active : DashboardEvent::Status::Inactive;
  }
  std::unique_ptr<DashboardEvent> event;
  BenchHunt rules;
};

std::unique_ptr<SolitaireBoardModel> DealHuntBoard(std::int32_t dealNumber) {
  auto board = SolitaireBoardModel::Create<DashboardEventsSolitaireBoardModel>(SolitaireBoardModel::AnimatorType::Teleport);
  board->boardController->cardRules = std::make_unique<DashboardEventsKlondikeCardRules>(false);
  BoardState& state = *board->boardController->boardState;
  Shuffler<CardPtr> shuffler(dealNumber);
  state.AddCards(board->CreateCards(), Pile::Type::Initial, &shuffler);
  board->managers = std::make_unique<SolitaireBoardManagers>();
  SolitaireBoardManagers& managers = *board->managers;
  managers.AddComponent<InputBlocker>(board.get());
  managers.AddComponent<AutoWinBoardV2>(board.get());
  managers.AddComponent<TheTreasureHuntBoardManager>(board.get());
  auto* hunt = managers.AddComponent<TheTreasureHuntCardDealer>(board.get());
  state.AddCards(hunt->CreateCards(), Pile::Type::TreasureHuntDeck, nullptr);
  board->SetPhase(RoundPhase::Dealt);
  managers.AddComponent<DeckDealer>(board.get())->DealCards();
  hunt->DealCards();
  board->SetPhase(RoundPhase::Started);
  return board;
}

// The first 200 moves of a won line of deal 36 (as the board's own benchmark plays them): a card
// code (value * 4 + suit) is a tap on that card, -1 a deck reset. With the hunt the chest changes
// which card turns up, so some taps are refused; refused moves pass the pipeline too.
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

void PlayHuntMoves(benchmark::State& state, bool hunt) {
  TempDataFolder folder;
  platform::Engine engine;
  TestModuleManager modules;
  KlondikeCardRulesQFModule rules;
  modules.Add(&rules);
  TestGame game{RoundPhase::Started};
  BenchEvents events(hunt);
  IEventBus& bus = EventBus::Instance();
  bus.Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>(&events));
  // The card's flight ends at once, as the view reports it.
  bus.AddListener<GameChannel::PauseGame>(&events, [](GameChannel::PauseGame&) {
    EventBus::Instance().Publish(DashboardEventsChannel::TreasureHuntCardAnimationFinished(nullptr));
  });

  std::int64_t moveAllocations = 0;
  double seconds = 0.0;
  std::int64_t moves = 0;
  int refused = 0;
  int dealt = 0;
  int faceDown = 0;
  auto playRounds = [&](bool counted) {
    for (int round = 0; round < kRounds; ++round) {
      auto board = DealHuntBoard(kDeal);
      for (const PilePtr& pile : board->boardController->boardState->GetTableauPiles()) {
        for (const CardPtr& card : pile->cards) dealt += card->AsTreasureHuntCard() != nullptr ? 1 : 0;
      }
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
        const bool valid = board->ProcessMovePayload(*payload);
        // One frame per move: finished payloads go back to their pool a frame later.
        engine.Tick(1.0f / 60.0f);
        if (counted) {
          seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
          moveAllocations += AllocationCounter::Total() - before;
          refused += valid ? 0 : 1;
          ++moves;
        }
      }
      faceDown += board->boardController->boardState->TableauCardCount(Card::Face::Down);
      board->Release();
      board.reset();
      engine.Tick(1.0f / 60.0f);
    }
  };

  playRounds(false);  // warms the pools and the per-frame queues
  const int consumedBefore = events.rules.consumed;
  dealt = 0;
  faceDown = 0;
  for (auto _ : state) playRounds(true);
  state.counters["us_per_move"] = moves ? seconds * 1e6 / static_cast<double>(moves) : 0.0;
  state.counters["allocs_per_move"] = moves ? static_cast<double>(moveAllocations) / static_cast<double>(moves) : 0.0;
  state.counters["refused_per_1000"] = moves ? static_cast<double>(refused) * 1000.0 / static_cast<double>(moves) : 0.0;
  state.counters["chests_per_round"] =
      state.iterations() ? static_cast<double>(events.rules.consumed - consumedBefore) / static_cast<double>(state.iterations() * kRounds) : 0.0;
  state.counters["face_down_left"] =
      state.iterations() ? static_cast<double>(faceDown) / static_cast<double>(state.iterations() * kRounds) : 0.0;
  state.counters["dealt_per_round"] =
      state.iterations() ? static_cast<double>(dealt) / static_cast<double>(state.iterations() * kRounds) : 0.0;
  bus.RemoveAllListeners(&events);
  bus.RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DashboardEventsManager>>();
}

void BM_OrlunBoardWithoutEventThousandMoves(benchmark::State& state) { PlayHuntMoves(state, false); }
void BM_OrlunBoardWithTreasureHuntThousandMoves(benchmark::State& state) { PlayHuntMoves(state, true); }
BENCHMARK(BM_OrlunBoardWithoutEventThousandMoves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrlunBoardWithTreasureHuntThousandMoves)->Unit(benchmark::kMillisecond);

}  // namespace
