#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Quenfold {

// An API call's acknowledgement over the socket: [error text or null, status code as text or
// number, body text or null]. Missing arguments read as absent; a status that is not a whole
// number reads as -1.
struct SocketAnswer {
  std::optional<std::string> error;
  int statusCode = -1;
  std::optional<std::string> body;
  bool missing = false;  // no arguments at all

  // 200, 201 or 304 with no error text.
  bool Succeeded() const;
};

SocketAnswer ReadSocketAnswer(const nlohmann::json& args);

}  // namespace Quenfold
