/*
 * Checks how LanguageSelector chooses the language at start, stores it in the user settings and
 * reports it for a new player. Start sets the device language before it creates the service,
 * because the choice is made on creation; AnnounceDocument then publishes a player document, which
 * is what sets off the report. A restart ends the running service but keeps the stored choice, and
 * the tests of later starts build on that. The same fixture serves the module that decides which
 * service to create and the debug commands.
 */
#include "services/localization/language_selector.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "account/dxl/dxl_document.h"
#include "account/dxl_manager.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/json.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "round/game_channel.h"
#include "services/localization/debug_language.h"
#include "services/localization/language_selector_qf_module.h"
#include "services/localization/localization_fixture.h"
#include "ui/widgets/user_profile_settings.h"
#include "support/case_name.h"

namespace Quenfold {
namespace {

// The resources are those of LocalizationTest, where only EN and FR can be used; DE therefore
// plays the language the build lacks.
class LanguageSelectorTest : public LocalizationTest {
 protected:
  LanguageSelectorTest() {
    EventBus::Instance().AddListener<GameChannel::LanguageSetAtRegister>(
        &reports, [this](GameChannel::LanguageSetAtRegister& e) { reports.push_back(e.language); });
  }
  // A second call within a test needs a restart in between, since creating another selector while
  // one exists throws.
  LanguageSelector& Start(const char* systemLanguage) {
    platform::Application::SetSystemLanguageForTests(systemLanguage);
    return Language::Create<LanguageSelector>();
  }
  // The document manager announces a document of a new (or known) player.
  void AnnounceDocument(bool newUser) {
    // Only new_user varies between calls. The other fields are there so that the document builds,
    // and the assertion below stops the helper if they no longer suffice.
    const Json reply = {{"data",
                         {{"dxlId", "id"},
                          {"globals", {{"device_id", "device"}}},
                          {"games", Json::array({{{"game_id", "game"}}})},
                          {"now", 1'700'000'000},
                          {"new_user", newUser}}}};
    // The fixture owns the document because the manager is given only a raw pointer to it; the
    // manager is pointed at the new one before the event goes out.
    document = std::make_unique<DXLDocument>(reply, "game");
    ASSERT_TRUE(document->success);
    manager.currentDocument = document.get();
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&manager));
  }
  // Registers the reports listener again after the restart so that the second start is recorded
  // too. Reports gathered before the restart are kept.
  void RestartKeepingReports() {
    Restart();
    EventBus::Instance().AddListener<GameChannel::LanguageSetAtRegister>(
        &reports, [this](GameChannel::LanguageSetAtRegister& e) { reports.push_back(e.language); });
  }

  // Declared before manager and so destroyed after it, which keeps the manager's raw pointer valid
  // for the manager's whole life.
  std::unique_ptr<DXLDocument> document;
  DXLManager manager;
  std::vector<std::string> reports;
};

// The language is stored as soon as the service exists, but the report waits for the document,
// which alone says whether the player is new. Country and encoding are dropped: fr_BE.UTF-8 gives
// FR.
TEST_F(LanguageSelectorTest, AFreshInstallStoresTheDeviceLanguageAndReportsItForANewPlayer) {
  LanguageSelector& selector = Start("fr_BE.UTF-8");
  EXPECT_EQ(selector.CurrentLanguage(), "FR");
  EXPECT_TRUE(selector.isFreshInstall);
  EXPECT_EQ(RAVazuruzud::UserProfileSettings::LanguageSelectorSetting(), "FR");
  EXPECT_TRUE(reports.empty());
  AnnounceDocument(true);
  EXPECT_EQ(reports, std::vector<std::string>{"FR"});
}

// The German file has no first sheet, so the game runs in the default EN. The report nevertheless
// says OTHER, which keeps this case apart from a device that is set to English.
TEST_F(LanguageSelectorTest, ADeviceLanguageTheBuildLacksGivesTheDefaultAndOther) {
  Start("de_DE");
  EXPECT_EQ(Language::Instance().CurrentLanguage(), "EN");
  AnnounceDocument(true);
  EXPECT_EQ(reports, std::vector<std::string>{"OTHER"});
}

TEST_F(LanguageSelectorTest, NothingIsReportedForAKnownPlayerOrALaterStart) {
  Start("fr_FR");
  AnnounceDocument(false);
  // A provider that carries no document must be accepted as well, again without a report.
  manager.currentDocument = nullptr;
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&manager));
  EXPECT_TRUE(reports.empty());

  // FR is stored by the first start, so this one is no fresh install, and even a document with
  // new_user set gives no report.
  RestartKeepingReports();
  LanguageSelector& later = Start("en_US");
  EXPECT_EQ(later.CurrentLanguage(), "FR");  // the stored choice wins over the device
  EXPECT_FALSE(later.isFreshInstall);
  AnnounceDocument(true);
  EXPECT_TRUE(reports.empty());
}

