#include "platform/render/fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/system/log_sink.h"
#include "qf_build_paths.h"

namespace platform {
namespace {

constexpr std::string_view kFallbackFamily = "DejaVuSans";
// The DejaVu fonts have no CJK letters: the first of these has kana and the ideographs, the
// second Hangul. Tried in order, for the letter the family lacks.
constexpr std::array<std::string_view, 2> kWideFallbackFamilies = {"DroidSansFallbackFull", "NanumGothic"};

bool IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char ch : name) {
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                    ch == '-' || ch == '_' || ch == ' ';
    if (!ok) return false;
  }
  return true;
}

std::string_view StyleSuffix(FontStyle style) {
  switch (style) {
    case FontStyle::Bold: return "-Bold";
    case FontStyle::Italic: return "-Oblique";
    case FontStyle::BoldItalic: return "-BoldOblique";
    case FontStyle::Normal: break;
  }
  return "";
}

std::filesystem::path Find(std::string_view family, FontStyle style) {
  const std::array<std::filesystem::path, 4> dirs = {
      std::filesystem::path(QF_RESOURCES_DIR) / "fonts",
      std::filesystem::path("/usr/share/fonts/truetype/dejavu"),
      std::filesystem::path("/usr/share/fonts/truetype/droid"),
      std::filesystem::path("/usr/share/fonts/truetype/nanum")};
  for (const auto& dir : dirs) {
    for (std::string_view suffix : {StyleSuffix(style), std::string_view{}}) {
      auto path = dir / (std::string(family) + std::string(suffix) + ".ttf");
      std::error_code ec;
      if (std::filesystem::is_regular_file(path, ec)) return path;
    }
  }
  return {};
}

// The open fonts, one per file, each at the size it was last set to. Closed at exit, with SDL_ttf
// kept initialised until then by a reference of its own.
class SharedFonts {
 public:
  SharedFonts() : ready_(TTF_Init() == 0) {}
  ~SharedFonts() {
    for (auto& [path, open] : files_) {
      if (open.font != nullptr) TTF_CloseFont(open.font);
    }
    if (ready_) TTF_Quit();
  }
  SharedFonts(const SharedFonts&) = delete;
  SharedFonts& operator=(const SharedFonts&) = delete;

  TTF_Font* Get(std::string_view family, FontStyle style, int size) {
    if (!ready_) return nullptr;
    // Looking a file up asks the file system; a family and style is looked up once.
    auto known = paths_.find(std::tuple<std::string_view, FontStyle>(family, style));
    if (known == paths_.end()) {
      known = paths_.emplace(std::tuple<std::string, FontStyle>(std::string(family), style),
                             ResolveFontPath(family, style).string()).first;
    }
    const std::string& path = known->second;
    auto it = files_.find(path);
    if (it == files_.end()) {
      TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
      if (font == nullptr) {
        LogSink::Write(LogLevel::Error, "Cannot open font " + std::string(family) + ": " + TTF_GetError());
      }
      it = files_.emplace(path, Open{font, size}).first;
      return font;
    }
    Open& open = it->second;
    if (open.font != nullptr && open.size != size) {
      if (TTF_SetFontSize(open.font, size) != 0) return nullptr;
      open.size = size;
    }
    return open.font;
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& [path, open] : files_) n += open.font != nullptr ? 1 : 0;
    return n;
  }

 private:
  struct Open {
    TTF_Font* font = nullptr;  // null: the file could not be read (not tried again)
    int size = 0;
  };
  bool ready_;
  std::map<std::tuple<std::string, FontStyle>, std::string, std::less<>> paths_;
  std::map<std::string, Open, std::less<>> files_;
};

SharedFonts& Fonts() {
  static SharedFonts fonts;
  return fonts;
}

}  // namespace

_TTF_Font* SizedFont(std::string_view family, FontStyle style, int pixelSize) {
  return Fonts().Get(family, style, pixelSize);
}

std::size_t OpenFontCount() { return Fonts().Count(); }

