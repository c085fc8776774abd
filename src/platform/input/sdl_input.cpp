/*
 * Feeds SDL events into Input and TextInput and keeps the list of opened game controllers. Open
 * starts SDL's controller subsystem and opens the pads already connected; from then on Handle adds
 * and removes pads as SDL announces them. The pads and the last stick values live in one shared
 * PadState, and a change to the list sends the new names to Input. Close releases the pads before
 * it stops the subsystem, after which Open can start afresh.
 */
#include "platform/input/sdl_input.h"

#include <SDL.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/key.h"
#include "platform/input/text_input.h"
#include "platform/render/screen.h"
#include "platform/system/log_sink.h"

namespace platform {
namespace {

struct ButtonNumber {
  SDL_GameControllerButton button;
  int number;
};

// The one table of controller buttons the game reads.
constexpr ButtonNumber kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, 14},         {SDL_CONTROLLER_BUTTON_START, 15},
    {SDL_CONTROLLER_BUTTON_BACK, 0},       {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 4},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 5}, {SDL_CONTROLLER_BUTTON_DPAD_UP, 6},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 7},  {SDL_CONTROLLER_BUTTON_X, 16},
    {SDL_CONTROLLER_BUTTON_Y, 17},         {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 18},
};

// The top of SDL's signed 16-bit axis range, so a stick pushed fully right reads 1.0 and 16384
// reads about 0.5.
constexpr float kAxisMax = 32767.0f;

struct Pad {
  SDL_GameController* controller = nullptr;
  SDL_JoystickID id = -1;
  std::string name;
};

// The stick values are kept because an SDL axis event carries one axis while Input::SetStick takes
// both.
struct PadState {
  bool open = false;
  std::vector<Pad> pads;
  float x = 0.0f;
  float y = 0.0f;
};

PadState& Pads() {
  static PadState state;
  return state;
}

// The three ranges need consecutive enumerators in Key, in SDL's order: SDLK_c is SDLK_a + 2 and
// so becomes Key::A + 2. Reordering Key would silently remap keys.
Key MapKey(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_ESCAPE:
    // Android's back button arrives as this code and so acts as Escape.
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_SPACE: return Key::Space;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    default: return Key::Unknown;
  }
}

// Replaces the whole name list, in the order of the pads, so it has to run after each change to
// them.
void PublishNames() {
  std::vector<std::string> names;
  names.reserve(Pads().pads.size());
  for (const Pad& pad : Pads().pads) names.push_back(pad.name);
  Input::SetJoystickNames(std::move(names));
}

void AddPad(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    LogSink::Write(LogLevel::Warning, std::string("A game controller could not be opened: ") + SDL_GetError());
    return;
  }
  // Device indices shift as pads come and go. The instance id stays with a connected pad, and
  // removal events carry it.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  for (const Pad& pad : Pads().pads) {
    if (pad.id == id) {  // opened already (present at Open, then announced)
      // SDL counts the opens of one controller, so this undoes only the open above and the stored
      // pointer stays usable.
      SDL_GameControllerClose(controller);
      return;
    }
  }
  // SDL may have no name for a pad, and a std::string must not be built from null.
  const char* name = SDL_GameControllerName(controller);
  Pads().pads.push_back({controller, id, name != nullptr ? name : "Game controller"});
  PublishNames();
}

// Takes the instance id, not a device index; an id that is not in the list changes nothing.
void RemovePad(SDL_JoystickID id) {
  auto& pads = Pads().pads;
  for (std::size_t i = 0; i < pads.size(); ++i) {
    if (pads[i].id != id) continue;
    SDL_GameControllerClose(pads[i].controller);
    pads.erase(pads.begin() + static_cast<std::ptrdiff_t>(i));
    PublishNames();
    return;
  }
}

// SDL reports touchpad positions from 0 to 1 with y downwards, hence the flip: on a 1920 x 1080
// screen (0.25, 0.25) becomes (480, 810).
Vector2 TouchpadPoint(float x, float y) {
  return {x * static_cast<float>(Screen::Width()), (1.0f - y) * static_cast<float>(Screen::Height())};
}

// Ten ids are set aside per touchpad: finger 2 on touchpad 1 is 100 + 10 + 2 = 112.
int TouchpadFinger(const SDL_ControllerTouchpadEvent& e) {
  return SdlInput::kTouchpadFingerBase + e.touchpad * 10 + e.finger;
}

}  // namespace

bool SdlInput::Open(std::string* error) {
  if (Pads().open) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    if (error != nullptr) *error = std::string("SDL game controllers: ") + SDL_GetError();
    return false;
  }
  Pads().open = true;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    // SDL also counts plain joysticks here; those without a controller mapping are passed over.
    if (SDL_IsGameController(i)) AddPad(i);
  }
  return true;
}

void SdlInput::Close() {
  if (!Pads().open) return;
  for (const Pad& pad : Pads().pads) SDL_GameControllerClose(pad.controller);
  Pads().pads.clear();
  // The next axis event after a reopening sends both stored values, so neither may survive from
  // the earlier session.
  Pads().x = Pads().y = 0.0f;
  Input::SetJoystickNames({});
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  Pads().open = false;
}

bool SdlInput::IsOpen() { return Pads().open; }

int SdlInput::ButtonNumber(int sdlButton) {
  for (const auto& entry : kButtons) {
    if (entry.button == sdlButton) return entry.number;
  }
  return -1;
}

// True means that the kind of event belongs here, even if it had no effect, as with a held key's
// repeats or a button missing from kButtons.
bool SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      if (e.key.repeat == 0) Input::PressKey(MapKey(e.key.keysym.sym));
      return true;
    case SDL_KEYUP: Input::ReleaseKey(MapKey(e.key.keysym.sym)); return true;
    case SDL_TEXTINPUT: TextInput::Report(e.text.text); return true;
    // SDL puts a device index in "which" for an added pad, but an instance id for a removed one.
    case SDL_CONTROLLERDEVICEADDED: AddPad(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: RemovePad(e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int number = ButtonNumber(e.cbutton.button);
      if (number < 0) return true;
      if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        Input::PressJoystickButton(number);
      } else {
        Input::ReleaseJoystickButton(number);
      }
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const float value = static_cast<float>(e.caxis.value) / kAxisMax;
      // SDL's stick is positive downwards; the game's vertical axis is positive upwards.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) Pads().x = value;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) Pads().y = -value;
      Input::SetStick(Pads().x, Pads().y);
      return true;
    }
    case SDL_CONTROLLERTOUCHPADDOWN:
      Input::BeginTouch(TouchpadFinger(e.ctouchpad), TouchpadPoint(e.ctouchpad.x, e.ctouchpad.y));
      return true;
    case SDL_CONTROLLERTOUCHPADMOTION:
      Input::MoveTouch(TouchpadFinger(e.ctouchpad), TouchpadPoint(e.ctouchpad.x, e.ctouchpad.y));
      return true;
    case SDL_CONTROLLERTOUCHPADUP:
      Input::EndTouch(TouchpadFinger(e.ctouchpad), TouchpadPoint(e.ctouchpad.x, e.ctouchpad.y));
      return true;
    default: return false;
  }
}

// Handle's answer is ignored, so events of other kinds leave the queue and are dropped.
void SdlInput::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) Handle(e);
}

}  // namespace platform
