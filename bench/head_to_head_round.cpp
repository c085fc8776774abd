// One whole head-to-head round headless on the stepped clock (1/60 s frames): the duel's game
// screen as the Sedrin variant ships it, a round of a new tournament each time against the shipped
// opponents at level 17, the user idle, from the screen's set-up until the round has finished and
// the screen is gone. Reported after a few warm rounds: wall time per round, the opponent's moves per
// round, and heap allocations per opponent move two ways: "round_allocs_per_opponent_move" is
// everything the played part of the round allocates (both boards' views, the user's idle hints, the
// countdown, the crash reporter's flushes) over the opponent's moves; "opponent_path_allocs_per_move"
// is only what each opponent move but a magic one allocates on its own path (see
// opponent_path_counter.h), "opponent_magic_per_round" the magic moves,
// "magic_allocs_per_magic_move" what each of those allocates on that path once its payload is heard
// (the payload's card list), and "last_move_allocs_per_round" what the move that sends the
// opponent's last card allocates, once a round: it closes the round (results, winner, closing). The second benchmark keeps the user 10 points ahead all round, as a
// user who scores, so the opponent trails and plays magic.
// The console writes a figure under 1 with a prefix: "892u" is 0.000892 allocations a move.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "account/user_manager.h"
#include "board/aids/auto_win_button_qf_module.h"
#include "board/model/solitaire_board_managers.h"
#include "board/model/solitaire_board_model.h"
#include "board/undo/board_state_qf_module.h"
#include "core/base/game_object_helper.h"
#include "core/base/model_animator.h"
#include "core/base/qf_model.h"
#include "core/bus/event_bus.h"
#include "core/storage/db_helper.h"
#include "leaderboards/leaderboard_tournament_score.h"
#include "navigation/core/feature_inventory.h"
#include "navigation/core/modal_channel.h"
#include "navigation/core/node_transitions_view_model.h"
#include "navigation/core/resource_loader.h"
#include "navigation/core/slot_manager.h"
#include "navigation/flows/navigation_scene.h"
#include "support/allocation_sites.h"
#include "support/opponent_path_counter.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "round/deals/shuffle_manager.h"
#include "round/end_game/end_game_timer_qf_module.h"
#include "round/game/game_modal.h"
#include "round/game/game_sdr1_board_v2.h"
#include "round/game_channel.h"
#include "round/opponents/player_auto_controller_board_v2.h"
#include "round/players/player.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/screens/head_to_head_screen_templates.h"
#include "services/localization/language.h"
#include "support/allocation_counter.h"
#include "support/test_module_manager.h"
#include "temp_data_folder.h"
#include "tournaments/base_tournament_manager_qf_module.h"
#include "tournaments/manager/tournament_manager.h"
#include "tournaments/opponents/auto_opponent_qf_module.h"
#include "tournaments/sdr1_score_qf_module.h"
#include "ui/ftue_qf_module.h"
#include "ui/widgets/custom_canvas_scaler.h"

