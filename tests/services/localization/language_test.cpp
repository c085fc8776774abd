/*
 * Exercises the Language service on the small sheets of LocalizationTest: the first choice,
 * switching, lookup with its fallbacks, and the replacement of ##name## markers. Start sets the
 * device language and then creates the service, as the choice is made during creation. Changes are
 * observed through LanguageUpdated, so a test that wants the first announcement listens before
 * Start and the others after it. Gaps and damaged files show up as logged errors and substitute
 * texts, while asking before the service exists throws.
 */
#include "services/localization/language.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "platform/system/application.h"
#include "round/game_channel.h"
#include "services/localization/localization_fixture.h"
#include "services/localization/localized_string.h"
#include "support/case_name.h"

namespace Quenfold {
namespace {

class LanguageTest : public LocalizationTest {
 protected:
  Language& Start(const char* systemLanguage = "") {
    platform::Application::SetSystemLanguageForTests(systemLanguage);
    return Language::Create<Language>();
  }
};

// Start is not called here: the fixture has placed the resources, but there is no service to
// resolve the key.
TEST_F(LanguageTest, AskingBeforeTheLanguageModuleRaises) {
  try {
    LocalizedString::Get("HELLO").ToString();
    FAIL() << "no exception";
  } catch (const InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Move Language module in ModuleBundle above module that needs it!");
  }
}

// The device name is printed in quotes so that the empty one can still be seen in the output.
struct InitialCase {
  const char* system;
  const char* expected;
  friend void PrintTo(const InitialCase& c, std::ostream* out) { *out << "\"" << c.system << "\""; }
};

class LanguageInitialChoiceTest : public LanguageTest, public testing::WithParamInterface<InitialCase> {};

TEST_P(LanguageInitialChoiceTest, FollowsTheDeviceWhenItIsAvailable) {
  // Listening begins before Start. The expected list has one element, so a fallback announces only
  // the language finally chosen: de_DE gives EN and no DE before it.
  std::vector<std::string> announced;
  EventBus::Instance().AddListener<GameChannel::LanguageUpdated>(
      this, [&](GameChannel::LanguageUpdated& e) { announced.push_back(e.newLanguage); });
  Language& language = Start(GetParam().system);
  EXPECT_EQ(language.CurrentLanguage(), GetParam().expected);
  EXPECT_EQ(announced, std::vector<std::string>{GetParam().expected});
}

INSTANTIATE_TEST_SUITE_P(Devices, LanguageInitialChoiceTest,
                         testing::Values(InitialCase{"fr_FR.UTF-8", "FR"}, InitialCase{"fr_CA", "FR"},
                                         InitialCase{"de_DE.UTF-8", "EN"},  // no first sheet
                                         InitialCase{"it_IT", "EN"},        // not shipped
                                         InitialCase{"", "EN"}, InitialCase{"C.UTF-8", "EN"}),
                         PrintedCaseName());

// Four languages are listed in the settings, but DE has no Game sheet and IT has no file, which
// leaves EN and FR in the order of the settings.
TEST_F(LanguageTest, AvailableLanguagesHaveTheFirstSheet) {
  Language& language = Start();
  EXPECT_EQ(language.AvailableLanguages(), (std::vector<std::string>{"EN", "FR"}));
  EXPECT_EQ(language.ProjectSheet(), "ORL1");
}

// Letters are raised to upper case and a hyphen becomes an underscore, so zh-tw gives ZH_TW. A
// single letter, a trailing underscore or path characters give no code at all, not a shortened
// one.
TEST_F(LanguageTest, CodeTexts) {
  EXPECT_EQ(Language::LanguageCodeFromText("zh-tw"), "ZH_TW");
  EXPECT_EQ(Language::LanguageCodeFromText("Fr"), "FR");
  EXPECT_EQ(Language::LanguageCodeFromText("ZH_TW"), "ZH_TW");
  EXPECT_EQ(Language::LanguageCodeFromText("e"), std::nullopt);
  EXPECT_EQ(Language::LanguageCodeFromText("en_"), std::nullopt);
  EXPECT_EQ(Language::LanguageCodeFromText("../x"), std::nullopt);
}

TEST_F(LanguageTest, SwitchingLoadsTheSheetsAndAnnouncesTheCode) {
  Language& language = Start();
  // Added after Start, so the initial EN is not in the list.
  std::vector<std::string> announced;
  EventBus::Instance().AddListener<GameChannel::LanguageUpdated>(
      this, [&](GameChannel::LanguageUpdated& e) { announced.push_back(e.newLanguage); });
  EXPECT_TRUE(language.SwitchLanguage("fr"));
  EXPECT_EQ(language.Get("HELLO"), "Bonjour");
  // A refused switch returns false, logs both codes, keeps FR loaded and announces nothing, which
  // is why the list at the end has two entries for three calls.
  EXPECT_FALSE(language.SwitchLanguage("DE"));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "\"FR\" to \"DE\""));
  EXPECT_EQ(language.CurrentLanguage(), "FR");
  EXPECT_TRUE(language.SwitchLanguage("EN"));
  EXPECT_EQ(language.Get("HELLO"), "Hello");
  EXPECT_EQ(announced, (std::vector<std::string>{"FR", "EN"}));
}

