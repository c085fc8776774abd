/*
 * Covers the component that ties a label to a localized text and the one that fixes a label's font
 * size in chosen languages. A label gets its text from a LocalizedString, from a key with an
 * optional sheet, or through UITextExtension from code that comes before the localization. After
 * that, a language switch or the debug toggle rewrites it through the event bus. The tests let
 * components start with Step, then change the language and read the label without another Step, so
 * the update has to happen within the call. The resizer tests reuse the same fixture.
 */
#include "services/localization/qf_text_localization.h"

#include <gtest/gtest.h>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/ui/text.h"
#include "round/game_channel.h"
#include "services/localization/debug_language.h"
#include "services/localization/language.h"
#include "services/localization/localization_fixture.h"
#include "services/localization/qf_text_localization_resizer.h"
#include "support/case_name.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold {
namespace {

class TextLocalizationTest : public LocalizationTest {
 protected:
  TextLocalizationTest() {
    // Set before the service is created, so that the language it starts with does not depend on
    // the machine running the test.
    platform::Application::SetSystemLanguageForTests("");
    language = &Language::Create<Language>();
  }
  // A label showing `designed`, with a localization component added but not yet started.
  QFTextLocalization* Label(const char* designed) {
    platform::SceneObject* object = platform::SceneObject::Create("Label");
    object->AddComponent<platform::Text>()->SetText(designed);
    return object->AddComponent<QFTextLocalization>();
  }
  // Reads through the component's own textComponent, so it must not be used on a label without a
  // Text, where that pointer is null.
  static std::string Shown(QFTextLocalization* label) { return label->textComponent->GetText(); }
  Language* language = nullptr;
};

TEST_F(TextLocalizationTest, EveryBoundLabelFollowsALanguageSwitchAtOnce) {
  QFTextLocalization* bound = Label("designed");
  // Adding "!" keeps the key beside the plain piece, so a switch looks up HELLO again and turns
  // "Hello!" into "Bonjour!".
  bound->SetLocalizedString(LocalizedString::Get("HELLO") + "!");
  QFTextLocalization* byKey = Label("designed");
  // The next two labels must show the same text: this one leaves the sheet to the default lookup,
  // the other names it.
  byKey->localizationKey = "PROJECT";
  QFTextLocalization* bySheet = Label("designed");
  bySheet->localizationKey = "PROJECT";
  bySheet->localizationSheet = "ORL1";
  platform::SceneObject::Create("Plain")->AddComponent<platform::Text>()->SetText(LocalizedString::Get("HELLO").ToString());
  Step();
  EXPECT_EQ(Shown(bound), "Hello!");
  EXPECT_EQ(Shown(byKey), "Project text");
  EXPECT_EQ(Shown(bySheet), "Project text");

  language->SwitchLanguage("FR");
  EXPECT_EQ(Shown(bound), "Bonjour!");
  EXPECT_EQ(Shown(byKey), "Texte du projet");
  EXPECT_EQ(Shown(bySheet), "Texte du projet");
  // A text set once from a converted recipe keeps its words.
  EXPECT_EQ(engine().FindObject("Plain")->GetComponent<platform::Text>()->GetText(), "Hello");
}

// The board's card views come before the localization and hand it keys, with plain pieces and
// replacements; the label follows a language switch like any bound one.
TEST_F(TextLocalizationTest, KeysFromTheLayersBeforeItAreBoundWithTheirPiecesAndReplacements) {
  platform::Text* pieces = platform::SceneObject::Create("Lamp")->AddComponent<platform::Text>();
  platform::Text* replaced = platform::SceneObject::Create("Chest")->AddComponent<platform::Text>();
  // Only the key piece is looked up again on a switch; the plain "3 " stays as it is.
  UITextExtension::SetLocalizedPieces(pieces, {UITextExtension::KeyPiece::Plain("3 "), UITextExtension::KeyPiece::Key("HELLO")});
  // The replacements are kept with the key, so after the switch the same 12 and Ann are filled
  // into the French sentence.
  UITextExtension::SetLocalizedKey(replaced, "WON", {{"quantity", "12"}, {"name", "Ann"}});
  Step();
  EXPECT_EQ(pieces->GetText(), "3 Hello");
  EXPECT_EQ(replaced->GetText(), "You won 12 coins, Ann!");
  language->SwitchLanguage("FR");
  EXPECT_EQ(pieces->GetText(), "3 Bonjour");
  EXPECT_EQ(replaced->GetText(), "Vous gagnez 12 pièces, Ann !");
}

TEST_F(TextLocalizationTest, DebugViewOfKeysFollowsTheToggle) {
  QFTextLocalization* bound = Label("designed");
  bound->SetLocalizedString(LocalizedString::Get("SCORE_MULTIPLIER") + ": 1");
  QFTextLocalization* byKey = Label("designed");
  byKey->localizationKey = "HELLO";
  Step();
  // Labels that are already bound hear the toggle through the bus. Only the looked-up part turns
  // into its key in angle brackets; the literal ": 1" stays.
  EventBus::Instance().Publish(DebugChannel::ToggleLocalizationKeys(true));
  EXPECT_EQ(Shown(bound), "<SCORE_MULTIPLIER>: 1");
  EXPECT_EQ(Shown(byKey), "<HELLO>");
  EventBus::Instance().Publish(DebugChannel::ToggleLocalizationKeys(false));
  EXPECT_EQ(Shown(bound), "Score multiplier: 1");
  EXPECT_EQ(Shown(byKey), "Hello");

  // The process-wide flag decides for labels bound later.
  DebugLanguage::localizationKeysEnabled = true;
  // No event is published for this label. It reads the flag when its string is set.
  QFTextLocalization* later = Label("designed");
  later->SetLocalizedString(LocalizedString::Get("HELLO"));
  EXPECT_EQ(Shown(later), "<HELLO>");
}

TEST_F(TextLocalizationTest, LabelsWithoutKeysOrTextsAreLeftAlone) {
  QFTextLocalization* unbound = Label("designed");
  Step();
  EXPECT_EQ(Shown(unbound), "designed");
  // An object without a Text must survive both ways of binding: the key read at its start and a
  // string set afterwards.
  auto* noText = platform::SceneObject::Create("NoText")->AddComponent<QFTextLocalization>();
  noText->localizationKey = "HELLO";
  Step();
  noText->SetLocalizedString(LocalizedString::Get("HELLO"));
  EXPECT_EQ(noText->textComponent, nullptr);
  // A missing key shows English, or the key, never an empty label.
  QFTextLocalization* missing = Label("designed");
  missing->SetLocalizedString(LocalizedString::Get("NOWHERE"));
  EXPECT_EQ(Shown(missing), "NOWHERE");
}

TEST_F(TextLocalizationTest, DestroyedLabelsHearNoMoreSwitches) {
  QFTextLocalization* bound = Label("designed");
  bound->SetLocalizedString(LocalizedString::Get("HELLO"));
  Step();
  platform::SceneObject::Destroy(bound->GetSceneObject());
  Step();
  // The destroyed label was the only listener here, so the count must drop to zero. One left
  // behind would be called by the switch below after its object is gone.
  EXPECT_EQ(EventBus::Instance().GetNumberOfListeners<GameChannel::LanguageUpdated>(), 0);
  EXPECT_TRUE(language->SwitchLanguage("FR"));
}

struct ResizeCase {
  const char* list;
  char separator;
  bool resized;
  // GoogleTest finds this by argument-dependent lookup and prints the language list instead of the
  // raw bytes of the struct.
  friend void PrintTo(const ResizeCase& c, std::ostream* out) { *out << "\"" << c.list << "\""; }
};

class ResizerTest : public TextLocalizationTest, public testing::WithParamInterface<ResizeCase> {};

TEST_P(ResizerTest, FixesTheFontSizeInTheListedLanguagesOnce) {
  language->SwitchLanguage("FR");
  platform::SceneObject* object = platform::SceneObject::Create("Title");
  // The object stays inactive while it is put together, so the resizer starts with its list,
  // separator and size already set.
  object->SetActive(false);
  auto* text = object->AddComponent<platform::Text>();
  text->SetBestFit(true);
  text->SetFontSize(30);
  auto* resizer = object->AddComponent<QFTextLocalizationResizer>();
  resizer->language = GetParam().list;
  resizer->separator = GetParam().separator;
  resizer->overrideFontSize = 18;
  object->SetActive(true);
  Step();
  EXPECT_EQ(resizer->shouldResize, GetParam().resized);
  EXPECT_EQ(text->FontSize(), GetParam().resized ? 18 : 30);
  // Best fit has to go off along with the resize, or it could choose a size other than 18.
  EXPECT_EQ(text->BestFit(), !GetParam().resized);
  // The decision is made once, in French. After the switch "DE,FR" keeps 18 although English is
  // not listed, and "EN,DE" keeps 30 although it now is.
  language->SwitchLanguage("EN");
  Step();
  EXPECT_EQ(text->FontSize(), GetParam().resized ? 18 : 30);
}

// The list is split at the separator and whole codes are compared: "EN;FR" contains FR when split
// at a semicolon, while "FRA" does not match FR.
INSTANTIATE_TEST_SUITE_P(Lists, ResizerTest,
                         testing::Values(ResizeCase{"DE,FR", ',', true}, ResizeCase{"FR", ',', true},
                                         ResizeCase{"EN;FR", ';', true}, ResizeCase{"EN,DE", ',', false},
                                         ResizeCase{"FRA", ',', false}, ResizeCase{"", ',', false}),
                         PrintedCaseName());

}  // namespace
}  // namespace Quenfold
