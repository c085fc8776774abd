/*
 * Turns raw reply text into a JSON tree and reads single values out of it. ReadServerReply makes
 * the tree, ReplyMember steps into it, and the remaining readers convert the pointer it returns.
 * The readers accept a null pointer, so lookups can be chained without checks in between; failure
 * shows as nullopt, nullptr or empty text.
 */
#include "net/web/server_reply.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "core/util/bounded_json.h"

namespace Quenfold {
namespace {

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<Json> ReadServerReply(std::string_view text, std::string* whyNot) {
  if (text.empty()) {
    if (whyNot) *whyNot = "empty reply";
    return std::nullopt;
  }
  try {
    return ParseBoundedJson(text);
  } catch (const JsonTooDeepError& e) {
    // This handler comes first so that the depth message, not the general one, reaches whyNot.
    if (whyNot) *whyNot = std::string("reply is ") + e.what();
  } catch (const std::exception&) {
    if (whyNot) *whyNot = "reply is not JSON";
  }
  return std::nullopt;
}

std::optional<double> ReplyNumber(const Json* value) {
  if (value == nullptr) return std::nullopt;
  if (value->is_number()) return value->get<double>();
  if (!value->is_string()) return std::nullopt;
  std::string_view text = Trimmed(value->get_ref<const std::string&>());
  // from_chars takes no leading plus, so "+5" is cut to "5" first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Leftover characters refuse the text: "12abc" gives none. The isfinite test refuses "inf" and
  // "nan", which from_chars reads as numbers.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
    return std::nullopt;
  }
  return number;
}

std::optional<std::int64_t> ReplyInteger(const Json* value) {
  // Integers skip the double path, which would round above 2^53: 9007199254740993 stays exact
  // here.
  if (value != nullptr && value->is_number_integer()) {
    if (value->is_number_unsigned() && value->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
      return std::nullopt;
    }
    return value->get<std::int64_t>();
  }
  std::optional<double> number = ReplyNumber(value);
  // The upper bound is 2^63, the first value too large for the cast.
  if (!number || *number >= 9.2233720368547758e18 || *number <= -9.2233720368547758e18) return std::nullopt;
  return static_cast<std::int64_t>(std::trunc(*number));
}

std::string ReplyText(const Json* value) {
  if (value == nullptr) return {};
  if (value->is_string()) return value->get<std::string>();
  try {
    return value->dump();
  } catch (const std::exception&) {
    return {};  // text inside that is not UTF-8
  }
}

const Json* ReplyMember(const Json* node, std::string_view key) {
  if (node == nullptr || !node->is_object()) return nullptr;
  auto it = node->find(std::string(key));
  // The pointer refers into node, so it is valid only while that member stays in place.
  return it == node->end() ? nullptr : &*it;
}

Json* ReplyMember(Json* node, std::string_view key) {
  if (node == nullptr || !node->is_object()) return nullptr;
  auto it = node->find(std::string(key));
  return it == node->end() ? nullptr : &*it;
}

}  // namespace Quenfold
