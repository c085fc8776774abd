#pragma once

#include <map>
#include <string>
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
  // A new map filled in list order: for a repeated key the later pair wins.
  std::map<std::string, std::string> GetAsDictionary() const;

  void Read(const ConfigReader& reader);

  std::vector<StringPair> storedData;
};

}  // namespace Quenfold
