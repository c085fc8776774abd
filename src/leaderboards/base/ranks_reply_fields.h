#pragma once

#include <cstdint>
#include <string>

#include "core/util/json.h"

// Members of a ranks reply: numbers arrive as JSON numbers or numeric text, and anything missing
// or unreadable reads as 0 (text as empty, a bool as false).
namespace Quenfold::RanksReplyFields {

std::int64_t ReadInt64(const Json& object, const char* key);
int ReadInt(const Json& object, const char* key);
std::string ReadText(const Json& object, const char* key);
bool ReadBool(const Json& object, const char* key);
// The member, or a null node.
const Json& Member(const Json& object, const char* key);

}  // namespace Quenfold::RanksReplyFields
