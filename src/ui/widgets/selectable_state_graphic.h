#pragma once

#include <cstdint>
#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"
#include "platform/ui/selectable.h"
#include "platform/ui/sprite.h"

namespace platform {
class AnimationController;
class Graphic;
class Image;
class Shadow;
}  // namespace platform

namespace Quenfold {

// A graphic that follows a control's state (a button's label, icon or frame) by its own colour
// block, sprites or animation ids; the control's own transition runs on its target graphic only.
// Faults in a transition are logged, never thrown to the control.
class SelectableStateGraphic : public QFBehaviour {
 public:
  // Numbered as the toolkit's states, which convert by number.
  enum class SelectionState : std::int32_t { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
  using Transition = platform::Selectable::Transition;

  struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
  };

  static SelectionState ConvertSelectionState(platform::Selectable::SelectionState state) {
    return static_cast<SelectionState>(static_cast<std::int32_t>(state));
  }

  // Shows the state unless it is the one shown last.
  void DoTransition(SelectionState newState);
  void DoTransition(platform::Selectable::SelectionState state) { DoTransition(ConvertSelectionState(state)); }
  // Replaces the normal sprite and the four state sprites.
  void UpdateSpriteState(platform::SpriteRef normal, platform::SpriteRef highlighted, platform::SpriteRef pressed,
                         platform::SpriteRef selected, platform::SpriteRef disabled);

  Transition transition = Transition::ColorTint;
  platform::Selectable::SpriteState spriteState;
  platform::Selectable::ColorBlock colorBlock;
  AnimationTriggers animationTriggers;
  // Plays the ids on every animation under the object instead of a trigger of its own controller.
  bool triggerAllAnimationTypes = false;
  bool setImageNativeSize = true;
  SelectionState currentState = SelectionState::Normal;
  platform::SpriteRef normalSprite;

 protected:
  void Awake() override;

 private:
  void DoColorTransition(SelectionState state);
  void DoSpriteTransition(SelectionState state);
  void DoTriggerTransition(SelectionState state);
  void DoChildrenAnimation(SelectionState oldState, SelectionState state);
  void FindImage();
  const std::string& TriggerOf(SelectionState state, const char* what) const;

  platform::Handle<platform::Image> image;
  platform::Handle<platform::AnimationController> animator;
  platform::Handle<platform::Graphic> baseGraphic;
  platform::Handle<platform::Shadow> shadow;
  bool imageLooked = false;
  bool graphicLooked = false;
};

}  // namespace Quenfold
