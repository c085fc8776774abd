/*
 * Loads the game's texts per language and answers lookups by key. Start-up registers the service
 * and its hooks, finds out which languages have usable files, loads English as the reserve and
 * then switches to the first language. A switch replaces the current sheets and announces it on
 * the bus. Lookups try the current sheets, then the English ones, and at last give back the key
 * itself.
 */
#include "services/localization/language.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>

#include "core/util/logger.h"
#include "core/bus/event_bus.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/util/exceptions.h"
#include "platform/system/application.h"
#include "platform/system/resources.h"
#include "economy/currency_texts.h"
#include "quests/manager/quest_api.h"
#include "round/game_channel.h"
#include "services/localization/localized_string.h"
#include "services/localization/qf_text_localization.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {
namespace {

// Only points at the registered service; ownership is kept apart in Owned(), so a service held
// elsewhere can register as well.
Language*& Current() {
  static Language* current = nullptr;
  return current;
}

std::unique_ptr<Language>& Owned() {
  static std::unique_ptr<Language> owned;
  return owned;
}

// A config failure is logged and gives an empty sheet name, so constructing the service does not
// fail because of it.
std::string ProjectCodeSheet() {
  try {
    return ConfigMain::ProjectCodeName(ConfigManager::ConfigMain().projectCode);
  } catch (const std::exception& e) {
    Logger::Error(std::string("Localization has no project sheet: ") + e.what());
    return {};
  }
}

// Works in one pass and does not search the inserted values, so a value that contains the marker
// cannot loop. The marker must not be empty, or the search would never advance.
void ReplaceAll(std::string& text, std::string_view marker, std::string_view value) {
  std::size_t at = text.find(marker);
  if (at == std::string::npos) return;
  std::string out;
  out.reserve(text.size() + value.size());
  std::size_t from = 0;
  while (at != std::string::npos) {
    out.append(text, from, at - from);
    out.append(value);
    from = at + marker.size();
    at = text.find(marker, from);
  }
  out.append(text, from, std::string::npos);
  text = std::move(out);
}

}  // namespace

Language::Settings Language::Settings::Load() {
  Settings settings;
  std::optional<std::string> text = platform::Resources::LoadText(kSettingsResource);
  if (!text) {
    Logger::Error(std::string("Localization settings missing from build: ") + kSettingsResource);
    return settings;
  }
  try {
    const nlohmann::json json = nlohmann::json::parse(*text);
    // Read into a separate object, so an exception halfway leaves the defaults returned below
    // untouched.
    Settings read;
    read.languages = json.at("languages").get<std::vector<std::string>>();
    read.sheets = json.at("sheets").get<std::vector<std::string>>();
    read.useDeviceLanguage = json.value("useDeviceLanguage", true);
    read.defaultLanguage = json.value("defaultLanguage", std::string(kFallbackLanguage));
    // Empty lists are treated like damage, because collecting the languages reads the first sheet
    // without a check.
    if (read.languages.empty() || read.sheets.empty()) throw std::invalid_argument("no languages or no sheets");
    return read;
  } catch (const std::exception& e) {
    Logger::Error(std::string("Localization settings damaged, using the defaults: ") + e.what());
    return settings;
  }
}

// The project sheet is looked up once, here, so the config has to be readable before the service
// is made.
Language::Language(Settings settings) : settings_(std::move(settings)), projectSheet_(ProjectCodeSheet()) {}

// Clears the pointer only if it is still this service's, so destroying an old one leaves a newer
// registered one in place.
Language::~Language() {
  if (Current() == this) Current() = nullptr;
}

void Language::Keep(std::unique_ptr<Language> service) { Owned() = std::move(service); }

Language& Language::Instance() {
  if (Current() == nullptr) throw InvalidOperationException(kMissingInstance);
  return *Current();
}

Language* Language::InstanceOrNull() { return Current(); }

// The pointer is cleared as well, for a registered service that Owned() does not hold.
void Language::ResetForTests() {
  Owned().reset();
  Current() = nullptr;
}

void Language::RegisterInstance() {
  Current() = this;
  QFTextLocalization::InstallTextBinder();
  InstallCurrencyTexts();
  // The quests come before the localization too: their titles are picked by this language.
  QuestApi::SetLanguageSource([]() -> std::string {
    // Looked up at each call, so the source follows a replaced service and gives an empty string
    // while there is none.
    Language* language = InstanceOrNull();
    return language != nullptr ? language->CurrentLanguage() : std::string();
  });
}

