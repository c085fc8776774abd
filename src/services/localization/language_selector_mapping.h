#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace Quenfold {

// The flag of each language code, filled on the drop-down's template.
class LanguageSelectorMapping : public platform::Component {
 public:
  struct LanguageMapping {
    std::string countryID;  // a language code
    platform::SpriteRef countryFlag;
  };

  // The flags the game draws for its eight languages.
  static std::vector<LanguageMapping> DrawnFlags();

  std::vector<LanguageMapping> languages;
};

}  // namespace Quenfold
