/*
 * Feeds SDL with made-up key, text and touchpad events and with the state of a virtual pad, then
 * checks what Input and TextInput report. Each test sets its input first, lets SdlInput read SDL's
 * queue, and then steps one frame, because Input shows a change only in the frame after it was
 * reported. The fixture owns the SDL session and the pad, and gives both back after each test.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/input/input.h"
#include "platform/input/key.h"
#include "platform/input/sdl_input.h"
#include "platform/input/text_input.h"
#include "support/ui_fixture.h"

namespace {

using platform::Input;
using platform::Key;
using platform::SdlInput;

// Keys and pads go through SDL's own queue, as the window hands them on; a pad is SDL's virtual
// joystick, which SDL reads as a game controller.
class SdlInputTest : public UiTest {
 protected:
  // EXPECT rather than ASSERT, since a constructor can't use gtest's fatal checks.
  SdlInputTest() {
    std::string error;
    opened_ = SdlInput::Open(&error);
    EXPECT_TRUE(opened_) << error;
  }
  // Runs in the reverse order of setup: the joystick handle, then the virtual device, then the
  // session. Null and -1 mean there is no pad to give back.
  ~SdlInputTest() override {
    if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    SdlInput::Close();
  }

  // The order matters: events read after the step would only show a frame later.
  void Pump() {
    SdlInput::PumpEvents();
    Step();
  }

  // A pad with every button of a game controller and its six axes.
  void AttachPad() {
    // The last argument asks for no hats, so the D-pad arrives as plain buttons.
    device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(device_);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    Pump();
  }

  // SDL applies a virtual button's new state only when it next updates its joysticks, which
  // pumping brings about. Each call therefore takes one frame, and the Down or Up edge can be read
  // right after it.
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    Pump();
  }

  // Only the keycode is filled in, so the key has to be recognised by that and not by its
  // scancode.
  static void PushKey(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    SDL_PushEvent(&e);
  }

  static void PushTouchpad(Uint32 type, int finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.ctouchpad.finger = finger;
    e.ctouchpad.x = x;
    e.ctouchpad.y = y;
    SDL_PushEvent(&e);
  }

  bool opened_ = false;
  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(SdlInputTest, KeysFromTheQueueReachInputInTheNextFrame) {
  PushKey(SDLK_RETURN, true);
  PushKey(SDLK_m, true);
  Pump();
  EXPECT_TRUE(Input::GetKeyDown(Key::Return));
  EXPECT_TRUE(Input::GetKeyDown(Key::M));
  // M gets no release, so it must still be held while Return goes up.
  PushKey(SDLK_RETURN, false);
  Pump();
  EXPECT_TRUE(Input::GetKeyUp(Key::Return));
  EXPECT_TRUE(Input::GetKey(Key::M));
}

TEST_F(SdlInputTest, TypedTextReachesTextInputOnlyWhileAFieldAsksForIt) {
  const auto pushText = [](const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
  };
  // TextInput's state is static and outlives a test, so it is reset here and again at the end.
  platform::TextInput::ResetForTests();
  pushText("lost");
  Pump();
  // Text that comes while no field is active is dropped, not kept for the next one.
  EXPECT_EQ(platform::TextInput::Take(), "");
  platform::TextInput::SetActive(true);
  pushText("n\xC3\xA9");
  pushText("\xE5\x90\x8D");
  Pump();
  // Both events fall in one frame and are joined in order, with their multi-byte UTF-8 intact.
  // Taking the text empties it, so the second Take gets nothing.
  EXPECT_EQ(platform::TextInput::Take(), "n\xC3\xA9\xE5\x90\x8D");
  EXPECT_EQ(platform::TextInput::Take(), "");
  platform::TextInput::ResetForTests();
}

struct PadButtonCase {
  SDL_GameControllerButton button;
  int number;  // -1: the game does not read it
};

TEST_F(SdlInputTest, EachPadButtonArrivesUnderTheGamesNumber) {
  AttachPad();
  ASSERT_EQ(Input::GetJoystickNames().size(), 1u);
  const PadButtonCase cases[] = {
      {SDL_CONTROLLER_BUTTON_A, 14},         {SDL_CONTROLLER_BUTTON_START, 15},    {SDL_CONTROLLER_BUTTON_BACK, 0},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 4},  {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 5}, {SDL_CONTROLLER_BUTTON_DPAD_UP, 6},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 7},  {SDL_CONTROLLER_BUTTON_X, 16},        {SDL_CONTROLLER_BUTTON_Y, 17},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 18}, {SDL_CONTROLLER_BUTTON_B, -1},
  };
  for (const PadButtonCase& c : cases) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
    Button(c.button, true);
    // Looks at every number, so a press that also raised a wrong one fails. With -1 no n matches,
    // and all must stay up.
    for (int n = 0; n < Input::kMaxJoystickButtons; ++n) {
      EXPECT_EQ(Input::GetJoystickButtonDown(n), n == c.number) << n;
    }
    // Released in a frame of its own, so the next button starts with none held.
    Button(c.button, false);
    if (c.number >= 0) {
      EXPECT_TRUE(Input::GetJoystickButtonUp(c.number));
      EXPECT_FALSE(Input::GetJoystickButton(c.number));
    }
  }
}

TEST_F(SdlInputTest, TheLeftStickIsBothAxisNamesWithUpPositive) {
  AttachPad();
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  // SDL's stick Y grows downwards, so full negative is the stick pushed up and must read as +1.
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, -32767);
  Pump();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("LeftStickX"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("LeftStickY"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(SdlInputTest, APadThatLeavesTakesItsHeldButtonsAndItsName) {
  AttachPad();
  Button(SDL_CONTROLLER_BUTTON_A, true);
  ASSERT_TRUE(Input::GetJoystickButton(14));
  SDL_JoystickClose(joystick_);
  // Cleared, as is the device below, so the destructor doesn't release them a second time.
  joystick_ = nullptr;
  SDL_JoystickDetachVirtual(device_);
  device_ = -1;
  Pump();
  EXPECT_TRUE(Input::GetJoystickNames().empty());
  EXPECT_FALSE(Input::GetJoystickButton(14));
  // The held button gets a proper release edge in the frame the pad goes, so code waiting for the
  // Up isn't left hanging.
  EXPECT_TRUE(Input::GetJoystickButtonUp(14));
}

TEST_F(SdlInputTest, ATouchpadIsATouchSurfaceInScreenPixels) {
  // Touchpad positions are fractions of the pad, so 0.25 across lands at a quarter of the screen's
  // width.
  PushTouchpad(SDL_CONTROLLERTOUCHPADDOWN, 0, 0.25f, 0.5f);
  Pump();
  ASSERT_EQ(Input::TouchCount(), 1);
  platform::Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, SdlInput::kTouchpadFingerBase);
  EXPECT_EQ(t.phase, platform::TouchPhase::Began);
  EXPECT_FLOAT_EQ(t.position.x, kScreenWidth * 0.25f);
  EXPECT_FLOAT_EQ(t.position.y, kScreenHeight * 0.5f);
  PushTouchpad(SDL_CONTROLLERTOUCHPADMOTION, 0, 0.5f, 0.25f);
  Pump();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, platform::TouchPhase::Moved);
  EXPECT_FLOAT_EQ(t.deltaPosition.x, kScreenWidth * 0.25f);
  // SDL measures y from the pad's top: going from 0.5 to 0.25 moves up, which gives a positive
  // quarter of the screen's height.
  EXPECT_FLOAT_EQ(t.deltaPosition.y, kScreenHeight * 0.25f);  // up the pad is up the screen
  PushTouchpad(SDL_CONTROLLERTOUCHPADUP, 0, 0.5f, 0.25f);
  Pump();
  EXPECT_EQ(Input::GetTouch(0).phase, platform::TouchPhase::Ended);
}

}  // namespace
