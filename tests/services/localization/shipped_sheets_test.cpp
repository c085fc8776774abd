// The language sheets that ship with the game against the keys the code uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "platform/localization/language_file.h"
#include "services/localization/language.h"
#include "services/services_fixture.h"

namespace Quenfold {
namespace {

// A key and the sheet it is looked up in (empty: the default lookup).
using UsedKey = std::pair<std::string, std::string>;

// Every key the sources name: LocalizationKey constants, literals given to LocalizedString::Get
// and to the service's lookups, and keys set on bound labels.
std::map<UsedKey, std::string> KeysUsedInCode() {
  // The first capture group is the key. The second and third patterns have an optional second
  // group for the sheet, while the other two cannot name one. The \s* parts also match line
  // breaks, so a call wrapped over several lines is found.
  static const std::regex patterns[] = {
      std::regex(R"re(LocalizationKey\s+\w+\s*(?:=|\{)\s*"([^"]+)")re"),
      std::regex(R"re(LocalizedString::Get\(\s*"([^"]+)"(?:\s*,\s*"([^"]+)")?)re"),
      std::regex(R"re(Language::Instance\(\)\.Get\(\s*"([^"]+)"(?:\s*,\s*"([^"]+)")?)re"),
      std::regex(R"re(localizationKey\s*=\s*"([^"]+)")re"),
  };
  std::map<UsedKey, std::string> used;
  const std::filesystem::path src = std::filesystem::current_path() / "src";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    // Comment lines may show examples; they name no key in use.
    std::ifstream in(entry.path());
    // The file is joined into one text because the patterns must match across lines. Only lines
    // that begin with // are left out; a comment behind code on the same line is still scanned.
    std::string text;
    for (std::string line; std::getline(in, line);) {
      const std::size_t start = line.find_first_not_of(" \t");
      if (start == std::string::npos || line.compare(start, 2, "//") != 0) text += line + "\n";
    }
    for (const std::regex& pattern : patterns) {
      for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // A pattern with one group gives a match of size 2, so the sheet becomes empty. An
        // optional group that took no part also yields an empty string: Get("HELLO") gives {HELLO,
        // empty} and Get("HELLO", "ORL1") gives {HELLO, ORL1}. emplace keeps the first file met
        // for a key and ignores later ones.
        used.emplace(UsedKey{m[1].str(), m.size() > 2 ? m[2].str() : ""},
                     std::filesystem::relative(entry.path(), src.parent_path()).string());
      }
    }
  }
  return used;
}

class ShippedSheetsTest : public ServicesTest {};

TEST_F(ShippedSheetsTest, EveryLanguageReadsCleanlyAndHoldsEveryKeyTheCodeUses) {
  // The scan walks src below the current directory and would throw if it were not there, so this
  // check has to come first.
  ASSERT_TRUE(std::filesystem::is_directory("src")) << "run from the source folder";
  const Language::Settings settings = Language::Settings::Load();
  const std::string project = ConfigMain::ProjectCodeName(ConfigManager::ConfigMain().projectCode);
  const std::map<UsedKey, std::string> used = KeysUsedInCode();
  ASSERT_EQ(logs.Count(platform::LogLevel::Error), 0u);

  // English is loaded apart from the loop because it is the yardstick for all the languages, and
  // it is dereferenced below.
  std::optional<platform::LanguageFile> english = platform::LanguageFile::Load(Language::kFallbackLanguage);
  ASSERT_TRUE(english);
  std::map<std::string, std::vector<std::string>> untranslated;
  for (const std::string& code : settings.languages) {
    SCOPED_TRACE(code);
    std::optional<platform::LanguageFile> file = platform::LanguageFile::Load(code);
    // An ASSERT leaves the whole test, so the languages after a missing file go unchecked. The
    // EXPECTs further down let the loop go on and report all missing keys in one run.
    ASSERT_TRUE(file) << "resources/localization/" << code << ".lang is missing";
    for (const auto& problem : file->Problems()) ADD_FAILURE() << "line " << problem.line << ": " << problem.what;
    ASSERT_NE(file->FindSheet(settings.sheets.front()), nullptr);

    // A missing sheet counts as a missing key, so callers need no null check of their own.
    auto has = [&](const platform::LanguageFile& f, const std::string& sheet, const std::string& key) {
      const platform::LanguageFile::Sheet* s = f.FindSheet(sheet);
      return s != nullptr && s->contains(key);
    };
    for (const auto& [key, where] : used) {
      // A key without a sheet may stand in the game sheet or in the project's sheet. A key with a
      // sheet must stand in that very one.
      const bool found = key.second.empty() ? has(*file, Language::kGameSheet, key.first) || has(*file, project, key.first)
                                            : has(*file, key.second, key.first);
      EXPECT_TRUE(found) << "the key " << key.first << (key.second.empty() ? "" : " of sheet " + key.second)
                         << " (used in " << where << ") is missing";
    }
    // Whatever English has, every language has too, translated or marked.
    for (const std::string& sheet : english->SheetTitles()) {
      for (const auto& [key, entry] : *english->FindSheet(sheet)) {
        EXPECT_TRUE(has(*file, sheet, key)) << "the key " << key << " of sheet " << sheet << " is missing";
        // The entry is the English one whichever language is being checked, so the mark is tested
        // only in the English pass and reported once.
        if (code == Language::kFallbackLanguage) {
          EXPECT_FALSE(entry.untranslated) << key << " is English itself";
        }
      }
      // Entries are collected per language only for sheets that English has too.
      if (const platform::LanguageFile::Sheet* s = file->FindSheet(sheet)) {
        for (const auto& [key, entry] : *s)
          if (entry.untranslated) untranslated[code].push_back(sheet + "/" + key);
      }
    }
  }
  // Not a failure: English stands in until a translation comes.
  for (const auto& [code, keys] : untranslated) {
    std::cout << "[ untranslated ] " << code << ":";
    for (const std::string& key : keys) std::cout << " " << key;
    std::cout << "\n";
  }
}

}  // namespace
}  // namespace Quenfold
