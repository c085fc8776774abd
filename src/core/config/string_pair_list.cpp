/*
 * Read fills storedData with the pairs as listed, repeats included; GetAsDictionary merges the
 * repeats into a new vector at each call.
 */
#include "core/config/string_pair_list.h"

#include <algorithm>

#include "core/config/config_reader.h"

namespace Quenfold {

std::vector<std::pair<std::string, std::string>> StringPairList::GetAsDictionary() const {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(storedData.size());
  for (const StringPair& pair : storedData) {
    // Searches the output so far for every pair: a=1, b=2, a=3 gives a=3, b=2.
    auto same = std::find_if(out.begin(), out.end(), [&pair](const auto& entry) { return entry.first == pair.key; });
    if (same != out.end()) {
      same->second = pair.value;
    } else {
      out.emplace_back(pair.key, pair.value);
    }
  }
  return out;
}

void StringPairList::Read(const ConfigReader& reader) {
  std::vector<std::pair<std::string, std::string>> pairs;
  reader.Read("storedData", pairs);
  // Without this a second Read would add to the earlier pairs instead of replacing them.
  storedData.clear();
  for (auto& [key, value] : pairs) storedData.push_back({std::move(key), std::move(value)});
}

}  // namespace Quenfold
