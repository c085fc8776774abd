/*
 * Checks from which localization key, and with which replacements, the basement texts are built
 * under each of two skins. Recipe flattens a LocalizedString into its keys and values, so a test
 * compares how a text is put together and not its translated wording. The text functions are
 * static and read skin, style, floor and score from the storage registered as the instance, so
 * tests change that storage and then call them.
 */
#include "basement/texts/basement_localizations.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "basement/basement_qf_module.h"
#include "core/util/exceptions.h"
#include "platform/system/application.h"
#include "services/localization/language.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

using Skin = BasementPlayerStorage::EventSkin;
using Style = BasementPlayerStorage::UpgradeStyle;

// The run counts as active without being started, since the run's skin can be read only during a
// run; the last test uses the plain base class to show the other side.
class RunningBasement : public BasementPlayerStorage {
 public:
  explicit RunningBasement(BasementQFModule* module) : BasementPlayerStorage(module) {}
  bool IsActive() const override { return true; }
};

// A text as its recipe: keys with their replacements in braces, plain parts as they are.
std::string Recipe(const LocalizedString& text) {
  // For GetNextBatteryFloor(7) under the basement skin this gives
  // INVENTORY_BATTERY_3{floor_number=-7}. Plain parts carry no mark, so in "FLOOR -4" the result
  // does not tell where the key ends.
  std::string out;
  for (const auto& part : text.Parts()) {
    const auto* keyed = dynamic_cast<const LocalizedString::AtomicLocalizedString*>(part.get());
    if (keyed == nullptr) {
      out += part->myString;
      continue;
    }
    out += keyed->key;
    // No dict at all leaves the bare key; an empty one would still add {}.
    if (!keyed->dict) continue;
    out += "{";
    for (std::size_t i = 0; i < keyed->dict->size(); ++i) {
      // The comma goes before each pair but the first. Pairs keep the order of the dict, so an
      // expected string depends on the order in which the text adds its replacements.
      out += (i ? "," : "") + (*keyed->dict)[i].first + "=" + (*keyed->dict)[i].second;
    }
    out += "}";
  }
  return out;
}

class BasementLocalizationsTest : public StorageTest {
 protected:
  // English matters even though keys are compared: replacements such as generator_name=Costume are
  // already translated when Recipe reads them.
  BasementLocalizationsTest() {
    platform::Application::SetSystemLanguageForTests("EN");
    Language::Create<Language>();
    BasementPlayerStorage::SetInstance(&storage);
    storage.SetEventUpgradeStyle(Style::GeneratorParts);
    // A quick run: its generator pays two.
    BasementQFModule::runSpeed = [] { return BasementEventType::Quick; };
  }
  ~BasementLocalizationsTest() override {
    BasementQFModule::runSpeed = nullptr;
    BasementPlayerStorage::SetInstance(nullptr);
    Language::ResetForTests();
  }

  BasementQFModule module;
  RunningBasement storage{&module};
};

