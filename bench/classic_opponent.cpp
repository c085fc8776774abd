// The classic computer opponent: its choice of the next step (the hint, the magic chance and the
// controller's move on the board) on positions it plays itself, and whole headless rounds on the
// stepped clock with every wait at its shortest. A board played to its end makes way for the
// next deal outside the timing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "account/user_manager.h"
#include "board/model/board_channel_classic.h"
#include "classic_board/hints/hint_strategy.h"
#include "classic_board/model/card_rules_klondike.h"
#include "classic_board/model/solitaire_board_model_klondike.h"
#include "core/base/model_animator.h"
#include "core/bus/event_bus.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "round/game_channel.h"
#include "round/opponents/player_auto_controller.h"
#include "round/opponents/player_auto_controller_hint_strategy.h"
#include "round/players/player.h"
#include "round/players/player_ai_level_helper.h"
#include "round/players/player_managers.h"
#include "support/allocation_counter.h"

namespace {

using namespace Quenfold;
using RAVazuruzud::Card;
using Source = BoardChannel::MoveCardSource;

// An opponent's board with the hint engine and the deck reset the pile input carries out.
struct Opponent {
  explicit Opponent(std::int32_t deal, std::int32_t level) {
    board = std::make_unique<RAVazuruzud::SolitaireBoardModelKlondike>(
        deal, &player, nullptr, std::make_shared<RAVazuruzud::CardRulesKlondike>(false), 8);
    board->StartDeal();
    player.gameData->board = board.get();
    player.SetLevel(level, false);
    player.aiHelper->fixedDelayHintStrategy = 0.0f;
    hints = std::make_unique<HintPowerUp::HintStrategy>(board.get());
    player.managers->hintStrategy = hints.get();
    board->myBus->AddListener<BoardChannel::DeckReset>(&listener, [this](auto& e) {
      if (board->pileDiscard->cards.empty() || !board->pileDraw->cards.empty()) return;
      back.assign(board->pileDiscard->cards.rbegin(), board->pileDiscard->cards.rend());
      board->myBus->Publish(BoardChannel::MoveCardsFromPileToPile(back, board->pileDiscard, board->pileDraw,
                                                                  e.moveCardSource, false, false, false));
      for (Card* card : back) card->TurnFaceDown();
      board->cardRules->UpdateCardsInteractableProperty(board->pileDraw, e.moveCardSource);
    });
    controller = std::make_unique<PlayerAutoController>(&player, true);
    auto& strategy = static_cast<PlayerAutoControllerHintStrategy&>(*controller->controller);
    strategy.minMaxTimings["min_stuck_seconds"] = 0.0f;
    strategy.minMaxTimings["extra_fake_operations"] = 0.0f;
  }
  ~Opponent() { board->myBus->RemoveAllListeners(&listener); }
  PlayerAutoControllerHintStrategy& Strategy() {
    return static_cast<PlayerAutoControllerHintStrategy&>(*controller->controller);
  }

  Player player;
  std::unique_ptr<RAVazuruzud::SolitaireBoardModelKlondike> board;
  std::unique_ptr<HintPowerUp::HintStrategy> hints;
  std::unique_ptr<PlayerAutoController> controller;
  ListenerOwner listener;
  std::vector<Card*> back;
};

struct World {
  World() {
    platform::SceneObject::Create(QFModel::kRoutineHostName)->AddComponent<ModelAnimator>();
    UserManager::SetInstance(&users);
    user = UserPlayerOf(users);
    user->Init();
  }
  ~World() { UserManager::SetInstance(nullptr); }
  platform::Engine engine;
  UserManager users;
  Player* user = nullptr;
};

// One choice: the hint, the magic chance and the controller's move, as the strategy makes them.
void BM_OpponentChoice(benchmark::State& state) {
  World world;
  std::int32_t deal = 1;
  auto opponent = std::make_unique<Opponent>(deal, 17);
  std::int64_t allocations = 0, moves = 0;
  for (auto _ : state) {
    std::unique_ptr<HintPowerUp::Hint> hint = opponent->hints->getAvailableHint();
    const MagicUsage usage = opponent->Strategy().GetPlayerMagicUsage(false);
    benchmark::DoNotOptimize(usage);
    if (!hint || hint->type == HintPowerUp::HintType::Magic) {
      state.PauseTiming();
      opponent.reset();
      opponent = std::make_unique<Opponent>(++deal % 1000 + 1, 17);
      state.ResumeTiming();
      continue;
    }
    const std::int64_t before = AllocationCounter::OnThisThread();
    switch (hint->type) {
      case HintPowerUp::HintType::CardMove:
        opponent->controller->MoveCards({hint->cardToMove}, hint->pileSource, hint->pileDestination, nullptr);
        break;
      case HintPowerUp::HintType::DrawCard: opponent->controller->DrawCard(nullptr); break;
      default: opponent->controller->ResetDeck(false, nullptr); break;
    }
    allocations += AllocationCounter::OnThisThread() - before;
    ++moves;
  }
  state.counters["allocs_per_move"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(moves));
}

// Whole rounds: the opponent plays from the start to its stuck exit on the stepped clock.
void BM_OpponentRound(benchmark::State& state) {
  World world;
  std::int32_t deal = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    Opponent opponent(++deal % 1000 + 1, 50);
    EventBus::Instance().Publish(GameChannel::StartGame({world.user, &opponent.player}, nullptr, nullptr));
    while (opponent.controller->state != PlayerAutoController::BoardOpponentState::STUCK && frames < 1'000'000'000) {
      world.engine.Tick(1.0f / 60.0f);
      ++frames;
    }
    EventBus::Instance().Publish(GameChannel::StopGame());
  }
  state.counters["rounds_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["frames_per_round"] =
      benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_OpponentChoice)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpponentRound)->Unit(benchmark::kMillisecond);

}  // namespace
