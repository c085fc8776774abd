#pragma once

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"

namespace Quenfold {

class DraggableToggle;
class SoundManager;

// The on/off switch of a modal, bound to the sound effects.
class VolumeToggle : public QFBehaviour {
 public:
  // Binds the switch to the effects setting; raises "Missing DraggableToggle from <object>
  // prefab!" when the object has no switch. Safe to run again: the handler is bound once.
  void Init();

  // The switch's template, "VolumeButton/SoundToggle" (registered at start-up).
  static void RegisterTemplates();

  DraggableToggle* toggle = nullptr;
  SoundManager* soundManager = nullptr;

 private:
  void ToggleChanged(bool value);

  platform::Handle<DraggableToggle> boundToggle_;
  int handler_ = 0;
  bool subscribed_ = false;
};

}  // namespace Quenfold