namespace {

// The next code point of a UTF-8 text from `at`, which it moves past; U+FFFD for a broken one.
char32_t NextCodePointForFont(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (more < 0) return U'\uFFFD';
  char32_t cp = lead & (0x3F >> more);
  for (; more > 0; --more) {
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return U'\uFFFD';
    cp = (cp << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  return cp;
}

}  // namespace

namespace {

// A stretch of a text that one font draws.
struct FontRunOfText {
  TTF_Font* font;
  std::size_t start;
  std::size_t length;
};

// The font of one letter the family's font lacks: the first wide fallback that has it.
TTF_Font* WideFontFor(char32_t cp, TTF_Font* family, FontStyle style, int pixelSize) {
  for (std::string_view wideFamily : kWideFallbackFamilies) {
    // Only the regular faces are looked up; a bold text is emboldened by SDL_ttf.
    TTF_Font* wide = SizedFont(wideFamily, FontStyle::Normal, pixelSize);
    if (wide == nullptr || wide == family || TTF_GlyphIsProvided32(wide, cp) == 0) continue;
    const int want = style == FontStyle::Bold || style == FontStyle::BoldItalic ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    if (TTF_GetFontStyle(wide) != want) TTF_SetFontStyle(wide, want);
    return wide;
  }
  return family;
}

// The runs of a text, each letter in the family's font where it has one. Empty without a font.
void SplitTextIntoFontRuns(std::string_view family, FontStyle style, int pixelSize, std::string_view utf8,
                           std::vector<FontRunOfText>& runs) {
  runs.clear();
  TTF_Font* font = SizedFont(family, style, pixelSize);
  if (font == nullptr) return;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t from = at;
    TTF_Font* chosen = font;
    if (static_cast<unsigned char>(utf8[at]) < 0x80) {
      ++at;
    } else {
      const char32_t cp = NextCodePointForFont(utf8, at);
      if (TTF_GlyphIsProvided32(font, cp) == 0) chosen = WideFontFor(cp, font, style, pixelSize);
    }
    if (!runs.empty() && runs.back().font == chosen) {
      runs.back().length += at - from;
    } else {
      runs.push_back({chosen, from, at - from});
    }
  }
  if (runs.empty()) runs.push_back({font, 0, 0});
}

std::vector<FontRunOfText>& FontRunScratch() {
  static std::vector<FontRunOfText> runs;
  return runs;
}

// The basement's texts write its power icon as U+2154; the game font draws it as a lightning
// mark (U+26A1). Both take three bytes, so the runs of either text are the same.
std::string_view WithGameGlyphs(std::string_view utf8, std::string& scratch) {
  constexpr std::string_view kPowerMark = "\u2154";
  constexpr std::string_view kPowerGlyph = "\u26A1";
  static_assert(kPowerMark.size() == kPowerGlyph.size());
  std::size_t at = utf8.find(kPowerMark);
  if (at == std::string_view::npos) return utf8;
  scratch.assign(utf8);
  for (; at != std::string::npos; at = scratch.find(kPowerMark, at + kPowerGlyph.size())) {
    scratch.replace(at, kPowerMark.size(), kPowerGlyph);
  }
  return scratch;
}

}  // namespace

Vector2 MeasureTextRuns(std::string_view family, FontStyle style, int pixelSize, std::string_view text) {
  std::string glyphs;
  const std::string_view utf8 = WithGameGlyphs(text, glyphs);
  std::vector<FontRunOfText>& runs = FontRunScratch();
  SplitTextIntoFontRuns(family, style, pixelSize, utf8, runs);
  if (runs.empty()) return {};
  std::string piece;
  int width = 0;
  int height = 0;
  for (const FontRunOfText& run : runs) {
    height = std::max(height, TTF_FontHeight(run.font));
    if (run.length == 0) continue;
    piece.assign(utf8.substr(run.start, run.length));
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(run.font, piece.c_str(), &w, &h) == 0) width += w;
  }
  return {static_cast<float>(width), static_cast<float>(height)};
}

SDL_Surface* RenderTextSurface(std::string_view family, FontStyle style, int pixelSize, std::string_view text) {
  if (text.empty()) return nullptr;
  std::string glyphs;
  const std::string_view utf8 = WithGameGlyphs(text, glyphs);
  std::vector<FontRunOfText>& runs = FontRunScratch();
  SplitTextIntoFontRuns(family, style, pixelSize, utf8, runs);
  if (runs.empty()) return nullptr;
  constexpr SDL_Color kWhite{255, 255, 255, 255};
  std::string piece;
  if (runs.size() == 1) {
    piece.assign(utf8);
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(runs.front().font, piece.c_str(), kWhite);
    if (drawn == nullptr || drawn->format->format == SDL_PIXELFORMAT_ARGB8888) return drawn;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    return argb;
  }
  // Each run drawn apart, then set side by side on the highest ascent's baseline.
  std::vector<SDL_Surface*> drawn;
  drawn.reserve(runs.size());
  int width = 0;
  int ascent = 0;
  int below = 0;
  for (const FontRunOfText& run : runs) {
    piece.assign(utf8.substr(run.start, run.length));
    SDL_Surface* one = TTF_RenderUTF8_Blended(run.font, piece.c_str(), kWhite);
    drawn.push_back(one);
    if (one == nullptr) continue;
    width += one->w;
    ascent = std::max(ascent, TTF_FontAscent(run.font));
    below = std::max(below, one->h - TTF_FontAscent(run.font));
  }
  SDL_Surface* line = width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, ascent + below, 32, SDL_PIXELFORMAT_ARGB8888)
                                : nullptr;
  if (line != nullptr) SDL_FillRect(line, nullptr, 0);
  int x = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SDL_Surface* one = drawn[i];
    if (one == nullptr) continue;
    if (line != nullptr) {
      SDL_SetSurfaceBlendMode(one, SDL_BLENDMODE_NONE);
      SDL_Rect to{x, ascent - TTF_FontAscent(runs[i].font), one->w, one->h};
      SDL_BlitSurface(one, nullptr, line, &to);
    }
    x += one->w;
    SDL_FreeSurface(one);
  }
  return line;
}

std::filesystem::path ResolveFontPath(std::string_view family, FontStyle style) {
  if (family.ends_with(".ttf")) family.remove_suffix(4);
  if (IsPlainName(family)) {
    if (auto path = Find(family, style); !path.empty()) return path;
  }
  return Find(kFallbackFamily, style);
}

}  // namespace platform
