/*
 * Checks the text check that hunts for labels showing English, or cut-off text, in a translated
 * game. It is tested in three stages: Shows compares one shown text with one sheet text, the
 * language service lists the English texts that should not appear in the current language, and
 * Find walks a scene tree and reports offending labels. The last test passes its own list with
 * "Hello" to Find, so it needs no language service.
 */
#include "services/localization/debug_text_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/null_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/localization/language.h"
#include "services/localization/localization_fixture.h"

namespace Quenfold {
namespace {

TEST(TextCheckShowsTest, ASheetTextIsFoundWhateverItsCaseBreaksAndFilledPlaces) {
  struct Case {
    const char* shown;
    const char* sheet;
    bool shows;
  };
  // The whole text has to match: "Scores" is not "Score". A filled place accepts other words, but
  // the fixed parts around it must all be there, so "You beat Ana!" fails for want of " in " and "
  // moves!".
  const Case cases[] = {
      {"Settings", "Settings", true},
      {"SCORE", "Score", true},                                   // a caption in capitals
      {"NEW\nGAME", "New game", true},                           // broken over two lines
      {"  Multiplier: ", "Multiplier", true},                    // with its colon
      {"Round 3", "Round ##round_number##", true},              // filled in
      {"You beat Ana in 2 moves!", "You beat ##name## in ##n## moves!", true},
      {"You beat Ana!", "You beat ##name## in ##n## moves!", false},
      {"Scores", "Score", false},
      {"Einstellungen", "Settings", false},
      {"7", "##number##", false},                                // a number alone is no text
      {"x", "x", false},                                         // nor a single letter
  };
  for (const Case& c : cases) EXPECT_EQ(TextCheck::Shows(c.shown, c.sheet), c.shows) << c.shown << " / " << c.sheet;
}

class TextCheckTest : public LocalizationTest {};

TEST_F(TextCheckTest, EnglishTextsTranslatedHereLeaveOutWhatTheLanguageSharesOrLacks) {
  UseResources({{"localization/settings.json", kSettings},
                {"localization/EN.lang", kEnglish},
                {"localization/FR.lang",
                 "[Game]\n"
                 "HELLO = Bonjour\n"
                 "SCORE_MULTIPLIER = Multiplicateur\n"
                 "BOTH ~ from Game\n"           // awaiting its translation
                 "ONLY_EN = Hello\n"            // French uses the English word elsewhere
                 "[ORL1]\n"
                 "PROJECT = Project text\n"}});  // the same in both
  Language& language = Language::Create<Language>();
  ASSERT_TRUE(language.SwitchLanguage("FR"));
  // "Hello" falls out although HELLO is translated, because ONLY_EN rightly shows that word in
  // French. The two texts left over appear nowhere in the French sheets.
  EXPECT_EQ(language.EnglishTextsTranslatedHere(), (std::vector<std::string>{"English only", "Score multiplier"}));
  // In English itself no text is out of place, so the list is empty.
  ASSERT_TRUE(language.SwitchLanguage("EN"));
  EXPECT_TRUE(language.EnglishTextsTranslatedHere().empty());
}

TEST_F(TextCheckTest, FindsEnglishAndCutOffTextsOnlyWhereTheyShow) {
  // Find measures the labels with this renderer, so the cut-off results depend on its metrics
  // together with the box sizes and the font size of 20.
  platform::NullRenderer metrics;
  platform::SceneObject* root = platform::CreateUiObject("Root", nullptr);
  auto label = [&](const char* name, platform::SceneObject* parent, const char* content, platform::Vector2 box) {
    platform::SceneObject* o = platform::CreateUiObject(name, parent);
    platform::RectTransform::Of(o)->SetSizeDelta(box);
    auto* text = o->AddComponent<platform::Text>();
    text->SetText(content);
    text->SetFontSize(20);
    return text;
  };
  label("Translated", root, "Bonjour", {400.0f, 40.0f});
  label("LeftEnglish", root, "Hello", {400.0f, 40.0f});
  // At 120 wide the sentence wraps, and a height of 30 has no room for a second line of size 20.
  label("TwoLinesInOne", root, "Bonjour tout le monde", {120.0f, 30.0f});
  // There is plenty of height here, but a single word cannot wrap into a width of 60.
  label("LongWord", root, "Multiplicateur", {60.0f, 200.0f});
  // A box without any size counts as hidden, so its text is reported neither as English nor as
  // cut.
  label("HiddenOnPurpose", root, "Hello", {0.0f, 0.0f});
  // The fade sits on the parent and the label itself is unchanged, so the check has to take the
  // ancestors into account.
  platform::SceneObject* faded = platform::CreateUiObject("Faded", root);
  faded->AddComponent<platform::CanvasGroup>()->SetAlpha(0.0f);
  label("UnderFade", faded, "Hello", {400.0f, 40.0f});
  label("Inactive", root, "Hello", {400.0f, 40.0f})->GetSceneObject()->SetActive(false);
  // Same text and box as TwoLinesInOne, but best fit may shrink the font down to 4, so nothing is
  // cut.
  platform::Text* grown = label("Grown", root, "Bonjour tout le monde", {120.0f, 30.0f});
  grown->SetBestFitSizes(4, 20);
  grown->SetBestFit(true);

  std::vector<std::string> found;
  for (const TextCheck::Finding& f : TextCheck::Find(*root, {"Hello"}, metrics))
    found.push_back(f.path + (f.english ? " english" : " cut"));
  // The expected order is the order in which the labels were created, and the paths start at the
  // root's own name.
  EXPECT_EQ(found, (std::vector<std::string>{"Root/LeftEnglish english", "Root/TwoLinesInOne cut", "Root/LongWord cut"}));
  platform::SceneObject::Destroy(root);
}

}  // namespace
}  // namespace Quenfold
