#pragma once

#include <memory>
#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/input/event_handlers.h"
#include "platform/scene/handle.h"
#include "round/players/player_name_view.h"
#include "ui/i_pool_release.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace Quenfold {

class Player;
class ThrottleCallback;
namespace RAVazuruzud {
class SolitaireBoardModel;
}

// Lets the user give up a deal: shown when the board offers a new game; a click declares the
// user stuck, so the round can end.
class NewGameButton : public QFBehaviour, public platform::IPointerClickHandler, public IPoolRelease {
 public:
  NewGameButton();
  ~NewGameButton() override;

  void AttachToBoard(RAVazuruzud::SolitaireBoardModel* newBoard);
  void SetButtonStatus(bool enabled);
  void OnPointerClick(platform::PointerEventData& eventData) override;
  void ReleaseObject() override;
  platform::Button* button();

  bool setInactiveOnClick = true;
  RAVazuruzud::SolitaireBoardModel* board = nullptr;
  std::unique_ptr<ThrottleCallback> eventTrigger;

 protected:
  void OnDestroy() override;

 private:
  void AtClick();
  void Detach();
  void SetInteractable(bool value);

  platform::Handle<platform::Button> _button;
  std::shared_ptr<IEventBus> boardBus_;
};

namespace RAVazuruzud {

// The score label of one classic board: the player's score with thousands grouping, and a red
// being-behind animation when an opponent scores while the player is behind.
class ScoreView : public QFBehaviour, public IPoolRelease {
 public:
  void AttachToBoardBus(SolitaireBoardModel* newBoard);
  void ReleaseObject() override;
  virtual void AddListeners();
  void RemoveListeners();

  platform::Handle<platform::Text> scoreText;
  SolitaireBoardModel* board = nullptr;
  std::shared_ptr<IEventBus> boardBus;
  bool animateBeingBehind = false;
  platform::Handle<platform::SceneObject> parent;

 protected:
  void OnDestroy() override;

 private:
  void SetScore(std::int64_t score);
  void AtStopGame();
  void AtResumeGame();
};

}  // namespace RAVazuruzud
}  // namespace Quenfold
