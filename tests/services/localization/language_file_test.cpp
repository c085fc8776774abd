/*
 * Feeds texts to LanguageFile::Parse and checks the sheets, entries and problems that come back,
 * then tries Load with good and bad codes. A bad line becomes a problem with its line number and
 * not an exception, so the tests read Problems() beside the sheets. One parameterised test sets
 * each bad line between two good ones to show that reading goes on after it, and random bytes
 * cover what the listed lines do not.
 */
#include "platform/localization/language_file.h"

#include <gtest/gtest.h>

#include <random>
#include <ostream>
#include <string>

namespace {

using platform::LanguageFile;

// One text holds the accepted forms together: a byte order mark, a comment, both kinds of line
// ending, blanks around keys, texts and titles, the escapes, and a sheet that is opened twice.
TEST(LanguageFileTest, ReadsSheetsTextsEscapesAndMarks) {
  const LanguageFile file = LanguageFile::Parse(
      "\xEF\xBB\xBF# comment\n"
      "[Game]\r\n"
      "  SOUND_ON   =   Sound on  \n"
      "WON = You won ##quantity##!\\nWell done.\n"
      "PAD = \\sspaced\\s\n"
      "PATH = a\\\\b\\tc\n"
      "NEW ~ Still English\n"
      "\n"
      "[ ORL1 ]\n"
      "SOUND_ON = Project text\n"
      "[Game]\n"
      "LATE = reopened\n");
  EXPECT_TRUE(file.Problems().empty());
  // Game is opened twice but listed once, at its first place; LATE from the second part joins the
  // earlier entries.
  EXPECT_EQ(file.SheetTitles(), (std::vector<std::string>{"Game", "ORL1"}));
  const LanguageFile::Sheet* game = file.FindSheet("Game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->at("SOUND_ON").text, "Sound on");
  EXPECT_FALSE(game->at("SOUND_ON").untranslated);
  EXPECT_EQ(game->at("WON").text, "You won ##quantity##!\nWell done.");
  // Blanks around a text are trimmed, so \s is the way to keep a space at either end.
  EXPECT_EQ(game->at("PAD").text, " spaced ");
  EXPECT_EQ(game->at("PATH").text, "a\\b\tc");
  // A tilde in place of the equals sign marks the entry as not yet translated; its text is kept
  // all the same.
  EXPECT_TRUE(game->at("NEW").untranslated);
  EXPECT_EQ(game->at("LATE").text, "reopened");
  EXPECT_EQ(file.FindSheet("ORL1")->at("SOUND_ON").text, "Project text");
  EXPECT_EQ(file.FindSheet("Other"), nullptr);
}

// name becomes the suffix of the test name through PrintTo, so it must be unique and made of
// letters, digits or underscores. problem is a fragment that the reported message has to contain.
struct BadLine {
  const char* name;
  const char* text;
  const char* problem;
  friend void PrintTo(const BadLine& c, std::ostream* out) { *out << c.name; }
};

class LanguageFileBadLineTest : public testing::TestWithParam<BadLine> {};

TEST_P(LanguageFileBadLineTest, IsReportedAndSkipped) {
  const std::string text = std::string("[Game]\nGOOD = fine\n") + GetParam().text + "\nAFTER = still read\n";
  const LanguageFile file = LanguageFile::Parse(text);
  ASSERT_EQ(file.Problems().size(), 1u);
  EXPECT_EQ(file.Problems()[0].line, 3);
  EXPECT_NE(file.Problems()[0].what.find(GetParam().problem), std::string::npos) << file.Problems()[0].what;
  const LanguageFile::Sheet* game = file.FindSheet("Game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->at("GOOD").text, "fine");
  EXPECT_EQ(game->at("AFTER").text, "still read");
}

// KeyAgain also shows that the first text wins, since GOOD must still read "fine". In
// ControlCharacter the literal is split because "\x01b" would be read as a single hex escape.
INSTANTIATE_TEST_SUITE_P(
    Lines, LanguageFileBadLineTest,
    testing::Values(BadLine{"NoEqualsSign", "NO TEXT HERE", "KEY = text"}, BadLine{"NoKey", "= no key", "KEY = text"},
                    BadLine{"KeyAlone", "KEY", "KEY = text"}, BadLine{"UnknownEscape", "KEY = \\q", "unknown escape"},
                    BadLine{"EscapeAtTheEnd", "KEY = trailing\\", "unknown escape"},
                    BadLine{"EmptyText", "KEY =   ", "empty text"}, BadLine{"KeyAgain", "GOOD = again", "second text"},
                    BadLine{"UnclosedTitle", "[Unclosed", "[Title]"}, BadLine{"EmptyTitle", "[]", "[Title]"},
                    BadLine{"BadSecondByte", "KEY = \xC3\x28", "UTF-8"},
                    BadLine{"OverlongSlash", "KEY = \xC0\xAF", "UTF-8"},
                    BadLine{"Surrogate", "KEY = \xED\xA0\x80", "UTF-8"},
                    BadLine{"ControlCharacter", "KEY = a\x01" "b", "UTF-8"}),
    testing::PrintToStringParamName());

// The orphan is reported and dropped; it does not slip into the sheet that follows, which stays
// empty.
TEST(LanguageFileTest, TextsBeforeTheFirstSheetAreReported) {
  const LanguageFile file = LanguageFile::Parse("KEY = orphan\n[Game]\n");
  ASSERT_EQ(file.Problems().size(), 1u);
  EXPECT_NE(file.Problems()[0].what.find("before the first sheet"), std::string::npos);
  EXPECT_TRUE(file.FindSheet("Game")->empty());
}

// Whatever bytes a damaged file holds, reading it neither throws nor keeps an empty text.
TEST(LanguageFileTest, GarbageNeverThrows) {
  // The fixed seed gives the same texts on every run of a build, so a failure can be repeated.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> byte(0, 255);
  const std::string alphabet = "[]=~\\#\n ABn_";
  for (int round = 0; round < 300; ++round) {
    std::string text = "[Game]\n";
    for (int i = 0; i < 200; ++i) {
      const int b = byte(random);
      // Values below 128 are folded onto the twelve characters of the alphabet, so about half the
      // text is syntax the parser reacts to: 14 gives index 2, the equals sign. The rest stay raw
      // bytes, mostly broken UTF-8.
      text += b < 128 ? alphabet[static_cast<std::size_t>(b) % alphabet.size()] : static_cast<char>(b);
    }
    LanguageFile file;
    ASSERT_NO_THROW(file = LanguageFile::Parse(text));
    for (const std::string& title : file.SheetTitles())
      for (const auto& [key, entry] : *file.FindSheet(title)) EXPECT_FALSE(entry.text.empty()) << key;
  }
}

}  // namespace

namespace {

// A language code names a file under resources/localization/ and nothing else.
TEST(LanguageFileTest, CodesThatAreNotPlainNamesFindNoFile) {
  // EN has to load first; otherwise the refusals below could simply mean that the resources were
  // not found.
  EXPECT_TRUE(platform::LanguageFile::Load("EN").has_value());
  for (const char* code : {"", "../config/ConfigMain", "EN.lang", "/etc/passwd", "E N", "EN-"})
    EXPECT_FALSE(platform::LanguageFile::Load(code).has_value()) << code;
}

}  // namespace
