#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/util/exceptions.h"

namespace platform {
struct Color;
}

namespace Quenfold {

// A configuration asset file that cannot be read; the message says what is wrong.
class ConfigFileError : public Exception {
 public:
  using Exception::Exception;
};

// Reads the fields of one configuration asset file, resources/config/<Name>.json:
//   { "class": "ConfigMain", "app_name": "Solitaire", "projectCode": "ORL1", ... }
// A field left out keeps its default; a field of the wrong type raises ConfigFileError.
class ConfigReader {
 public:
  // Parses the text; raises ConfigFileError for malformed JSON or a top level that is no object.
  ConfigReader(std::string_view text, std::string fileName);
  ~ConfigReader();
  ConfigReader(const ConfigReader&) = delete;
  ConfigReader& operator=(const ConfigReader&) = delete;

  // The asset's class as stored, empty when the file names none.
  std::string ClassName() const;
  const std::string& FileName() const { return fileName_; }

  void Read(const char* key, std::string& field) const;
  void Read(const char* key, std::int32_t& field) const;
  void Read(const char* key, bool& field) const;
  void Read(const char* key, platform::Color& field) const;  // [r, g, b, a]
  // Key/value pairs given as [{"key": "...", "value": "..."}, ...].
  void Read(const char* key, std::vector<std::pair<std::string, std::string>>& field) const;
  // An enumeration stored by name; `names` pairs each name with its value.
  template <class E>
  void ReadEnum(const char* key, E& field, std::initializer_list<std::pair<const char*, E>> names) const {
    std::optional<std::string> stored = Text(key);
    if (!stored) return;
    for (const auto& [name, value] : names) {
      if (*stored == name) {
        field = value;
        return;
      }
    }
    Fail(std::string(key) + " has the unknown value \"" + *stored + "\"");
  }

 private:
  std::optional<std::string> Text(const char* key) const;
  [[noreturn]] void Fail(const std::string& detail) const;

  struct Json;
  std::unique_ptr<Json> json_;
  std::string fileName_;
};

}  // namespace Quenfold
