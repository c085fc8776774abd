#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/config/config_base.h"

namespace Quenfold {

class ConfigReader;

struct StringPair {
  std::string key;
  std::string value;
};

// A configuration asset holding key/value text pairs, stored as
//   { "class": "StringPairList", "storedData": [ {"key": "...", "value": "..."} ] }
class StringPairList : public ConfigBase {
 public:
  // The pairs as a map in list order: a repeated key keeps its first place and takes the later
  // pair's value.
  std::vector<std::pair<std::string, std::string>> GetAsDictionary() const;

  void Read(const ConfigReader& reader);

  std::vector<StringPair> storedData;
};

}  // namespace Quenfold
