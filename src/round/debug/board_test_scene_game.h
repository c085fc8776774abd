#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/frame/routine.h"
#include "round/game/game_klondike_base.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {
class Player;
class SolitaireBoardView;
}  // namespace Quenfold

namespace Quenfold::BoardV2 {
class SolitaireBoardModel;
}

namespace Quenfold::BoardV2::Test {

// The driver of the stand-alone board scene: one player, one board dealt from `dealNumber`, shown
// by the board view on the same object, played with the same inputs as a round.
class BoardTestSceneGame : public GameKlondikeBase {
 public:
  BoardTestSceneGame();
  ~BoardTestSceneGame() override;

  // The board test scene: a canvas for a phone screen held upright, the board template on it with
  // its view and this driver, dealt from `deal`. Answers the canvas. The debug board's view shows
  // every card's face and spreads the face-down cards, for reading a deal.
  static platform::SceneObject* CreateScene(std::int32_t deal, bool debugBoard = false);

  static BoardTestSceneGame* instance() { return instance_; }

  // What later parts of the game add to the scene's board once it is dealt and laid out (its
  // scoring and score labels), before the round starts.
  using BoardSetUp = std::function<void(BoardTestSceneGame& game, SolitaireBoardModel& board, SolitaireBoardView& view)>;
  static void AddBoardSetUp(BoardSetUp step) { BoardSetUps().push_back(std::move(step)); }

  void UserForfeit() override {}
  std::vector<ShuffleModifiers> GetModifiers() const override { return {}; }
  // The scene's round starts with its deal and is never paused.
  RoundPhase Phase() const override { return phase_; }
  void SetPhase(RoundPhase phase) override;
  SolitaireBoardView* GetBoardView(SolitaireBoardModel* board) override;
  SolitaireBoardModel* GetUserBoard() override { return boards.empty() ? nullptr : boards.front().get(); }
  // The scene has one player; any player's board is that one.
  SolitaireBoardModel* GetPlayerBoard(Player*) override { return GetUserBoard(); }
  SolitaireBoardView* GetUserBoardView() { return boardViews.empty() ? nullptr : boardViews.front(); }

  bool multiTouchEnabled = true;
  std::int32_t dealNumber = 1;
  std::vector<std::unique_ptr<Player>> players;
  std::vector<std::unique_ptr<SolitaireBoardModel>> boards;
  std::vector<SolitaireBoardView*> boardViews;
  std::vector<std::pair<SolitaireBoardModel*, SolitaireBoardView*>> boardToBoardView;

 protected:
  void Start() override;
  void OnDestroy() override;
  void ReleaseBoards() override;

 private:
  void Build();
  platform::Routine StartGameRoutine();
  // Lays the board view's pile views into their slots, as a round driver does.
  void AttachPileViews(SolitaireBoardView& view, SolitaireBoardModel& board);

  static std::vector<BoardSetUp>& BoardSetUps() {
    static std::vector<BoardSetUp> steps;
    return steps;
  }

  RoundPhase phase_ = RoundPhase::NotDealt;
  bool boardsReleased_ = false;
  static inline BoardTestSceneGame* instance_ = nullptr;
};

}  // namespace Quenfold::BoardV2::Test
