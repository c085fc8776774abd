#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "platform/render/renderer.h"

struct _TTF_Font;  // SDL_ttf's font

namespace platform {

// The font file of a family and style. Families are file names without ".ttf" ("DejaVuSans",
// "DejaVuSerif"), looked up in resources/fonts and then among the system's DejaVu fonts; an
// unknown family, or a name that is not a plain file name, falls back to DejaVuSans. Empty
// when not even that exists.
std::filesystem::path ResolveFontPath(std::string_view family, FontStyle style);

// The font of a family and style set to a pixel size; null when no font file can be read. Each
// file is opened once, for the renderer and the painted art alike, and set to the size asked
// for: a font opened per size is a face of its own with its own shaping tables (some 150 KB
// each). Main thread only; use it at once, as the next call may set another size.
_TTF_Font* SizedFont(std::string_view family, FontStyle style, int pixelSize);
// The font that draws a text: the family's, unless the text holds a letter it lacks (Japanese,
// Korean, Chinese) that the system's wide fallback font has. Null as SizedFont. Measure and draw
// a text with the same answer.
_TTF_Font* SizedFontFor(std::string_view family, FontStyle style, int pixelSize, std::string_view utf8);
// Font files open now.
std::size_t OpenFontCount();

}  // namespace platform
