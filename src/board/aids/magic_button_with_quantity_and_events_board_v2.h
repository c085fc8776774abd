#pragma once

#include <string>

#include "board/aids/magic_button_with_quantity_board_v2.h"

namespace Quenfold {
class DashboardEventsManager;
}

namespace Quenfold::BoardV2 {

// The magic button of the Orlun board: its look follows the magic events, a press plays two cards
// during an active "magic_almighty" event, and a bought or rewarded balance shows only once the
// currency has flown in.
class MagicButtonWithQuantityAndEventsBoardV2 : public MagicButtonWithQuantityBoardV2 {
 public:
  static constexpr const char* kMagicAlmighty = "magic_almighty";
  static constexpr const char* kMagicDiscover = "magic_discover";
  static constexpr float kAnimationFinishedDelay = 0.75f;

  MagicButtonWithQuantityAndEventsBoardV2();
  ~MagicButtonWithQuantityAndEventsBoardV2() override;

  // The one the scene root's GetComponentInChildren finds. There is mostly one such button alive,
  // so this looks at it instead of walking the whole scene.
  static MagicButtonWithQuantityAndEventsBoardV2* FindInScene();

  void Init(SolitaireBoardModel* board) override;
  float GetClickThrottleTime() const override { return 1.2f; }
  void AddListeners() override;
  void AtTouch() override;
  void AtMagicQuantityUpdate(QuantityUpdate& e) override;

  // Refreshes the look; true when a press plays two cards.
  bool CheckActiveEvent();
  void SwitchEventGraphics(bool eventIsActive, const std::string& functionalityBundle);

  platform::Handle<platform::SceneObject> defaultImageContainer;
  platform::Handle<platform::SceneObject> eventActiveMagicAlmightyContainer;
  platform::Handle<platform::SceneObject> eventActiveMagicAlmightyExtraContainer;
  platform::Handle<platform::SceneObject> eventActiveMagicDiscoverContainer;
  platform::Handle<platform::SceneObject> eventActiveMagicDiscoverExtraContainer;
  DashboardEventsManager* eventsManager = nullptr;
  bool waitForInAnimation = false;

 private:
  void AtMagicAnimationFinished();
};

// A press that ignores the input blocker and the events.
class DebugMagicButtonWithQuantityAndEventsBoardV2 : public MagicButtonWithQuantityAndEventsBoardV2 {
 public:
  void AtTouch() override;
};

}  // namespace Quenfold::BoardV2
