#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quenfold {

// A named text value with typed views. Module properties, remote configuration and split tests
// hold their values in this form. The views read the text on every access and keep no parsed
// copy; numbers use the invariant culture, and no view throws on a malformed value.
class SplitTestResource {
 public:
  // The value is stored with white space removed from both ends.
  SplitTestResource(std::string resourceName, std::string_view value, bool isDefaultValue);
  // A null text is stored as the empty string.
  SplitTestResource(std::string resourceName, const char* value, bool isDefaultValue)
      : SplitTestResource(std::move(resourceName), value ? std::string_view(value) : std::string_view(),
                          isDefaultValue) {}
  virtual ~SplitTestResource() = default;
  SplitTestResource(const SplitTestResource&) = default;
  SplitTestResource& operator=(const SplitTestResource&) = default;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  bool IsDefaultValue() const { return isDefaultValue_; }
  void SetIsDefaultValue(bool isDefault) { isDefaultValue_ = isDefault; }
  bool IsNullOrEmpty() const { return Value.empty(); }

  // "[SplitTestResource: Name=..., IsDefaultValue=True, AsString=...]"
  virtual std::string ToString() const;

  virtual std::string AsString() const { return Value; }
  virtual void SetAsString(std::string value) { Value = std::move(value); }
  // 0 unless the text is a whole decimal number in the 32-bit range (blanks and sign allowed).
  virtual std::int32_t AsInt() const;
  virtual void SetAsInt(std::int32_t value);
  // 0 unless the text is a number.
  virtual float AsFloat() const;
  virtual void SetAsFloat(float value);
  virtual double AsDouble() const;
  virtual void SetAsDouble(double value);
  // "true"/"false" in any case; then "", "0", "0.0" and "no" (any case) are false; anything
  // else is true.
  virtual bool AsBool() const;
  virtual void SetAsBool(bool value);
  // The pieces between any of the separators, empty pieces left out, not trimmed. Without
  // separators the text is split at white space.
  virtual std::vector<std::string> AsStringArray(const std::vector<std::string>& separators) const;

  std::string Value;

 private:
  std::string _name;
  bool isDefaultValue_;
};

}  // namespace Quenfold
