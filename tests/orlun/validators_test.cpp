/*
 * Asks the item validators whether a special item may appear, and varies the office, the
 * leaderboard type, the Orlun type and the collection. Validators are not handed an office: they
 * pick it up from its announcement on the bus, so creating or releasing one changes their answers.
 * The leaderboard type is shared fixture state that decides whether the hall of fame is showing.
 * The last test goes through the office itself, to show that its search for unlocked items
 * respects these answers.
 */
#include <gtest/gtest.h>

#include <string>

#include "floors_fixture.h"
#include "orlun/validators/orlun_item_validators.h"

namespace Quenfold::OrlunTest {
namespace {

using Provider = StickyChannel::ProviderRequestAsync<OrlunManagerOffice>;

class ValidatorsTest : public FloorsTest {
 protected:
  // A null collection is passed on as a null pointer, meaning that none was named; this differs
  // from passing an empty slug.
  static bool Ask(IOrlunItemValidator& validator, const char* collection) {
    const std::string slug = collection ? collection : "";
    return validator.IsValid(12, collection ? &slug : nullptr);
  }
};

TEST_F(ValidatorsTest, EachValidatorAnswersByOfficeHallOfFameOrlunTypeAndCollection) {
  struct Case {
    const char* name;
    const char* office;
    bool hof;
    OrlunType type;
    const char* collection;
    bool painting;  // onlyForHof true, "ModernCollection"
    bool oldFloor;  // onlyForHof false
    bool box;       // "BasementCollection", "TrickOrTreatCollection"
  };
  // A missing collection is read in two ways: the painting accepts it and the box refuses it. The
  // last two rows offer the hall of fame, the basement type and a matching painting collection,
  // yet expect no from everyone, so the office alone can rule an item out.
  const Case cases[] = {
      {"painting of its collection in the hall of fame", "basement", true, OrlunType::Default, "ModernCollection", true, false, false},
      {"painting of another collection", "basement", true, OrlunType::Default, "RetroCollection", false, false, false},
      {"painting outside the hall of fame", "basement", false, OrlunType::Default, "ModernCollection", false, false, false},
      {"painting asked with no collection", "basement", true, OrlunType::Default, nullptr, true, false, false},
      {"old floor number in the basement", "basement", false, OrlunType::Basement, "BasementCollection", false, true, true},
      {"old floor number in the basement's hall of fame", "basement", true, OrlunType::Basement, nullptr, true, false, false},
      {"box asked by the generator", "basement", false, OrlunType::TrickOrTreat, nullptr, false, false, false},
      {"box of a listed collection", "cravel", false, OrlunType::Default, "TrickOrTreatCollection", false, false, true},
      {"plain office", "default", true, OrlunType::Basement, "ModernCollection", false, false, false},
      {"hall-of-fame office", "hof", true, OrlunType::Basement, "ModernCollection", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrlunResources::SetData(OrlunLevelData::FromResources());  // validators that have met no office yet
    auto madeOffice = OrlunManagerOffice::Create(c.office);
    // Set before the questions are asked, because the old floor number depends on it: it answers
    // yes only in a row with the basement type outside the hall of fame.
    madeOffice->currentOrlunType = c.type;
    leaderboards.type = c.hof ? LeaderboardTypes::Types::ORLUN_HOF : LeaderboardTypes::Types::ORLUN_DAILY;
    CollectionFloorPaintingItemValidator painting("ModernCollection", true, "painting");
    OrlunBasementOldFloorNumberItemValidator oldFloor(false);
    CollectionBoxItemValidator box({"BasementCollection", "TrickOrTreatCollection"});
    AnimationModalOrlunItemValidator animation(SpecialOrlunItemType::Animation);
    EXPECT_EQ(Ask(painting, c.collection), c.painting);
    EXPECT_EQ(Ask(oldFloor, c.collection), c.oldFloor);
    EXPECT_EQ(Ask(box, c.collection), c.box);
    // The animation item is refused in every row, so it needs no column in the table.
    EXPECT_FALSE(Ask(animation, c.collection));
  }
}

TEST_F(ValidatorsTest, APaintingWithoutItsCollectionSuitsEveryCollectionAndSaysSo) {
  auto madeOffice = OrlunManagerOffice::Create("basement");
  leaderboards.type = LeaderboardTypes::Types::ORLUN_DAILY;
  // The third argument comes back in the logged message, which makes it the name by which to find
  // the badly set up item.
  CollectionFloorPaintingItemValidator painting("", false, "Hall painting");
  EXPECT_TRUE(Ask(painting, "RetroCollection"));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error,
                            "Item collection slug not set for item: Hall painting - Item will be valid for all collections! "));
}

TEST_F(ValidatorsTest, AskingOftenAddsNoSubscribers) {
  CollectionFloorPaintingItemValidator painting("ModernCollection", true, "painting");
  OrlunBasementOldFloorNumberItemValidator oldFloor(true);
  IEventBus& bus = EventBus::Instance();
  EXPECT_FALSE(Ask(painting, nullptr)) << "no office yet";
  EXPECT_FALSE(Ask(oldFloor, nullptr));
  // Counted after each validator has been asked once, since that first question may subscribe it.
  // The thousand rounds below must then leave the number as it is.
  const int listeners = bus.GetNumberOfListeners<Provider>();
  for (int i = 0; i < 1000; ++i) {
    Ask(painting, "ModernCollection");
    Ask(oldFloor, nullptr);
  }
  EXPECT_EQ(bus.GetNumberOfListeners<Provider>(), listeners);

  // An office announced later reaches the validator that subscribed once, and one that goes away is forgotten.
  leaderboards.type = LeaderboardTypes::Types::ORLUN_HOF;
  auto office = OrlunManagerOffice::Create("basement");
  EXPECT_TRUE(Ask(painting, "ModernCollection"));
  office.reset();
  // The validator must notice that the office is gone and answer no, not use the old pointer.
  EXPECT_FALSE(Ask(painting, "ModernCollection"));
  EXPECT_EQ(bus.GetNumberOfListeners<Provider>(), listeners);
}

TEST_F(ValidatorsTest, TheGeneratorSkipsACollectionWhoseOnlyItemsAreInvalidSpecials) {
  level.unlocked_item_collections.OverwriteValue("ArchitectureCollection");
  Make("basement");
  storage->SetTotalGaveUp(1);
  leaderboards.type = LeaderboardTypes::Types::ORLUN_DAILY;
  // The painting is the only item of its collection that the test unlocks, so the answers below
  // hang on its validator.
  items->MarkItemAsUnlocked(std::string("modern_hall_painting_1"));
  const OrlunCollectionKeeper* modern = office->GetCollection("ModernCollection");
  EXPECT_FALSE(office->CollectionHasUnlockedItems(*modern, 3)) << "the painting hangs only in the hall of fame";
  leaderboards.type = LeaderboardTypes::Types::ORLUN_HOF;
  // Only the leaderboard type differs from the first question, so the answer must be worked out
  // anew each time and not remembered.
  EXPECT_TRUE(office->CollectionHasUnlockedItems(*modern, 3));
}

}  // namespace
}  // namespace Quenfold::OrlunTest