TEST_F(BasementLocalizationsTest, EachTextTakesItsSkinsKeyAndFloorWriting) {
  struct Case {
    const char* name;
    // A function and not a finished text: it is called inside the loop, once the skin is set, so
    // the same row can serve both skins.
    std::function<LocalizedString()> text;
    std::string basement;
    std::string trickOrTreat;
  };
  using L = BasementLocalizations;
  // Floors count downwards in the basement and houses upwards, so 7 is written -7 under one skin
  // and 7 under the other. The 6, the 12 and the 900 are not arguments but the storage's round,
  // bestRound and score, set after the table and before its functions run. The row with a skin
  // given has the basement key twice, since the argument wins over the stored skin.
  const Case cases[] = {
      {"event name", [] { return L::GetEventName(); }, "BASEMENT", "TRICK_OR_TREAT"},
      {"generator item", [] { return L::GetInventoryItemTitle(BasementInventoryItem::Generator); }, "GENERATOR",
       "TRICK_OR_TREAT_INVENTORY_COSTUME"},
      {"lamp item", [] { return L::GetInventoryItemTitle(BasementInventoryItem::Lamp); }, "LAMP", "LAMP"},
      {"next battery", [] { return L::GetNextBatteryFloor(7); }, "INVENTORY_BATTERY_3{floor_number=-7}",
       "TRICK_OR_TREAT_INVENTORY_BATTERY_TEXT_1{house_number_when_you_get_next_battery=7}"},
      {"unlocks at", [] { return L::GetUnlocksAtFloor(9); }, "UNLOCKS_AT_FLOOR{floor_number=-9}",
       "TRICK_OR_TREAT_INVENTORY_UNLOCK{house_number=9}"},
      {"checkpoint", [] { return L::GetInventoryCheckpointInfo(4); }, "FLOOR -4", "HOUSE 4"},
      {"give-up floor", [] { return L::GetFloorGiveUpInfo(3); }, "FLOOR_VALUE -3", "HOUSE_VALUE 3"},
      {"give-up parts", [] { return L::GetGeneratorGiveUpInfo(2); }, "BASEMENT_GENERATOR_PARTS_VALUE{generator_name=Generator} 2",
       "BASEMENT_GENERATOR_PARTS_VALUE{generator_name=Costume} 2"},
      {"upgrade checkpoint", [] { return L::GetUpdgradeModalCheckpointInfo(5, 1200); }, "FLOOR_VALUE -5\nSCORE_LABEL 1200",
       "HOUSE_VALUE 5\nSCORE_LABEL 1200"},
      {"made it to", [] { return L::GetMadeItToFloorText(); }, "MADE_IT_TO_FLOOR{floor_number=-6}",
       "TRICK_OR_TREAT_START_OVER_TEXT_1{house_number=6}"},
      {"active info", [] { return L::GetActiveExtraInfo(); }, "ACTIVE_BASEMENT_EXTRA_INFO{floor_number=-12}",
       "ACTIVE_TRICK_OR_TREAT_EXTRA_INFO{floor_number=12,event_name=Trick or Treat}"},
      {"transition, new player", [] { return L::GetTransitionInfoText(true); }, "BASEMENT_TRANSITION_INFO_NEW_USER",
       "TRICK_OR_TREAT_TRANSITION_NEW_USER{event_name=Trick or Treat}"},
      {"transition", [] { return L::GetTransitionInfoText(false); }, "BASEMENT_TRANSITION_INFO", "TRICK_OR_TREAT_TRANSITION"},
      {"transition of a skin given", [] { return L::GetTransitionInfoText(false, Skin::Basement); }, "BASEMENT_TRANSITION_INFO",
       "BASEMENT_TRANSITION_INFO"},
      {"generator reward", [] { return L::GetGeneratorRewardInfo(); }, "INVENTORY_GENERATOR_1{number=2,currency=Magic}",
       "TRICK_OR_TREAT_INVENTORY_COSTUME_TEXT{number=2,currency=Magic}"},
      {"checkpoint page", [] { return L::GetBasementRewardPage2Text2(); }, "INVENTORY_CHECKPOINT_2{number=10}",
       "TRICK_OR_TREAT_COMPLETE_TEXT_3{number=10}"},
      {"one part missing", [] { return L::GetNeedGeneratorParts(1); }, "NEED_GENERATOR_PART{generator_name=Generator}",
       "NEED_GENERATOR_PART{generator_name=Costume}"},
      {"three parts missing", [] { return L::GetNeedGeneratorParts(3); },
       "NEED_GENERATOR_PARTS{generator_name=Generator,generator_parts_number=3}",
       "NEED_GENERATOR_PARTS{generator_name=Costume,generator_parts_number=3}"},
      {"scraps info", [] { return L::GetScrapsInfoText(); },
       "BASEMENT_SCRAPS_INFO_1{scraps_name=Scraps}\n\nBASEMENT_SCRAPS_INFO_2{scraps_name=Scraps}\n\nBASEMENT_SCRAPS_INFO_3",
       "BASEMENT_SCRAPS_INFO_1{scraps_name=Candies}\n\nBASEMENT_SCRAPS_INFO_2{scraps_name=Candies}\n\nBASEMENT_SCRAPS_INFO_3"},
      {"no scraps earned", [] { return L::GetScrapsStartOverText(0); },
       "BASEMENT_NO_SCRAPS_EARNED_INFO{scraps_name=Scraps,number=500}",
       "BASEMENT_NO_SCRAPS_EARNED_INFO{scraps_name=Candies,number=500}"},
      {"one scrap earned", [] { return L::GetScrapsStartOverText(1); }, "BASEMENT_SCRAPS_REWARD_SINGULAR{scrap_name=Scrap,score=900}",
       "BASEMENT_SCRAPS_REWARD_SINGULAR{scrap_name=Candy,score=900}"},
      {"scraps earned", [] { return L::GetScrapsStartOverText(2); },
       "BASEMENT_SCRAPS_REWARD_PLURAL{scraps_name=Scraps,score=900,number_of_scraps=2}",
       "BASEMENT_SCRAPS_REWARD_PLURAL{scraps_name=Candies,score=900,number_of_scraps=2}"},
  };
  storage.round = 6;
  storage.bestRound = 12;
  storage.score = 900;
  for (const Skin skin : {Skin::Basement, Skin::TrickOrTreat}) {
    storage.SetEventSkin(skin);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (skin == Skin::Basement ? " (basement)" : " (trick or treat)"));
      EXPECT_EQ(Recipe(c.text()), skin == Skin::Basement ? c.basement : c.trickOrTreat);
    }
  }
}

