#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string_view>

#include "platform/render/fonts.h"

namespace {

using platform::FontStyle;

struct FontCase {
  const char* name;
  std::string_view text;
  char32_t letter;      // a letter of the text the chosen font must draw
  bool familyFont;      // the family's own font serves
};

class FontForTextTest : public ::testing::TestWithParam<FontCase> {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
  static void TearDownTestSuite() { TTF_Quit(); }
};

// The shipped languages' sheets hold kana, Hangul and ideographs, which the DejaVu fonts lack:
// drawn with them they came out as boxes.
TEST_P(FontForTextTest, DrawsEveryLetterOfTheShippedLanguages) {
  const FontCase& c = GetParam();
  for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
    TTF_Font* font = platform::SizedFontFor("DejaVuSans", style, 24, c.text);
    ASSERT_NE(font, nullptr);
    EXPECT_NE(TTF_GlyphIsProvided32(font, c.letter), 0) << c.name;
    EXPECT_EQ(font == platform::SizedFont("DejaVuSans", style, 24), c.familyFont) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FontForTextTest,
    ::testing::Values(FontCase{"ascii", "Log in", U'L', true}, FontCase{"accented", "Déconnexion", U'é', true},
                      FontCase{"japanese", "ログイン", U'ロ', false}, FontCase{"korean", "로그인", U'로', false},
                      FontCase{"chinese", "登入 Log", U'登', false},
                      // A cut sequence is not a letter to look for.
                      FontCase{"broken", "ab\xE3\x83", U'a', true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
