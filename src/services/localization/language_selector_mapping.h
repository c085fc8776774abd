#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace Quenfold {

// The flag and the name of each language code, filled on the drop-down's template.
class LanguageSelectorMapping : public platform::Component {
 public:
  struct LanguageMapping {
    std::string countryID;  // a language code
    platform::SpriteRef countryFlag;
    // What the list shows beside the flag: the language in its own words where the game's
    // font can write them.
    std::string countryName;
  };

  // The flags the game draws for its eight languages, with their names.
  static std::vector<LanguageMapping> DrawnFlags();

  std::vector<LanguageMapping> languages;
};

}  // namespace Quenfold
