#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/util/indexed_ordered_map.h"

namespace Quenfold {

// The JSON value of every document the game stores or sends. Members keep the order in which
// they were added, so a written document lists its fields as the record declares them; readers
// look members up by name and accept any order. Large objects (the settings) are indexed, so
// their lookups stay constant-time.
using Json = nlohmann::basic_json<IndexedOrderedMap>;

}  // namespace Quenfold
