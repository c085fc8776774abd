#pragma once

#include <cstdint>

#include "round/result_type.h"

namespace Quenfold {

// The settled or pending outcome of a round, as every feature that reacts to the end reads it.
class IEndGameResult {
 public:
  virtual ~IEndGameResult() = default;

  virtual ResultType GetResult() const = 0;
  virtual std::int64_t GetLocalUserScore() const = 0;
  virtual std::int32_t GetLocalUserCardsSent() const = 0;
  // Cards that reached a foundation before any other player sent the same card.
  virtual std::int32_t GetLocalUserCardsSentFirst() const = 0;
  virtual bool IsAnyWin() const = 0;
  // Draw and LosePower are neither a win nor a loss.
  virtual bool IsAnyLose() const = 0;

  static bool IsWin(ResultType result) { return result == ResultType::Won || result == ResultType::Won4K; }
  static bool IsLose(ResultType result) {
    return result == ResultType::Lost || result == ResultType::Lost4K || result == ResultType::Abandon ||
           result == ResultType::Forfeit;
  }
};

}  // namespace Quenfold
