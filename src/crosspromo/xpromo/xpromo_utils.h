#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "crosspromo/xpromo/condition.h"
#include "crosspromo/xpromo/xpromo_value.h"
#include "crosspromo/xpromo_channel.h"

namespace Quenfold::XPromoUtils {

// "<type name>__<zone name>", the label of a slot entry.
std::string GetDefaultLabel(const QFxPromo::Type& type, const QFxPromo::PlacementZone& zone);
// percent × from / 100 in single precision, unclamped.
float ConvertPercentToValue(float percent, float from);
// The MD5 digest of the text's bytes as 32 lower-case hexadecimal digits.
std::string Md5(std::string_view input);
// `length` characters of [0-9a-z]; empty for a length of 0 or less.
std::string RandomSessionId(int length);

// Compares two values under a condition operator. A missing operand or operator, an ordering of
// a value that is neither a number nor a version, or an unknown operator raises XPromoException;
// an ordering of a number against a non-number (or a version against a non-version) raises
// InvalidCastException.
bool ComparaParam(const XPromoValue* left, const ConditionParam::Operation* op, const XPromoValue* right);
// Two to four dot-separated non-negative numbers.
std::optional<VersionNumber> TryParseVersion(std::string_view text);

}  // namespace Quenfold::XPromoUtils