TEST_F(LanguageSelectorTest, APickedLanguageSurvivesARestart) {
  LanguageSelector& selector = Start("");
  EXPECT_EQ(selector.CurrentLanguage(), "EN");
  RAVazuruzud::UserProfileSettings::SetLanguageSelectorSetting("FR");
  selector.SwitchLanguage("FR");
  RestartKeepingReports();
  // The empty device language alone would give EN, as the first start showed, so FR can come only
  // from the stored setting.
  EXPECT_EQ(Start("").CurrentLanguage(), "FR");
  EXPECT_EQ(Language::Instance().Get("HELLO"), "Bonjour");
}

// DE is stored but cannot be loaded. The selector logs that, chooses by the device as if nothing
// were stored and overwrites the setting with FR. It still does not count as a fresh install,
// because a choice was there.
TEST_F(LanguageSelectorTest, AStoredChoiceNoLongerShippedFallsBackAndIsStoredAgain) {
  RAVazuruzud::UserProfileSettings::SetLanguageSelectorSetting("DE");
  LanguageSelector& selector = Start("fr_FR");
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Could not load custom language: DE"));
  EXPECT_EQ(selector.CurrentLanguage(), "FR");
  EXPECT_EQ(RAVazuruzud::UserProfileSettings::LanguageSelectorSetting(), "FR");
  EXPECT_FALSE(selector.isFreshInstall);
}

TEST_F(LanguageSelectorTest, OnlyOneSelectorPerProcess) {
  Start("");
  try {
    Language::Create<LanguageSelector>();
    FAIL() << "no exception";
  } catch (const InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "LanguageSelector should be initialized only once in the module!");
  }
  // The refused second creation must leave the first selector in place as the singleton.
  EXPECT_NE(dynamic_cast<LanguageSelector*>(&Language::Instance()), nullptr);
}

// All eight codes come back in a fixed order even though two languages are available; the
// difference is logged, not filtered out. Callers must expect codes that cannot be loaded.
TEST_F(LanguageSelectorTest, OrderedLanguagesAreTheEightWithTheMissingOnesLogged) {
  LanguageSelector& selector = Start("");
  EXPECT_EQ(selector.GetOrderedLanguages(),
            (std::vector<std::string>{"EN", "FR", "DE", "IT", "ES", "KO", "JA", "ZH_TW"}));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Language code DE  not in available languages!"));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Ordered language codes has +/- language codes! "));
}

// selectionAvailable is the property's text as the module reads it, and also the name of the case;
// selector says whether a LanguageSelector is expected.
struct ModuleCase {
  const char* selectionAvailable;
  bool selector;
  friend void PrintTo(const ModuleCase& c, std::ostream* out) { *out << c.selectionAvailable; }
};

class LanguageModuleTest : public LanguageSelectorTest, public testing::WithParamInterface<ModuleCase> {};

