/*
 * Holds an on/off state, shows it through the alpha of a check graphic and lets a group keep one
 * toggle on at a time. Toggles join their group when enabled and leave when disabled or destroyed,
 * because the group holds plain pointers. A change goes through Set, which asks the group, and the
 * group in turn switches the other toggles off.
 */
#include "platform/ui/toggle.h"

#include <algorithm>

#include "platform/input/pointer_event_data.h"
#include "platform/ui/graphic.h"

namespace platform {

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
  group_ = group;
  // A toggle that is not active yet joins later, in OnEnable.
  if (group != nullptr && IsActiveAndEnabled()) {
    group->RegisterToggle(this);
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowCheck();
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  // The new state is stored before the group is asked. A toggle going on thus already counts as on
  // while the others are switched off, and one going off no longer counts itself in AnyTogglesOn.
  isOn_ = on;
  ToggleGroup* group = group_.Get();
  if (group != nullptr && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    // Turning the last one off is refused unless the group allows it.
    if (isOn_ || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
      isOn_ = true;
      group->NotifyToggleOn(this, notify);
    }
  }
  // Drawn after the group has had its say, so the graphic shows the final state.
  ShowCheck();
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowCheck() {
  if (Graphic* g = graphic_.Get()) g->SetDrawAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = group_.Get()) {
    group->RegisterToggle(this);
    // A toggle that comes back switched on takes over from the one on in the meantime.
    if (isOn_) group->NotifyToggleOn(this);
  }
  ShowCheck();
}

void Toggle::OnDisable() {
  if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(this);
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  // SetGroup and OnEnable can both register the same toggle; the list holds it once.
  if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) { std::erase(toggles_, toggle); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  const std::vector<Toggle*> others = toggles_;  // callbacks may change the group
  for (Toggle* t : others) {
    if (t == toggle) continue;
    if (sendCallback) {
      t->SetIsOn(false);
    } else {
      t->SetIsOnWithoutNotify(false);
    }
  }
}

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

// Goes by the on state alone, in the order the toggles were registered.
Toggle* ToggleGroup::FirstActiveToggle() const {
  for (Toggle* t : toggles_) {
    if (t->IsOn()) return t;
  }
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool allow = allowSwitchOff_;
  // Without this the last toggle would switch itself back on. The group's own setting returns
  // after the loop.
  allowSwitchOff_ = true;
  const std::vector<Toggle*> all = toggles_;
  for (Toggle* t : all) {
    if (sendCallback) {
      t->SetIsOn(false);
    } else {
      t->SetIsOnWithoutNotify(false);
    }
  }
  allowSwitchOff_ = allow;
}

}  // namespace platform
