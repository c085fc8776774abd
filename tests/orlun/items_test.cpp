/*
 * Covers collectible items from the single status up to the storage that keeps them on the device
 * and in the cloud document. Statuses climb from Unavailable or Locked through New to Unlocked,
 * and most tests come back to the rule that no source, be it a file, a merge, the cloud or a
 * setting, may lower one. The storage takes its defaults from the collection settings, lays stored
 * statuses over them, and then reacts to messages on the bus. Settings and files therefore have to
 * be in place before OrlunItemStorage::Create() is called.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "account/dxl_event_channel.h"
#include "core/config/config_base_urls.h"
#include "core/config/config_manager.h"
#include "core/config/config_reader.h"
#include "core/config/config_urls.h"
#include "core/modules/split_test_server_data.h"
#include "net/split_test_channel.h"
#include "orlun/items/collectible_item_channel.h"
#include "orlun/items/collectible_item_list.h"
#include "orlun/items/orlun_collectible_item.h"
#include "orlun/items/orlun_item_storage.h"
#include "orlun_fixture.h"
#include "quests/achievement_channel.h"
#include "quests/achievement_manager.h"

namespace Quenfold::OrlunTest {
namespace {

using Status = CollectibleItem::Status;

std::shared_ptr<OrlunCollectibleItem> MakeItem(const char* id, Status status) {
  return std::make_shared<OrlunCollectibleItem>(id, status);
}

// ModernCollection starts unlocked, so modern_lamp_1 is the known Unlocked item in these tests.
// Items of collections named in neither list, such as retro_radio_1, start Unavailable.
class ItemStorageTest : public OrlunTest {
 protected:
  ItemStorageTest() { level.unlocked_item_collections.OverwriteValue("ModernCollection"); }
  static std::string DataDirPath() { return platform::Application::PersistentDataPath().string(); }
};

TEST(CollectibleItemTest, StatusesOnlyRiseAndUnlockStampsTheTimeOnce) {
  platform::Clock::SetForTests(1000);
  OrlunCollectibleItem item("lamp", Status::Locked);
  // Unlock raises Locked to New, not to Unlocked, and stamps the current time. The second call
  // finds nothing to raise, returns false and leaves the stamp at 1000 although the clock says
  // 2000.
  EXPECT_TRUE(item.Unlock());
  EXPECT_EQ(item.currentStatus(), Status::New);
  EXPECT_EQ(item.dateUnlocked, 1000);
  platform::Clock::SetForTests(2000);
  EXPECT_FALSE(item.Unlock());
  EXPECT_EQ(item.dateUnlocked, 1000);
  // A request for a lower status is ignored without an error.
  item.SetCurrentStatus(Status::Locked);
  EXPECT_EQ(item.currentStatus(), Status::New);
  item.SetViewed();
  EXPECT_TRUE(item.IsUnlocked());
  OrlunCollectibleItem locked("chair", Status::Locked);
  locked.SetViewed();
  EXPECT_TRUE(locked.IsUnlocked()) << "viewing a locked item unlocks it";
  // The test clock is static and would otherwise stay at 2000 for tests that run later in this
  // process.
  platform::Clock::UseRealClock();
}

TEST(CollectibleItemTest, MergeAddsMissingItemsAndOverwritesOnlyUpward) {
  CollectibleItemList<OrlunCollectibleItem> local, other;
  local.AddItem(MakeItem("a", Status::Unlocked));
  local.AddItem(MakeItem("b", Status::Locked));
  local.AddItem(MakeItem("a", Status::Locked));
  EXPECT_EQ(local.Count(), 2) << "a present id is ignored";
  other.AddItem(MakeItem("a", Status::Locked));
  other.AddItem(MakeItem("b", Status::New));
  other.AddItem(MakeItem("c", Status::New));
  // Without overwriting, only the missing c is added, and b stays Locked although the other list
  // has it New.
  local.Merge(other, false);
  EXPECT_EQ(local.GetItem("b")->currentStatus(), Status::Locked);
  EXPECT_EQ(local.GetItem("c"), other.GetItem("c")) << "added as the same object";
  // With overwriting, b rises to New while a keeps Unlocked against the other list's Locked. That
  // leaves b and c as the two New items counted below.
  local.Merge(other, true);
  EXPECT_EQ(local.GetItem("a")->currentStatus(), Status::Unlocked);
  EXPECT_EQ(local.GetItem("b")->currentStatus(), Status::New);
  EXPECT_EQ(local.CountByItemStatus(Status::New), 2);
  EXPECT_EQ(local.GetItem(""), nullptr);
}

TEST_F(ItemStorageTest, DefaultsFollowTheCollectionSettingsAndStatusesSurviveARestart) {
  // This list is split at semicolons, others in these tests at commas. ModernCollection stands in
  // both settings, which sets up the conflict checked first.
  level.locked_item_collections.OverwriteValue("BasementCollection;TrickOrTreatCollection;ModernCollection");
  {
    auto storage = OrlunItemStorage::Create();
    EXPECT_TRUE(storage->IsUnlocked("modern_lamp_1")) << "the unlocked list wins";
    EXPECT_TRUE(storage->IsLocked("basement_boiler_1"));
    EXPECT_TRUE(storage->IsLocked("trickortreat_pumpkin_1"));
    EXPECT_TRUE(storage->IsUnavailable("retro_radio_1"));
    // An unknown id answers Locked rather than Unavailable, so a caller cannot tell it from a
    // known locked item by this.
    EXPECT_TRUE(storage->IsLocked("no_such_item"));
    EXPECT_FALSE(storage->IsUnlocked("no_such_item"));
    EXPECT_TRUE(storage->UnlockItem("basement_boiler_1"));
    storage->Save();
    // The file has to be written before Restart(), since the second storage is meant to read it.
    storage->FlushFile();
  }
  Restart();
  // With both lists empty the settings no longer unlock anything, so the statuses seen below can
  // come from the stored file alone.
  level.locked_item_collections.OverwriteValue("");
  level.unlocked_item_collections.OverwriteValue("");
  auto again = OrlunItemStorage::Create();
  EXPECT_TRUE(again->GetItem("basement_boiler_1")->IsNew()) << "a stored status never falls back";
  EXPECT_TRUE(again->IsUnlocked("modern_lamp_1"));
  ASSERT_EQ(again->NewItems().size(), 1u);
  EXPECT_EQ(again->NewItems()[0]->itemId, "basement_boiler_1");
}

TEST_F(ItemStorageTest, ADamagedFileLeavesTheDefaults) {
  // Three kinds of damage: text that is not JSON, a status number that is not accepted, and valid
  // JSON without the expected list.
  for (const char* text : {"{garbage", R"({"allItems": [{"itemId": "modern_lamp_1", "_currentStatus": 9, "dateUnlocked": 0}]})",
                           R"({"items": []})"}) {
    {
      // The unnamed stream is destroyed at the end of this statement, which closes the file before
      // the storage reads it.
      std::ofstream(DataDirPath() + "/itemStoragePPKey.dat") << text;
    }
    auto storage = OrlunItemStorage::Create();
    EXPECT_TRUE(storage->IsUnlocked("modern_lamp_1")) << text;
    EXPECT_TRUE(storage->IsUnavailable("retro_radio_1")) << text;
  }
}

// A main file that is damaged, or holds no item at all (the game writes every item it knows), is
// never the list: the backup's items are read, and the saves after keep that backup.
TEST_F(ItemStorageTest, ADamagedOrEmptyFileReadsTheBackupAndKeepsIt) {
  struct Case {
    const char* name;
    const char* main;
    const char* named;  // what the error line names
  };
  // 4294967296 is 2 to the power of 32, one more than 32 bits can hold, and 1e300 is beyond any
  // integer type. In both cases the item is otherwise well formed, so the date by itself has to
  // reject the file.
  const Case cases[] = {
      {"a date past any number", R"({"allItems":[{"itemId":"modern_lamp_1","_currentStatus":3,"dateUnlocked":1e300}]})",
       "\"allItems[0].dateUnlocked\""},
      {"a date past 32 bits", R"({"allItems":[{"itemId":"modern_lamp_1","_currentStatus":3,"dateUnlocked":4294967296}]})",
       "\"allItems[0].dateUnlocked\""},
      {"an item without id", R"({"allItems":[{"_currentStatus":3,"dateUnlocked":0}]})", "\"allItems[0].itemId\""},
      {"no item", R"({"allItems":[]})", "holds no item"},
  };
  // Status 2 reads back as New. The main files never mention this item, so finding it New proves
  // that the backup was read.
  const std::string backup = R"({"allItems":[{"itemId":"basement_boiler_1","_currentStatus":2,"dateUnlocked":1000}]})";
  // Gives an empty string when the file cannot be opened, so a missing file fails the comparisons
  // below instead of stopping the test.
  const auto read = [this](const char* name) {
    std::ifstream in(DataDirPath() + "/" + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(DataDirPath() + "/itemStoragePPKey.dat") << c.main;
    std::ofstream(DataDirPath() + "/itemStoragePPKey.bck") << backup;
    logs.Clear();
    {
      auto storage = OrlunItemStorage::Create();
      EXPECT_TRUE(storage->GetItem("basement_boiler_1")->IsNew());
      const auto errors = logs.Texts(platform::LogLevel::Error);
      // Exactly one error line: the rejected main file is reported once, and reading the backup
      // adds no complaint.
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
      storage->Save();
      storage->FlushFile();
      // The first save after a recovery must leave the backup byte for byte as it was. Were the
      // damaged main file moved over it, the one good list would be gone if that save then failed.
      EXPECT_EQ(read("itemStoragePPKey.bck"), backup);
      // By the second save the main file is good again, so afterwards both files have to hold the
      // item, with its date of 1000 intact.
      storage->Save();
      storage->FlushFile();
    }
    for (const char* file : {"itemStoragePPKey.dat", "itemStoragePPKey.bck"}) {
      EXPECT_NE(read(file).find(R"({"itemId":"basement_boiler_1","_currentStatus":2,"dateUnlocked":1000})"), std::string::npos)
          << file;
    }
  }
}

TEST_F(ItemStorageTest, TheCloudEntryOnlyRaisesStatuses) {
  FakeDxlManager dxl;
  Json entry = Json::object();
  entry["version"] = 1;
  // The empty id between the two commas is skipped and does not end the reading: the globe after
  // it is still unlocked.
  entry["unlocked_ids"] = "retro_radio_1,,retro_globe_4";
  // The short form #w#plain_1 stands for wallpaper_plain_1. The lamp is already Unlocked, so its
  // listing as New must not pull it down, which leaves the wallpaper as the one New item.
  entry["new_ids"] = "#w#plain_1,modern_lamp_1";
  Json custom = Json::object();
  custom["item_storage"] = entry;
  dxl.SetDocument(Document(custom));
  auto storage = OrlunItemStorage::Create();
  dxl.Announce();
  EXPECT_TRUE(storage->IsUnlocked("retro_radio_1"));
  EXPECT_TRUE(storage->IsUnlocked("retro_globe_4"));
  EXPECT_TRUE(storage->GetItem("wallpaper_plain_1")->IsNew()) << "short ids are read back long";
  EXPECT_TRUE(storage->IsUnlocked("modern_lamp_1")) << "never lowered";
  ASSERT_EQ(storage->NewItems().size(), 1u);

  // The candle is named under a version the storage does not read. If it were unlocked, the
  // version check would have been passed over.
  entry["version"] = 2;
  entry["unlocked_ids"] = "nordic_candle_1";
  custom["item_storage"] = entry;
  dxl.SetDocument(Document(custom));
  EventBus::Instance().Publish(DxlEventChannel::DocumentUpdate(&dxl, dxl.currentDocument));
  EXPECT_TRUE(storage->IsUnavailable("nordic_candle_1")) << "another version changes nothing";

  // A version past any whole number is damage, named: the entry is left out.
  entry["version"] = 1e300;
  custom["item_storage"] = entry;
  dxl.SetDocument(Document(custom));
  logs.Clear();
  EventBus::Instance().Publish(DxlEventChannel::DocumentUpdate(&dxl, dxl.currentDocument));
  EXPECT_TRUE(storage->IsUnavailable("nordic_candle_1"));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "\"item_storage.version\""));
}

TEST_F(ItemStorageTest, TheCloudEntryListsUnlockedThenNewShortIds) {
  level.unlocked_item_collections.OverwriteValue("");
  auto storage = OrlunItemStorage::Create();
  // Empty lists are left out of the entry altogether, not written as empty strings.
  EXPECT_EQ(storage->GetStorageForDXL().dump(), R"({"version":1})");
  storage->MarkItemAsUnlocked(std::string("ladder_plain_1"));
  storage->MarkItemAsUnlocked(std::string("cardboard_box_container_2"));
  EXPECT_EQ(storage->GetStorageForDXL().dump(), R"({"version":1,"unlocked_ids":"#l#plain_1,cardboard_box#c#_2"})");
  storage->MarkItemAsNew(std::string("unknown_id"));
  EXPECT_EQ(storage->GetStorageForDXL().at("new_ids"), "unknown_id") << "an unknown id gets a blank item";

  Heard<DxlEventChannel::CustomDataUpdated> updates;
  // A build naming no game service never has a document manager: only a warning.
  storage->Save();
  EXPECT_TRUE(updates.messages.empty());
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "Dxl manager is null in OrlunItemStorage"));
  EXPECT_FALSE(logs.Contains(platform::LogLevel::Error, "Dxl manager is null in OrlunItemStorage"));
  // Once base URLs are set the build counts as one with a game service, and the same missing
  // manager is logged as an error instead of a warning.
  ConfigReader reader(R"({"class":"ConfigBaseUrls","configType":"Staging","qfapi_base":"https://api.test"})", "ConfigBaseUrls.json");
  auto urls = std::make_shared<ConfigBaseUrls>();
  urls->Read(reader);
  ConfigManager::ConfigUrls().SetConfigBaseUrls(urls);
  storage->Save();
  EXPECT_TRUE(updates.messages.empty());
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Dxl manager is null in OrlunItemStorage"));
  FakeDxlManager dxl;
  // With a manager announced, the next save publishes the entry. It does not ask for an immediate
  // send.
  dxl.Announce();
  storage->Save();
  ASSERT_EQ(updates.messages.size(), 1u);
  EXPECT_EQ(updates.messages[0].key, "item_storage");
  EXPECT_FALSE(updates.messages[0].triggerSendUpdate);
}

TEST_F(ItemStorageTest, ShortIdsRoundTrip) {
  auto storage = OrlunItemStorage::Create();
  struct Case {
    const char* longId;
    const char* shortId;
  };
  // Some tokens swallow the underscore after them and some do not: tt_house_window_tops_1 becomes
  // #tthwit#1, but tt_house_medium_windows_3 becomes #tthmw#_3. Both directions have to agree on
  // this or an id comes back altered. Two tokens may also follow each other, as in #fn##l#2.
  for (const Case& c : {Case{"floornumber_ladder_2", "#fn##l#2"}, Case{"wallpaper_gala_1", "#w#gala_1"},
                        Case{"tt_house_medium_windows_3", "#tthmw#_3"}, Case{"tt_house_window_tops_1", "#tthwit#1"},
                        Case{"cravel_default_card_1", "#k#default_card_1"}, Case{"modern_lamp_1", "modern_lamp_1"}}) {
    EXPECT_EQ(storage->GetShortId(c.longId), c.shortId);
    EXPECT_EQ(storage->GetLongId(c.shortId), c.longId);
  }
}

TEST_F(ItemStorageTest, SplitTestUpdatesReapplyDefaultsOnlyAfterTheSettingsChanged) {
  auto storage = OrlunItemStorage::Create();
  const auto update = [] {
    EventBus::Instance().Publish(SplitTestChannel::SplitTestDataUpdate(nullptr, std::make_shared<SplitTestServerData>()));
  };
  // Nothing has changed in the settings yet, so this update must leave the radio Unavailable.
  update();
  EXPECT_TRUE(storage->IsUnavailable("retro_radio_1"));
  level.unlocked_item_collections.OverwriteValue("ModernCollection,RetroCollection");
  update();
  EXPECT_TRUE(storage->IsUnlocked("retro_radio_1"));
  level.locked_item_collections.OverwriteValue("NordicCollection");
  update();
  EXPECT_TRUE(storage->IsLocked("nordic_candle_1")) << "each later update applies the settings again";
}

TEST_F(ItemStorageTest, NewItemsAreShuffledBySeedAndViewingSealsThem) {
  auto storage = OrlunItemStorage::Create();
  for (const char* id : {"retro_radio_1", "retro_globe_4", "nordic_candle_1", "basement_boiler_1"}) {
    storage->UnlockItem(id);
  }
  storage->LoadItems();
  ASSERT_EQ(storage->NewItems().size(), 4u);
  const auto pick = storage->ShuffleNewItems(4, 100);
  ASSERT_TRUE(pick);
  // The same arguments have to give the same pick each time, so the choice does not depend on how
  // often it is asked for.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(storage->ShuffleNewItems(4, 100), pick);
  EXPECT_EQ(storage->NewItems()[0]->itemId, "retro_radio_1") << "the list keeps its order";

  auto retro = OrlunResources::Data().itemCollections.at(1);
  const auto fromRetro = storage->ShuffleNewItems(4, 100, retro);
  ASSERT_TRUE(fromRetro);
  // A search from the back limited to position 0 is a prefix test. Of the four New items, the
  // radio and the globe qualify.
  EXPECT_EQ(fromRetro->rfind("retro_", 0), 0u);

  Heard<CollectibleItemChannel::ItemViewed> viewed;
  storage->ItemViewed("modern_lamp_1");
  EXPECT_EQ(viewed.messages.size(), 1u) << "an item already Unlocked is announced too";
  storage->ItemViewed("retro_radio_1");
  EXPECT_TRUE(storage->IsUnlocked("retro_radio_1"));
  // Viewing sealed the radio, which takes it off the list: four New items become three.
  EXPECT_EQ(storage->NewItems().size(), 3u);
  storage->ItemViewed("nothing");
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "Trying to set viewed on null item!"));
  EXPECT_EQ(storage->GetCollectionSlugForItem("ladder_golden_2"), std::optional<std::string>("HOFArchitectureCollection"));
}

TEST_F(ItemStorageTest, AchievementRewardsUnlockTheirItems) {
  level.locked_item_collections.OverwriteValue("RetroCollection,NordicCollection");
  auto storage = OrlunItemStorage::Create();
  const auto achievement = [](const char* reward, Achievement::AchievementStatus status) {
    auto made = std::make_shared<Achievement>();
    made->itemRewardId = reward;
    made->status = status;
    return made;
  };
  using S = Achievement::AchievementStatus;
  // Rewards of achievements already unlocked at start apply once, quietly.
  AchievementManager manager;
  // The three entries cover a reward that is due, one whose achievement is still Locked, and an
  // achievement with no reward id.
  manager.achievementsList = {achievement("retro_radio_1", S::Unlocked), achievement("retro_globe_4", S::Locked),
                              achievement("", S::New)};
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<AchievementManager>>(&manager));
  EXPECT_TRUE(storage->GetItem("retro_radio_1")->IsNew());
  EXPECT_TRUE(storage->IsLocked("retro_globe_4"));
  // The radio is New by status but was applied quietly, so it does not appear in the list of new
  // items.
  EXPECT_TRUE(storage->NewItems().empty());
  EventBus::Instance().Publish(AchievementChannel::AchievementsFinishedLoading({achievement("nordic_candle_1", S::Unlocked)}));
  EXPECT_TRUE(storage->IsLocked("nordic_candle_1")) << "only the first loading applies";

  Heard<CollectibleItemChannel::ItemUnlocked> unlocked;
  // One of three rewards takes effect. The globe rises from Locked to New and is announced, the
  // radio is New already, and no_item matches nothing.
  EventBus::Instance().Publish(AchievementChannel::AchievementsUnlocked(
      {achievement("retro_globe_4", S::New), achievement("retro_radio_1", S::New), achievement("no_item", S::New)}, false));
  ASSERT_EQ(unlocked.messages.size(), 1u) << "already New, and unknown, change nothing";
  EXPECT_EQ(unlocked.messages[0].itemId, "retro_globe_4");
  ASSERT_EQ(storage->NewItems().size(), 1u);
  EXPECT_EQ(storage->NewItems()[0]->itemId, "retro_globe_4");
}

}  // namespace
}  // namespace Quenfold::OrlunTest