namespace {

using namespace Quenfold;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmRounds = 3;
// Twenty minutes of play at most; a round ends long before.
constexpr int kFrameLimit = 72000;
// How far ahead the user is kept when the opponent is to trail: enough for its magic.
constexpr std::int64_t kUserLead = 10;

struct Duel {
  Duel() {
    for (QFModule* module : {static_cast<QFModule*>(&autoOpponent), static_cast<QFModule*>(&tournamentModule),
                             static_cast<QFModule*>(&ftue), static_cast<QFModule*>(&timerModule),
                             static_cast<QFModule*>(&autoWin), static_cast<QFModule*>(&boardState),
                             static_cast<QFModule*>(&scoring), static_cast<QFModule*>(&tournamentScore)}) {
      modules.Add(module);
    }
    // The tournament bar's texts and scores.
    Language::ResetForTests();
    Language::Create<Language>();
    tournamentScore.AtStartApp();
    boardState.use_board_v2.OverwriteValue("true");
    platform::SceneObject::Create(QFModel::kRoutineHostName)->AddComponent<ModelAnimator>();
    // The build's features as the Sedrin variant installs them, on copies of the two it changes
    // so the build's own stay as they are: the duel's screen and score texts first, the
    // tournament bar's pieces kept.
    for (const auto& feature : RuntimeFeatureBundle::InBuild()->features) {
      const bool changed = feature->slug == HeadToHeadScreenTemplates::kScreenFeature ||
                           feature->slug == HeadToHeadScreenTemplates::kScoresFeature;
      bundle->features.push_back(changed ? std::make_shared<FeatureInventory>(*feature) : feature);
    }
    HeadToHeadScreenTemplates::RegisterScreen(*bundle);
    // The game's root canvas with its layers; the screen goes on the modal one, as navigation puts it.
    platform::SceneObject* root = Navigation::NavigationScene::BuildRoot();
    canvas = root->GetComponent<UI::CustomCanvasScaler>()->GetScaledHolder()->Find(Navigation::NavigationScene::kModalLayer);
    platform::SceneObject* services = platform::SceneObject::Create("Navigation");
    services->AddComponent<ResourceLoader>(nullptr, bundle);
    services->AddComponent<SlotManager>();
    services->AddComponent<Navigation::NodeTransitionsViewModel>();
    UserManager::SetInstance(&users);
    UserPlayerOf(users)->SetFirstName("Anna");
    platform::SceneObject::Create("ShuffleManager")->AddComponent<ShuffleManager>();
    engine.Tick(kFrame);
    tournaments = std::make_unique<TournamentManager>();
    tournaments->Init(&tournamentModule, &DBHelper::GetInstance("bench_head_to_head.db"));
    EventBus::Instance().AddListener<GameChannel::TheGameHasFinished>(&owner, [this](auto&) { finished = true; });
  }
  ~Duel() {
    tournaments.reset();
    EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(&owner));
    UserManager::SetInstance(nullptr);
    tournamentScore.AtCloseApp();
    Language::ResetForTests();
  }

  struct Played {
    double seconds = 0.0;
    std::int64_t moves = 0;
    std::int64_t allocations = 0;
    std::int64_t pathAllocations = 0;
    std::int64_t magic = 0;
    std::int64_t magicAllocations = 0;
    std::int64_t magicMoves = 0;
    std::int64_t lastMoveAllocations = 0;
    std::int64_t lastMoves = 0;
  };

  static BoardV2::PlayerGameDataBoardV2* DataOf(BoardV2::SolitaireBoardModel* board) {
    return board && board->managers ? board->managers->GetComponent<BoardV2::PlayerGameDataBoardV2>() : nullptr;
  }

  // With `userLeads`, the user's score is kept 10 points over the opponent's.
  Played PlayRound(bool userLeads) {
    Played played;
    const auto began = std::chrono::steady_clock::now();
    tournaments->ResetCooldown();
    tournaments->StartNewTournament();
    finished = false;
    platform::SceneObject* screen = HeadToHeadScreenTemplates::BuildScreen(canvas);
    auto* driver = screen->GetComponent<GameSDR1BoardV2>();
    driver->StartGame();
    int frame = 0;
    for (; frame < kFrameLimit && !driver->gameStarted; ++frame) engine.Tick(kFrame);
    PlayerAutoControllerBoardV2* engineOfOpponent = nullptr;
    OpponentPathCounter* path = nullptr;
    if (driver->gameStarted) {
      auto& managers = *driver->GetOpponentBoard()->managers;
      engineOfOpponent = managers.GetComponent<PlayerAutoControllerBoardV2>();
      path = managers.AddComponent<OpponentPathCounter>(driver->GetOpponentBoard());
    }
    const std::int32_t operationsBefore = engineOfOpponent ? engineOfOpponent->operationCount : 0;
    const std::int64_t before = AllocationCounter::Total();
    BoardV2::PlayerGameDataBoardV2* user = userLeads && driver->gameStarted ? DataOf(driver->GetUserBoard()) : nullptr;
    BoardV2::PlayerGameDataBoardV2* opponent = user ? DataOf(driver->GetOpponentBoard()) : nullptr;
    for (; frame < kFrameLimit && !finished; ++frame) {
      if (user && opponent && user->Score() != opponent->Score() + kUserLead) user->SetScore(opponent->Score() + kUserLead);
      engine.Tick(kFrame);
    }
    played.allocations = AllocationCounter::Total() - before;
    // Two operations a move.
    if (engineOfOpponent) {
      played.moves = (engineOfOpponent->operationCount - operationsBefore) / 2;
      played.magic = engineOfOpponent->GetMagicUsed();
    }
    if (path) {
      played.pathAllocations = path->allocations;
      played.magicAllocations = path->magicAllocations;
      played.magicMoves = path->magicMoves;
      played.lastMoveAllocations = path->lastMoveAllocations;
      played.lastMoves = path->lastMoves;
    }
    Events::ModalChannel::AtModalDetach detach;
    screen->GetComponent<GameModal>()->AtModalDetach(detach);
    platform::SceneObject::Destroy(screen);
    engine.Tick(kFrame);
    played.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return played;
  }

