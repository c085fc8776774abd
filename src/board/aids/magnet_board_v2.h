#pragma once

#include <memory>

#include "board/base/solitaire_board_component.h"
#include "board/cards/card.h"
#include "board/model/board_component_interfaces.h"

namespace Quenfold {
class IEventBus;
class MagnetQFModule;
}  // namespace Quenfold

namespace Quenfold::BoardV2 {

// Sends playable cards to the foundations by itself: after every card move it plays one face-up
// top card that a foundation accepts (tableau first, then the discard pile) as a tap of its own,
// which is a card move again, so a chain follows until nothing fits. Each move of the chain starts
// its animation cardTapDelay after the one before. Stops for good at auto-win or when all cards
// are sent.
class MagnetBoardV2 : public SolitaireBoardComponent, public IMoveCallbackListener {
 public:
  explicit MagnetBoardV2(SolitaireBoardModel* board);
  ~MagnetBoardV2() override;

  bool IsEnabled() const;
  void AttachEventsListeners();
  void AttachListeners(MovePayload& payload) override;
  void Pause() { isPaused = true; }
  void Resume(float delay);
  // One step after `sourceMovePayload` (none for a step of its own).
  void StartMagnet(MovePayload* sourceMovePayload);
  void StopMagnet();
  void CustomRelease() override;

  bool isStopped() const { return isStopped_; }
  void SetIsStopped(bool value) { isStopped_ = value; }

  MagnetQFModule* module = nullptr;
  bool isGameStarted = false;
  bool isPaused = false;
  bool isGamePaused = false;
  bool playerSendAllCards = false;
  float cardTapDelay = 0.3f;
  float smallDelay = 0.1f;

 private:
  void AtValidMove(MovePayload& payload);
  void AtAnimationFinished(MovePayload& payload);
  void AtProcessingFinished(MovePayload& payload);
  void AtStartGame();
  void PlayMagnetMove(const CardPtr& card, MovePayload* source);
  float DelayAfter(MovePayload* source) const;
  void After(float seconds, void (MagnetBoardV2::*then)());
  void UnpauseAndStep();
  void UnpauseAndStepFromStart();

  bool isStopped_ = false;
  std::weak_ptr<IEventBus> boardBus_;
};

}  // namespace Quenfold::BoardV2
