#include "core/util/bounded_json.h"

#include <string>

#include <nlohmann/json.hpp>

namespace Quenfold {

Json ParseBoundedJson(std::string_view text, int maxDepth) {
  // The parser names the depth a container opens at, the outermost at 0.
  const Json::parser_callback_t limit = [maxDepth](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= maxDepth) {
      throw JsonTooDeepError("JSON nested deeper than " + std::to_string(maxDepth) + " levels");
    }
    return true;
  };
  return Json::parse(text.begin(), text.end(), limit);
}

}  // namespace Quenfold
