#pragma once

#include <any>
#include <optional>
#include <cstdint>
#include <string>
#include <variant>

#include "core/config/config_version.h"

namespace Quenfold {

// A stored value that is neither a number, a version nor a text: known by its type name and text form.
struct XPromoOtherValue {
  std::string typeName;
  std::string text;
  friend bool operator==(const XPromoOtherValue&, const XPromoOtherValue&) = default;
};

// A value that a condition compares: a player parameter or a condition's own value.
using XPromoValue = std::variant<std::int32_t, VersionNumber, std::string, XPromoOtherValue>;

namespace XPromoValues {
// Decimal digits, dotted parts, the text itself, or the other value's text form.
std::string Text(const XPromoValue& value);
// The type name used in error messages ("Int32", "Version", "String" or the other value's).
std::string TypeName(const XPromoValue& value);
// A value passed to the parameter store, as a comparable value; an empty `any` gives nothing.
std::optional<XPromoValue> FromAny(const std::any& value);
// A number when the text form reads as one, else a version when it reads as one, else as it was.
XPromoValue Normalised(const XPromoValue& value);
}  // namespace XPromoValues

}  // namespace Quenfold
