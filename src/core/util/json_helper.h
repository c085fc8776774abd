#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/util/json.h"

namespace Quenfold {

// Null-safe reads of JSON nodes and the per-game entries of the cloud player document. A node is
// absent when the pointer is null, the key is missing or its value is null. Nodes here are values:
// a copied value is an independent copy, never shared between two documents.
class JSONHelper {
 public:
  // The node at key; an empty object when it is absent.
  static Json HelperGetValue(const Json* parentDoc, std::string_view key);
  static std::int64_t HelperGetLongValue(const Json* parentDoc, std::string_view key, std::int64_t defaultValue);
  static double HelperGetDoubleValue(const Json* parentDoc, std::string_view key, double defaultValue);
  static int HelperGetIntValue(const Json* parentDoc, std::string_view key, int defaultValue);
  static bool HelperGetBoolValue(const Json* parentDoc, std::string_view key, bool defaultValue);

  static int HelperGetMaxValue(const Json* parentDoc1, const Json* parentDoc2, std::string_view key, int defaultValue);
  static int HelperGetMinValue(const Json* parentDoc1, const Json* parentDoc2, std::string_view key, int defaultValue);
  // True when either document's value is true, each absent one counting as the default.
  static bool HelperGetPositiveValue(const Json* parentDoc1, const Json* parentDoc2, std::string_view key,
                                     bool defaultValue);
  // Both documents hold the key and their values differ.
  static bool CheckNewIntValue(const Json& docA, const Json& docB, std::string_view key);
  static bool CheckNewLongValue(const Json& docA, const Json& docB, std::string_view key);

  // Cloud document operations: the entry of game G is the first element of "data" -> "games"
  // whose "game_id" is G. Any error is logged at info level and answered with false.
  static bool HelperCopyDXLDocData(const Json& fromDoc, Json& toDoc, std::string_view gameId, std::string_view key);
  static bool HelperCopyDXLDocDataWithGameIds(const Json& fromDoc, Json& toDoc, std::string_view gameIdFromDoc,
                                              std::string_view gameIdToDoc, std::string_view key);
  static bool HelperCopyDXLDocDataAndReset(const Json& fromDoc, Json& toDoc, std::string_view gameId,
                                           std::string_view key, const Json& defaultValue);
  static bool HelperCopyDXLDocDataToUpdateParams(const Json& fromDoc, Json& updateParams,
                                                 std::string_view gameIdFromDoc, std::string_view key);
  static bool AddParamsToDXLDocData(Json& document, std::string_view gameId, std::string_view key,
                                    const std::string& value);

  // An independent copy of the tree; none when the node is absent. Raises "Could not copy json
  // node, unknown data type!" for a kind it does not know.
  static std::optional<Json> DeepCopy(const Json* original);

  // The entry of a game in a cloud document; nullptr when there is none.
  static const Json* GameEntry(const Json& document, std::string_view gameId);
  static Json* GameEntry(Json& document, std::string_view gameId);
};

}  // namespace Quenfold
