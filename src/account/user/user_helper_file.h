#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "economy/paying_status.h"

namespace Quenfold {

// The file "userHelper" that older versions kept the paying status in: one boxed PayingStatus in
// the binary object-stream format, read strictly.
namespace UserHelperFile {

constexpr const char* kFileName = "userHelper";

// The status the bytes hold, or none when they are anything but exactly one such object (a record
// of another kind, a member of another type, a cut or longer stream, a value outside the enum);
// `why` then names what was wrong.
std::optional<PayingStatus> Read(std::string_view bytes, std::string* why);

}  // namespace UserHelperFile
}  // namespace Quenfold
