#pragma once

#include <vector>

#include "platform/input/event_handlers.h"
#include "platform/scene/handle.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Graphic;
class ToggleGroup;

// An on/off control. A click flips it; its check graphic shows only while it is on. In a group
// at most one toggle is on, and unless the group allows switching off, one stays on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);
  Graphic* CheckGraphic() const { return graphic_.Get(); }
  void SetCheckGraphic(Graphic* graphic);

  UIEvent<bool>& OnValueChanged() { return onValueChanged_; }

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Set(bool on, bool notify);
  void ShowCheck();

  bool isOn_ = true;
  Handle<ToggleGroup> group_;
  Handle<Graphic> graphic_;
  UIEvent<bool> onValueChanged_;
};

class ToggleGroup : public Component {
 public:
  bool AllowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // Turns the others off.
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  bool AnyTogglesOn() const;
  Toggle* FirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);

 private:
  bool allowSwitchOff_ = false;
  std::vector<Toggle*> toggles_;
};

}  // namespace platform
