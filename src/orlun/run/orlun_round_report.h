#pragma once

#include <functional>
#include <string>

#include "core/bus/listener_owner.h"
#include "round/result_type.h"

namespace Quenfold {

class IEventBus;
class PlayerStorageOrlunBase;

// One line per finished Orlun round, once the run has taken its result: how it ended, the floor
// it was played on, the floor the run stands on now, the score and the multiplier. Headless runs
// print it, so a whole climb can be followed (and checked) without a window.
class OrlunRoundReport : public ListenerOwner {
 public:
  using Sink = std::function<void(const std::string& line)>;

  OrlunRoundReport(IEventBus& bus, Sink sink);
  ~OrlunRoundReport();
  OrlunRoundReport(const OrlunRoundReport&) = delete;
  OrlunRoundReport& operator=(const OrlunRoundReport&) = delete;

  // "Orlun round: result=Won floor=3 next_floor=4 score=1250 multiplier=2"
  static std::string Line(ResultType result, int floorPlayed, int floorNow, long long score, int multiplier);

  int RoundsReported() const { return rounds_; }

 private:
  Sink sink_;
  PlayerStorageOrlunBase* storage_ = nullptr;
  int rounds_ = 0;
};

}  // namespace Quenfold
