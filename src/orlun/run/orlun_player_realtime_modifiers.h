#pragma once

#include <memory>

#include "round/difficulty/player_realtime_modifiers.h"

namespace Quenfold {

class IEndGameResult;

// Moves the user's AI level after Orlun rounds (up on a win, divided when the run is lost) and
// when magic is spent in a round.
class OrlunPlayerRealtimeModifiers : public PlayerRealtimeModifiersBase {
 public:
  // The value of AutoOpponentQFModule.player_realtime_modifiers that makes it.
  static constexpr const char* kTypeName = "orlun";

 protected:
  friend class PlayerRealtimeModifiersBase;
  OrlunPlayerRealtimeModifiers() = default;
  void AddListeners() override;

 private:
  void AtTheGameHasFinished(const std::shared_ptr<IEndGameResult>& result);
};

}  // namespace Quenfold
