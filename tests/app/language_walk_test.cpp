// The shipped game's key screens in every language it ships: no text left as the English sheet
// has it where the language has its own, and none cut off by its box.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "game_run.h"

namespace {

const std::vector<std::string> kLanguages = {"en_GB", "fr_FR", "de_DE", "it_IT", "es_ES", "ko_KR", "ja_JP", "zh_TW"};

// One run of the game: the commands that bring a screen up and the objects whose screens are
// checked once they have been up a second.
struct Walk {
  std::string name;
  std::string variant;
  std::vector<std::string> commands;
  std::vector<std::string> checked;
  int frames = 500;
  // The saved settings the run starts with, when it starts as a returning player.
  std::string settings = {};
};

// A player past the first start's practice round: the tournament games open on their main menu.
constexpr const char* kPastPractice = R"({"int":{"ftue_4_fin_main":1,"ftue_4_val_main":2},"float":{},"string":{}})";

const std::vector<Walk>& Walks() {
  static const std::vector<Walk> walks = [] {
    std::vector<Walk> all;
    for (const std::string variant : {"orlun", "cravel"}) {
      all.push_back({variant + "_menus", variant,
                     {"UI/Tap when shown=MenuModalButton/Button", "UI/Tap when shown=SettingsButton",
                      "UI/Tap when shown=language_selector_toggle_row/language_selector_toggle"},
                     {"ScoreRules", "MenuModal/Frame/Panel/LeaderboardButton", "SettingsModal/Frame/Panel",
                      "LanguageHolder/language_selector_button_"},
                     900});
      all.push_back({variant + "_achievements", variant,
                     {"UI/Tap when shown=MenuModalButton/Button", "UI/Tap when shown=CollectionButton/Button"},
                     {"AchievementModal/Frame/Panel"}, 900});
      all.push_back({variant + "_new_game", variant, {"UI/Tap when shown=NewGameButton"}, {"NewGameShopModal"}});
      all.push_back({variant + "_magic_shop", variant, {"Magic/Clear magic", "UI/Tap when shown=MagicButtonLarge"},
                     {"DefaultMagicShop"}});
      all.push_back({variant + "_welcome_offer", variant, {"Welcome Package/Open"}, {"WelcomePackageShop"}});
      all.push_back({variant + "_how_to_play", variant, {"FTUE/Open FTUE"}, {"FTUE/Title"}});
    }
    for (const std::string variant : {"tournament", "sedrin"}) {
      all.push_back({variant + "_practice", variant, {}, {"ButtonUseMagicGame"}});
      all.push_back({variant + "_main_menu", variant, {"UI/Tap when shown=SettingsButton/Button"},
                     {"MainMenuPrefab/Panel/leaderboard", "SettingsModal/Frame/Panel/SendFeedback"}, 700,
                     kPastPractice});
      all.push_back({variant + "_feedback", variant,
                     {"UI/Tap when shown=SettingsButton/Button", "UI/Tap when shown=SettingsModal/Frame/Panel/SendFeedback"},
                     {"SendUsFeedbackModal/Frame/Panel"}, 800, kPastPractice});
    }
    return all;
  }();
  return walks;
}

class LanguageWalkTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LanguageWalkTest, KeyScreensShowTheLanguageAndNoTextIsCutOff) {
  const std::string locale = GetParam();
  // A folder of this run's own: the same walk may run in another process at the same time.
  std::string pattern = (std::filesystem::temp_directory_path() / ("qf-language-walk-" + locale + "-XXXXXX")).string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path base = pattern;
  // The language of the run is the system's, as a player's device gives it.
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  ::unsetenv("LANGUAGE");
  // A test run of the game reads no system language.
  ::unsetenv("QF_TEST");
  ::setenv("LANG", (locale + ".UTF-8").c_str(), 1);
  for (const Walk& walk : Walks()) {
    SCOPED_TRACE(walk.name);
    const std::filesystem::path dir = base / walk.name;
    std::filesystem::create_directories(dir / "data");
    if (!walk.settings.empty()) std::ofstream(dir / "data" / "settings.json") << walk.settings;
    std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(), "--frames",
                                     std::to_string(walk.frames)};
    if (walk.variant != "orlun") args.insert(args.end(), {"--variant", walk.variant});
    for (const std::string& command : walk.commands) args.insert(args.end(), {"--debug", command});
    // The list shows the languages but the current one.
    const std::string listed = locale == "en_GB" ? "de" : "en";
    std::vector<std::string> checked = walk.checked;
    for (std::string& path : checked)
      if (path.ends_with("_button_")) path += listed;
    for (const std::string& path : checked) args.insert(args.end(), {"--debug", "Language/Check texts when shown=" + path});
    const qftest::GameRun run = qftest::RunGame(QF_APP_BINARY, args, dir);
    ASSERT_EQ(run.exitCode, 0) << run.Tail();
    const std::string log = run.Log();
    static const std::regex finding(R"(\[Error\] Text check: [^\n]*)");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), finding); it != std::sregex_iterator(); ++it)
      ADD_FAILURE() << it->str();
    // A screen that never came up was not checked.
    for (const std::string& path : checked)
      EXPECT_NE(log.find("Text check: " + path + " ok"), std::string::npos) << path << " was not checked\n" << run.Tail(1500);
  }
  std::filesystem::remove_all(base);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageWalkTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return info.param; });

}  // namespace
