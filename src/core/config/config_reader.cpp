/*
 * Parses one asset file into a JSON object and copies typed values out of it. The constructor
 * settles that the top level is an object, which the lookups by key rely on. Each Read leaves its
 * field alone when the key is absent and calls Fail, which throws with the file name in front,
 * when the value has the wrong type.
 */
#include "core/config/config_reader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

#include "core/util/json.h"
#include "platform/maths/color.h"

namespace Quenfold {

// Keeps the JSON library out of the header. The nested name hides the namespace's Json, so that
// one has to be qualified here.
struct ConfigReader::Json {
  Quenfold::Json value;
};

ConfigReader::ConfigReader(std::string_view text, std::string fileName)
    : json_(std::make_unique<Json>()), fileName_(std::move(fileName)) {
  // The last argument turns off the parser's exceptions; bad text gives a discarded value,
  // reported below as ConfigFileError, the one type TryLoad catches.
  json_->value = Quenfold::Json::parse(text, nullptr, false);
  if (json_->value.is_discarded()) Fail("not valid JSON");
  if (!json_->value.is_object()) Fail("the top level must be an object");
}

// Defined here because unique_ptr needs the complete Json type to delete it.
ConfigReader::~ConfigReader() = default;

void ConfigReader::Fail(const std::string& detail) const { throw ConfigFileError(fileName_ + ": " + detail); }

std::string ConfigReader::ClassName() const {
  auto it = json_->value.find("class");
  // A "class" that is not a string counts as absent. The empty result matches no type name, so
  // TryLoad rejects the file.
  return it != json_->value.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<std::string> ConfigReader::Text(const char* key) const {
  auto it = json_->value.find(key);
  if (it == json_->value.end()) return std::nullopt;
  // An explicit null is a present value of the wrong type and fails; only a missing key keeps the
  // default.
  if (!it->is_string()) Fail(std::string(key) + " must be a text");
  return it->get<std::string>();
}

void ConfigReader::Read(const char* key, std::string& field) const {
  if (auto text = Text(key)) field = std::move(*text);
}

void ConfigReader::Read(const char* key, std::int32_t& field) const {
  auto it = json_->value.find(key);
  if (it == json_->value.end()) return;
  // 3 passes, but 3.0 is stored as a floating-point number and is refused.
  if (!it->is_number_integer()) Fail(std::string(key) + " must be a whole number");
  // Taken in 64 bits first so that 2147483648 is reported as out of range instead of being cut to
  // a negative number.
  auto value = it->get<std::int64_t>();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    Fail(std::string(key) + " is out of range");
  }
  field = static_cast<std::int32_t>(value);
}

void ConfigReader::Read(const char* key, bool& field) const {
  auto it = json_->value.find(key);
  if (it == json_->value.end()) return;
  if (!it->is_boolean()) Fail(std::string(key) + " must be true or false");
  field = it->get<bool>();
}

void ConfigReader::Read(const char* key, platform::Color& field) const {
  auto it = json_->value.find(key);
  if (it == json_->value.end()) return;
  // Exactly four entries are required, so a colour without alpha is refused. Whole numbers and
  // fractions may be mixed, as in [1, 0.5, 0, 1].
  if (!it->is_array() || it->size() != 4 ||
      !std::all_of(it->begin(), it->end(), [](const auto& c) { return c.is_number(); })) {
    Fail(std::string(key) + " must be a list of four numbers (red, green, blue, alpha)");
  }
  field = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

void ConfigReader::Read(const char* key, std::vector<std::pair<std::string, std::string>>& field) const {
  auto it = json_->value.find(key);
  if (it == json_->value.end()) return;
  if (!it->is_array()) Fail(std::string(key) + " must be a list");
  // Collected aside and moved in at the end, so a bad entry leaves the field as it was. Order and
  // repeated keys are kept, and an empty list replaces the default.
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const auto& item : *it) {
    // The contains checks must come before the indexing: on a const object, [] with a missing key
    // is undefined behaviour.
    if (!item.is_object() || !item.contains("key") || !item.contains("value") || !item["key"].is_string() ||
        !item["value"].is_string()) {
      Fail(std::string(key) + " entries must be {\"key\": text, \"value\": text}");
    }
    pairs.emplace_back(item["key"].get<std::string>(), item["value"].get<std::string>());
  }
  field = std::move(pairs);
}

}  // namespace Quenfold
