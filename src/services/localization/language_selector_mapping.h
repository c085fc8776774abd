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
    // The key of the language's name, which the list shows beside the flag in the language
    // the player reads, so the whole list reads in one language.
    std::string countryNameKey;
  };

  // The flags the game draws for its eight languages, with their names.
  static std::vector<LanguageMapping> DrawnFlags();

  std::vector<LanguageMapping> languages;
};

}  // namespace Quenfold