TEST_P(LanguageModuleTest, MakesTheServiceItsPropertyAsksFor) {
  platform::Application::SetSystemLanguageForTests("");
  LanguageSelectorQFModule module;
  // The property and OnReady must both be set before AtStartApp, which reads the one to create the
  // service and calls the other with the result.
  module.language_selection_available.OverwriteValue(GetParam().selectionAvailable);
  bool loaded = false;
  module.OnReady = [&](bool success) { loaded = success; };
  module.AtStartApp();
  EXPECT_TRUE(loaded);
  EXPECT_EQ(dynamic_cast<LanguageSelector*>(&Language::Instance()) != nullptr, GetParam().selector);
  // Only the selector stores a choice at start; with the plain Language the setting stays empty.
  EXPECT_EQ(RAVazuruzud::UserProfileSettings::LanguageSelectorSetting().empty(), !GetParam().selector);
}

INSTANTIATE_TEST_SUITE_P(Property, LanguageModuleTest,
                         testing::Values(ModuleCase{"False", false}, ModuleCase{"True", true}), PrintedCaseName());

// The debug panel's three commands, run as the debug menu would.
class DebugLanguageTest : public LanguageSelectorTest {
 protected:
  // The listener must exist before a DebugLanguage component starts, because the commands arrive
  // as events at that moment.
  DebugLanguageTest() {
    EventBus::Instance().AddListener<DebugChannel::AddDebugFunction>(
        &commands, [this](DebugChannel::AddDebugFunction& e) { commands.emplace_back(e.name, e.function); });
  }
  // Calls the first command with this name. FAIL can be used only in a function returning void, so
  // Run hands nothing back to the caller.
  void Run(const std::string& name) {
    for (auto& [n, f] : commands)
      if (n == name) return f();
    FAIL() << "no command " << name;
  }
  DebugChannel::FunctionList commands;
};

TEST_F(DebugLanguageTest, CycleVisitsTheOrderedCodesAndKeysToggleTheLabels) {
  Start("");
  platform::SceneObject::Create("DebugLanguage")->AddComponent<DebugLanguage>();
  Step();
  ASSERT_EQ(commands.size(), 3u);
  std::vector<std::string> visited;
  // Nine runs go once round the eight codes and back to the first. Run 1 gives EN and run 2 FR,
  // runs 3 to 8 are refused and leave FR, and run 9 gives EN again with index 0.
  for (int i = 0; i < 9; ++i) {
    Run(DebugLanguage::kCycle);
    visited.push_back(Language::Instance().CurrentLanguage());
  }
  // Only English and French ship here: the other codes are asked for and refused.
  EXPECT_EQ(visited, (std::vector<std::string>{"EN", "FR", "FR", "FR", "FR", "FR", "FR", "FR", "EN"}));
  EXPECT_EQ(DebugLanguage::lastSelectedLanguageIndex, 0);
  EXPECT_EQ(RAVazuruzud::UserProfileSettings::LanguageSelectorSetting(), "EN");

  bool shown = false;
  EventBus::Instance().AddListener<DebugChannel::ToggleLocalizationKeys>(
      &commands, [&](DebugChannel::ToggleLocalizationKeys& e) { shown = e.debugEnabled; });
  Run(DebugLanguage::kKeysOn);
  EXPECT_TRUE(DebugLanguage::localizationKeysEnabled);
  EXPECT_TRUE(shown);
  Run(DebugLanguage::kKeysOff);
  EXPECT_FALSE(DebugLanguage::localizationKeysEnabled);
  EXPECT_FALSE(shown);
}

// The debug flag is turned off before the component is made. The step still lets it start, so an
// empty list means that it declined to add commands, not that it never ran.
TEST_F(DebugLanguageTest, ReleaseBuildsAddNoCommands) {
  platform::Application::SetDebugBuildForTests(false);
  Start("");
  platform::SceneObject::Create("DebugLanguage")->AddComponent<DebugLanguage>();
  Step();
  EXPECT_TRUE(commands.empty());
}

}  // namespace
}  // namespace Quenfold
