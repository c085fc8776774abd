/*
 * Turns a list of separately owned parts into text by letting each part append itself to one
 * string. Plain parts give their characters, while key parts ask the Language service at that
 * moment. Copying, adding, joining and concatenating all clone parts through the virtual Copy,
 * which keeps a key part a key part.
 */
#include "services/localization/localized_string.h"

#include "services/localization/language.h"

namespace Quenfold {

std::unique_ptr<LocalizedString::AtomicString> LocalizedString::AtomicString::Copy() const {
  return std::make_unique<AtomicString>(myString);
}

std::string LocalizedString::AtomicString::GetString(bool /*debugKeys*/) const { return myString; }

void LocalizedString::AtomicString::AppendTo(std::string& out, bool /*debugKeys*/) const { out += myString; }

// The inherited myString stays empty in a key part, so every method that reads it has to be
// overridden.
LocalizedString::AtomicLocalizedString::AtomicLocalizedString(std::string key, std::string sheet)
    : key(std::move(key)), sheet(std::move(sheet)) {}

LocalizedString::AtomicLocalizedString::AtomicLocalizedString(std::string key,
                                                              std::optional<LocalizationDictionary> dict)
    : key(std::move(key)), dict(std::move(dict)) {}

std::unique_ptr<LocalizedString::AtomicString> LocalizedString::AtomicLocalizedString::Copy() const {
  auto copy = std::make_unique<AtomicLocalizedString>(key, sheet);
  // No constructor takes both a sheet and a dictionary, so the dictionary is set afterwards.
  copy->dict = dict;
  return copy;
}

std::string LocalizedString::AtomicLocalizedString::GetString(bool debugKeys) const {
  // Returns before the service is touched, so keys can be shown even when no language exists.
  if (debugKeys) return "<" + key + ">";
  Language& language = Language::Instance();
  // A dictionary that is present but empty still selects this lookup; only an absent one lets the
  // sheet decide.
  if (dict) return language.Get(key, *dict);
  if (sheet.empty()) return language.Get(key);
  return language.Get(key, sheet);
}

void LocalizedString::AtomicLocalizedString::AppendTo(std::string& out, bool debugKeys) const {
  out += GetString(debugKeys);
}

LocalizedString::LocalizedString(std::string value) { myList.push_back(std::make_unique<AtomicString>(std::move(value))); }

LocalizedString::LocalizedString(std::string localizationKey, std::string localizationSheet) {
  myList.push_back(std::make_unique<AtomicLocalizedString>(std::move(localizationKey), std::move(localizationSheet)));
}

LocalizedString::LocalizedString(std::string localizationKey, std::optional<LocalizationDictionary> dict) {
  myList.push_back(std::make_unique<AtomicLocalizedString>(std::move(localizationKey), std::move(dict)));
}

LocalizedString::LocalizedString(const LocalizedString& other) { AppendCopies(other); }

LocalizedString& LocalizedString::operator=(const LocalizedString& other) {
  // Without this check, assigning a recipe to itself would clear the parts it is about to copy.
  if (this != &other) {
    myList.clear();
    AppendCopies(other);
  }
  return *this;
}

void LocalizedString::AppendCopies(const LocalizedString& other) {
  myList.reserve(myList.size() + other.myList.size());
  for (const auto& part : other.myList) myList.push_back(part->Copy());
}

LocalizedString& LocalizedString::Add(const AtomicString& part) {
  // The copy lets callers pass a temporary part.
  myList.push_back(part.Copy());
  return *this;
}

LocalizedString LocalizedString::Join(std::string_view separator, const std::vector<LocalizedString>& toJoin) {
  LocalizedString joined;
  for (std::size_t i = 0; i < toJoin.size(); ++i) {
    // Three one-part elements give five parts. An empty element still gets its separators, and an
    // empty vector gives a recipe with no parts, which reads as an empty text.
    if (i > 0) joined.myList.push_back(std::make_unique<AtomicString>(std::string(separator)));
    joined.AppendCopies(toJoin[i]);
  }
  return joined;
}

std::string LocalizedString::GetString(bool debugKeys) const {
  std::string text;
  for (const auto& part : myList) part->AppendTo(text, debugKeys);
  return text;
}

std::optional<std::string> LocalizedString::ToText(const LocalizedString* value) {
  // Keeps a missing recipe distinct from one that resolves to an empty text.
  if (value == nullptr) return std::nullopt;
  return value->ToString();
}

// Both operands stay unchanged, and neighbouring plain parts are not merged.
LocalizedString operator+(const LocalizedString& left, const LocalizedString& right) {
  LocalizedString sum;
  sum.AppendCopies(left);
  sum.AppendCopies(right);
  return sum;
}

LocalizedString operator+(std::string_view left, const LocalizedString& right) {
  LocalizedString sum{std::string(left)};
  sum.AppendCopies(right);
  return sum;
}

LocalizedString operator+(const LocalizedString& left, std::string_view right) {
  LocalizedString sum;
  sum.AppendCopies(left);
  sum.myList.push_back(std::make_unique<LocalizedString::AtomicString>(std::string(right)));
  return sum;
}

LocalizedString operator+(const char* left, const LocalizedString& right) {
  // The null test must come first, because building a string_view from a null pointer is
  // undefined.
  return std::string_view(left == nullptr ? "" : left) + right;
}

LocalizedString operator+(const LocalizedString& left, const char* right) {
  return left + std::string_view(right == nullptr ? "" : right);
}

}  // namespace Quenfold
