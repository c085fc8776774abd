#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/undo/shuffle_modifiers.h"

namespace Quenfold {

class SolitaireBoardView;
namespace BoardV2 {
class SolitaireBoardModel;
}

// The round-result kinds; the round flow defines the values.
enum class ResultType : std::int32_t;

// The player record of a round, as far as the board reads it.
class Player {
 public:
  Player() = default;
  virtual ~Player() = default;

  bool isLocalPlayer = false;         // the user's own player
  bool isUsingOpponentBoard = false;  // a computer opponent shown on an opponent board

  // The player's AI level, plus the round's temporary modifier when asked.
  int level = 0;
  int levelTemporaryModifier = 0;
  int GetLevel(bool withTemporaryModifier) const { return level + (withTemporaryModifier ? levelTemporaryModifier : 0); }
};

// One deal: its seed and its scenario letter (may be empty).
struct ShuffleModel {
  std::int32_t value = 0;
  std::string scenario;
};

// The running round driver, as far as the board needs it. Each game mode's driver implements it
// and installs itself as the instance while its round screen exists.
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
