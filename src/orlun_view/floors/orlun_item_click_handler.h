#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "platform/input/event_handlers.h"
#include "platform/ui/ui_event.h"

namespace Quenfold {

class OrlunItem;
class OrlunLevelQFModuleMaster;
class ThrottleCallback;

// Taps on an item of a floor: a background piece says so, furniture says so only while item
// popups are off (the popup path speaks for it otherwise), and a basement action item opens the
// basement's transition popup. OnClick runs on every tap; the rest at most once a second.
class OrlunItemClickHandler : public QFBehaviour, public platform::IPointerClickHandler {
 public:
  static constexpr float kThrottleSeconds = 1.0f;

  OrlunItemClickHandler();
  ~OrlunItemClickHandler() override;

  void OnPointerClick(platform::PointerEventData& eventData) override;
  // The tap as a click would give it, for callers without a pointer.
  void Click();

  bool isBasementActionItem = false;
  platform::UIEvent<> OnClick;
  std::unique_ptr<ThrottleCallback> buttonClick;
  OrlunItem* orlunInsertable = nullptr;
  OrlunLevelQFModuleMaster* levelModuleMaster = nullptr;

 protected:
  void Start() override;

 private:
  void TapAction();
  bool BasementActionValid() const;
};

}  // namespace Quenfold
