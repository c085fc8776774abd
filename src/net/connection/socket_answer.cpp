/*
 * Turns the JSON argument list of a socket acknowledgement into a SocketAnswer, reading each
 * position on its own so that a bad status does not lose the error or body text.
 */
#include "net/connection/socket_answer.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace Quenfold {

namespace {

std::optional<std::string> TextOf(const nlohmann::json& args, std::size_t index) {
  // Null and absent both become no value, so a null error does not count against Succeeded.
  if (!args.is_array() || index >= args.size() || args[index].is_null()) return std::nullopt;
  const nlohmann::json& value = args[index];
  if (value.is_string()) return value.get<std::string>();
  // An object body becomes compact JSON text; the replace handler keeps invalid UTF-8 from
  // throwing.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int StatusOf(const nlohmann::json& args) {
  if (!args.is_array() || args.size() < 2) return -1;
  const nlohmann::json& value = args[1];
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      // Unsigned values are compared unsigned, since a huge one read as signed could turn negative
      // and pass the range check.
      const auto wide = value.get<std::uint64_t>();
      return wide > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? -1 : static_cast<int>(wide);
    }
    const auto wide = value.get<std::int64_t>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return -1;
    return static_cast<int>(wide);
  }
  if (!value.is_string()) return -1;
  const std::string& text = value.get_ref<const std::string&>();
  int status = -1;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, status);
  // The whole text must be digits: "304" gives 304, "304x" stops early and gives -1.
  return error == std::errc() && at == end && !text.empty() ? status : -1;
}

}  // namespace

bool SocketAnswer::Succeeded() const {
  return (statusCode == 200 || statusCode == 201 || statusCode == 304) && (!error || error->empty());
}

SocketAnswer ReadSocketAnswer(const nlohmann::json& args) {
  SocketAnswer answer;
  answer.missing = !args.is_array() || args.empty();
  answer.error = TextOf(args, 0);
  answer.statusCode = StatusOf(args);
  answer.body = TextOf(args, 2);
  return answer;
}

}  // namespace Quenfold
