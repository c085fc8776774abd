#pragma once

#include <string_view>

#include "platform/render/raster.h"
#include "platform/render/renderer.h"

namespace platform {

// One line of UTF-8 text rendered into a coverage mask, `style.size` being the font's pixel size
// (for art painted by code, such as card indices). The mask spans the line box; its ink bounds
// say where the glyphs are. Empty when no font can be read.
AlphaMask RenderTextMask(std::string_view utf8, const TextStyle& style);

}  // namespace platform
