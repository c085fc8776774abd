/*
 * Reads loosely typed JSON members as numbers and booleans, and copies single fields between the
 * per-game entries of cloud documents. Keyed reads share one lookup that gives a null pointer for
 * an absent node; a converter or the caller's default then supplies the result. The document
 * operations find a game's entry, then read or write one key in it, inside a wrapper that turns
 * exceptions into false.
 */
#include "core/util/json_helper.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "core/util/exceptions.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"

namespace Quenfold {
namespace {

// Accepts a null parent so that lookups can be chained: an absent "data" makes "games" absent too.
// The result points into the parent, so use it before the parent changes.
const Json* Member(const Json* node, std::string_view key) {
  if (node == nullptr || !node->is_object()) return nullptr;
  auto it = node->find(std::string(key));
  if (it == node->end() || it->is_null()) return nullptr;
  return &*it;
}

// Numbers, booleans and numeric texts read as numbers; anything else as zero.
double AsDouble(const Json& node) {
  if (node.is_number()) return node.get<double>();
  if (node.is_boolean()) return node.get<bool>() ? 1.0 : 0.0;
  if (node.is_string()) return InvariantText::ParseDouble(node.get_ref<const std::string&>()).value_or(0.0);
  return 0.0;
}

// Integers and whole-number texts skip the double path, which would round 9007199254740993 to
// 9007199254740992. Other numbers lose their fraction: 1.9 gives 1.
std::int64_t AsLong(const Json& node) {
  if (node.is_number_integer()) return node.get<std::int64_t>();
  if (node.is_number_unsigned()) return static_cast<std::int64_t>(node.get<std::uint64_t>());
  if (node.is_string()) {
    const std::string& text = node.get_ref<const std::string&>();
    try {
      std::size_t used = 0;
      long long value = std::stoll(text, &used);
      // stoll stops at the first character it can't use: for "1e3" it yields 1 after one
      // character. The length check sends such texts to AsDouble, which gives 1000.
      if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
  }
  double value = AsDouble(node);
  // Casting an infinity, a NaN or an out-of-range double to an integer is undefined, so the first
  // two become 0 and the rest is held just inside the 64-bit limits.
  if (!std::isfinite(value)) return 0;
  return static_cast<std::int64_t>(std::clamp(value, -9.2e18, 9.2e18));
}

// Saturates instead of wrapping: 3000000000 reads as 2147483647.
int AsInt(const Json& node) {
  std::int64_t value = AsLong(node);
  return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

bool AsBool(const Json& node) {
  if (node.is_boolean()) return node.get<bool>();
  if (node.is_string()) {
    std::string text = InvariantText::ToLower(InvariantText::Trim(node.get_ref<const std::string&>()));
    // " TRUE " matches by name and "2" counts by its value; "yes" is no number, so AsDouble gives
    // 0 and the result is false.
    return text == "true" || (!text.empty() && text != "false" && AsDouble(node) != 0.0);
  }
  return AsDouble(node) != 0.0;
}

// Catches what derives from std::exception, nlohmann's type errors included. Changes the body made
// before the throw are not rolled back.
template <class F>
bool Guarded(F&& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    Logger::Info(e.what());
    return false;
  }
}

}  // namespace

Json JSONHelper::HelperGetValue(const Json* parentDoc, std::string_view key) {
  const Json* node = Member(parentDoc, key);
  return node != nullptr ? *node : Json::object();
}

std::int64_t JSONHelper::HelperGetLongValue(const Json* parentDoc, std::string_view key, std::int64_t defaultValue) {
  const Json* node = Member(parentDoc, key);
  return node != nullptr ? AsLong(*node) : defaultValue;
}

double JSONHelper::HelperGetDoubleValue(const Json* parentDoc, std::string_view key, double defaultValue) {
  const Json* node = Member(parentDoc, key);
  return node != nullptr ? AsDouble(*node) : defaultValue;
}

int JSONHelper::HelperGetIntValue(const Json* parentDoc, std::string_view key, int defaultValue) {
  const Json* node = Member(parentDoc, key);
  return node != nullptr ? AsInt(*node) : defaultValue;
}

bool JSONHelper::HelperGetBoolValue(const Json* parentDoc, std::string_view key, bool defaultValue) {
  const Json* node = Member(parentDoc, key);
  return node != nullptr ? AsBool(*node) : defaultValue;
}

// The default takes part in the comparison: with 3 in one document, the key absent in the other
// and a default of 10, the result is 10.
int JSONHelper::HelperGetMaxValue(const Json* parentDoc1, const Json* parentDoc2, std::string_view key,
                                  int defaultValue) {
  return std::max(HelperGetIntValue(parentDoc1, key, defaultValue), HelperGetIntValue(parentDoc2, key, defaultValue));
}

int JSONHelper::HelperGetMinValue(const Json* parentDoc1, const Json* parentDoc2, std::string_view key,
                                  int defaultValue) {
  return std::min(HelperGetIntValue(parentDoc1, key, defaultValue), HelperGetIntValue(parentDoc2, key, defaultValue));
}

bool JSONHelper::HelperGetPositiveValue(const Json* parentDoc1, const Json* parentDoc2, std::string_view key,
                                        bool defaultValue) {
  return HelperGetBoolValue(parentDoc1, key, defaultValue) || HelperGetBoolValue(parentDoc2, key, defaultValue);
}

// Compares converted values, so 5 and "5" are equal. So are 3000000000 and 4000000000, which both
// clamp to the int maximum; CheckNewLongValue tells them apart.
bool JSONHelper::CheckNewIntValue(const Json& docA, const Json& docB, std::string_view key) {
  const Json* a = Member(&docA, key);
  const Json* b = Member(&docB, key);
  return a != nullptr && b != nullptr && AsInt(*a) != AsInt(*b);
}

bool JSONHelper::CheckNewLongValue(const Json& docA, const Json& docB, std::string_view key) {
  const Json* a = Member(&docA, key);
  const Json* b = Member(&docB, key);
  return a != nullptr && b != nullptr && AsLong(*a) != AsLong(*b);
}

const Json* JSONHelper::GameEntry(const Json& document, std::string_view gameId) {
  const Json* games = Member(Member(&document, "data"), "games");
  if (games == nullptr || !games->is_array()) return nullptr;
  for (const Json& entry : *games) {
    const Json* id = Member(&entry, "game_id");
    // The id must be a JSON string: an entry whose game_id is the number 7 is not found under "7".
    if (id != nullptr && id->is_string() && id->get_ref<const std::string&>() == gameId) return &entry;
  }
  return nullptr;
}

Json* JSONHelper::GameEntry(Json& document, std::string_view gameId) {
  // The static_cast selects the const overload; without it this method would call itself without
  // end. The const_cast takes back only the const added here.
  return const_cast<Json*>(GameEntry(static_cast<const Json&>(document), gameId));
}

bool JSONHelper::HelperCopyDXLDocData(const Json& fromDoc, Json& toDoc, std::string_view gameId, std::string_view key) {
  return HelperCopyDXLDocDataWithGameIds(fromDoc, toDoc, gameId, gameId, key);
}

bool JSONHelper::HelperCopyDXLDocDataWithGameIds(const Json& fromDoc, Json& toDoc, std::string_view gameIdFromDoc,
                                                 std::string_view gameIdToDoc, std::string_view key) {
  return Guarded([&] {
    const Json* value = Member(GameEntry(fromDoc, gameIdFromDoc), key);
    if (value == nullptr) return false;
    if (Json* target = GameEntry(toDoc, gameIdToDoc)) (*target)[std::string(key)] = *value;
    return true;
  });
}

// With a default of 0, a source value of 5 puts 5 in the target. When the source has none, a
// target value of 7 becomes 0, while a target entry without the key stays without it.
bool JSONHelper::HelperCopyDXLDocDataAndReset(const Json& fromDoc, Json& toDoc, std::string_view gameId,
                                              std::string_view key, const Json& defaultValue) {
  return Guarded([&] {
    const Json* value = Member(GameEntry(fromDoc, gameId), key);
    Json* target = GameEntry(toDoc, gameId);
    if (value == nullptr && target == nullptr) return false;
    if (target != nullptr) {
      if (value != nullptr) {
        (*target)[std::string(key)] = *value;
      } else if (Member(target, key) != nullptr) {
        (*target)[std::string(key)] = defaultValue;
      }
    }
    return true;
  });
}

bool JSONHelper::HelperCopyDXLDocDataToUpdateParams(const Json& fromDoc, Json& updateParams,
                                                    std::string_view gameIdFromDoc, std::string_view key) {
  return Guarded([&] {
    const Json* value = Member(GameEntry(fromDoc, gameIdFromDoc), key);
    if (value == nullptr) return false;
    // A JSON null in updateParams becomes an object on this write; an array or a number raises a
    // type error, which Guarded answers with false.
    updateParams[std::string(key)] = *value;
    return true;
  });
}

bool JSONHelper::AddParamsToDXLDocData(Json& document, std::string_view gameId, std::string_view key,
                                       const std::string& value) {
  return Guarded([&] {
    if (Json* target = GameEntry(document, gameId)) (*target)[std::string(key)] = value;
    return true;
  });
}

std::optional<Json> JSONHelper::DeepCopy(const Json* original) {
  if (original == nullptr || original->is_null()) return std::nullopt;
  if (original->is_object()) {
    Json copy = Json::object();
    for (auto it = original->begin(); it != original->end(); ++it) {
      // A null child comes back as none and is stored as JSON null again, so [1,null,3] keeps its
      // three elements.
      std::optional<Json> value = DeepCopy(&it.value());
      copy[it.key()] = value ? std::move(*value) : Json();
    }
    return copy;
  }
  if (original->is_array()) {
    Json copy = Json::array();
    for (const Json& element : *original) {
      std::optional<Json> value = DeepCopy(&element);
      copy.push_back(value ? std::move(*value) : Json());
    }
    return copy;
  }
  // nlohmann counts binary values as primitive, so they need this exclusion to reach the throw.
  if (original->is_primitive() && !original->is_binary()) return Json(*original);
  throw Exception("Could not copy json node, unknown data type!");
}

}  // namespace Quenfold
