/*
 * Checks the three lines OrlunGiveUpInfo shows for the run after giving up, and the number plates
 * of freshly built floors. A fake basement with fixed answers is installed as the storage
 * instance, and a binder makes localized texts show their keys, so the expected strings do not
 * depend on a translation. The tests first set the round, the module list or the Orlun type, then
 * build the objects and read the texts back. The give-up texts are read after one Step, so
 * whatever decides them has to be in place before that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "basement/basement_qf_module.h"
#include "orlun_view/floors/orlun_floor_number_text.h"
#include "orlun_view/floors/orlun_give_up_info.h"
#include "orlun_view_fixture.h"
#include "platform/ui/text.h"
#include "platform/system/application.h"
#include "services/localization/language.h"
#include "services/localization/localized_string.h"
#include "ui/widgets/ui_text_extension.h"

namespace Quenfold::OrlunViewTest {
namespace {

// The parts answer depends on the floor passed in. With 3 as the floor after the loss it gives 3 *
// 2 = 6, while the current round of 12 would give 24, so the expected 6 also proves which floor is
// handed over.
class LosingBasement : public OrlunTest::FakeBasement {
 public:
  std::int64_t GetScoreAfterLoss() const override { return 1234; }
  int GetNewFloorAfterLoss() const override { return 3; }
  int GetGeneratorPartsAfterLoss(int floor) const override { return floor * 2; }
};

class GiveUpInfoTest : public ViewTest {
 protected:
  GiveUpInfoTest() {
    // The basement's texts fill in names in the language of the moment.
    platform::Application::SetSystemLanguageForTests("EN");
    Language::Create<Language>();
    // Texts show their keys.
    UITextExtension::SetBinder([](platform::Text& text, const LocalizedString& value) { text.SetText(value.GetString(true)); });
    // Members are constructed before the constructor body runs, so the address of losing is
    // already valid here.
    BasementPlayerStorage::SetInstance(&losing);
    losing.SetEventSkin(BasementPlayerStorage::EventSkin::Basement);
  }
  ~GiveUpInfoTest() override {
    // The binder and the language are static state that would outlast the fixture. Without these
    // two resets a later test would still see keys in place of texts.
    UITextExtension::SetBinder(nullptr);
    Language::ResetForTests();
  }

  struct Lines {
    std::string floor, score, multiplier;
  };
  // Builds a new info object on each call, so one test can call it for several cases. The lines
  // are assigned after the component is added but before the Step, and the component fills them
  // during that frame. A line that still reads "template" was left untouched.
  Lines Shown() {
    platform::SceneObject* object = platform::CreateUiObject("GiveUp", canvas);
    auto* info = object->AddComponent<OrlunGiveUpInfo>();
    auto line = [object](const char* name) {
      auto* text = platform::CreateUiObject(name, object)->AddComponent<platform::Text>();
      text->SetText("template");
      return text;
    };
    info->floorAfterGiveUp = line("floor");
    info->scoreAfterGiveUp = line("score");
    info->multiplierAfterGiveUp = line("multiplier");
    Step();
    return {info->floorAfterGiveUp->GetText(), info->scoreAfterGiveUp->GetText(), info->multiplierAfterGiveUp->GetText()};
  }
  // Uses the same GetString(true) as the binder, so expected and shown texts take the same form.
  static std::string Key(const char* key) { return LocalizedString::Get(key).GetString(true); }

  LosingBasement losing;
  BasementQFModule basementModule;
};

TEST_F(GiveUpInfoTest, TheOrlunRunAfterGivingUpHalvesTheFloorAndKeepsTheMultiplier) {
  storage->SetRoundCurrent(12);
  storage->SetScoreMultiplier(7);
  const Lines lines = Shown();
  // Round 12 halves to floor 6. The score falls to 0, while the multiplier of 7 is carried over
  // unchanged.
  EXPECT_EQ(lines.floor, Key("FLOOR_VALUE") + " 6");
  EXPECT_EQ(lines.score, Key("SCORE_LABEL") + " 0");
  EXPECT_EQ(lines.multiplier, Key("MULTIPLIER_LABEL") + ": 7");
}

TEST_F(GiveUpInfoTest, AnActiveBasementTellsItsOwnLoss) {
  struct Case {
    bool moduleInBuild, enabled, active, basement;
  };
  // The first case meets all three conditions and each of the others drops exactly one, which
  // shows that the module, its enabled setting and an active basement are all required.
  for (const Case& c : {Case{true, true, true, true}, Case{true, false, true, false}, Case{true, true, false, false},
                        Case{false, true, true, false}}) {
    // The list is rebuilt for each case, because Clear also removes the score and level modules.
    // Without the score module no line would be filled at all.
    modules.Clear();
    modules.Add(&score);
    modules.Add(&level);
    if (c.moduleInBuild) modules.Add(&basementModule);
    basementModule.enabled.OverwriteValue(c.enabled ? "TRUE" : "FALSE");
    losing.active = c.active;
    storage->SetRoundCurrent(12);
    const Lines lines = Shown();
    SCOPED_TRACE(testing::Message() << "module " << c.moduleInBuild << " enabled " << c.enabled << " active " << c.active);
    if (c.basement) {
      EXPECT_EQ(lines.score, Key("SCORE_LABEL") + " 1234");
      // The fake reports the floor as 3 and the sign is added for display. The ordinary loss would
      // show 12 / 2 = 6 on this line, so the two paths cannot be confused.
      EXPECT_EQ(lines.floor, Key("FLOOR_VALUE") + " -3") << "the basement's floors lie below zero";
      EXPECT_EQ(lines.multiplier, Key("BASEMENT_GENERATOR_PARTS_VALUE") + " 6");
    } else {
      EXPECT_EQ(lines.floor, Key("FLOOR_VALUE") + " 6");
    }
  }
}

TEST_F(GiveUpInfoTest, WithoutTheScoreModuleTheTemplateTextsStay) {
  modules.Clear();
  const Lines lines = Shown();
  EXPECT_EQ(lines.floor, "template");
  EXPECT_EQ(lines.score, "template");
  EXPECT_EQ(lines.multiplier, "template");
}

// The number plates of a floor by Orlun type: the basement counts down and names the Orlun floor left.
TEST_F(GiveUpInfoTest, FloorPlatesFollowTheOrlunType) {
  // The basement case expects this round on its second plate: floor 2 reads "-2" and the old plate
  // reads "40".
  storage->SetRoundCurrent(40);
  struct Case {
    OrlunType type;
    int floor;
    std::string plate;
    bool oldPlate;
  };
  for (const Case& c : {Case{OrlunType::Default, 12, "12", false}, Case{OrlunType::Basement, 2, "-2", true},
                        Case{OrlunType::TrickOrTreat, 3, "3", false}}) {
    // The type is set before the floor is created and stays the same through Init and Build, so
    // the whole floor is made under one type.
    office->currentOrlunType = c.type;
    OrlunFloorVM* floor = OrlunFloorVM::CreateFloorObject(canvas);
    Step();
    floor->Init(c.floor, 4242);
    floor->Build(c.floor, 4242);
    auto* plate = floor->GetSceneObject()->GetComponentInChildren<OrlunFloorNumberText>(true);
    // The argument true lets the search find inactive children too. The old plate is hidden in two
    // of the three cases and would otherwise come back as null.
    auto* old = floor->GetSceneObject()->GetComponentInChildren<OrlunBasementOldFloorNumberText>(true);
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(plate->GetSceneObject()->GetComponent<platform::Text>()->GetText(), c.plate);
    EXPECT_EQ(old->GetSceneObject()->ActiveInHierarchy(), c.oldPlate);
    if (c.oldPlate) {
      ASSERT_NE(old->myText, nullptr);
      EXPECT_EQ(old->myText->GetText(), "40");
    }
  }
}

}  // namespace
}  // namespace Quenfold::OrlunViewTest
