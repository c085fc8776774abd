#pragma once

#include "core/storage/boxed_int32.h"

namespace Quenfold::LegacyMagicFile {

// Old builds kept the magic balance in this file of the data folder, as one boxed Int32.
inline constexpr const char* kFileName = "magicHelper";

using BoxedInt32::Read;
using BoxedInt32::Write;

}  // namespace Quenfold::LegacyMagicFile
