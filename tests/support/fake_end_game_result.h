#pragma once

#include <cstdint>

#include "round/iend_game_result.h"

namespace Quenfold {

// A round's outcome as the end-of-round managers hand it over: only its type matters.
class FakeEndGameResult : public IEndGameResult {
 public:
  explicit FakeEndGameResult(ResultType type) : type(type) {}
  ResultType GetResult() const override { return type; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 0; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  bool IsAnyWin() const override { return IsWin(type); }
  bool IsAnyLose() const override { return IsLose(type); }
  ResultType type;
};

}  // namespace Quenfold
