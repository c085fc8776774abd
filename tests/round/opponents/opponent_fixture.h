/*
 * Puts two boards on the stepped clock so tests can watch a computer opponent play. Build makes
 * both boards, enters them in the game under their players and ties them to one set of shared
 * managers; MakeEngine then adds the move engine to the opponent's managers, and StartBoth sets
 * play going. What the opponent does ends up in `log`, and the times it got stuck in `stuckAt`.
 * The calls go in that order, because MakeEngine and StartBoth use the board pointers that Build
 * fills.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/base/model_animator.h"
#include "round/board/aids/aids_fixture.h"
#include "round/end_game/multiple_board_end_game_manager.h"
#include "round/opponents/player_auto_controller_board_v2.h"
#include "round/players/player.h"
#include "round/players/player_game_data_board_v2.h"
#include "round/score/multiple_solitaire_board_managers.h"
#include "round/score/player_score_sdr1.h"
#include "round/score/players_score_manager.h"
#include "tournaments/opponents/auto_opponent_qf_module.h"

namespace Quenfold::AidsTest {

// A head-to-head round of the user's board and one computer opponent's, both scored, sharing the
// score relay; the opponent's board has its hints, magic and the move engine under test.
class OpponentTest : public AidsTest {
 protected:
  OpponentTest() {
    modules.Add(&opponentModule);
    platform::SceneObject::Create(QFModel::kRoutineHostName)->AddComponent<ModelAnimator>();
    opponentPlayer.isUsingOpponentBoard = true;
  }

  void TearDown() override {
    // The shared managers were made from raw pointers to both boards, so they are released first.
    // The opponent's board is then released and gets two frames before it is destroyed.
    shared.Release();
    if (opponent) opponent->Release();
    Step(2);
    opponentOwned.reset();
    AidsTest::TearDown();
  }

  // `arrange` may lay out the opponent's cards before the engine is made.
  void Build(std::int32_t level, bool deal = true, bool endManager = false) {
    user = &MakeAidedBoard(1, {.hintManager = false, .magic = false});
    game.playerBoards[&player] = user;
    opponentPlayer._level = level;
    opponentOwned = BuildAidedBoard(1, {.deal = deal, .hintManager = true, .magic = true}, engine().Root(), game,
                                    opponentPlayer);
    opponent = opponentOwned.get();
    game.SetUserBoard(user);
    game.playerBoards[&opponentPlayer] = opponent;
    user->managers->AddComponent<PlayerScoreSDR1>(user);
    opponent->managers->AddComponent<PlayerScoreSDR1>(opponent);
    shared.scoresManager = std::make_unique<PlayersScoreManager>(std::vector<SolitaireBoardModel*>{user, opponent});
    if (endManager) {
      shared.endgameManager =
          std::make_unique<MultipleBoardEndGameManager>(std::vector<SolitaireBoardModel*>{user, opponent});
    }
    user->sharedManagers = &shared;
    opponent->sharedManagers = &shared;
    log = &AddPayloadLog(*opponent);
    opponent->myBus->AddListener<BoardChannel::UserGotStuck>(this, [this](auto&) { stuckAt.push_back(Now()); });
  }
  PlayerAutoControllerBoardV2& MakeEngine() {
    // The opponent's managers own the engine; `ai` only borrows it and dies with the board.
    ai = static_cast<PlayerAutoControllerBoardV2*>(
        opponent->managers->AddComponent(std::make_unique<PlayerAutoControllerBoardV2>(opponent)));
    return *ai;
  }
  // The round starts: both boards play, and StartGame reaches the engine.
  void StartBoth() {
    // The opponent is marked as playing first, so it is ready when the user's StartRound goes out.
    SetStarted(*opponent, true);
    startedAt = Now();
    StartRound(*user);
  }
  // The moves the engine played, without the turns of uncovered cards.
  std::vector<PayloadLog::Entry> Moves() const {
    std::vector<PayloadLog::Entry> out;
    for (const PayloadLog::Entry& e : log->From(MovePayload::Source::PlayerInput)) {
      if (e.type != MovePayload::Type::FaceUp && e.type != MovePayload::Type::FaceDown) out.push_back(e);
    }
    return out;
  }
  void Scores(std::int64_t userScore, std::int64_t opponentScore) {
    Get<BoardV2::PlayerGameDataBoardV2>(*user)->SetScore(userScore);
    Get<BoardV2::PlayerGameDataBoardV2>(*opponent)->SetScore(opponentScore);
  }

  AutoOpponentQFModule opponentModule;
  Player opponentPlayer;
  BoardV2::MultipleSolitaireBoardManagers shared;
  SolitaireBoardModel* user = nullptr;
  SolitaireBoardModel* opponent = nullptr;
  // Owns the board that `opponent` points at. A test that destroys it early has to null `opponent`
  // too, or TearDown would call Release on a dead board.
  std::unique_ptr<SolitaireBoardModel> opponentOwned;
  PlayerAutoControllerBoardV2* ai = nullptr;
  PayloadLog* log = nullptr;
  std::vector<float> stuckAt;
  float startedAt = 0.0f;
};

}  // namespace Quenfold::AidsTest
