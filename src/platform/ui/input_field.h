#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/event_handlers.h"
#include "platform/maths/color.h"
#include "platform/scene/handle.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Text;

// A field the player types into: a tap focuses it (and turns the window's text input on), typed
// UTF-8 goes in at the caret, Backspace removes the letter before it, Left and Right move it by a
// letter; Return breaks the line of a multi-line field and does nothing in a single-line one (the
// focus stays, so the key never reaches what the keyboard drives otherwise). At most one field has
// the focus. Its text
// shows in `textComponent`, with the caret while focused; an empty field out of focus shows
// `placeholder` instead, in `placeholderColor`. Typing changes nothing in the scene, so the focused field runs every frame; the others rest.
class InputField : public Component, public IPointerClickHandler {
 public:
  static constexpr const char* kCaret = "|";

  void OnPointerClick(PointerEventData& eventData) override;
  void Awake() override;
  void Update() override;
  void OnDisable() override;

  const std::string& GetText() const { return text_; }
  // Replaces the text; the caret goes to its end.
  void SetText(std::string text);
  // Inserts at the caret, up to characterLimit letters (0: no limit).
  void Insert(std::string_view utf8);
  void Backspace();
  void MoveCaret(int letters);
  // The caret's place in bytes of the text, always at a letter's start.
  std::size_t CaretPosition() const { return caret_; }

  void Focus();
  void Blur();
  bool IsFocused() const;
  // The focused field, if any.
  static InputField* Focused();

  UIEvent<const std::string&>& OnValueChanged() { return onValueChanged_; }

  Handle<Text> textComponent;
  std::string placeholder;
  Color placeholderColor{0.55f, 0.5f, 0.45f, 1.0f};
  bool multiLine = false;
  bool interactable = true;
  std::size_t characterLimit = 0;

 private:
  void Show();

  std::string text_;
  std::size_t caret_ = 0;
  std::optional<Color> textColor_;  // the text component's own, taken at the first show
  UIEvent<const std::string&> onValueChanged_;
};

}  // namespace platform
