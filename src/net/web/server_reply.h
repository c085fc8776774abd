#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/util/json.h"

namespace Quenfold {

// Readers of what servers send back. None of them throws, whatever the bytes, so a damaged
// reply becomes a failed request instead of an exception inside a network callback.

// The reply parsed as JSON; none for empty text, text that is not JSON or JSON nested deeper than
// any reply is (the reason goes to `whyNot` when given).
std::optional<Json> ReadServerReply(std::string_view text, std::string* whyNot = nullptr);

// Server values arrive as JSON numbers or as numeric text ("12", "1.5e3"); both read as numbers.
// A value that is neither (absent, "true", an object) reads as none.
std::optional<double> ReplyNumber(const Json* value);
// The number cut toward zero; none outside the 64-bit range.
std::optional<std::int64_t> ReplyInteger(const Json* value);
// Text as it is, other scalars in their JSON form ("12", "true", "null"), containers as JSON text;
// empty for an absent value.
std::string ReplyText(const Json* value);

// The member of an object, or nullptr (also when `node` is no object).
const Json* ReplyMember(const Json* node, std::string_view key);
Json* ReplyMember(Json* node, std::string_view key);

}  // namespace Quenfold
