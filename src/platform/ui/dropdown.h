#pragma once

#include <string>
#include <vector>

#include "platform/input/event_handlers.h"
#include "platform/scene/handle.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class SceneObject;
class Text;

// A pick of one option from a list. The caption shows the current option; a click unfolds the
// list under the control (one row an option), a pick folds it and reports the new value.
class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  // The unfolded list is drawn above the other canvases.
  static constexpr int kListSortingOrder = 30000;

  const std::vector<std::string>& Options() const { return options_; }
  void SetOptions(std::vector<std::string> options);
  int Value() const { return value_; }
  // Clamped to the options; a change is reported.
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }
  void SetCaption(Text* caption);

  bool IsExpanded() const { return list_.Get() != nullptr; }
  void Show();
  void Hide();

  UIEvent<int>& OnValueChanged() { return onValueChanged_; }

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnDisable() override;

 private:
  void Set(int value, bool notify);
  void ShowCaption();

  std::vector<std::string> options_;
  int value_ = 0;
  Handle<Text> caption_;
  Handle<SceneObject> list_;
  UIEvent<int> onValueChanged_;
};

}  // namespace platform