// The shops come before the localization: they read their texts through this hook.
void Language::InstallCurrencyTexts() {
  CurrencyTexts::Install(
      [](const std::string& key) -> std::optional<std::string> {
        // Without a service the hooks report that there is no text instead of running into the
        // exception of Instance().
        if (InstanceOrNull() == nullptr) return std::nullopt;
        return LocalizedString::Get(key).ToString();
      },
      [](platform::Text& text, const std::string& key) {
        if (InstanceOrNull() == nullptr) return false;
        UITextExtension::SetLocalizedText(&text, LocalizedString::Get(key));
        return true;
      });
}

// The order matters: listeners to the first switch can already reach the service, and the switch
// needs the list of languages and the English sheets.
void Language::Initialize() {
  RegisterInstance();
  CollectAvailableLanguages();
  SetLanguage();
}

void Language::SetLanguage() { SwitchLanguage(InitialLanguage()); }

void Language::CollectAvailableLanguages() {
  available_.clear();
  // The first sheet in the settings decides: a language whose file lacks it is not offered, even
  // if it has the others.
  const std::string& first = settings_.sheets.front();
  for (const std::string& code : settings_.languages) {
    std::optional<platform::LanguageFile> file = platform::LanguageFile::Load(code);
    if (file && file->FindSheet(first) != nullptr) available_.push_back(code);
  }
  if (available_.empty()) Logger::Error("None available");
  // Loaded even if English is not among the available languages, since missing keys fall back to
  // it.
  english_ = Load(kFallbackLanguage);
}

std::string Language::InitialLanguage() const {
  if (settings_.useDeviceLanguage) {
    const std::string device = DeviceLanguage();
    if (!device.empty() && IsAvailable(device)) return device;
  }
  // The default is not checked here; SwitchLanguage deals with one that is not available.
  return settings_.defaultLanguage;
}

bool Language::IsAvailable(std::string_view code) const {
  return std::find(available_.begin(), available_.end(), code) != available_.end();
}

// Turns "pt-br" into "PT_BR". A doubled or closing separator, any other character or fewer than
// two characters gives nothing.
std::optional<std::string> Language::LanguageCodeFromText(std::string_view text) {
  std::string code;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') {
      code += static_cast<char>(c - 'a' + 'A');
    } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      code += c;
    } else if ((c == '_' || c == '-') && !code.empty() && code.back() != '_') {
      code += '_';
    } else {
      return std::nullopt;
    }
  }
  if (code.size() < 2 || code.back() == '_') return std::nullopt;
  return code;
}

// "fr_FR.UTF-8" becomes "FR_FR", or "FR" when the regional form is not available. The short form
// may be unavailable too, so the caller checks it; a system value of "C" is too short and gives an
// empty string.
std::string Language::DeviceLanguage() const {
  std::string system = platform::Application::SystemLanguage();
  // "fr_FR.UTF-8@euro": the encoding and modifier do not matter.
  system = system.substr(0, system.find_first_of(".@"));
  std::optional<std::string> full = LanguageCodeFromText(system);
  if (!full) return {};
  const std::string language = full->substr(0, full->find('_'));
  return IsAvailable(*full) ? *full : language;
}

Language::Loaded Language::Load(const std::string& code) const {
  Loaded loaded;
  loaded.code = code;
  std::optional<platform::LanguageFile> file = platform::LanguageFile::Load(code);
  // A missing file gives a result with the code and no sheets, so lookups in it simply find
  // nothing.
  if (!file) return loaded;
  for (const platform::LanguageFile::Problem& p : file->Problems())
    Logger::Error("Language " + code + " line " + std::to_string(p.line) + ": " + p.what);
  // Sheets the file lacks are skipped; those found are copied, as the file object ends with this
  // call.
  for (const std::string& title : settings_.sheets) {
    if (const platform::LanguageFile::Sheet* sheet = file->FindSheet(title)) loaded.sheets.emplace_back(title, *sheet);
  }
  return loaded;
}

