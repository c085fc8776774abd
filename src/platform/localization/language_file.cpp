/*
 * Reads a language file into titled sheets of texts. Load checks the code, fetches the resource
 * and passes its text to Parse, which goes line by line, adding texts to the sheet opened last. A
 * bad line is noted with its number in problems_ and parsing goes on, so one mistake never costs
 * the rest of the file.
 */
#include "platform/localization/language_file.h"

#include <cstdint>

#include "platform/system/resources.h"

namespace platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
         c == '-';
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no control bytes
// other than tab.
bool IsCleanUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      if (b < 0x20 && b != '\t') return false;
      if (b == 0x7F) return false;
      ++i;
      continue;
    }
    // The lead byte's high bits give the sequence length, its low bits the top of the code point.
    // C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    int length = 0;
    std::uint32_t cp = 0;
    if ((b & 0xE0) == 0xC0) {
      length = 2;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      length = 3;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      length = 4;
      cp = b & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the line must not be read past it.
    if (i + length > s.size()) return false;
    for (int k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Smallest code point that needs each length, indexed by length: C0 80 decodes to 0, below
    // 0x80, and is refused as overlong.
    static constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// The text with its escapes worked out; nullopt for an unknown escape.
std::optional<std::string> Unescape(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\') {
      out += raw[i];
      continue;
    }
    // A lone backslash at the end has nothing to escape.
    if (++i == raw.size()) return std::nullopt;
    switch (raw[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 's': out += ' '; break;
      case '\\': out += '\\'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

}  // namespace

// A title seen before continues its sheet. The reference holds only until another sheet is added,
// since sheets_ may then move its elements.
LanguageFile::Sheet& LanguageFile::OpenSheet(std::string title) {
  for (auto& [t, sheet] : sheets_)
    if (t == title) return sheet;
  return sheets_.emplace_back(std::move(title), Sheet{}).second;
}

LanguageFile LanguageFile::Parse(std::string_view text) {
  LanguageFile file;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark
  // Points into file.sheets_ and is set anew at each accepted sheet line, so growth of the vector
  // never leaves an old address in use.
  Sheet* sheet = nullptr;
  int number = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    // Counted before any line is skipped, so blank lines and comments keep the reported numbers
    // right.
    ++number;
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(at, end - at));
    at = end + 1;
    auto problem = [&](std::string what) { file.problems_.push_back({number, std::move(what)}); };
    if (line.empty() || line.front() == '#') continue;
    if (!IsCleanUtf8(line)) {
      problem("not clean UTF-8");
    } else if (line.front() == '[') {
      // For "[Game]" this takes 4 characters from index 1. A closing bracket after the opening one
      // means at least two characters, so the length cannot wrap.
      const std::string_view title = line.back() == ']' ? Trim(line.substr(1, line.size() - 2)) : std::string_view{};
      if (title.empty()) {
        problem("a sheet line is \"[Title]\"");
      } else {
        sheet = &file.OpenSheet(std::string(title));
      }
    } else {
      std::size_t key = 0;
      while (key < line.size() && IsKeyChar(line[key])) ++key;
      const std::string_view name = line.substr(0, key);
      const std::string_view rest = Trim(line.substr(key));
      if (name.empty() || rest.empty() || (rest.front() != '=' && rest.front() != '~')) {
        problem("not \"KEY = text\"");
      } else if (sheet == nullptr) {
        // Trimming comes before unescaping, so a blank written as "\s" survives at either end.
        problem("a text before the first sheet line");
      } else if (std::optional<std::string> value = Unescape(Trim(rest.substr(1))); !value) {
        problem("an unknown escape in the text of " + std::string(name));
      } else if (value->empty()) {
        problem("an empty text of " + std::string(name));
      } else if (sheet->contains(name)) {
        // The first text of a key stays.
        problem("a second text of " + std::string(name));
      } else {
        sheet->emplace(std::string(name), Entry{std::move(*value), rest.front() == '~'});
      }
    }
  }
  return file;
}

std::optional<LanguageFile> LanguageFile::Load(std::string_view code) {
  // A code names a file: letters, digits and '_' only.
  if (code.empty()) return std::nullopt;
  // Refusing dots and separators keeps the path inside kFolder; "EN" becomes
  // "localization/EN.lang".
  for (char c : code)
    if (!IsKeyChar(c) || c == '.' || c == '-') return std::nullopt;
  const std::string path = std::string(kFolder) + "/" + std::string(code) + kExtension;
  std::optional<std::string> text = Resources::LoadText(path);
  if (!text) return std::nullopt;
  return Parse(*text);
}

// The pointer leads into sheets_ and lasts no longer than its sheet.
const LanguageFile::Sheet* LanguageFile::FindSheet(std::string_view title) const {
  for (const auto& [t, sheet] : sheets_)
    if (t == title) return &sheet;
  return nullptr;
}

std::vector<std::string> LanguageFile::SheetTitles() const {
  std::vector<std::string> titles;
  for (const auto& [t, sheet] : sheets_) titles.push_back(t);
  return titles;
}

}  // namespace platform