// Settings handed to Create take the place of the settings file. DE is both the default and first
// in the list but lacks the Game sheet, so the next usable entry, FR, is taken, ahead of EN.
TEST_F(LanguageTest, AnUnavailableDefaultFallsToTheFirstAvailable) {
  platform::Application::SetSystemLanguageForTests("");
  Language::Settings settings;
  settings.languages = {"DE", "FR", "EN"};
  settings.sheets = {"Game"};
  settings.defaultLanguage = "DE";
  Language& language = Language::Create<Language>(settings);
  EXPECT_EQ(language.CurrentLanguage(), "FR");
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "first available language, FR"));
}

// BOTH is in two sheets and the text from Game wins; PROJECT is found only in ORL1. Going on to
// the second sheet is normal lookup and must not be logged, hence the count of zero.
TEST_F(LanguageTest, DefaultLookupPrefersTheGameSheetThenTheProject) {
  Language& language = Start();
  EXPECT_EQ(language.Get("BOTH"), "from Game");
  EXPECT_EQ(language.Get("PROJECT"), "Project text");
  EXPECT_EQ(language.Get("MENU_KEY", "Menu"), "Menu");
  EXPECT_EQ(language.Get("PROJECT", "ORL1"), "Project text");
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0u);
}

// What the player sees never comes out empty: a gap in the language gives the English text,
// a gap in English the key, each logged once.
TEST_F(LanguageTest, GapsFallBackToEnglishThenToTheKeyLoggedOncePerKey) {
  Language& language = Start("fr_FR");
  EXPECT_EQ(language.Get("BOTH"), "from Game");         // French lacks it
  EXPECT_EQ(language.Get("ONLY_EN"), "English only");   // its French line is damaged
  EXPECT_EQ(language.Get("MENU_KEY", "Menu"), "Menu");  // French has no such sheet
  EXPECT_EQ(language.Get("NOWHERE"), "NOWHERE");
  EXPECT_EQ(language.Get("NOWHERE", "Nosheet"), "NOWHERE");
  EXPECT_EQ(language.Get("NOWHERE"), "NOWHERE");
  EXPECT_EQ(language.Get("BOTH"), "from Game");
  // The five gaps are BOTH, ONLY_EN, MENU_KEY in Menu, NOWHERE without a sheet and NOWHERE in
  // Nosheet. A sheet named in the call makes a separate gap, while the repeated calls add nothing.
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 6u);  // the damaged line and five gaps
  // ONLY_EN is the fifth line of the French text, counting the [Game] title as the first.
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Language FR line 5"));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "NOWHERE missing from Nosheet"));
}

TEST_F(LanguageTest, MissingOrDamagedSettingsUseTheDefaults) {
  // This set replaces the one from the fixture. The settings cannot be parsed, so the built-in
  // defaults have to lead to the English file.
  UseResources({{"localization/settings.json", "{ not json"}, {"localization/EN.lang", kEnglish}});
  Language& language = Start();
  EXPECT_EQ(language.CurrentLanguage(), "EN");
  EXPECT_EQ(language.Get("HELLO"), "Hello");
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "settings damaged"));
}

// With no language at all the current code is empty, yet creation succeeds and a lookup still
// returns the key.
TEST_F(LanguageTest, NoLanguageFilesAtAll) {
  UseResources({{"localization/settings.json", kSettings}});
  Language& language = Start();
  EXPECT_EQ(language.CurrentLanguage(), "");
  EXPECT_EQ(language.Get("HELLO"), "HELLO");
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "None available"));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "add the language files"));
}

TEST_F(LanguageTest, ReplacementsInOrderOnTheTextAsLeftByTheOneBefore) {
  Language& language = Start();
  // The pairs are applied one after another, each to the result of the one before. In CHAIN, a
  // first turns ##a## into "##b## and ##b##", then b replaces both markers and gives "x and x"; in
  // the opposite order the ##b## markers would remain.
  EXPECT_EQ(language.Get("WON", {{"quantity", "5"}, {"name", "Ann"}}), "You won 5 coins, Ann!");
  // A value may bring a later marker with it; a name absent from the text changes nothing.
  EXPECT_EQ(language.Get("CHAIN", {{"a", "##b## and ##b##"}, {"b", "x"}, {"zzz", "y"}}), "x and x");
  // Marker names are case-sensitive, and a marker without a matching pair stays in the text as
  // written.
  EXPECT_EQ(language.Get("WON", {{"QUANTITY", "5"}}), "You won ##quantity## coins, ##name##!");
  language.SwitchLanguage("FR");
  EXPECT_EQ(language.Get("WON", {{"quantity", "5"}, {"name", "Ann"}}), "Vous gagnez 5 pièces, Ann !");
}

}  // namespace
}  // namespace Quenfold
