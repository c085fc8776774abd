/*
 * Drives the language drop-down of the settings modal through its scene objects and the event bus,
 * over the languages that ship. OpenSettings builds the modal, its content and the attacher, then
 * delivers the attach notice itself; from there the drop-down is reached through
 * attacher->selectorGO. Opening and folding are animated, so a test calls Settle before it reads
 * the final state, and takes fewer steps when it wants the list in motion. The fixture records
 * blocker and pick events in the order they arrive, while the language in force is read from the
 * Language singleton.
 */
#include "services/localization/language_selector_dropdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "navigation/core/insertable.h"
#include "navigation/core/modal_channel.h"
#include "navigation/extended_settings_channel.h"
#include "navigation/screens/extended_settings_modal.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/templates.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "round/game_channel.h"
#include "services/localization/language_options_modal_attacher.h"
#include "services/localization/language_selection_button.h"
#include "services/localization/language_selector.h"
#include "services/services_fixture.h"
#include "services/test_slots.h"
#include "ui/widgets/user_profile_settings.h"
#include "ui/widgets/user_profile_settings_channel.h"

namespace Quenfold {
namespace {

// The notices a modal hands its content.
Quenfold::Events::ModalChannel::AtModalAttach attachedNotice(nullptr);
Quenfold::Events::ModalChannel::AtModalDetach detachedNotice;

// The settings modal with the drop-down attached, over the shipped languages.
class LanguageDropdownTest : public ServicesTest {
 protected:
  // Both listeners are in place before a test body can call OpenSettings, so events raised while
  // the modal is being attached are recorded too.
  LanguageDropdownTest() {
    LanguageSelectorDropdown::RegisterTemplates();
    LanguageSelectionButton::RegisterTemplates();
    auto& bus = EventBus::Instance();
    bus.AddListener<ExtendedSettingsChannel::SetSettingsInputBlocker>(
        &blockers, [this](ExtendedSettingsChannel::SetSettingsInputBlocker& e) { blockers.push_back(e.blockerEnabled); });
    bus.AddListener<UserProfileSettingsChannel::LanguageSelector>(
        &picks, [this](UserProfileSettingsChannel::LanguageSelector& e) { picks.push_back(e.languageSelected); });
  }
  // The template registry is static and outlives the fixture, so the registrations made in the
  // constructor are cleared here to keep them out of later tests.
  ~LanguageDropdownTest() override { platform::TemplateRegistry::ResetForTests(); }

  // The system language is set first because the service chooses its language while it is created;
  // en_GB.UTF-8 gives EN. Passing false creates a plain Language instead of a LanguageSelector,
  // the case in which the drop-down finds no selector.
  LanguageSelectorDropdown& OpenSettings(bool selector = true) {
    platform::Application::SetSystemLanguageForTests("en_GB.UTF-8");
    if (selector) {
      Language::Create<LanguageSelector>();
    } else {
      Language::Create<Language>();
    }
    modal = platform::CreateUiObject("SettingsModal");
    settings = modal->AddComponent<ExtendedSettingsModal>();
    content = platform::CreateUiObject("Content", modal);
    platform::SceneObject* slot = platform::CreateUiObject("language_selector_toggle", content);
    slot->AddComponent<Slot>(std::vector<std::string>{"language_selector_toggle"});
    attacher = content->AddComponent<LanguageOptionsModalAttacher>();
    // Set before the step and the attach notice, so the attacher has its view model when either of
    // them runs.
    attacher->settingsViewModel = settings;
    Step();
    attacher->AtModalAttach(attachedNotice);
    return *Dropdown();
  }
  // Follows attacher->selectorGO without a check, so it may be called only after AtModalAttach has
  // filled that pointer.
  LanguageSelectorDropdown* Dropdown() { return attacher->selectorGO->GetComponent<LanguageSelectorDropdown>(); }
  // The codes of the language buttons, in their order under the holder.
  std::vector<std::string> Buttons() {
    // Children of the holder without a language button are skipped, so the result is empty once
    // the buttons are released, even if the slots themselves stay.
    std::vector<std::string> codes;
    for (const auto& slot : Dropdown()->languageSelectorHolder->Children())
      if (auto* button = slot->GetComponentInChildren<LanguageSelectionButton>(true)) codes.push_back(button->countryCode);
    return codes;
  }
  // Gives null when the list has no button for the code. The current language is left out of the
  // list, so with English chosen ButtonFor("EN") is null.
  LanguageSelectionButton* ButtonFor(const std::string& code) {
    for (const auto& slot : Dropdown()->languageSelectorHolder->Children())
      if (auto* button = slot->GetComponentInChildren<LanguageSelectionButton>(true); button && button->countryCode == code)
        return button;
    return nullptr;
  }
  // Forty steps are enough for the list to finish opening or folding; after sixteen it is still
  // moving, which the test of ignored taps relies on.
  void Settle() { Step(40); }

