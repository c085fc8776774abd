#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Quenfold {

// The JSON value of every document the game stores or sends. Members keep the order in which
// they were added, so a written document lists its fields as the record declares them; readers
// look members up by name and accept any order.
using Json = nlohmann::ordered_json;

}  // namespace Quenfold
