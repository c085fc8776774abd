#pragma once

#include <cstdint>

#include "platform/input/event_handlers.h"
#include "platform/maths/color.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/canvas_group_ways.h"
#include "platform/ui/sprite.h"

namespace platform {

class Graphic;
class Image;

// Base of the controls (buttons, toggles, sliders): interactable or not (canvas groups above can
// forbid it too), a visual state from the pointer (normal, highlighted, pressed, selected,
// disabled) shown on a target graphic by a colour tint or a sprite swap, and explicit neighbours
// for controller navigation.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  Selectable() { RunOnlyWhenWatchedObjectsChange(); }
  enum class Transition { None, ColorTint, SpriteSwap, Animation };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::FromBytes(245, 245, 245);
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color selectedColor = Color::FromBytes(245, 245, 245);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1.0f;
  };
  struct SpriteState {
    SpriteRef highlightedSprite;
    SpriteRef pressedSprite;
    SpriteRef selectedSprite;
    SpriteRef disabledSprite;
  };
  // The neighbours are held by handle: one destroyed before this control reads as none.
  struct Navigation {
    enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
    Mode mode = Mode::Automatic;
    Handle<Selectable> selectOnUp;
    Handle<Selectable> selectOnDown;
    Handle<Selectable> selectOnLeft;
    Handle<Selectable> selectOnRight;
  };

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Interactable and allowed by every canvas group above.
  bool IsInteractable() const;

  Transition GetTransition() const { return transition_; }
  void SetTransition(Transition transition) { transition_ = transition; }
  Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* graphic);
  Image* GetImage() const;  // the target graphic when it is an image
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& colors) { colors_ = colors; }
  const SpriteState& GetSpriteState() const { return spriteState_; }
  void SetSpriteState(const SpriteState& state) { spriteState_ = state; }
  const Navigation& GetNavigation() const { return navigation_; }
  void SetNavigation(const Navigation& navigation) { navigation_ = navigation; }

  SelectionState CurrentSelectionState() const { return state_; }
  bool IsPressed() const;  // a pointer went down on it and is still over it

  // Neighbours for controller navigation: explicit ones only here.
  virtual Selectable* FindSelectableOnLeft();
  virtual Selectable* FindSelectableOnRight();
  virtual Selectable* FindSelectableOnUp();
  virtual Selectable* FindSelectableOnDown();

  // Makes it the event system's selection.
  virtual void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;  // follows canvas groups that changed

  // Shows a state on the target graphic; subclasses add their own effects.
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransition(bool instant);

 private:
  SelectionState Evaluate() const;

  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  Handle<Graphic> targetGraphic_;  // the icon may be destroyed before the button
  ColorBlock colors_;
  SpriteState spriteState_;
  Navigation navigation_;
  SpriteRef normalSprite_;
  bool normalSpriteKnown_ = false;
  SelectionState state_ = SelectionState::Normal;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool selected_ = false;
  // Those groups, kept while the way up stands: asked on most frames.
  mutable CanvasGroupWay groupWay_;
  // The tree's count when the way up was last watched: its groups, not its moves, wake the part.
  std::uint64_t wayWatchedAt_ = 0;
};

}  // namespace platform
