/*
 * Exercises the history of newly unlocked items by publishing messages on the event bus and
 * reading the outcome back through its getters, its stored text and the messages it sends. The
 * fixture supplies the player storage that gives the run's seed and the item storage whose New
 * items a stopped round seals. A History takes part through the messages published while it is
 * alive, so the tests build it before they add entries. Restart() marks the point after which a
 * second History has to find what was kept on the device.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/dxl_event_channel.h"
#include "orlun/history/orlun_item_unlock_history_channel.h"
#include "orlun/history/orlun_item_unlock_history_manager.h"
#include "orlun/items/orlun_item_storage.h"
#include "orlun/orlun_channel.h"
#include "orlun/run/end_game_result_orlun.h"
#include "orlun_fixture.h"
#include "round/game_channel.h"
#include "tournaments/tournament_channel.h"

namespace Quenfold::OrlunTest {
namespace {

using History = OrlunItemUnlockHistoryManager;

class UnlockHistoryTest : public OrlunTest {
 protected:
  // The seed is in place before a test body builds its History. The 500 expected in the seed
  // checks, the cloud cases and the saved JSON is this number.
  UnlockHistoryTest() {
    storage = std::make_unique<PlayerStorageOrlunCacheAndDXL>();
    storage->SetOrlunSeed(500);
    items = OrlunItemStorage::Create();
  }
  static void Add(int floor, const char* id) {
    EventBus::Instance().Publish(OrlunItemUnlockHistoryChannel::AddItemToHistory(floor, id));
  }
  // A null result is allowed here and stands for a round that stopped without an Orlun result; the
  // history then has to find the floor elsewhere.
  static void StopRound(std::shared_ptr<IEndGameResult> result) {
    GameChannel::BeforeStopGame e;
    e.gameResult = std::move(result);
    EventBus::Instance().Publish(e);
  }
  std::unique_ptr<PlayerStorageOrlunCacheAndDXL> storage;
  std::unique_ptr<OrlunItemStorage> items;
};

TEST_F(UnlockHistoryTest, EntriesArePerFloorAndContainerAndTheOldestGoes) {
  History history;  // unlock_items_during_round is on: one entry per floor and container
  Add(12, "modern_lamp_1");  // its first container is A1
  Add(12, "modern_sofa_2");  // A2
  Add(12, "retro_radio_1");  // A1 again: ignored
  Add(12, "no_such_item");   // no template: no entry
  EXPECT_EQ(history.GetOrlunSeed(), 500);
  auto ids = history.GetNewItemsIds(12);
  ASSERT_TRUE(ids);
  EXPECT_EQ(ids->at(0), "modern_lamp_1");
  ASSERT_EQ(ids->size(), 2u);
  EXPECT_EQ(ids->at(1), "modern_sofa_2");
  std::string id;
  EXPECT_TRUE(history.HasNewItem(12, Container::A2, id));
  EXPECT_EQ(id, "modern_sofa_2");
  // The string still holds modern_sofa_2 from the hit above, so finding it empty proves that a
  // miss clears the caller's string.
  EXPECT_FALSE(history.HasNewItem(12, Container::X, id));
  EXPECT_TRUE(id.empty());
  // Floor 12 already holds two entries. Ten more on floors 1 to 10 would make twelve, so both of
  // floor 12 fall out and ten remain.
  for (int floor = 1; floor <= 10; ++floor) Add(floor, "retro_radio_1");
  EXPECT_EQ(history.History().itemUnlockHistory.size(), 10u);
  EXPECT_FALSE(history.HasNewItems(12)) << "an eleventh entry drops the oldest";
}

// The stored text is written without building the document; it must be the document's text to
// the byte, whatever the ids hold.
TEST(UnlockHistoryTextTest, TheStoredTextIsTheDocumentsText) {
  using Entry = History::ItemUnlockHistoryEntry;
  struct Case {
    const char* name;
    int seed;
    bool oneUnlockPerFloor;
    std::vector<Entry> entries;
  };
  std::vector<Entry> full;
  // Ten entries with floors from -2000 to 5000, which puts negative, zero and several-digit
  // numbers through the hand-written text.
  for (int floor = -2; floor < 8; ++floor) full.push_back({floor * 1000, Container::C4, "retro_radio_" + std::to_string(floor)});
  // The nul case passes its length of 8, because a plain C string would end at the nul and the
  // character would never reach the writer.
  const Case cases[] = {
      {"empty, no seed yet", -1, true, {}},
      {"one entry", 500, false, {{12, Container::A1, "modern_lamp_1"}}},
      {"a full history", 2147483647, true, full},
      {"an empty id", 7, true, {{1, Container::Ladder, ""}}},
      {"ids the writer escapes", 7, true,
       {{1, Container::A2, "say \"hi\""}, {2, Container::B1, "back\\slash"}, {3, Container::X, "tab\there"},
        {4, Container::C, std::string("nul\0byte", 8)}, {5, Container::A3, "del\x7f"}}},
      {"an id beyond ASCII", 7, true, {{1, Container::A1, "caf\xc3\xa9"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    History::ItemUnlockHistory history;
    history.orlunSeed = c.seed;
    history.oneUnlockPerFloor = c.oneUnlockPerFloor;
    history.itemUnlockHistory = c.entries;
    EXPECT_EQ(history.ToText(), history.ToJson().dump());
  }
  History::ItemUnlockHistory broken;
  // The byte 0xFF cannot occur in UTF-8, so this id has no valid JSON text.
  broken.itemUnlockHistory.push_back({1, Container::A1, "\xff"});
  EXPECT_ANY_THROW(broken.ToText()) << "an id that is not UTF-8 fails as the document's text does";
}

TEST_F(UnlockHistoryTest, AStoredHistoryLongerThanTheLimitKeepsItsNewestEntries) {
  Json entries = Json::array();
  for (int floor = 1; floor <= 14; ++floor) entries.push_back({{"floorNumber", floor}, {"container", 1}, {"itemId", "x"}});
  const auto read =
      History::ItemUnlockHistory::FromJson({{"orlunSeed", 7}, {"itemUnlockHistory", entries}, {"oneUnlockPerFloor", true}});
  // Fourteen entries against a limit of ten: floors 1 to 4 are cut from the front, which leaves 5
  // as the oldest and 14 as the newest.
  ASSERT_EQ(read.itemUnlockHistory.size(), History::ItemUnlockHistory::historySize);
  EXPECT_EQ(read.itemUnlockHistory.front().floorNumber, 5);
  EXPECT_EQ(read.itemUnlockHistory.back().floorNumber, 14);
}

TEST_F(UnlockHistoryTest, OneUnlockPerFloorWhenItemsWaitForTheNextFloor) {
  // With this setting off the container no longer counts. The lamp (A1) and the sofa (A2) would
  // both be kept on floor 3 otherwise; now the second is ignored.
  level.unlock_items_during_round.OverwriteValue("FALSE");
  History history;
  Add(3, "modern_lamp_1");
  Add(3, "modern_sofa_2");
  EXPECT_EQ(history.GetNewItemsIds(3)->size(), 1u);
}

TEST_F(UnlockHistoryTest, TheCloudFormReadsTriplesUntilTheFirstFault) {
  struct Case {
    const char* items;
    int seedInHistory;
    std::size_t entries;
    bool error;
  };
  // The text is a flat list of floor, container, id. In the first case the second triple has no
  // id, so one entry is kept and an error is logged. A floor that is not a number costs one triple
  // without an error, while an unknown container ends the reading with one. An entry of seed 499
  // belongs to another run than 500 and is passed over quietly.
  for (const Case& c : {Case{"3,b1,modern_lamp_1,3,c", 500, 1, true}, Case{"3,b1,modern_lamp_1,4,c,retro_radio_1", 500, 2, false},
                        Case{"x,b1,modern_lamp_1,5,a2,modern_sofa_2", 500, 1, false},
                        Case{"3,shelf,modern_lamp_1", 500, 0, true}, Case{"3,b1,modern_lamp_1", 499, 0, false}}) {
    History history;
    Json entry = Json::object();
    entry["orlun_seed"] = c.seedInHistory;
    entry["items"] = c.items;
    Json custom = Json::object();
    custom["orlun_seed"] = 500;
    custom["unlock_history"] = entry;
    // The message below carries a raw pointer, so this local has to keep the document alive while
    // it is published.
    const auto document = Document(custom);
    // Cleared for each case, or the error of the first case would still be found in the second,
    // which expects none.
    logs.Clear();
    EventBus::Instance().Publish(DxlEventChannel::FinishedResettingDeviceFlags(true, document.get()));
    EXPECT_EQ(history.History().itemUnlockHistory.size(), c.entries) << c.items;
    EXPECT_EQ(logs.Contains(platform::LogLevel::Error, "Could not load unlock history from "), c.error) << c.items;
  }
}

TEST_F(UnlockHistoryTest, ASpecialItemIsAnnouncedOncePerFloorAndCountersMoveWhenTheRoundStops) {
  History history;
  Heard<OrlunChannel::OrlunSpecialItemShownFiltered> filtered;
  const auto show = [](SpecialOrlunItemType type, int floor) {
    EventBus::Instance().Publish(OrlunChannel::OrlunSpecialItemShown(type, 500, floor));
  };
  // Three showings on floor 7 make one filtered message: neither the repeat nor the other type
  // adds one.
  show(SpecialOrlunItemType::CollectionBox, 7);
  show(SpecialOrlunItemType::CollectionBox, 7);
  show(SpecialOrlunItemType::Animation, 7);
  EXPECT_EQ(filtered.messages.size(), 1u);
  StopRound(nullptr);
  // The two types shown in this round stand at 0 after the stop, the two that were not shown at 1.
  EXPECT_EQ(history.Counter(SpecialOrlunItemType::CollectionBox), 0);
  EXPECT_EQ(history.Counter(SpecialOrlunItemType::CollectionFloorPainting), 1);
  EXPECT_EQ(history.Counter(SpecialOrlunItemType::BasementOldFloorNumber), 1);
  EXPECT_EQ(history.Counter(SpecialOrlunItemType::Animation), 0);
  show(SpecialOrlunItemType::CollectionBox, 7);
  EXPECT_EQ(filtered.messages.size(), 2u) << "the last floor is forgotten when a round stops";

  // The counters and the history survive a restart.
  StopRound(nullptr);
  Restart();
  History again;
  // The painting was shown in neither round, so its counter went from 0 to 1 to 2, and the new
  // History has to read that 2 from storage.
  EXPECT_EQ(again.Counter(SpecialOrlunItemType::CollectionFloorPainting), 2);
}

TEST_F(UnlockHistoryTest, StoppingARoundSealsTheFloorsNewItems) {
  // UnlockItem leaves an item New, which IsUnlocked does not accept. That is how the checks below
  // tell a sealed item from one still waiting.
  items->UnlockItem("retro_radio_1");
  items->UnlockItem("nordic_candle_1");
  History history;
  Add(6, "retro_radio_1");
  Add(2, "nordic_candle_1");
  storage->SetRoundCurrent(2);
  // The result names floor 6 while the storage says 2. The result has to win, so the radio is
  // sealed and the candle on floor 2 stays New.
  StopRound(std::make_shared<EndGameResultOrlun>(52, 52, 0, 6));
  EXPECT_TRUE(items->IsUnlocked("retro_radio_1")) << "the result's floor";
  EXPECT_FALSE(items->IsUnlocked("nordic_candle_1"));
  StopRound(nullptr);
  EXPECT_TRUE(items->IsUnlocked("nordic_candle_1")) << "without an Orlun result the stored floor";
}

TEST_F(UnlockHistoryTest, TheHistoryBelongsToOneRun) {
  History history;
  Add(4, "retro_radio_1");
  // Listening starts after the item was added, so the count below covers the requested save alone.
  Heard<DxlEventChannel::CustomDataUpdated> saved;
  EventBus::Instance().Publish(OrlunItemUnlockHistoryChannel::SaveItemUnlockHistory(true));
  ASSERT_EQ(saved.messages.size(), 1u);
  EXPECT_EQ(saved.messages[0].key, "unlock_history");
  EXPECT_EQ(saved.messages[0].data.dump(), R"({"orlun_seed":500,"items":"4,a1,retro_radio_1"})");
  EXPECT_TRUE(saved.messages[0].triggerSendUpdate);
  Restart();
  {
    // Scoped so that this second History is gone before the tournament ends, and the first one
    // alone answers that message.
    History restarted;
    EXPECT_TRUE(restarted.HasNewItems(4)) << "kept on the device";
  }
  EventBus::Instance().Publish(TournamentChannel::TournamentEnded(false));
  EXPECT_FALSE(history.HasNewItems(4));
  EXPECT_EQ(history.GetOrlunSeed(), 500) << "the save after the reset takes the run's seed again";
}

}  // namespace
}  // namespace Quenfold::OrlunTest
