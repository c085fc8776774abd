#pragma once

#include <cstdint>
#include <vector>

namespace Quenfold {

class SolitaireBoardView;
namespace BoardV2 {
class SolitaireBoardModel;
}
enum class ShuffleModifiers : std::int32_t;

// Stand-in: the round driver's face the board reads; the round flow grows it into the driver base of every game mode.
class GameKlondikeBase {
 public:
  virtual ~GameKlondikeBase();

  // None when no round screen exists.
  static GameKlondikeBase* Instance() { return instance_; }
  static void SetInstance(GameKlondikeBase* driver) { instance_ = driver; }

  // While true, a board queues every payload it is given.
  virtual bool gamePaused() const = 0;
  // False at the start of a round, true once its deal is done.
  virtual bool dealWasDone() const = 0;
  // True from the round's start until it is over.
  virtual bool gameStarted() const = 0;
  // The view the driver shows for a board, or none.
  virtual SolitaireBoardView* GetBoardView(BoardV2::SolitaireBoardModel* board) = 0;
  // The local player's board of the running round, or none.
  virtual BoardV2::SolitaireBoardModel* GetUserBoard() = 0;
  // The round's deal modifiers; kept with the saved round.
  virtual std::vector<ShuffleModifiers> GetModifiers() const { return {}; }

 private:
  static inline GameKlondikeBase* instance_ = nullptr;
};

inline GameKlondikeBase::~GameKlondikeBase() {
  // A driver that goes away is no longer the running one.
  if (instance_ == this) instance_ = nullptr;
}

}  // namespace Quenfold
