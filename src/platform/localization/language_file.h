#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// The texts of one language as the game ships them: resources/localization/<CODE>.lang, a UTF-8
// text file of sheets, each mapping keys to texts.
//
//   # a comment
//   [Game]                      opens the sheet titled "Game"
//   SOUND_ON = Sound on         a text
//   SOUND_OFF ~ Sound off       a text still in English, waiting for its translation
//   WON = You won ##quantity## coins!\nWell done.
//
// Keys are letters, digits, '_', '.' and '-'. Around the key and the text blanks do not count;
// in the text "\n" is a line break, "\t" a tab, "\\" a backslash and "\s" a blank kept at either
// end. A line that is none of these is reported and skipped, as are an empty text and a second
// text of one key.
class LanguageFile {
 public:
  static constexpr const char* kFolder = "localization";
  static constexpr const char* kExtension = ".lang";

  struct Entry {
    std::string text;
    bool untranslated = false;  // marked with '~': the English text stands in
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using Sheet = std::unordered_map<std::string, Entry, Hash, std::equal_to<>>;
  struct Problem {
    int line = 0;  // 1-based
    std::string what;
  };

  static LanguageFile Parse(std::string_view text);
  // The shipped file of a language code ("EN", "ZH_TW"); nullopt when there is none.
  static std::optional<LanguageFile> Load(std::string_view code);

  // nullptr when the file has no sheet of that title.
  const Sheet* FindSheet(std::string_view title) const;
  // Titles in the order the file opens them.
  std::vector<std::string> SheetTitles() const;
  const std::vector<Problem>& Problems() const { return problems_; }

 private:
  Sheet& OpenSheet(std::string title);

  std::vector<std::pair<std::string, Sheet>> sheets_;
  std::vector<Problem> problems_;
};

}  // namespace platform
