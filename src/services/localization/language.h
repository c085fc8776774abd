#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/localization/language_file.h"
#include "services/localization/localized_string.h"

namespace Quenfold {

// The localization service: the sheets of the current language and the lookups every text goes
// through. One instance per process, made by the language module before any feature that needs
// texts. A switch loads the language's sheets and publishes GameChannel::LanguageUpdated.
//
// A key the current language lacks, or a sheet it lacks, gives the English text, else the key
// itself, with one error line per key: a label is never left empty.
class Language {
 public:
  static constexpr const char* kGameSheet = "Game";
  static constexpr const char* kFallbackLanguage = "EN";
  static constexpr const char* kSettingsResource = "localization/settings";
  static constexpr const char* kMissingInstance = "Move Language module in ModuleBundle above module that needs it!";

  // The build's choices: which languages ship (in order), the sheet titles loaded for each (a
  // language is available when its file holds the first), whether the device's language wins at
  // the first choice, and the default language.
  struct Settings {
    std::vector<std::string> languages{kFallbackLanguage};
    std::vector<std::string> sheets{kGameSheet};
    bool useDeviceLanguage = true;
    std::string defaultLanguage = kFallbackLanguage;

    // resources/localization/settings.json; the defaults above (logged) when it is missing or
    // damaged.
    static Settings Load();
  };

  // Makes the service and runs its start (Initialize): the selector raises when a service
  // exists already, the plain service takes the place of the one before. A subclass makes
  // Language its friend so this can reach its constructor.
  template <class T = Language>
  static T& Create(Settings settings = Settings::Load()) {
    std::unique_ptr<T> made(new T(std::move(settings)));
    static_cast<Language&>(*made).Initialize();  // a start that raises leaves no instance
    T& service = *made;
    Keep(std::move(made));
    return service;
  }

  // Raises InvalidOperationException "Move Language module in ModuleBundle above module that
  // needs it!" before the language module has made the service.
  static Language& Instance();
  static Language* InstanceOrNull();
  static void ResetForTests();
  // Gives the shops, which come before the localization, its lookup and label binding.
  static void InstallCurrencyTexts();

  virtual ~Language();
  Language(const Language&) = delete;
  Language& operator=(const Language&) = delete;

  // The default lookup: the "Game" sheet, then the sheet titled with the build's project code.
  std::string Get(std::string_view key);
  std::string Get(std::string_view key, std::string_view sheet);
  // The default lookup with every "##name##" replaced by its value, name by name in order.
  std::string Get(std::string_view key, const LocalizationDictionary& replacements);

  const std::string& CurrentLanguage() const { return current_; }
  const std::vector<std::string>& AvailableLanguages() const { return available_; }
  bool IsAvailable(std::string_view code) const;
  // The system language as a code: "fr_CA.UTF-8" gives "FR", "zh_TW" gives "ZH_TW" when that is
  // available and "ZH" otherwise; empty when the system names none.
  std::string DeviceLanguage() const;
  // A code text in the service's form: upper case, '_' between language and region ("zh-tw"
  // gives "ZH_TW"); nullopt when it is not a code.
  static std::optional<std::string> LanguageCodeFromText(std::string_view text);

  // Loads the language's sheets and makes it current; false (logged) when it is not available.
  // With no language current yet the first available one is taken instead.
  bool SwitchLanguage(std::string_view codeOrText);

  // The English texts to which the current language gives a text of its own, less those that are
  // also one of its own texts (a word both languages share): a label showing one was left English.
  std::vector<std::string> EnglishTextsTranslatedHere() const;

  // The project sheet's title ("ORL1").
  const std::string& ProjectSheet() const { return projectSheet_; }
  const Settings& GetSettings() const { return settings_; }

 protected:
  explicit Language(Settings settings);

  // Registers the single instance, collects the languages and makes the initial choice.
  virtual void Initialize();
  // The initial choice: the device language when asked for and available, else the default.
  virtual void SetLanguage();

  void RegisterInstance();
  void CollectAvailableLanguages();
  std::string InitialLanguage() const;

 private:
  struct Loaded {
    std::string code;
    std::vector<std::pair<std::string, platform::LanguageFile::Sheet>> sheets;
    const platform::LanguageFile::Sheet* Find(std::string_view title) const;
  };

  // Owns the instance for the rest of the process (or until ResetForTests).
  static void Keep(std::unique_ptr<Language> service);
  Loaded Load(const std::string& code) const;
  // The text of the key in the loaded sheets of that title; nullptr when there is none.
  static const std::string* Find(const Loaded& loaded, std::string_view sheet, std::string_view key);
  const std::string* FindDefault(const Loaded& loaded, std::string_view key) const;
  std::string Missing(std::string_view key, std::string_view where, const std::string* english);

  Settings settings_;
  std::string projectSheet_;
  std::vector<std::string> available_;
  std::string current_;
  Loaded sheets_;
  Loaded english_;
  std::set<std::string, std::less<>> reported_;  // "<language>/<sheet>/<key>" already logged
};

}  // namespace Quenfold