  // Each record is both the owner its listener is registered under and the list that listener
  // fills, hence the two base classes. Deriving from std::vector also lets a test compare the
  // record directly with an expected vector.
  struct Blockers : ListenerOwner, std::vector<bool> {};
  struct Picks : ListenerOwner, std::vector<std::string> {};
  Blockers blockers;
  Picks picks;
  TestSlots slots;
  // These pointers stay null until OpenSettings has run, and Dropdown() dereferences attacher.
  platform::SceneObject* modal = nullptr;
  platform::SceneObject* content = nullptr;
  ExtendedSettingsModal* settings = nullptr;
  LanguageOptionsModalAttacher* attacher = nullptr;
};

TEST_F(LanguageDropdownTest, OpenedOnEnglishItOffersTheSevenOthersInOrder) {
  LanguageSelectorDropdown& dropdown = OpenSettings();
  ASSERT_NE(dropdown.currentLanguageButton, nullptr);
  EXPECT_EQ(dropdown.currentLanguageButton->countryCode, "EN");
  EXPECT_FALSE(dropdown.currentLanguageButton->selectionButton->Interactable());
  dropdown.OnSelectorClicked();
  // Read before any step: the click itself starts the animation, moves the drop-down to the modal
  // and raises the blocker. Only selectorExpanded has to wait for the end of the movement.
  EXPECT_TRUE(dropdown.animationRunning);
  EXPECT_EQ(dropdown.GetSceneObject()->Parent(), modal);  // drawn above the modal's content
  EXPECT_EQ(blockers, std::vector<bool>{true});
  Settle();
  EXPECT_TRUE(dropdown.selectorExpanded);
  EXPECT_FALSE(dropdown.animationRunning);
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"FR", "DE", "IT", "ES", "KO", "JA", "ZH_TW"}));
  // The object name takes the code in lower case, so FR gives language_selector_button_fr.
  EXPECT_EQ(dropdown.languageSelectorHolder->Child(0)->Name(), "language_selector_button_fr");
}

// With the list fully open, one press stores the choice, switches the language, changes the
// current button and releases the list's buttons before it returns. Only the folding itself needs
// further steps.
TEST_F(LanguageDropdownTest, APickSwitchesAtOnceFoldsTheListAndIsStored) {
  LanguageSelectorDropdown& dropdown = OpenSettings();
  dropdown.OnSelectorClicked();
  Settle();
  // Listening starts after the modal is open, so the announcement of the initial EN is not
  // recorded and the list holds just the change made by the pick.
  std::vector<std::string> languages;
  ListenerOwner owner;
  EventBus::Instance().AddListener<GameChannel::LanguageUpdated>(
      &owner, [&](GameChannel::LanguageUpdated& e) { languages.push_back(e.newLanguage); });
  ButtonFor("DE")->selectionButton->Press();
  EXPECT_EQ(picks, std::vector<std::string>{"DE"});
  EXPECT_EQ(RAVazuruzud::UserProfileSettings::LanguageSelectorSetting(), "DE");
  EXPECT_EQ(languages, std::vector<std::string>{"DE"});
  EXPECT_EQ(Language::Instance().Get("SOUND_ON"), "Ton an");
  EXPECT_EQ(dropdown.currentLanguageButton->countryCode, "DE");
  EXPECT_TRUE(dropdown.animationRunning);
  EXPECT_TRUE(Buttons().empty());  // released at once
  Settle();
  EXPECT_FALSE(dropdown.selectorExpanded);
  // Opening gave the true and folding the false; the pick adds no third event.
  EXPECT_EQ(blockers, (std::vector<bool>{true, false}));
  // While open the drop-down hangs under the modal; once folded it is back under its slot.
  EXPECT_EQ(dropdown.GetSceneObject()->Parent()->Name(), "language_selector_toggle");

  // The second opening builds the list from the new choice: EN returns at the front, DE drops out
  // and the others keep their order.
  dropdown.OnSelectorClicked();
  Settle();
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"EN", "FR", "IT", "ES", "KO", "JA", "ZH_TW"}));
}

