/*
 * Converts between loosely typed parameter values and the variant that conditions compare. FromAny
 * sorts a stored value into one of the four kinds, and Normalised reads a value's text form again
 * so that "7" and 7 become the same number. Text and TypeName serve comparison and error messages.
 */
#include "crosspromo/xpromo/xpromo_value.h"

#include <typeinfo>

#include "core/util/invariant_text.h"
#include "crosspromo/xpromo/xpromo_utils.h"

namespace Quenfold::XPromoValues {

std::string Text(const XPromoValue& value) {
  struct Visitor {
    std::string operator()(std::int32_t number) const { return std::to_string(number); }
    std::string operator()(const VersionNumber& version) const { return version.ToString(); }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(const XPromoOtherValue& other) const { return other.text; }
  };
  return std::visit(Visitor{}, value);
}

std::string TypeName(const XPromoValue& value) {
  // The case numbers follow the order of the alternatives in XPromoValue, so a change of that
  // order has to be made here too.
  switch (value.index()) {
    case 0:
      return "Int32";
    case 1:
      return "Version";
    case 2:
      return "String";
    default:
      return std::get<XPromoOtherValue>(value).typeName;
  }
}

std::optional<XPromoValue> FromAny(const std::any& value) {
  if (!value.has_value()) return std::nullopt;
  // any_cast matches the exact stored type and converts nothing: a bool or a 64-bit integer does
  // not match here and reaches its own branch below.
  if (const auto* number = std::any_cast<std::int32_t>(&value)) return XPromoValue(*number);
  if (const auto* version = std::any_cast<VersionNumber>(&value)) return XPromoValue(*version);
  if (const auto* text = std::any_cast<std::string>(&value)) return XPromoValue(*text);
  if (const auto* chars = std::any_cast<const char*>(&value)) {
    // A null character pointer counts as no value, like an empty any.
    if (*chars == nullptr) return std::nullopt;
    return XPromoValue(std::string(*chars));
  }
  if (const auto* flag = std::any_cast<bool>(&value)) {
    return XPromoValue(XPromoOtherValue{"Boolean", InvariantText::FormatBool(*flag)});
  }
  if (const auto* wide = std::any_cast<std::int64_t>(&value)) {
    return XPromoValue(XPromoOtherValue{"Int64", std::to_string(*wide)});
  }
  if (const auto* single = std::any_cast<float>(&value)) {
    return XPromoValue(XPromoOtherValue{"Single", InvariantText::FormatSingle(*single)});
  }
  if (const auto* real = std::any_cast<double>(&value)) {
    return XPromoValue(XPromoOtherValue{"Double", InvariantText::FormatDouble(*real)});
  }
  // The content of any other type is not read; its type name stands in for the text as well.
  return XPromoValue(XPromoOtherValue{value.type().name(), value.type().name()});
}

XPromoValue Normalised(const XPromoValue& value) {
  const std::string text = Text(value);
  // The number is tried before the version: "12" becomes a number, "1.2" a version, and "abc"
  // comes back unchanged.
  if (std::optional<std::int32_t> number = InvariantText::ParseInt32(text)) return XPromoValue(*number);
  if (std::optional<VersionNumber> version = XPromoUtils::TryParseVersion(text)) return XPromoValue(*version);
  return value;
}

}  // namespace Quenfold::XPromoValues
