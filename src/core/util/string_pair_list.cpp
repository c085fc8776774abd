/*
 * Loads key/value text pairs from the configuration and builds a key-sorted map of them on
 * request.
 */
#include "core/util/string_pair_list.h"

#include "core/config/config_reader.h"

namespace Quenfold {

std::map<std::string, std::string> StringPairList::GetAsDictionary() const {
  std::map<std::string, std::string> out;
  for (const StringPair& pair : storedData) out[pair.key] = pair.value;
  return out;
}

void StringPairList::Read(const ConfigReader& reader) {
  std::vector<std::pair<std::string, std::string>> pairs;
  reader.Read("storedData", pairs);
  // Clearing first makes a repeated Read replace the earlier pairs, not add to them.
  storedData.clear();
  for (auto& [key, value] : pairs) storedData.push_back({std::move(key), std::move(value)});
}

}  // namespace Quenfold
