/*
 * Small helpers for the campaign code: slot labels, percentages, MD5 text, session identifiers,
 * version parsing and the comparison behind campaign conditions. ComparaParam is the centre: it
 * rejects null arguments, then picks equality, ordering or text search by the address of the
 * operator. Nothing here keeps state between calls.
 */
#include "crosspromo/xpromo/xpromo_utils.h"

#include <openssl/evp.h>

#include <chrono>
#include <random>

#include "core/util/exceptions.h"
#include "crosspromo/xpromo_exception.h"

namespace Quenfold::XPromoUtils {

// BANNER in BANNER_MAIN_MENU gives "MOBILE_BANNER__MOBILE_BANNER_MAIN_MENU".
std::string GetDefaultLabel(const QFxPromo::Type& type, const QFxPromo::PlacementZone& zone) {
  return type.Name() + "__" + zone.Name();
}

// 25 percent of 80 is 25 * 80 / 100 = 20; 150 percent of 80 gives 120.
float ConvertPercentToValue(float percent, float from) { return percent * from / 100.0f; }

std::string Md5(std::string_view input) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // EVP_Digest returns 1 on success; it can fail where the OpenSSL set-up does not offer MD5.
  if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr) != 1) {
    throw XPromoException("MD5 is not available");
  }
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // The high four bits come first, so the byte 0x3f is written as "3f".
    hex.push_back(kHexDigits[digest[i] >> 4]);
    hex.push_back(kHexDigits[digest[i] & 0x0f]);
  }
  return hex;
}

std::string RandomSessionId(int length) {
  if (length <= 0) return {};
  static constexpr std::string_view kSessionChars = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::mt19937 generator(static_cast<std::mt19937::result_type>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  // Both bounds are inclusive, hence the 35 for 36 characters.
  std::uniform_int_distribution<std::size_t> pick(0, kSessionChars.size() - 1);
  std::string id;
  id.reserve(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) id.push_back(kSessionChars[pick(generator)]);
  return id;
}

std::optional<VersionNumber> TryParseVersion(std::string_view text) {
  return ConfigVersion::TryParseVersion(std::string(text));
}

namespace {

// The ordering operators on numbers or versions; the right side must be of the left's kind.
template <class T>
bool compareOrderedXPromo(const T& left, const XPromoValue& right, const ConditionParam::Operation& op) {
  const T* other = std::get_if<T>(&right);
  if (other == nullptr) throw InvalidCastException("Specified cast is not valid.");
  if (&op == &ConditionParam::Operation::gt) return left > *other;
  if (&op == &ConditionParam::Operation::lt) return left < *other;
  if (&op == &ConditionParam::Operation::gte) return left >= *other;
  // Only lte is left here, because ComparaParam passes on just the four ordering operators.
  return left <= *other;
}

// Searches the text forms without regard to ASCII case, so the number 120 contains the number 2.
// An empty right side is found in every left side.
bool containsXPromoText(const XPromoValue& left, const XPromoValue& right) {
  return XPromoText::Lower(XPromoValues::Text(left)).find(XPromoText::Lower(XPromoValues::Text(right))) !=
         std::string::npos;
}

}  // namespace

bool ComparaParam(const XPromoValue* left, const ConditionParam::Operation* op, const XPromoValue* right) {
  using Op = ConditionParam::Operation;
  if (left == nullptr) throw XPromoException("Invalid object value!");
  if (op == nullptr) throw XPromoException("Invalid operator object!");
  if (right == nullptr) throw XPromoException("Invalid comparable object value!");
  // Variants are equal only when they hold the same kind: the number 5 and the text "5" differ.
  // Both sides should be normalised alike beforehand.
  if (op == &Op::eq) return *left == *right;
  if (op == &Op::neq) return !(*left == *right);
  if (op == &Op::gt || op == &Op::lt || op == &Op::gte || op == &Op::lte) {
    // The left value decides the kind; compareOrderedXPromo then demands the same kind on the
    // right.
    if (const auto* number = std::get_if<std::int32_t>(left)) return compareOrderedXPromo(*number, *right, *op);
    if (const auto* version = std::get_if<VersionNumber>(left)) return compareOrderedXPromo(*version, *right, *op);
    throw XPromoException("Invalid operator '" + op->Name() + "' for object type '" + XPromoValues::TypeName(*left) +
                          "' with value " + XPromoValues::Text(*left));
  }
  if (op == &Op::contains) return containsXPromoText(*left, *right);
  if (op == &Op::not_contains) return !containsXPromoText(*left, *right);
  throw XPromoException("Operator '" + op->Name() + "' not implemented");
}

}  // namespace Quenfold::XPromoUtils
