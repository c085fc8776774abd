/*
 * Collects typed text in one process-wide buffer: SetActive opens or shuts it, Report appends
 * while it is open, and Take empties it.
 */
#include "platform/input/text_input.h"

#include <utility>

#include <SDL.h>

namespace platform {

namespace {

struct TextInputState {
  bool active = false;
  std::string pending;
};

TextInputState& TextState() {
  static TextInputState state;
  return state;
}

}  // namespace

void TextInput::SetActive(bool active) {
  TextInputState& state = TextState();
  // Asking for the current state again keeps the pending text; a real change discards it, so no
  // text carries over from one input session to the next.
  if (state.active == active) return;
  state.active = active;
  state.pending.clear();
  // Without a video subsystem (headless, tests) there is no window to ask.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (active) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

bool TextInput::IsActive() { return TextState().active; }

void TextInput::Report(std::string_view utf8) {
  TextInputState& state = TextState();
  if (state.active) state.pending.append(utf8);
}

std::string TextInput::Take() { return std::exchange(TextState().pending, std::string()); }

void TextInput::ResetForTests() { TextState() = TextInputState(); }

}  // namespace platform
