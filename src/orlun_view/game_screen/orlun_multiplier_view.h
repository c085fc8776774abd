#pragma once

#include <string>

#include "core/base/qf_behaviour.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class DashboardEventsManager;
class OrlunScoreQFModule;
class PlayerStorageOrlunBase;

// The player's score multiplier: "x3", or "3" where the scene draws the sign. A new value plays
// "UpdateMultiplier"; changes show at the next round start, on a forced update, or when the view
// is enabled again.
class OrlunMultiplierView : public QFBehaviour {
 public:
  static constexpr const char* kUpdateAnimation = "UpdateMultiplier";

  // The multiplier as shown.
  static std::string MultiplierText(int multiplier, bool hasMultiplierIcon);

  bool hasMultiplierIcon = false;
  platform::Text* roundNumberText = nullptr;
  PlayerStorageOrlunBase* storage = nullptr;
  const OrlunScoreQFModule* module = nullptr;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  virtual void AddListeners();
  virtual void UpdateMultiplierNumber();
};

// The multiplier with the background that switches while the "mighty_multiplier" event runs.
class OrlunMultiplierViewWithEvents : public OrlunMultiplierView {
 public:
  static constexpr const char* kMultiplierEventBundle = "mighty_multiplier";

  // Switches the backgrounds; true while the multiplier event is active.
  bool CheckEvent();

  platform::SceneObject* noEventBackground = nullptr;
  platform::SceneObject* activeEventBackground = nullptr;
  DashboardEventsManager* eventsManager = nullptr;

 protected:
  void AddListeners() override;
};

}  // namespace Quenfold
