#pragma once

#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

enum class FtueV2EventType { Foundation = 0, Magic = 1, Undo = 2, MoveKing = 3 };

// The tutorial's step notices on the master bus.
struct FtueChannel : GameEvent {
  struct FtueStepUpdated;
  struct FtueFinished;
  struct FtueV2Step;
  struct AfterPracticeClosed;
  struct FtueStepComplete;
};

// A tutorial flow moved to a new step; isFromOverwrite: the value came from the cloud document.
struct FtueChannel::FtueStepUpdated : FtueChannel {
  FtueStepUpdated(std::string progressKey, int oldValue, int newValue, bool isFromOverwrite)
      : progressKey(std::move(progressKey)), oldValue(oldValue), newValue(newValue), isFromOverwrite(isFromOverwrite) {}
  std::string progressKey;
  int oldValue;
  int newValue;
  bool isFromOverwrite;
};

// A flow was marked finished (also when it already was).
struct FtueChannel::FtueFinished : FtueChannel {
  explicit FtueFinished(std::string progressKey) : progressKey(std::move(progressKey)) {}
  std::string progressKey;
};

// The in-round tutorial showed a hint.
struct FtueChannel::FtueV2Step : FtueChannel {
  FtueV2Step(int gameNumber, FtueV2EventType eventType, int eventNumber)
      : gameNumber(gameNumber), eventType(eventType), eventNumber(eventNumber) {}
  int gameNumber;
  FtueV2EventType eventType;
  int eventNumber;
};

// The modal shown after the practice round was closed.
struct FtueChannel::AfterPracticeClosed : FtueChannel {};

// The player has just done a tutorial step ("profile", "collection").
struct FtueChannel::FtueStepComplete : FtueChannel {
  explicit FtueStepComplete(std::string completed) : step(std::move(completed)) {}
  std::string step;
};

}  // namespace Quenfold
