#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "platform/render/renderer.h"

struct _TTF_Font;  // SDL_ttf's font
struct SDL_Surface;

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
// A text in white on a transparent surface (ARGB8888), each letter from the family's font or,
// where it lacks one (Japanese, Korean, Chinese), from a system font that has it; null when no
// font can be read or the text is empty. The caller frees it. Main thread only.
SDL_Surface* RenderTextSurface(std::string_view family, FontStyle style, int pixelSize, std::string_view utf8);
// The size RenderTextSurface would give a text: its advance and the fonts' height.
Vector2 MeasureTextRuns(std::string_view family, FontStyle style, int pixelSize, std::string_view utf8);
// Font files open now.
std::size_t OpenFontCount();

}  // namespace platform
