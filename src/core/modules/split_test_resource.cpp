#include "core/modules/split_test_resource.h"

#include <fmt/format.h>

#include "core/util/invariant_text.h"

namespace Quenfold {

SplitTestResource::SplitTestResource(std::string resourceName, std::string_view value,
                                     bool isDefaultValue)
    : Value(InvariantText::Trim(value)), _name(std::move(resourceName)), isDefaultValue_(isDefaultValue) {}

std::string SplitTestResource::ToString() const {
  return fmt::format("[SplitTestResource: Name={}, IsDefaultValue={}, AsString={}]", _name,
                     InvariantText::FormatBool(isDefaultValue_), AsString());
}

std::int32_t SplitTestResource::AsInt() const { return InvariantText::ParseInt32(Value).value_or(0); }
void SplitTestResource::SetAsInt(std::int32_t value) { Value = InvariantText::FormatInt32(value); }

float SplitTestResource::AsFloat() const { return InvariantText::ParseSingle(Value).value_or(0.0f); }
void SplitTestResource::SetAsFloat(float value) { Value = InvariantText::FormatSingle(value); }

double SplitTestResource::AsDouble() const { return InvariantText::ParseDouble(Value).value_or(0.0); }
void SplitTestResource::SetAsDouble(double value) { Value = InvariantText::FormatDouble(value); }

namespace {

// Whether `text` is `lowerWord` in any ASCII letter case, as ToLower would make it, without a copy.
// The word is lowercase letters only, so the one other byte that the 0x20 bit turns into one of
// its letters is that letter's capital.
bool IsWord(std::string_view text, std::string_view lowerWord) {
  if (text.size() != lowerWord.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((text[i] | 0x20) != lowerWord[i]) return false;
  }
  return true;
}

}  // namespace

// Rules read their switches on every move: nothing is copied.
bool SplitTestResource::AsBool() const {
  const std::string_view trimmed = InvariantText::Trim(Value);
  if (IsWord(trimmed, "true")) return true;
  if (IsWord(trimmed, "false")) return false;
  if (Value.empty() || Value == "0" || Value == "0.0") return false;
  return !IsWord(Value, "no");
}

void SplitTestResource::SetAsBool(bool value) { Value = value ? "true" : "false"; }

std::vector<std::string> SplitTestResource::AsStringArray(
    const std::vector<std::string>& separators) const {
  std::vector<std::string> pieces;
  bool anySeparator = false;
  for (const auto& s : separators) anySeparator = anySeparator || !s.empty();
  std::string current;
  std::size_t i = 0;
  auto flush = [&] {
    if (!current.empty()) pieces.push_back(std::move(current));
    current.clear();
  };
  while (i < Value.size()) {
    std::size_t matched = 0;
    if (anySeparator) {
      for (const auto& s : separators) {
        if (!s.empty() && Value.compare(i, s.size(), s) == 0) {
          matched = s.size();
          break;
        }
      }
    } else if (InvariantText::IsWhiteSpace(Value[i])) {
      matched = 1;
    }
    if (matched > 0) {
      flush();
      i += matched;
    } else {
      current.push_back(Value[i++]);
    }
  }
  flush();
  return pieces;
}

}  // namespace Quenfold