// A best round of 0 means none reached yet and is shown as the first: 0 gives -1 in the basement
// and 1 for houses, while 12 gives -12 and 12.
TEST_F(BasementLocalizationsTest, TheBestFloorIsTheFirstUntilOneIsReached) {
  struct Case {
    int best;
    Skin skin;
    const char* shown;
  };
  for (const Case& c : {Case{0, Skin::Basement, "-1"}, Case{0, Skin::TrickOrTreat, "1"}, Case{12, Skin::Basement, "-12"},
                        Case{12, Skin::TrickOrTreat, "12"}}) {
    storage.SetEventSkin(c.skin);
    storage.bestRound = c.best;
    EXPECT_EQ(BasementLocalizations::GetBasementBestRoundText(), c.shown) << c.best;
  }
}

// The style picks the key; the skin changes only the name put into the scraps version, Scraps or
// Candies.
TEST_F(BasementLocalizationsTest, TheEmptyPowerTipFollowsTheUpgradeStyleAndOtherSkinsHaveNoTexts) {
  for (const Skin skin : {Skin::Basement, Skin::TrickOrTreat}) {
    storage.SetEventSkin(skin);
    storage.SetEventUpgradeStyle(Style::GeneratorParts);
    EXPECT_EQ(Recipe(BasementLocalizations::GetEmptyPowerFTUEInfo()), "BASEMENT_FTUE_POWER_EMPTY");
    storage.SetEventUpgradeStyle(Style::Scraps);
    EXPECT_EQ(Recipe(BasementLocalizations::GetEmptyPowerFTUEInfo()),
              std::string("BASEMENT_FTUE_SCRAPS_POWER_EMPTY{scraps_name=") + (skin == Skin::Basement ? "Scraps}" : "Candies}"));
  }
  // A skin with no texts of its own makes these lookups throw instead of falling back to the
  // basement wording, so a new skin has to be added to the texts that depend on the skin.
  storage.SetEventSkin(Skin::Winter);
  EXPECT_THROW(BasementLocalizations::GetEventName(), NotImplementedException);
  EXPECT_THROW(BasementLocalizations::GetFloorGiveUpInfo(3), NotImplementedException);
  EXPECT_EQ(Recipe(BasementLocalizations::GetInventoryItemTitle(BasementInventoryItem::Charger)), "CHARGER")
      << "a text both skins share needs no skin";
}

// The transition popup asks before the player has moved in, when the run's skin cannot be read yet.
TEST_F(BasementLocalizationsTest, TheTransitionTextOfAGivenSkinNeedsNoRun) {
  // A storage whose run was not started, registered in place of the fixture's. It is a local, so
  // the global pointer must not keep its address past this test body.
  BasementPlayerStorage outside(&module);
  BasementPlayerStorage::SetInstance(&outside);
  for (const auto& [skin, key] : {std::pair<Skin, const char*>{Skin::Basement, "BASEMENT_TRANSITION_INFO"},
                                  {Skin::TrickOrTreat, "TRICK_OR_TREAT_TRANSITION"}}) {
    EXPECT_EQ(Recipe(BasementLocalizations::GetTransitionInfoText(false, skin)), key);
  }
  EXPECT_ANY_THROW(BasementLocalizations::GetTransitionInfoText(false)) << "without a skin it is the run's";
  // Puts the fixture's storage back before outside goes out of scope. A failed EXPECT comparison
  // above does not leave the test, so this line is still reached.
  BasementPlayerStorage::SetInstance(&storage);
}

}  // namespace
}  // namespace Quenfold
