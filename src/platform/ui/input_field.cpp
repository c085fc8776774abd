/*
 * Edits UTF-8 text in whichever field has the focus. Focus and Blur move one shared handle, switch
 * the window's text input and resume or pause the field's updates. While focused, Update handles
 * the editing keys first and the typed text after them. An edit changes text and caret together,
 * refreshes the text component through Show and then raises the change event; moving the caret
 * only refreshes.
 */
#include "platform/ui/input_field.h"

#include <algorithm>
#include <utility>

#include "platform/input/input.h"
#include "platform/input/key.h"
#include "platform/input/pointer_event_data.h"
#include "platform/input/text_input.h"
#include "platform/ui/text.h"

namespace platform {

namespace {

Handle<InputField>& FocusedField() {
  static Handle<InputField> field;
  return field;
}

// Continuation bytes have the form 10xxxxxx, so counting the others counts letters: é is 0xC3
// 0xA9, two bytes but one letter.
bool IsInputContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

std::size_t InputLetterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (unsigned char c : utf8) count += IsInputContinuationByte(c) ? 0 : 1;
  return count;
}

}  // namespace

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  if (!IsActiveAndEnabled() || !interactable) return;
  Focus();
}

void InputField::Awake() {
  // A field that got the focus before it awoke must keep its updates.
  if (!IsFocused()) PauseUpdates();
}

void InputField::Focus() {
  if (IsFocused()) return;
  // The other field goes first, because its Blur turns the text input off and would otherwise undo
  // the SetActive(true) below.
  if (InputField* other = Focused()) other->Blur();
  FocusedField() = this;
  ResumeUpdates();
  TextInput::SetActive(true);
  TextInput::Take();  // what was typed before the focus belongs to no field
  Show();
}

void InputField::Blur() {
  // Disabling a field without the focus must not turn off the input of the one that has it.
  if (!IsFocused()) return;
  FocusedField() = Handle<InputField>();
  PauseUpdates();
  TextInput::SetActive(false);
  Show();
}

bool InputField::IsFocused() const { return FocusedField().Get() == this; }

InputField* InputField::Focused() { return FocusedField().Get(); }

void InputField::OnDisable() {
  Blur();
}

void InputField::Update() {
  if (!IsFocused()) return;
  if (Input::GetKeyDown(Key::Backspace)) Backspace();
  if (Input::GetKeyDown(Key::Left)) MoveCaret(-1);
  if (Input::GetKeyDown(Key::Right)) MoveCaret(1);
  if (multiLine && Input::GetKeyDown(Key::Return)) Insert("\n");
  const std::string typed = TextInput::Take();
  if (!typed.empty()) Insert(typed);
}

void InputField::SetText(std::string text) {
  text_ = std::move(text);
  caret_ = text_.size();
  Show();
  onValueChanged_.Invoke(text_);
}

void InputField::Insert(std::string_view utf8) {
  std::string piece;
  // The min keeps the unsigned difference from wrapping when SetText has gone past the limit:
  // limit 5 with 7 letters leaves room 0.
  std::size_t room = characterLimit == 0 ? utf8.size() : characterLimit - std::min(characterLimit, InputLetterCount(text_));
  // Continuation bytes pass even with no room left, so the last letter goes in whole.
  for (std::size_t i = 0; i < utf8.size() && (room > 0 || IsInputContinuationByte(utf8[i]));) {
    const unsigned char c = utf8[i];
    // A single-line field takes no line breaks (a paste may bring them).
    if (!multiLine && (c == '\n' || c == '\r')) {
      ++i;
      continue;
    }
    if (!IsInputContinuationByte(c)) {
      if (room == 0) break;
      --room;
    }
    piece.push_back(static_cast<char>(c));
    ++i;
  }
  if (piece.empty()) return;
  text_.insert(caret_, piece);
  caret_ += piece.size();
  Show();
  onValueChanged_.Invoke(text_);
}

void InputField::Backspace() {
  if (caret_ == 0) return;
  // Goes back to the letter's first byte: with é at bytes 3 and 4 and the caret at 5, start ends
  // at 3 and both bytes go.
  std::size_t start = caret_ - 1;
  while (start > 0 && IsInputContinuationByte(static_cast<unsigned char>(text_[start]))) --start;
  text_.erase(start, caret_ - start);
  caret_ = start;
  Show();
  onValueChanged_.Invoke(text_);
}

void InputField::MoveCaret(int letters) {
  for (; letters < 0 && caret_ > 0; ++letters) {
    do {
      --caret_;
    } while (caret_ > 0 && IsInputContinuationByte(static_cast<unsigned char>(text_[caret_])));
  }
  for (; letters > 0 && caret_ < text_.size(); --letters) {
    do {
      ++caret_;
    } while (caret_ < text_.size() && IsInputContinuationByte(static_cast<unsigned char>(text_[caret_])));
  }
  Show();
}

void InputField::Show() {
  Text* shown = textComponent.Get();
  if (shown == nullptr) return;
  // Taken before the SetColor below, which may put the placeholder's colour in its place.
  if (!textColor_) textColor_ = shown->GetColor();
  const bool showPlaceholder = !IsFocused() && text_.empty();
  shown->SetColor(showPlaceholder ? placeholderColor : *textColor_);
  if (IsFocused()) {
    std::string withCaret = text_;
    // The caret mark goes into a copy, so it never becomes part of the text.
    withCaret.insert(caret_, kCaret);
    shown->SetText(std::move(withCaret));
  } else {
    shown->SetText(showPlaceholder ? placeholder : text_);
  }
}

}  // namespace platform
