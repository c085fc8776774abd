#pragma once

#include <string>

#include "core/util/json.h"

namespace Quenfold {

// The document delta as the service reads it: "{ " entries ", "-joined "}", "[ " items " ]", and
// every number and boolean written as a quoted string ("q":"12", "ftue_completed":"true").
std::string DXLJsonText(const Json& node);

}  // namespace Quenfold
