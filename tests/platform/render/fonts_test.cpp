#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "platform/render/fonts.h"

namespace {

using platform::FontStyle;

class FontForTextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
  static void TearDownTestSuite() { TTF_Quit(); }
};

// Columns of a text's picture that hold ink.
int InkedColumns(SDL_Surface* line) {
  int inked = 0;
  SDL_LockSurface(line);
  for (int x = 0; x < line->w; ++x) {
    for (int y = 0; y < line->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(line->pixels) + y * line->pitch);
      if ((row[x] >> 24) > 128) {
        ++inked;
        break;
      }
    }
  }
  SDL_UnlockSurface(line);
  return inked;
}

// The shipped languages' sheets hold kana, Hangul and ideographs, which the DejaVu fonts lack
// (drawn with them they came out as boxes), and mix them with digits and marks that the wide
// fonts lack in turn. Each letter comes from a font that has it: a box is one glyph whatever
// letter it stands for, so two different texts drawn with boxes look alike.
TEST_F(FontForTextTest, EachLetterComesFromAFontThatHasIt) {
  struct Case {
    const char* name;
    std::string_view text;
    std::string_view other;  // as long, other letters of the same scripts
  };
  const Case cases[] = {
      {"japanese", "ログイン", "マジック"},
      {"korean", "로그인", "마법사"},
      {"chinese", "登入", "魔法"},
      {"digits among kana", "カード1枚につき5点", "カード7枚につき8点"},
  };
  for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
    for (const Case& c : cases) {
      SDL_Surface* one = platform::RenderTextSurface("DejaVuSans", style, 24, c.text);
      SDL_Surface* other = platform::RenderTextSurface("DejaVuSans", style, 24, c.other);
      ASSERT_NE(one, nullptr) << c.name;
      ASSERT_NE(other, nullptr) << c.name;
      EXPECT_EQ(platform::MeasureTextRuns("DejaVuSans", style, 24, c.text).x, static_cast<float>(one->w)) << c.name;
      bool same = one->w == other->w && one->h == other->h;
      if (same) {
        SDL_LockSurface(one);
        SDL_LockSurface(other);
        for (int y = 0; same && y < one->h; ++y) {
          same = std::memcmp(static_cast<const Uint8*>(one->pixels) + y * one->pitch,
                             static_cast<const Uint8*>(other->pixels) + y * other->pitch, one->w * 4) == 0;
        }
        SDL_UnlockSurface(other);
        SDL_UnlockSurface(one);
      }
      EXPECT_FALSE(same) << c.name << " is drawn as boxes";
      EXPECT_GT(InkedColumns(one), 0) << c.name;
      SDL_FreeSurface(one);
      SDL_FreeSurface(other);
    }
  }
  // Text the family has stays in one run of its own font, broken bytes too.
  for (std::string_view text : {std::string_view("Log in"), std::string_view("Déconnexion"), std::string_view("ab\xE3\x83")}) {
    SDL_Surface* line = platform::RenderTextSurface("DejaVuSans", FontStyle::Normal, 24, text);
    ASSERT_NE(line, nullptr) << text;
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(platform::SizedFont("DejaVuSans", FontStyle::Normal, 24), std::string(text).c_str(), &w, &h);
    EXPECT_EQ(line->w, w) << text;
    SDL_FreeSurface(line);
  }
}

// The basement's texts end their power values with U+2154, which must come out as the power
// icon, not as the fraction two thirds.
TEST_F(FontForTextTest, ThePowerMarkIsDrawnAsTheLightningIcon) {
  for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
    SDL_Surface* marked = platform::RenderTextSurface("DejaVuSans", style, 24, "50\u2154 +10\u2154");
    SDL_Surface* icon = platform::RenderTextSurface("DejaVuSans", style, 24, "50\u26A1 +10\u26A1");
    ASSERT_NE(marked, nullptr);
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(marked->w, icon->w);
    ASSERT_EQ(marked->h, icon->h);
    EXPECT_EQ(platform::MeasureTextRuns("DejaVuSans", style, 24, "50\u2154").x,
              platform::MeasureTextRuns("DejaVuSans", style, 24, "50\u26A1").x);
    SDL_LockSurface(marked);
    SDL_LockSurface(icon);
    bool same = true;
    for (int y = 0; same && y < marked->h; ++y) {
      same = std::memcmp(static_cast<const Uint8*>(marked->pixels) + y * marked->pitch,
                         static_cast<const Uint8*>(icon->pixels) + y * icon->pitch, marked->w * 4) == 0;
    }
    SDL_UnlockSurface(icon);
    SDL_UnlockSurface(marked);
    EXPECT_TRUE(same);
    SDL_FreeSurface(marked);
    SDL_FreeSurface(icon);
  }
}

}  // namespace
