#pragma once

#include <filesystem>
#include <string_view>

#include "platform/render/renderer.h"

namespace platform {

// The font file of a family and style. Families are file names without ".ttf" ("DejaVuSans",
// "DejaVuSerif"), looked up in resources/fonts and then among the system's DejaVu fonts; an
// unknown family, or a name that is not a plain file name, falls back to DejaVuSans. Empty
// when not even that exists.
std::filesystem::path ResolveFontPath(std::string_view family, FontStyle style);

}  // namespace platform
