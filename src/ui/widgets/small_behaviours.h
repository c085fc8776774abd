#pragma once

#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/frame/routine.h"
#include "platform/input/event_handlers.h"
#include "platform/maths/color.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Image;
class Selectable;
class Text;
}  // namespace platform

namespace Quenfold {

namespace UI {
class CustomCanvasScaler;
}

// Deactivates its object `afterSeconds` of game time after it starts, once; an object hidden by
// other means first stays as it is and is not hidden again later.
class AutoHide : public platform::Component {
 public:
  float afterSeconds = 5.0f;

 protected:
  void Start() override;

 private:
  platform::Routine DeactivateAfterSeconds();
};

// Three colours a template's controls switch a label and an image between.
class ChangeColor : public QFBehaviour {
 public:
  void ChangeToColor1() { ChangeToColor(color1); }
  void ChangeToColor2() { ChangeToColor(color2); }
  void ChangeToColor3() { ChangeToColor(color3); }
  // Colours the label and the image, each when set.
  void ChangeToColor(platform::Color color);

  platform::Handle<platform::Text> toChangeText;
  platform::Handle<platform::Image> toChangeImage;
  platform::Color color1;
  platform::Color color2;
  platform::Color color3;
};

// Keeps its object at the size it was designed at whatever the screen-fitting scaler above it
// does: its local scale becomes the scaler's scale relative to its holder.
class OriginalScaleKeeper : public platform::Component {
 public:
  virtual void Handle();

  UI::CustomCanvasScaler* m_Scaler = nullptr;

 protected:
  void Start() override;
};

// Copies its button's interactable flag to the copy cats (a second face of the same control),
// at start and whenever the button is selected.
class InteractableTwinWatcher : public QFBehaviour, public platform::ISelectHandler {
 public:
  void OnSelect(platform::BaseEventData& eventData) override;

  platform::Handle<platform::Selectable> myButton;  // its own selectable when unset
  std::vector<platform::Handle<platform::Selectable>> copyCats;

 protected:
  void Start() override;

 private:
  void CopyInteractable();
};

}  // namespace Quenfold
