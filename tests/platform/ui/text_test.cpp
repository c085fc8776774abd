#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/render/null_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/ui_fixture.h"

namespace {

using platform::SceneObject;
using platform::Text;
using platform::TextAnchor;
using platform::Vector2;

// Keeps the lines drawn, with the screen point of their top-left corner. Glyphs measure as in
// the null renderer: 0.55 of the size across, lines 1.2 of the size apart.
class RecordingRenderer : public platform::NullRenderer {
 public:
  using NullRenderer::NullRenderer;
  struct Drawn {
    std::string text;
    Vector2 at;
    int size;
  };
  std::vector<Drawn> drawn;

 protected:
  void DoDrawText(const platform::Affine2& m, Vector2 topLeft, std::string_view utf8, const platform::TextStyle& style,
                  platform::Color) override {
    drawn.push_back({std::string(utf8), m.Apply(topLeft), style.size});
  }
};

class TextTest : public UiTest {
 public:
  TextTest() { canvas = MakeCanvas(); }

  Text* MakeText(const std::string& content, Vector2 box, int size) {
    SceneObject* o = platform::CreateUiObject("label", canvas);
    Rt(o)->SetSizeDelta(box);
    auto* text = o->AddComponent<Text>();
    text->SetText(content);
    text->SetFontSize(size);
    return text;
  }

  std::vector<std::string> Lines(Text* text) {
    text->UpdateLayout(renderer);
    std::vector<std::string> out;
    for (const auto& line : text->Lines()) out.push_back(text->GetText().substr(line.start, line.length));
    return out;
  }

  std::vector<RecordingRenderer::Drawn> Draw() {
    renderer.drawn.clear();
    renderer.BeginFrame(platform::Color::Black());
    platform::UiSystem::Draw(renderer);
    renderer.EndFrame();
    return renderer.drawn;
  }

  SceneObject* canvas;
  RecordingRenderer renderer{kScreenWidth, kScreenHeight};
};

TEST_F(TextTest, LinesWrapAtBlanksAndBreakAtNewlines) {
  EXPECT_EQ(Lines(MakeText("one two three four", {60, 100}, 10)), (std::vector<std::string>{"one two", "three four"}));
  // A word longer than the line stays whole on a line of its own.
  EXPECT_EQ(Lines(MakeText("a\nsupercalifragilistic b", {60, 100}, 10)),
            (std::vector<std::string>{"a", "supercalifragilistic", "b"}));
  Text* unwrapped = MakeText("one two three four", {60, 100}, 10);
  unwrapped->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
  EXPECT_EQ(Lines(unwrapped), (std::vector<std::string>{"one two three four"}));
}

// Japanese and Chinese have no blanks between words: a line ends after any letter, but never
// just before a closing mark. Korean keeps to its blanks. Each glyph is 5.5 wide at size 10.
TEST_F(TextTest, LinesOfScriptsWithoutBlanksBreakBetweenLetters) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"あいうえおかきく", {"あいうえお", "かきく"}},
      {"あいうえお。かき", {"あいうえ", "お。かき"}},
      {"登入遊戲中心", {"登入遊戲中", "心"}},
      {"로그인하세요 지금", {"로그인하세요", "지금"}},
      {"OK ログインする", {"OK ログ", "インする"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(MakeText(c.text, {30, 100}, 10)), c.lines) << c.text;
}

TEST_F(TextTest, BalancedLinesTakeNoMoreLinesButLeaveNoWordAlone) {
  // Greedy, "one two three four" is 99 of the 100 wide and "five" is left alone.
  Text* text = MakeText("one two three four five", {100, 100}, 10);
  EXPECT_EQ(Lines(text), (std::vector<std::string>{"one two three four", "five"}));
  text->SetBalancedLines(true);
  EXPECT_EQ(Lines(text), (std::vector<std::string>{"one two three", "four five"}));
  // One line stays one line, and a word too long for the box still has a line of its own.
  EXPECT_EQ(Lines(MakeText("one two", {100, 100}, 10)), (std::vector<std::string>{"one two"}));
  Text* longWord = MakeText("a supercalifragilistic", {60, 100}, 10);
  longWord->SetBalancedLines(true);
  EXPECT_EQ(Lines(longWord), (std::vector<std::string>{"a", "supercalifragilistic"}));
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFits) {
  // One line at 16 is 96.8 wide; at 17 it wraps into two lines, 40.8 high, more than the box.
  Text* text = MakeText("Hello world", {100, 30}, 12);
  text->SetBestFit(true);
  text->SetBestFitSizes(10, 40);
  text->UpdateLayout(renderer);
  EXPECT_EQ(text->AppliedFontSize(), 16);
  EXPECT_EQ(text->Lines().size(), 1u);
  // Nothing fits: the minimum.
  text->SetText("far too long a text for this little box");
  text->UpdateLayout(renderer);
  EXPECT_EQ(text->AppliedFontSize(), 10);
}

TEST_F(TextTest, TruncationDropsLinesBelowTheBox) {
  Text* text = MakeText("one\ntwo\nthree", {100, 25}, 10);  // two lines of 12 fit
  EXPECT_EQ(Lines(text).size(), 2u);
  text->SetVerticalOverflow(Text::VerticalOverflow::Overflow);
  EXPECT_EQ(Lines(text).size(), 3u);
}

struct AlignCase {
  std::string name;
  TextAnchor alignment;
  Vector2 topLeft;  // of the line, from the box centre (y upwards)
  friend std::ostream& operator<<(std::ostream& os, const AlignCase& c) { return os << c.name; }
};

class TextAlignmentTest : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

// "abcd" at size 10 is 22 wide and 12 high, in a 100 x 50 box at the screen centre.
TEST_P(TextAlignmentTest, AlignmentPlacesTheLineInTheBox) {
  const AlignCase& c = GetParam();
  Text* text = MakeText("abcd", {100, 50}, 10);
  text->SetAlignment(c.alignment);
  const auto drawn = Draw();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, "abcd");
  EXPECT_NEAR(drawn[0].at.x, kScreenWidth / 2.0f + c.topLeft.x, 1e-3f);
  EXPECT_NEAR(drawn[0].at.y, kScreenHeight / 2.0f - c.topLeft.y, 1e-3f);  // screen rows run down
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAlignmentTest,
                         ::testing::Values(AlignCase{"UpperLeft", TextAnchor::UpperLeft, {-50, 25}},
                                           AlignCase{"MiddleCenter", TextAnchor::MiddleCenter, {-11, 6}},
                                           AlignCase{"LowerRight", TextAnchor::LowerRight, {28, -13}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
