#pragma once

#include "board/base/solitaire_board_component.h"
#include "board/model/board_component_interfaces.h"
#include "platform/scene/handle.h"

namespace Quenfold {
namespace Sound {
class SoundPlayer;
}
}  // namespace Quenfold

namespace Quenfold::BoardV2::Sound {

// Sounds a board's moves and score changes through the game's sound player, from the round's
// start until just before it stops. Moves of the deal and before it is done stay silent.
class SoundPlayer : public SolitaireBoardComponent, public IMoveCallbackListener {
 public:
  explicit SoundPlayer(SolitaireBoardModel* board);
  ~SoundPlayer() override;

  void CustomRelease() override;
  void AttachListeners(MovePayload& payload) override;

  platform::Handle<Quenfold::Sound::SoundPlayer> soundPlayer;
  bool gameRunning = false;

 protected:
  virtual void AtValidMove(MovePayload& payload);
  virtual void AtInvalidMove(MovePayload& payload);
  virtual void AtAnimationFinished(MovePayload&) {}
  void AtScoreUpdateEvent(bool isLocalPlayer, bool isPositive);
  // The sound player, while the round runs; none otherwise.
  Quenfold::Sound::SoundPlayer* Audible() const;

 private:
  void AttacheGameListeners();
};

// An opponent's board sounds only its score changes.
class OpponentSoundPlayer : public SoundPlayer {
 public:
  using SoundPlayer::SoundPlayer;

 protected:
  void AtValidMove(MovePayload&) override {}
  void AtInvalidMove(MovePayload&) override {}
  void AtAnimationFinished(MovePayload&) override {}
};

}  // namespace Quenfold::BoardV2::Sound