  platform::Engine engine;
  TempDataFolder folder;
  TestModuleManager modules;
  AutoOpponentQFModule autoOpponent;
  TournamentManagerQFModule tournamentModule;
  FtueQFModule ftue;
  EndGameTimerQFModule timerModule;
  AutoWinButtonQFModule autoWin;
  BoardStateQFModule boardState;
  SDR1ScoreQFModule scoring;
  LeaderboardTournamentScoreQFModule tournamentScore;
  UserManager users;
  std::shared_ptr<RuntimeFeatureBundle> bundle = std::make_shared<RuntimeFeatureBundle>();
  platform::SceneObject* canvas = nullptr;  // the modal layer
  std::unique_ptr<TournamentManager> tournaments;
  ListenerOwner owner;
  bool finished = false;
};

void PlayRounds(benchmark::State& state, bool userLeads) {
  Duel duel;
  for (int warm = 0; warm < kWarmRounds; ++warm) duel.PlayRound(userLeads);
  AllocationSites::Forget();
  std::int64_t rounds = 0, moves = 0, allocations = 0, pathAllocations = 0, magic = 0, magicAllocations = 0,
               magicMoves = 0, lastMoveAllocations = 0, lastMoves = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    const Duel::Played played = duel.PlayRound(userLeads);
    seconds += played.seconds;
    moves += played.moves;
    allocations += played.allocations;
    pathAllocations += played.pathAllocations;
    magic += played.magic;
    magicAllocations += played.magicAllocations;
    magicMoves += played.magicMoves;
    lastMoveAllocations += played.lastMoveAllocations;
    lastMoves += played.lastMoves;
    ++rounds;
  }
  const auto per = [](std::int64_t count, std::int64_t of) {
    return of > 0 ? static_cast<double>(count) / static_cast<double>(of) : 0.0;
  };
  const auto perMove = [&](std::int64_t count) { return per(count, moves); };
  state.counters["wall_ms_per_round"] = benchmark::Counter(seconds * 1e3 / static_cast<double>(rounds));
  state.counters["opponent_moves_per_round"] = benchmark::Counter(static_cast<double>(moves) / static_cast<double>(rounds));
  state.counters["round_allocs_per_opponent_move"] = benchmark::Counter(perMove(allocations));
  // The path of the moves but magic ones and the last, over those moves.
  state.counters["opponent_path_allocs_per_move"] = benchmark::Counter(per(pathAllocations, moves - magicMoves - lastMoves));
  state.counters["opponent_magic_per_round"] = benchmark::Counter(static_cast<double>(magic) / static_cast<double>(rounds));
  state.counters["magic_allocs_per_magic_move"] = benchmark::Counter(per(magicAllocations, magicMoves));
  state.counters["last_move_allocs_per_round"] = benchmark::Counter(per(lastMoveAllocations, rounds));
  AllocationSites::Print(moves);
}

void HeadToHeadRound(benchmark::State& state) { PlayRounds(state, false); }
void HeadToHeadRoundOpponentTrailing(benchmark::State& state) { PlayRounds(state, true); }
BENCHMARK(HeadToHeadRound)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(HeadToHeadRoundOpponentTrailing)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
