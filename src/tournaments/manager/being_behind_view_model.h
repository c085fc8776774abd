#pragma once

#include <cstdint>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class BeingBehindQFModule;
struct BoardChannel;
class IRoundPlayer;
namespace RAVazuruzud {
class SolitaireBoardModel;
}

// On the plain tournament game's screen: follows both classic boards' scores and tells the board
// (BoardChannel::AnimateBeingBehind) when the user falls behind the opponent by the module's lead
// and when no longer; while behind, each opponent score glows the screen red, at most once per
// cooldown.
class BeingBehindViewModel : public QFBehaviour {
 public:
  static constexpr const char* kGlowId = "RedGlow";
  static constexpr const char* kNoObjectError = "BeingBehindVM - Somehow gameobject is null";

  RAVazuruzud::SolitaireBoardModel* userBoard = nullptr;
  RAVazuruzud::SolitaireBoardModel* oppBoard = nullptr;
  bool alreadyAnimatedBeingBehind = false;
  std::int64_t userScore = 0;
  std::int64_t opponentScore = 0;
  BeingBehindQFModule* module = nullptr;
  // Game time of the last glow.
  float timeSinceLastAnimation = 0.0f;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void AtBoardReady(RAVazuruzud::SolitaireBoardModel* board);
  void AtScoreUpdate(std::int64_t score, const IRoundPlayer* player);
  void Check(bool fromOpponent);
  void Glow();
  void Stop();
  void Publish(bool behind);
};

}  // namespace Quenfold