bool Language::SwitchLanguage(std::string_view codeOrText) {
  // Text that cannot be read as a code is tried as it stands. The comparison is exact, so the
  // codes in the settings need the upper-case form with underscores.
  const std::string code = LanguageCodeFromText(codeOrText).value_or(std::string(codeOrText));
  if (IsAvailable(code)) {
    // English is copied from the reserve rather than read from its file again. Sheets and code are
    // both set before the event, so listeners already get the new texts.
    sheets_ = code == kFallbackLanguage ? english_ : Load(code);
    current_ = code;
    EventBus::Instance().Publish(GameChannel::LanguageUpdated(current_));
    return true;
  }
  Logger::Error("Cannot switch language from \"" + current_ + "\" to \"" + code + "\": not available");
  // A failed switch keeps the language in use; only when none was set yet does the first available
  // one step in. The answer is false even then, as the language asked for was not set.
  if (current_.empty()) {
    if (available_.empty()) {
      Logger::Error("No language available: add the language files to resources/localization");
    } else {
      Logger::Error("Switching to the first available language, " + available_.front());
      SwitchLanguage(available_.front());
    }
  }
  return false;
}

const platform::LanguageFile::Sheet* Language::Loaded::Find(std::string_view title) const {
  for (const auto& [t, sheet] : sheets)
    if (t == title) return &sheet;
  return nullptr;
}

// The answer points into the loaded sheets, so one taken from the current language must be copied
// before the next switch.
const std::string* Language::Find(const Loaded& loaded, std::string_view sheet, std::string_view key) {
  const platform::LanguageFile::Sheet* s = loaded.Find(sheet);
  if (s == nullptr) return nullptr;
  auto it = s->find(key);
  return it == s->end() ? nullptr : &it->second.text;
}

// The game sheet wins when both sheets have the key.
const std::string* Language::FindDefault(const Loaded& loaded, std::string_view key) const {
  if (const std::string* text = Find(loaded, kGameSheet, key)) return text;
  return Find(loaded, projectSheet_, key);
}

std::string Language::Missing(std::string_view key, std::string_view where, const std::string* english) {
  std::string id = current_ + "/" + std::string(where) + "/" + std::string(key);
  // Logged once per language, sheet and key, so a label that asks again and again does not flood
  // the log.
  if (!reported_.contains(id)) {
    Logger::Error("Localization key " + std::string(key) + " missing from " + std::string(where) + " of language " +
                  current_);
    reported_.insert(std::move(id));
  }
  return english ? *english : std::string(key);
}

std::vector<std::string> Language::EnglishTextsTranslatedHere() const {
  // An English text that this language also uses somewhere as its own proves nothing on screen, so
  // it is left out. With English as the current language that leaves an empty list.
  std::set<std::string, std::less<>> own;
  for (const auto& [title, sheet] : sheets_.sheets)
    for (const auto& [key, entry] : sheet) own.insert(entry.text);
  std::set<std::string, std::less<>> english;
  for (const auto& [title, sheet] : english_.sheets) {
    const platform::LanguageFile::Sheet* here = sheets_.Find(title);
    if (here == nullptr) continue;
    for (const auto& [key, entry] : sheet) {
      // Keys the language lacks or marks as untranslated are skipped, because English is expected
      // there.
      auto it = here->find(key);
      if (it == here->end() || it->second.untranslated || own.contains(entry.text)) continue;
      english.insert(entry.text);
    }
  }
  return {english.begin(), english.end()};
}

std::string Language::Get(std::string_view key) {
  if (const std::string* text = FindDefault(sheets_, key)) return *text;
  return Missing(key, std::string(kGameSheet) + "+" + projectSheet_, FindDefault(english_, key));
}

std::string Language::Get(std::string_view key, std::string_view sheet) {
  if (const std::string* text = Find(sheets_, sheet, key)) return *text;
  return Missing(key, sheet, Find(english_, sheet, key));
}

// With "count" set to "3", "##count## left" becomes "3 left"; a place without a replacement keeps
// its marks. Replacements run one after another, so a value containing the marker of a later one
// is filled in too.
std::string Language::Get(std::string_view key, const LocalizationDictionary& replacements) {
  std::string text = Get(key);
  std::string marker;
  for (const auto& [name, value] : replacements) {
    marker.assign("##").append(name).append("##");
    ReplaceAll(text, marker, value);
  }
  return text;
}

}  // namespace Quenfold
