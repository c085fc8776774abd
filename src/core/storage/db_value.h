#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Quenfold {

// One SQL value: null, integer, real or text. Built from the usual C++ types so argument lists
// read naturally: db.Query<Row>("... WHERE Name = ? AND Level > ?", {"ann", 3}).
class DBValue {
 public:
  DBValue() = default;
  DBValue(std::nullptr_t) {}
  DBValue(bool v) : value_(static_cast<std::int64_t>(v)) {}
  DBValue(int v) : value_(static_cast<std::int64_t>(v)) {}
  DBValue(long v) : value_(static_cast<std::int64_t>(v)) {}
  DBValue(long long v) : value_(static_cast<std::int64_t>(v)) {}
  DBValue(unsigned v) : value_(static_cast<std::int64_t>(v)) {}
  DBValue(float v) : value_(static_cast<double>(v)) {}
  DBValue(double v) : value_(v) {}
  DBValue(const char* v) : value_(std::string(v)) {}
  DBValue(std::string_view v) : value_(std::string(v)) {}
  DBValue(std::string v) : value_(std::move(v)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  bool IsInteger() const { return std::holds_alternative<std::int64_t>(value_); }
  bool IsReal() const { return std::holds_alternative<double>(value_); }
  bool IsText() const { return std::holds_alternative<std::string>(value_); }

  // Conversions as SQLite makes them: null reads as 0 or "", numbers and text convert.
  std::int64_t AsInteger() const;
  double AsReal() const;
  std::string AsText() const;

  friend bool operator==(const DBValue&, const DBValue&) = default;

 private:
  std::variant<std::monostate, std::int64_t, double, std::string> value_;
};

}  // namespace Quenfold
