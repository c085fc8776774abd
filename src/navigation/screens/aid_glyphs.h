#pragma once

#include "platform/maths/color.h"

namespace Quenfold::AidGlyphs {

// The symbols the round's aid buttons wear, for every screen that shows or explains them; each
// is one the game's font draws.
inline constexpr const char* kMagic = "\u2605";
inline constexpr const char* kUndo = "\u21B6";
inline constexpr platform::Color kMagicColour = platform::Color::FromBytes(120, 72, 196);
inline constexpr platform::Color kUndoColour = platform::Color::FromBytes(56, 120, 170);
// The slides' arrows.
inline constexpr const char* kArrowRight = "\u2192";
inline constexpr const char* kArrowLeft = "\u2190";
inline constexpr const char* kArrowUp = "\u2191";

}  // namespace Quenfold::AidGlyphs
