#pragma once

#include <string>
#include <vector>

#include "core/bus/listener_owner.h"
#include "services/localization/language.h"

namespace Quenfold {

// The localization service when the player may choose: eight languages in a fixed order, the
// choice kept in RAVazuruzud::UserProfileSettings::LanguageSelectorSetting, and for a new player on a fresh
// install the language in use reported once (GameChannel::LanguageSetAtRegister).
class LanguageSelector : public Language, public ListenerOwner {
 public:
  static constexpr const char* kInitializedTwice = "LanguageSelector should be initialized only once in the module!";
  static constexpr const char* kOtherLanguage = "OTHER";

  ~LanguageSelector() override;

  // The eight codes in order; codes the build lacks are logged and still listed.
  std::vector<std::string> GetOrderedLanguages() const;

  std::vector<std::string> orderedLanguageCodes{"EN", "FR", "DE", "IT", "ES", "KO", "JA", "ZH_TW"};
  bool isFreshInstall = false;

 protected:
  friend class Language;
  using Language::Language;

  void Initialize() override;
  void SetLanguage() override;

 private:
  void SetCustomLanguage();
};

}  // namespace Quenfold
