/*
 * Opens the basement tutorial popup through a navigation manager and checks its wording, the delay
 * on its button, its overlay and the cases in which it closes by itself. A test sets fields on the
 * tutorial and the storage, publishes an open request on the event bus, steps frames and looks for
 * the modal under the scene root. Storage, language, preferences and run speed are process-wide,
 * so the fixture both sets them up and takes them down. The tests on the node and on the texts
 * need no popup and call the code directly.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basement/basement_qf_module.h"
#include "basement/board/basement_tutorial.h"
#include "basement/shop/basement_tutorial_popup.h"
#include "basement/storage/basement_player_storage.h"
#include "core/bus/event_bus.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "round/round_phase.h"
#include "services/localization/language.h"
#include "support/test_game.h"

namespace Quenfold {
namespace {

using Testing::NavigationTest;
using Kind = BoardV2::LightCard::LightType;
using Skin = BasementPlayerStorage::EventSkin;
using Style = BasementPlayerStorage::UpgradeStyle;

// Only the answer to IsActive is replaced, so skin and upgrade style are still kept by the base
// class while a test switches the run on or off through the field.
class TutorialPopupRun : public BasementPlayerStorage {
 public:
  explicit TutorialPopupRun(BasementQFModule* module) : BasementPlayerStorage(module) {}
  bool IsActive() const override { return active; }
  bool active = true;
};

// The tutorial popup over an active run, a round driver and the basement tutorial, in English.
class TutorialPopupTest : public NavigationTest {
 protected:
  // The members, storage among them, are built before this body runs, so their addresses can be
  // registered here. The system language is set before Language is created, and the flow gets its
  // registrations before the manager is built on it and set up.
  TutorialPopupTest() {
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
    platform::Application::SetSystemLanguageForTests("EN");
    Language::Create<Language>();
    BasementQFModule::runSpeed = [] { return BasementEventType::Quick; };
    BasementPlayerStorage::SetInstance(&storage);
    storage.SetEventUpgradeStyle(Style::GeneratorParts);
    BuildNavigationScene();
    BasementTutorialPopupModal::Register(*bundle);
    flow->registrations = {{BasementTutorialPopupNode::kScreenName, &node}};
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    tutorial = std::make_unique<BasementTutorial>();
  }
  void TearDown() override {
    manager.reset();
    // Before the engine goes: it takes the scene, the round's object with it.
    if (gameHolder != nullptr) platform::SceneObject::DestroyImmediate(gameHolder);
    gameHolder = nullptr;
    NavigationTest::TearDown();
  }
  // Runs after TearDown. The storage is a member and dies once this body ends, so the global
  // pointer to it has to be cleared here, and runSpeed with it, or the next test in the process
  // would start with this one's values.
  ~TutorialPopupTest() override {
    tutorial.reset();
    BasementPlayerStorage::SetInstance(nullptr);
    BasementQFModule::runSpeed = nullptr;
    Language::ResetForTests();
    QFPlayerPrefs::ResetForTests();
    KeyValueSettings::ResetForTests();
  }

  // Puts a paused round into the scene. A second call would overwrite gameHolder and lose the
  // first object, so a caller that may already have a round checks for null first.
  void StartRound() {
    gameHolder = platform::SceneObject::Create("Game");
    gameHolder->AddComponent<TestGame>(RoundPhase::StartedPaused);
  }
  // Returns null when the node refuses the arguments or the popup has already gone. Ten frames
  // bring the popup in but leave its button locked, which the half-second test depends on.
  BasementTutorialPopupModal* Open(std::any args = true) {
    EventBus::Instance().Publish(NavigationChannel::Open(
        std::make_shared<BasementNavigationChannel::TutorialPopup>(QFScreen::ScreenType::Modal), std::move(args)));
    Step(10);
    return Shown();
  }
  BasementTutorialPopupModal* Shown() { return root->GetComponentInChildren<BasementTutorialPopupModal>(); }

  BasementQFModule module;
  TutorialPopupRun storage{&module};
  BasementTutorialPopupNode node;
  std::shared_ptr<Testing::TestFlow> flow = std::make_shared<Testing::TestFlow>();
  std::unique_ptr<Navigation::Manager> manager;
  std::unique_ptr<BasementTutorial> tutorial;
  platform::SceneObject* gameHolder = nullptr;
};

// The type counts as well as the value: no argument, the number 3 and the text "false" are
// accepted, and a bool holding false is not.
TEST_F(TutorialPopupTest, TheNodeRefusesOnlyTheFlagFalse) {
  struct Case {
    const char* name;
    std::any args;
    bool valid;
  };
  const Case cases[] = {
      {"none", std::any(), true}, {"true", std::any(true), true}, {"false", std::any(false), false},
      {"a number", std::any(3), true}, {"a text", std::any(std::string("false")), true},
  };
  for (const Case& c : cases) EXPECT_EQ(node.IsValid(c.args), c.valid) << c.name;
}

TEST_F(TutorialPopupTest, TextsByPowerStepAndCardType) {
  struct Case {
    const char* name;
    bool power;
    int step;
    Kind card;
    Skin skin;
    Style style;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"power full", true, 1, Kind::Battery, Skin::Basement, Style::GeneratorParts,
       "This is your power. Every card you move without lighting the way costs some of it."},
      {"power low", true, 2, Kind::Battery, Skin::Basement, Style::GeneratorParts,
       "Your power is running low! Find batteries to keep the lights on."},
      {"power empty", true, 3, Kind::Battery, Skin::Basement, Style::GeneratorParts, "Your power ran out! Refill it to keep going."},
      {"power empty, scraps", true, 3, Kind::Battery, Skin::Basement, Style::Scraps,
       "Your power ran out! Refill it to keep going and earning Scraps."},
      {"no power step", true, 0, Kind::Battery, Skin::Basement, Style::GeneratorParts, std::nullopt},
      {"battery", false, 0, Kind::Battery, Skin::Basement, Style::GeneratorParts, "You found a battery! It gives you more power."},
      {"lamp", false, 0, Kind::Lamp, Skin::Basement, Style::GeneratorParts, "You found a lamp! It lights up the cards around it."},
      {"lantern", false, 0, Kind::Lamp, Skin::TrickOrTreat, Style::GeneratorParts,
       "You found a lantern! It lights up the cards around it."},
      {"charger", false, 0, Kind::Charger, Skin::Basement, Style::GeneratorParts,
       "You found a charger! Win a round and it charges your battery."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tutorial is shared by the rows. Without this the "no power step" row would still find
    // the 3 saved by the row before it.
    tutorial->ClearPowerFTUEStep();
    if (c.step > 0) tutorial->SavePowerFTUEStep(c.step);
    tutorial->isPowerTutorial = c.power;
    tutorial->tutorialCardType = c.card;
    storage.SetEventSkin(c.skin);
    storage.SetEventUpgradeStyle(c.style);
    const std::optional<LocalizedString> text = BasementTutorialPopupModal::TextFor(*tutorial);
    ASSERT_EQ(text.has_value(), c.text.has_value());
    if (text) {
      EXPECT_EQ(text->ToString(), *c.text);
    }
  }
  tutorial->isPowerTutorial = false;
  tutorial->tutorialCardType = Kind::Generator;
  storage.SetEventSkin(Skin::Basement);
  const std::string generator = BasementTutorialPopupModal::TextFor(*tutorial)->ToString();
  // rfind with position 0 can match at the start alone, so this is a starts-with check; the rest
  // of the sentence, the prize, is left open.
  EXPECT_EQ(generator.rfind("You found a generator part! Collect them all to win ", 0), 0u) << generator;
}

TEST_F(TutorialPopupTest, ThePopupExplainsAndItsButtonWaitsHalfASecond) {
  StartRound();
  tutorial->tutorialCardType = Kind::Charger;
  BasementTutorialPopupModal* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->popupText->GetText(), "You found a charger! Win a round and it charges your battery.");
  EXPECT_FALSE(popup->popupOverlay->ActiveSelf());
  EXPECT_FALSE(popup->popupButton->Interactable());
  Step(40);  // the in-animation and the half second after it
  ASSERT_EQ(Shown(), popup);
  EXPECT_TRUE(popup->popupButton->Interactable());
  popup->ButtonClicked();
  Step(30);
  EXPECT_EQ(Shown(), nullptr);
}

// No battery is in the scene, which is logged as an error but does not stop the popup: the overlay
// still comes on. The click turns it off at once, with no frame stepped before the check.
TEST_F(TutorialPopupTest, ThePowerStepShowsTheOverlayAndLogsAMissingBattery) {
  StartRound();
  tutorial->isPowerTutorial = true;
  tutorial->SavePowerFTUEStep(2);
  BasementTutorialPopupModal* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->popupText->GetText(), "Your power is running low! Find batteries to keep the lights on.");
  Step(40);
  EXPECT_TRUE(popup->popupOverlay->ActiveSelf());
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, BasementTutorialPopupModal::kNoBatteryError));
  popup->ButtonClicked();
  EXPECT_FALSE(popup->popupOverlay->ActiveSelf());
}

TEST_F(TutorialPopupTest, WithoutARoundOrARunThePopupClosesAtOnce) {
  struct Case {
    const char* name;
    bool round;
    bool run;
  };
  // The order counts: "no round" has to come first, because a round once started stays in
  // gameHolder for the rest of the test.
  for (const Case& c : {Case{"no round", false, true}, Case{"no run", true, false}}) {
    SCOPED_TRACE(c.name);
    if (c.round && gameHolder == nullptr) StartRound();
    storage.active = c.run;
    Open();
    Step(30);
    EXPECT_EQ(Shown(), nullptr);
  }
  EXPECT_EQ(Open(false), nullptr) << "the flag false is refused";
}

}  // namespace
}  // namespace Quenfold
