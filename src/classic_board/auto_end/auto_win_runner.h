#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "platform/frame/routine.h"
#include "platform/scene/handle.h"

namespace Quenfold {

class IEventBus;
namespace RAVazuruzud {
class Card;
class IAutoWinBoardView;
class SolitaireBoardModel;
}  // namespace RAVazuruzud

// Plays a classic board out by itself once auto-win is announced on its bus: auto-end empties the
// tableau while simulated taps work through the draw and discard piles.
class AutoWinRunner : public QFBehaviour {
 public:
  static constexpr const char* kLogTag = "AutoWinButton";

  void AttachToBoard(RAVazuruzud::SolitaireBoardModel* board, RAVazuruzud::IAutoWinBoardView* view);
  void StartAutoWin();
  void StopAutoWin();
  void Pause();
  void Resume();

  float autoEndDelay = 0.25f;
  float clickerDelay = 0.5f;
  float deckResetDelay = 1.2f;
  float pressedDuration = 0.1f;
  RAVazuruzud::SolitaireBoardModel* boardModel = nullptr;
  RAVazuruzud::IAutoWinBoardView* boardViewModel = nullptr;
  std::shared_ptr<IEventBus> boardBus;
  bool destroyed = false;
  bool running = false;
  bool paused = false;
  bool simulateTouchOnDiscardPile = true;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Routine DoAutoEnd();
  platform::Routine SimulateTouch();
  void SendTap(RAVazuruzud::Card* card, bool pressed);
  void SetAutoEnd(bool enabled);
  bool ViewGone() const;

  // The view is a scene part; the handle says when it is gone.
  platform::Handle<platform::Component> viewAlive_;
  platform::RoutineId autoEndRoutine_ = 0;
  platform::RoutineId touchRoutine_ = 0;
};

}  // namespace Quenfold
