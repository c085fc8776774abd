/*
 * Shows that a LocalizedString is a recipe of keys and plain parts, resolved on conversion in the
 * language then in force. The fixture creates the Language service first, because resolving a key
 * needs it, and the tests switch it between conversions. Joining, copying and null texts are
 * checked both by the resulting text and by the parts.
 */
#include "services/localization/localized_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/application.h"
#include "services/localization/language.h"
#include "services/localization/localization_fixture.h"

namespace Quenfold {
namespace {

class LocalizedStringTest : public LocalizationTest {
 protected:
  // An empty device language makes the service start in the default, EN.
  LocalizedStringTest() {
    platform::Application::SetSystemLanguageForTests("");
    language = &Language::Create<Language>();
  }
  Language* language = nullptr;
};

TEST_F(LocalizedStringTest, PartsResolveInTheLanguageCurrentAtEachConversion) {
  const LocalizedString text = "(" + LocalizedString::Get("HELLO") + ") " + LocalizedString::Get("PROJECT", "ORL1");
  EXPECT_EQ(text.ToString(), "(Hello) Project text");
  // A converted std::string is fixed, while text itself follows the switch to French below.
  const std::string once = text.ToString();
  language->SwitchLanguage("FR");
  EXPECT_EQ(text.ToString(), "(Bonjour) Texte du projet");
  EXPECT_EQ(once, "(Hello) Project text");
}

// With true a key appears in angle brackets instead of its text; plain parts look the same either
// way.
TEST_F(LocalizedStringTest, DebugKeysShowTheKeysAndPlainTextAsIs) {
  const LocalizedString text = LocalizedString::Get("SCORE_MULTIPLIER") + ": 1";
  EXPECT_EQ(text.GetString(true), "<SCORE_MULTIPLIER>: 1");
  EXPECT_EQ(text.GetString(false), "Score multiplier: 1");
}

TEST_F(LocalizedStringTest, AMissingKeyGivesItsEnglishTextBesideThePlainParts) {
  language->SwitchLanguage("FR");
  EXPECT_EQ(("Score: " + LocalizedString::Get("ONLY_EN")).ToString(), "Score: English only");
  EXPECT_EQ(LocalizedString::Get("NOWHERE").ToString(), "NOWHERE");
}

TEST_F(LocalizedStringTest, JoinPutsTheSeparatorBetweenElementsOnly) {
  EXPECT_EQ(LocalizedString::Join(", ", {}).ToString(), "");
  EXPECT_EQ(LocalizedString::Join(", ", {LocalizedString::Get("HELLO")}).ToString(), "Hello");
  const LocalizedString joined =
      LocalizedString::Join(" | ", {LocalizedString::Get("HELLO"), LocalizedString("x") + "y", LocalizedString()});
  EXPECT_EQ(joined.ToString(), "Hello | xy | ");
  // Three elements and two separators. The element made of "x" and "y" counts as one part, and the
  // empty one still gets its separator.
  EXPECT_EQ(joined.Parts().size(), 5u);
}

TEST_F(LocalizedStringTest, RecipesOwnCopiesOfTheirPartsAndDictionaries) {
  LocalizationDictionary dict{{"quantity", "3"}, {"name", "Bo"}};
  LocalizedString won = LocalizedString::Get("WON", dict);
  // Changing the dictionary after Get must not reach the recipe, which holds its own copy.
  dict[0].second = "999";
  EXPECT_EQ(won.ToString(), "You won 3 coins, Bo!");

  LocalizedString sum = won + LocalizedString::Get("HELLO");
  LocalizedString copy = sum;
  sum.Add(LocalizedString::AtomicString(" more"));
  EXPECT_EQ(copy.ToString(), "You won 3 coins, Bo!Hello");
  EXPECT_EQ(sum.ToString(), "You won 3 coins, Bo!Hello more");
  // Copying duplicates the parts and does not share them, so Add on sum leaves copy unchanged.
  EXPECT_NE(copy.Parts()[0].get(), sum.Parts()[0].get());
}

TEST_F(LocalizedStringTest, MissingTexts) {
  // A typed null pointer is needed to reach the const char* operators. It counts as a part with
  // empty text, so two parts give just "Hello".
  const char* none = nullptr;
  EXPECT_EQ((none + LocalizedString::Get("HELLO")).Parts().size(), 2u);
  EXPECT_EQ((LocalizedString::Get("HELLO") + none).ToString(), "Hello");
  EXPECT_EQ(LocalizedString::ToText(nullptr), std::nullopt);
  const LocalizedString plain("plain");
  EXPECT_EQ(LocalizedString::ToText(&plain), "plain");
}

}  // namespace
}  // namespace Quenfold
