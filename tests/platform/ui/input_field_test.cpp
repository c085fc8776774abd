/*
 * Drives two text fields, one single-line and one multi-line, with simulated taps, typed text and
 * key presses, and checks their text, caret and focus. Input is reported to shared static state
 * and takes effect when a frame is stepped, so the helpers step after reporting. The text a field
 * holds and the text its label shows are checked apart, since the label also carries the caret
 * mark or the placeholder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/key.h"
#include "platform/input/pointer_event_data.h"
#include "platform/input/text_input.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "support/ui_fixture.h"

namespace {

using platform::InputField;
using platform::Key;
using platform::PointerEventData;
using platform::SceneObject;
using platform::TextInput;

class InputFieldTest : public UiTest {
 public:
  InputFieldTest() {
    // Both input classes keep static state that outlives a test, so it is cleared before the
    // fields are built and again in the destructor.
    TextInput::ResetForTests();
    platform::Input::ResetForTests();
    canvas = MakeCanvas();
    email = MakeField("email", {0, 200});
    message = MakeField("message", {0, -200});
    message->multiLine = true;
    Step();
  }
  ~InputFieldTest() override {
    TextInput::ResetForTests();
    platform::Input::ResetForTests();
  }

  InputField* MakeField(const char* name, platform::Vector2 at) {
    SceneObject* box = MakeBox(name, canvas, at, {600, 120});
    auto* field = box->AddComponent<InputField>();
    SceneObject* label = platform::Stretched("Text", box);
    auto* text = label->AddComponent<platform::Text>();
    // The label covers the whole box; taken out of raycasts, it cannot catch a tap meant for the
    // field beneath it.
    text->SetRaycastTarget(false);
    field->textComponent = text;
    field->placeholder = "type here";
    field->SetText("");
    return field;
  }
  void Tap(platform::Vector2 at) {
    events.PointerDown(PointerEventData::kMousePointerId, at);
    events.PointerUp(PointerEventData::kMousePointerId, at);
    Step();
  }
  void Type(const std::string& utf8) {
    TextInput::Report(utf8);
    Step();
  }
  void Press(Key key) {
    // The key is down for one frame and up for the next, so two presses of Left in a row count as
    // two and not as one held key.
    platform::Input::PressKey(key);
    Step();
    platform::Input::ReleaseKey(key);
    Step();
  }
  // What the label displays, with the caret bar or the placeholder, as opposed to the field's own
  // GetText().
  static std::string Shown(InputField* field) { return field->textComponent->GetText(); }

  SceneObject* canvas = nullptr;
  InputField* email = nullptr;
  InputField* message = nullptr;
};

TEST_F(InputFieldTest, ATapFocusesTheFieldAndTypedTextGoesInAtTheCaret) {
  EXPECT_EQ(Shown(email), "type here");
  EXPECT_EQ(email->textComponent->GetColor(), email->placeholderColor);
  Type("lost");  // nothing has the focus: dropped
  Tap(At(0, 200));
  EXPECT_TRUE(email->IsFocused());
  EXPECT_TRUE(TextInput::IsActive());
  EXPECT_EQ(Shown(email), "|");
  Type("ab");
  Type("d");
  // The caret goes from 3 to 2 in "abd", so the "c" lands before the "d" and the caret ends at 3.
  Press(Key::Left);
  Type("c");
  EXPECT_EQ(email->GetText(), "abcd");
  EXPECT_EQ(Shown(email), "abc|d");
  // A tap on the other field moves the focus; the first shows its text without the caret.
  Tap(At(0, -200));
  EXPECT_TRUE(message->IsFocused());
  EXPECT_FALSE(email->IsFocused());
  EXPECT_EQ(Shown(email), "abcd");
  EXPECT_EQ(email->textComponent->GetColor(), platform::Color::White());
  Type("hi");
  EXPECT_EQ(message->GetText(), "hi");
  EXPECT_EQ(email->GetText(), "abcd");
}

TEST_F(InputFieldTest, EditingKeysWorkOnWholeLettersOfAnyScript) {
  struct Case {
    const char* name;
    std::vector<std::string> typed;
    std::vector<Key> keys;
    const char* text;
    // Counted in UTF-8 bytes, not letters: after "名" it is 3. In "a😀b" the caret starts at 6, and
    // two steps left take it to 5 and then, over the four-byte letter, to 1.
    std::size_t caret;
  };
  const std::vector<Case> cases{
      {"backspace removes a two-byte letter", {"añ"}, {Key::Backspace}, "a", 1},
      {"backspace removes a three-byte letter", {"名前"}, {Key::Backspace}, "名", 3},
      {"left steps over a four-byte letter", {"a😀b"}, {Key::Left, Key::Left}, "a😀b", 1},
      {"right stops at the end", {"ab"}, {Key::Right, Key::Right}, "ab", 2},
      {"backspace at the start does nothing", {"ab"}, {Key::Left, Key::Left, Key::Backspace}, "ab", 0},
      {"backspace in the middle", {"abc"}, {Key::Left, Key::Backspace}, "ac", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one field, so the text of the case before is cleared first.
    email->SetText("");
    email->Focus();
    for (const std::string& piece : c.typed) Type(piece);
    for (Key key : c.keys) Press(key);
    EXPECT_EQ(email->GetText(), c.text);
    EXPECT_EQ(email->CaretPosition(), c.caret);
  }
}

TEST_F(InputFieldTest, ReturnBreaksTheLineOfAMultiLineFieldOnly) {
  email->Focus();
  Type("a\nb");  // a paste: a single-line field drops the break
  Press(Key::Return);
  EXPECT_EQ(email->GetText(), "ab");
  EXPECT_TRUE(email->IsFocused());
  EXPECT_TRUE(TextInput::IsActive());

  message->Focus();
  Type("a");
  Press(Key::Return);
  Type("b");
  EXPECT_EQ(message->GetText(), "a\nb");
  EXPECT_TRUE(message->IsFocused());
}

TEST_F(InputFieldTest, TheLimitCountsLettersAndADisabledFieldLetsTheFocusGo) {
  email->characterLimit = 3;
  email->Focus();
  // Seven bytes but four letters: the limit of 3 keeps "ñ名a", which is six bytes, and drops the
  // "b".
  Type("ñ名ab");
  EXPECT_EQ(email->GetText(), "ñ名a");
  email->GetSceneObject()->SetActive(false);
  // No frame is stepped in between: deactivating the object must release the focus and the text
  // input at once.
  EXPECT_EQ(InputField::Focused(), nullptr);
  EXPECT_FALSE(TextInput::IsActive());
}

}  // namespace
