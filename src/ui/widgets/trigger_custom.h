#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/ui/ui_event.h"

namespace Quenfold {

// Actions bound in a template, raised by playing the component's animation id.
class TriggerCustom : public QFBehaviour {
 public:
  void TriggerCustomEvent() { CustomEvent.Invoke(); }

  platform::UIEvent<> CustomEvent;
  std::string ID;
};

// An in and an out action list that a template binds (to animation events, say).
class InOutAnimationCustomTrigger : public QFBehaviour {
 public:
  void TriggerCustomINEvent() { INEvent.Invoke(); }
  void TriggerCustomOUTEvent() { OUTEvent.Invoke(); }

  platform::UIEvent<> INEvent;
  platform::UIEvent<> OUTEvent;
};

}  // namespace Quenfold