TEST_F(LanguageDropdownTest, TapsWhileMovingAreIgnoredButAPickIsStillApplied) {
  LanguageSelectorDropdown& dropdown = OpenSettings();
  dropdown.OnSelectorClicked();
  Step(16);  // the buttons are there, the list still fades in
  ASSERT_TRUE(dropdown.animationRunning);
  // Had this click counted as a request to fold, selectorExpanded would be false at the end of the
  // test.
  dropdown.OnSelectorClicked();  // ignored
  ASSERT_NE(ButtonFor("FR"), nullptr);
  ButtonFor("FR")->selectionButton->Press();
  EXPECT_EQ(Language::Instance().CurrentLanguage(), "FR");
  EXPECT_EQ(dropdown.currentLanguageButton->countryCode, "FR");
  Settle();
  EXPECT_TRUE(dropdown.selectorExpanded);  // the pick did not fold the moving list
}

TEST_F(LanguageDropdownTest, TheChosenLanguageAndAnEmptyCodeDoNothing) {
  LanguageSelectorDropdown& dropdown = OpenSettings();
  dropdown.OnSelectorClicked();
  Settle();
  // Called directly rather than through Press, because the button of the current language is not
  // interactable.
  dropdown.currentLanguageButton->OnCountryClicked();  // "EN", the stored choice
  LanguageSelectionButton* fr = ButtonFor("FR");
  // Emptying the code of a live button leads to the branch that logs an error and publishes no
  // pick. The list stays open as well.
  fr->countryCode.clear();
  fr->OnCountryClicked();
  EXPECT_TRUE(picks.empty());
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Country code is null or empty!"));
  EXPECT_TRUE(dropdown.selectorExpanded);
}

// A click on the blocker is a request to fold: it starts nothing while the list is closed, folds
// it when open, and leaves the language as it was.
TEST_F(LanguageDropdownTest, TheInputBlockerFoldsTheOpenList) {
  LanguageSelectorDropdown& dropdown = OpenSettings();
  EventBus::Instance().Publish(ExtendedSettingsChannel::SettingsInputBlockerClicked());
  EXPECT_FALSE(dropdown.animationRunning);  // closed: nothing to fold
  dropdown.OnSelectorClicked();
  Settle();
  EventBus::Instance().Publish(ExtendedSettingsChannel::SettingsInputBlockerClicked());
  Settle();
  EXPECT_FALSE(dropdown.selectorExpanded);
  EXPECT_EQ(Language::Instance().CurrentLanguage(), "EN");
}

// Detaches while the list is still open, the state with the most to undo. The object is kept in a
// local so that the pool can be asked about it afterwards, and its name must be the plain one
// again.
TEST_F(LanguageDropdownTest, DetachingHandsItBackToThePoolReadyForTheNextModal) {
  LanguageSelectorDropdown& dropdown = OpenSettings();
  platform::SceneObject* object = dropdown.GetSceneObject();
  dropdown.OnSelectorClicked();
  Settle();
  attacher->AtModalDetach(detachedNotice);
  EXPECT_TRUE(platform::ObjectPool::Instance().IsIdle(object));
  EXPECT_EQ(object->Name(), "language_selector_toggle");
  EventBus::Instance().Publish(UserProfileSettingsChannel::LanguageSelector("FR"));
  EXPECT_EQ(Language::Instance().CurrentLanguage(), "EN");  // no longer listening
}

// Without a selector the drop-down logs an error and has no current button, yet flags can still be
// looked up, since that needs only the code. An unknown code throws, with the code in the message,
// instead of returning null.
TEST_F(LanguageDropdownTest, FlagsOfUnknownCodesAndAMissingSelector) {
  LanguageSelectorDropdown& dropdown = OpenSettings(false);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Language selector is null!"));
  EXPECT_EQ(dropdown.currentLanguageButton, nullptr);
  EXPECT_NE(dropdown.GetSpriteForCountryCode("ZH_TW"), nullptr);
  try {
    dropdown.GetSpriteForCountryCode("XX");
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "No flag found for country code: XX");
  }
}

}  // namespace
}  // namespace Quenfold
