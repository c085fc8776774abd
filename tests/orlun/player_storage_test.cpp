/*
 * Drives the Orlun run's store through its setters, its saved JSON document and the event bus, and
 * checks what it keeps, repairs, announces and refuses. A setter changes the store's own document;
 * FlushSave or the delayed save puts that document as text under one settings key; the settings in
 * turn reach a file and its backup. Tests that need an earlier state put it in the settings or the
 * files before they construct a store. Those that restart let the earlier store go out of scope
 * first, so the next one can know a value only from what was saved.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "account/dxl_event_channel.h"
#include "account/player_properties_channel.h"
#include "basement/basement_qf_module.h"
#include "basement/storage/basement_player_storage.h"
#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/stored_file.h"
#include "economy/currencies_channel.h"
#include "leaderboards/base/leaderboard_ranks_server_data.h"
#include "leaderboards/leaderboard_channel.h"
#include "orlun/orlun_channel.h"
#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"
#include "orlun_fixture.h"
#include "platform/scene/disk_clock.h"
#include "round/game_channel.h"
#include "support/hand_moved_clock.h"

namespace Quenfold::OrlunTest {
namespace {

using Storage = PlayerStorageOrlunCacheAndDXL;

// Reaches the saved document without going through the store, so a test can plant text the store's
// own setters would not write and can compare what was saved with what the getters answer.
class PlayerStorageTest : public OrlunTest {
 protected:
  // The stored document as the settings hold it now.
  static Json Stored() { return Json::parse(KeyValueSettings::GetString(Storage::kStorageKey, "{}")); }
  // Call this before constructing the Storage that should load the text. The Save matters where a
  // Restart follows, because the planted document then has to outlive the settings in memory.
  static void Store(const std::string& text) {
    KeyValueSettings::SetString(Storage::kStorageKey, text);
    KeyValueSettings::Save();
  }
};

// A rank is better the smaller it is, so the starting rank is the largest 32-bit int and a first
// real rank can improve on it. The shuffle id of -1 means that no deal is stored yet.
TEST_F(PlayerStorageTest, AFreshInstallStartsOnFloorOneWithANewSavedSeed) {
  Storage storage;
  EXPECT_EQ(storage.RoundCurrent(), 1);
  EXPECT_EQ(storage.ScoreMultiplier(), 1);
  EXPECT_EQ(storage.ScoreCurrentCache(), 0);
  EXPECT_EQ(storage.ShuffleID(), -1);
  EXPECT_EQ(storage.RankAllTimeHigh(), 2147483647);
  EXPECT_EQ(storage.OrlunStorageVersion(), 1);
  // The seed is random, so the test checks its range, 1 to 499999, and then that the saved
  // document and a second read both give the same number. A seed drawn anew on a read would change
  // the run's deals.
  const int seed = storage.OrlunSeed();
  EXPECT_GE(seed, 1);
  EXPECT_LE(seed, 499999);
  storage.FlushSave();
  EXPECT_EQ(Stored().at("orlun_seed").get<int>(), seed);
  EXPECT_EQ(storage.OrlunSeed(), seed) << "drawn once";
}

// The planted document has no orlun_storage_version, which marks it as old: on floor 10 its
// multiplier of 2 becomes 6 and the version becomes 1.
TEST_F(PlayerStorageTest, AnOldDocumentGetsItsMultiplierUpgradedOnce) {
  Store(R"({"round": 10, "score_multiplier": 2})");
  {
    Storage storage;
    EXPECT_EQ(storage.ScoreMultiplier(), 6);
    EXPECT_EQ(storage.OrlunStorageVersion(), 1);
    // Without this flush the restart could come before the delayed save. The saved version 1 is
    // what keeps the second load from raising the 6 once more.
    storage.FlushSave();
  }
  Restart();
  Storage again;
  EXPECT_EQ(again.ScoreMultiplier(), 6);
}

// Values that break a rule are corrected without an error: a total of 3 after 5 stays 5, a
// multiplier of 0 becomes 1 and a started round of -3 becomes 0. The hall of fame flag can be set
// but not taken back.
TEST_F(PlayerStorageTest, WriteRulesKeepTheirMinimumsAndOnlyRaiseTheHighs) {
  Storage storage;
  storage.SetTotalFloors(5);
  storage.SetTotalFloors(3);
  EXPECT_EQ(storage.TotalFloors(), 5);
  storage.SetHallOfFameTournament(true);
  storage.SetHallOfFameTournament(false);
  EXPECT_TRUE(storage.HallOfFameTournament());
  storage.SetScoreMultiplier(0);
  EXPECT_EQ(storage.ScoreMultiplier(), 1);
  storage.SetRoundStarted(-3);
  EXPECT_EQ(storage.RoundStarted(), 0);
  // The best streak has no setter call here. Setting the current streak to 4 raises it to 4, and
  // the drop to 1 changes the current streak alone.
  storage.SetCurrentWinStreak(4);
  storage.SetCurrentWinStreak(1);
  EXPECT_EQ(storage.BestWinStreak(), 4);
  EXPECT_EQ(storage.CurrentWinStreak(), 1);
}

// The running score lives apart from the committed one, so a round in progress can set a record
// before its score is committed.
TEST_F(PlayerStorageTest, RunningScoreRaisesTheAllTimeHighButNotTheCommittedScore) {
  Storage storage;
  Heard<PlayerPropertiesChannel::NewScoreAllTimeHigh> highs;
  storage.SetScoreAllTimeHigh(400);
  storage.SetScoreCurrentMemory(-20);
  EXPECT_EQ(storage.ScoreCurrentMemory(), 0);
  storage.SetScoreCurrentMemory(500);
  // The first message comes from setting the high to 400 directly, the second from the running
  // score of 500 passing it. The -20 in between is stored as 0 and announces nothing.
  ASSERT_EQ(highs.messages.size(), 2u);
  EXPECT_EQ(highs.messages[1].newScore, 500);
  EXPECT_EQ(highs.messages[1].oldScore, 400);
  storage.FlushSave();
  EXPECT_EQ(Stored().at("score_high").get<int>(), 500);
  EXPECT_EQ(Stored().at("score").get<int>(), 0);
}

// The basement reads the running score and the debug seed through what the store announces, for
// as long as the store lives.
TEST_F(PlayerStorageTest, TheBasementReadsTheRunningScoreAndTheSeedOverride) {
  BasementOrlunScores* scores = nullptr;
  int owner = 0;
  // The listener is added before the store exists, so it is the store's own announcement that
  // fills in the pointer. The address of owner is the key by which the listener is removed again.
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<BasementOrlunScores>>(
      &owner, [&](StickyChannel::ProviderRequestAsync<BasementOrlunScores>& e) { scores = e.Instance(); });
  {
    Storage storage;
    ASSERT_NE(scores, nullptr);
    storage.SetScoreCurrentMemory(1234);
    EXPECT_EQ(scores->ScoreCurrentMemory(), 1234);
    EXPECT_EQ(scores->OverrideOrlunSeed(), -1);
    // The override is one static value that all stores share, and the basement reads it live.
    // Putting -1 back, which stands for no override, keeps 99 from fixing the seeds of later
    // tests.
    PlayerStorageOrlunBase::OverrideOrlunSeed() = 99;
    EXPECT_EQ(scores->OverrideOrlunSeed(), 99);
    PlayerStorageOrlunBase::OverrideOrlunSeed() = -1;
  }
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(&owner));
  // A late reader finds none once the store is gone.
  scores = nullptr;
  // Adding a listener to a sticky message replays the last announcement, if one stands. The
  // pointer was cleared just before, so it stays null only if the destroyed store is no longer
  // offered.
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<BasementOrlunScores>>(
      &owner, [&](StickyChannel::ProviderRequestAsync<BasementOrlunScores>& e) { scores = e.Instance(); });
  EXPECT_EQ(scores, nullptr);
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(&owner));
}

TEST_F(PlayerStorageTest, ClimbingPastTheHighestFloorAnnouncesIt) {
  // The version keeps the upgrade out of this test. The planted highest floor is 6 while the
  // current floor is missing and starts at 1, so the move to 7 passes the high and the later move
  // to 5 does not.
  Store(R"({"orlun_storage_version": 1, "round_high": 6})");
  Storage storage;
  Heard<PlayerPropertiesChannel::NewRoundAllTimeHigh> highs;
  storage.SetRoundCurrent(7);
  ASSERT_EQ(highs.messages.size(), 1u);
  EXPECT_EQ(highs.messages[0].newRound, 7);
  EXPECT_EQ(highs.messages[0].oldRound, 6);
  storage.SetRoundCurrent(5);
  EXPECT_EQ(highs.messages.size(), 1u);
}

// The four texts fail at different depths: not JSON at all, JSON that is not an object, an object
// with values of the wrong kind, and a number of the right kind below its minimum. Each must still
// give a playable run on floor 1.
TEST_F(PlayerStorageTest, DamagedOrWrongShapedDocumentsStartFromDefaultsAndAreRewrittenSound) {
  for (const char* text : {"{not json", "[1, 2, 3]", R"({"round": "seven", "score": {"x": 1}, "orlun_storage_version": 1})",
                           R"({"round": 0, "orlun_storage_version": 1})"}) {
    Store(text);
    logs.Clear();
    Storage storage;
    EXPECT_EQ(storage.RoundCurrent(), 1) << text;
    EXPECT_EQ(storage.ScoreCurrentCache(), 0) << text;
    // A changed value shows that the text read back was written by this store after the load and
    // is not the planted one.
    storage.SetTotalRoundsPlayed(1);
    storage.FlushSave();
    const Json sound = Stored();
    EXPECT_TRUE(sound.is_object()) << text;
    EXPECT_EQ(sound.at("total_rounds_played").get<int>(), 1) << text;
  }
}

// A scene asked to stand below the first floor stands on the first: the game never stores a
// floor the next start would take for damage.
TEST_F(PlayerStorageTest, AFloorBelowTheFirstIsStoredAsTheFirst) {
  {
    Storage storage;
    storage.SetRoundCurrent(0);
    storage.FlushSave();
    // FlushSave brings the document as far as the settings; this call takes the settings on to
    // their file, so the restart has something to load.
    KeyValueSettings::Flush();
  }
  Restart();
  logs.Clear();
  Storage again;
  EXPECT_EQ(again.RoundCurrent(), 1);
  // The floor alone would prove little, because a stored 0 also reads back as 1. The absence of an
  // error shows that 1 was really stored and nothing had to be repaired on loading.
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0u);
}

// The upgrade raises the multiplier, as 2 became 6 on floor 10 above, so it starts here from a
// value that leaves no room. It must stop at the limit, since overflow of a signed int is
// undefined.
TEST_F(PlayerStorageTest, AnUpgradeOfTheLargestMultiplierStopsAtTheLargestInt) {
  Store(R"({"round": 10, "score_multiplier": 2147483647})");
  Storage storage;
  EXPECT_EQ(storage.ScoreMultiplier(), std::numeric_limits<int>::max());
}

// The run's entry of a sound settings file can still be damaged or missing: the backup's entry is
// read before the defaults, and the saves after keep it in both files.
TEST_F(PlayerStorageTest, ADamagedOrMissingRunIsReadFromTheSettingsBackupAndKept) {
  // One way in which the run's entry can be unusable while the settings file around it still
  // parses.
  struct Case {
    const char* name;
    std::optional<std::string> run;  // none: the key is missing
    const char* named;               // what the error line names
  };
  const Case cases[] = {
      {"not JSON", "{garbage", "damaged"},
      {"a list", "[]", "not a JSON object"},
      {"missing", std::nullopt, "missing"},
      {"a floor past any number", R"({"orlun_storage_version":1,"round":1e300})", "\"round\""},
      {"a floor past 32 bits", R"({"orlun_storage_version":1,"round":4294967296})", "\"round\""},
      {"a floor below the first", R"({"orlun_storage_version":1,"round":-5})", "\"round\""},
      {"a seed of the wrong kind", R"({"orlun_storage_version":1,"orlun_seed":"4242"})", "\"orlun_seed\""},
      {"a score past 64 bits", R"({"orlun_storage_version":1,"score":1e30})", "\"score\""},
  };
  // Floor 12 and seed 4242 differ from a new run's defaults, so finding them later proves that the
  // backup was used.
  const Json backupRun = {{"orlun_storage_version", 1}, {"round", 12}, {"orlun_seed", 4242}};
  // Builds the text of a whole settings file. The unrelated sound_on entry is always there, so
  // with no run given the file is still sound and lacks just the run's key.
  const auto file = [](const std::optional<std::string>& run) {
    Json strings = {{"sound_on", "true"}};
    if (run) strings[Storage::kStorageKey] = *run;
    return Json{{"int", Json::object()}, {"float", Json::object()}, {"string", strings}}.dump();
  };
  // Reads a floor straight from one of the two files. It takes two parses, because the run is
  // stored as JSON text inside a string value of the settings JSON.
  const auto storedRound = [&](const char* name) {
    std::ifstream in(DataDir() / name);
    const std::string stored(std::istreambuf_iterator<char>(in), {});
    const Json settings = Json::parse(StoredFile::Open(stored));
    return Json::parse(settings.at("string").at(Storage::kStorageKey).get<std::string>()).at("round").get<int>();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The restart has to come before the files are written, so that the store built below meets
    // these files and not settings left over from the previous case.
    Restart();
    std::ofstream(DataDir() / KeyValueSettings::kFileName) << file(c.run);
    std::ofstream(DataDir() / KeyValueSettings::kBackupFileName) << file(backupRun.dump());
    logs.Clear();
    {
      Storage storage;
      EXPECT_EQ(storage.RoundCurrent(), 12);
      EXPECT_EQ(storage.OrlunSeed(), 4242);
      const auto errors = logs.Texts(platform::LogLevel::Error);
      // The fallback must report exactly one error and name the reason. With the floor cases, for
      // example, the line contains the key "round" in quotes.
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
      // The line names the file the damaged run is in.
      if (c.run) {
        EXPECT_NE(errors[0].find((DataDir() / KeyValueSettings::kFileName).string()), std::string::npos) << errors[0];
      }
      // The values 1 and 2 differ, so both passes have a change to save. Two passes are made
      // because after a single one the backup could still be the planted file, which would say
      // nothing about what later saves leave in it.
      for (int save = 1; save <= 2; ++save) {
        storage.SetTotalRoundsPlayed(save);
        storage.FlushSave();
        KeyValueSettings::Flush();
      }
    }
    EXPECT_EQ(storedRound(KeyValueSettings::kFileName), 12);
    EXPECT_EQ(storedRound(KeyValueSettings::kBackupFileName), 12);
  }
}

// A cloud copy with a number out of its range is not taken over the device's run.
TEST_F(PlayerStorageTest, ADamagedCloudCopyLeavesTheRunAsItIs) {
  Storage storage;
  storage.SetRoundCurrent(7);
  // None of the three fits a 32-bit int. 4294967296 is 2 to the power of 32, so cutting it to 32
  // bits would give 0. The text is refused for its size and not for being text: a score given as
  // "12000" is accepted in a test below.
  for (const Json& round : {Json(1e300), Json(4294967296LL), Json("99999999999")}) {
    SCOPED_TRACE(round.dump());
    // The seed of 77 is valid in itself. Checking below that it was not taken shows that one bad
    // number rejects the whole copy, not just its own key, so the run cannot become a mix of two.
    Json custom = {{"orlun_seed", 77}, {"round", round}, {"score", 0}, {"score_multiplier", 1}, {"shuffle_id", 3}};
    const auto damaged = Document(custom);
    logs.Clear();
    Heard<DxlEventChannel::FinishedResettingDeviceFlags> finished;
    // The event carries a plain pointer, so the local that owns the document has to stay alive
    // during the publish. A refused copy is still answered with a finished message, whose
    // dataChanged is false.
    EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(nullptr, nullptr, damaged.get(), false));
    ASSERT_EQ(finished.messages.size(), 1u);
    EXPECT_FALSE(finished.messages[0].dataChanged);
    EXPECT_EQ(storage.RoundCurrent(), 7);
    EXPECT_NE(storage.OrlunSeed(), 77);
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "\"round\""));
  }
}

// The save is left to the delay here, with no flush, so this covers the path a change takes in
// normal play.
TEST_F(PlayerStorageTest, TheRunSurvivesARestart) {
  int seed = 0;
  {
    Storage storage;
    storage.SetRoundCurrent(12);
    storage.SetScoreCurrentCache(3400);
    storage.SetShuffleID(777);
    seed = storage.OrlunSeed();
    Step(30);  // the 0.2 s debounce writes the settings
  }
  Restart();
  Storage again;
  EXPECT_EQ(again.RoundCurrent(), 12);
  EXPECT_EQ(again.ScoreCurrentCache(), 3400);
  // There is no separate saved running score to restore: after a load it starts from the committed
  // 3400.
  EXPECT_EQ(again.ScoreCurrentMemory(), 3400);
  EXPECT_EQ(again.ShuffleID(), 777);
  EXPECT_EQ(again.OrlunSeed(), seed);
}

TEST_F(PlayerStorageTest, TheCloudCopyIsPublishedOnlyWhenARunValueChanged) {
  FakeDxlManager dxl;
  Json custom = Json::object();
  // Stands for data of another feature in the same custom data. The published copy must carry it
  // along, or merging the copy would drop it.
  custom["other_feature"] = "kept";
  dxl.SetDocument(Document(custom));
  Storage storage;
  // A known seed replaces the random one, so that the copy can be compared with a fixed number.
  // The recorder is created after these setters and hears nothing of them.
  storage.SetOrlunSeed(4242);
  storage.SetBestLoseStreak(5);
  Heard<PlayerPropertiesChannel::OrlunServerDataUpdated> copies;
  dxl.Announce();
  storage.SetShuffleID(3);
  // The copy goes out with the first change after the manager is announced, and it holds the whole
  // run: floor 1 and seed 4242 are in it although only the shuffle id has just changed.
  ASSERT_EQ(copies.messages.size(), 1u) << "a first copy into empty custom data is published";
  const auto& first = copies.messages[0];
  EXPECT_EQ(first.documentKey, "custom_data");
  EXPECT_EQ(first.data.at("other_feature"), "kept");
  EXPECT_EQ(first.data.at("shuffle_id"), 3);
  EXPECT_EQ(first.data.at("round"), 1);
  EXPECT_EQ(first.data.at("orlun_seed"), 4242);
  EXPECT_FALSE(first.newShuffleId) << "no flag against empty custom data";
  // The number of the started round belongs to this device, so it stays out of the copy.
  EXPECT_FALSE(first.data.contains("round_started"));

  // The manager merged the copy; a change of a current streak alone is not sent.
  dxl.SetDocument(Document(first.data));
  storage.SetCurrentLoseStreak(2);
  EXPECT_EQ(copies.messages.size(), 1u);
  storage.SetTotalFloors(9);
  // The total of 9 differs from the copy the manager now holds, so a second message goes out.
  // There is now earlier data to compare with, and the flag for this value is set.
  ASSERT_EQ(copies.messages.size(), 2u);
  EXPECT_TRUE(copies.messages[1].newTotalFloors);
  EXPECT_TRUE(copies.messages[1].HasChanged());
}

// The comparison is between the two documents passed in, not with the store's own values: the
// store stands on floor 1 throughout, yet two equal documents for floor 7 ask for no reset.
TEST_F(PlayerStorageTest, AFetchedDocumentReplacesTheRunOnlyWhenARunKeyDiffers) {
  const auto run = [](int seed, int round, std::int64_t score, int multiplier, int shuffle) {
    Json c = Json::object();
    c["orlun_seed"] = seed;
    c["round"] = round;
    c["score"] = score;
    c["score_multiplier"] = multiplier;
    c["shuffle_id"] = shuffle;
    return c;
  };
  Storage storage;
  const auto same = Document(run(5, 7, 900, 3, 11));
  struct Case {
    Json server;
    bool replaces;
  };
  Json textual = run(5, 7, 900, 3, 11);
  // The text "7" and the number 7 count as the same floor, so a server that sends numbers as text
  // does not cause a reset.
  textual["round"] = "7";
  Json withoutShuffle = run(5, 8, 900, 3, 11);
  // The floor differs here, 8 against 7, but a document without one of the five run keys is not a
  // complete run and must not replace one.
  withoutShuffle.erase("shuffle_id");
  for (const Case& c : {Case{run(5, 7, 900, 3, 11), false}, Case{textual, false}, Case{run(5, 7, 901, 3, 11), true},
                        Case{run(6, 7, 900, 3, 11), true}, Case{run(5, 7, 900, 3, 12), true}, Case{withoutShuffle, false}}) {
    const auto server = Document(c.server);
    EXPECT_EQ(storage.ShouldResetLocalStats(same.get(), server.get()), c.replaces) << c.server.dump();
  }
  // With no earlier document there is nothing to compare, and the fetched one is taken.
  EXPECT_TRUE(storage.ShouldResetLocalStats(nullptr, same.get()));
}

TEST_F(PlayerStorageTest, ResetFromANewerDocumentCopiesTheRunAndAnnouncesTheChange) {
  Storage storage;
  storage.SetRoundStarted(2);
  Json custom = Json::object();
  custom["orlun_seed"] = 77;
  custom["round"] = 15;
  // The score is given as text and must arrive as the number 12000.
  custom["score"] = "12000";
  custom["score_multiplier"] = 4;
  custom["shuffle_id"] = 31;
  custom["hall_of_fame"] = true;
  const auto newer = Document(custom);
  Heard<DxlEventChannel::FinishedResettingDeviceFlags> finished;
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(nullptr, nullptr, newer.get(), false));
  ASSERT_EQ(finished.messages.size(), 1u);
  EXPECT_TRUE(finished.messages[0].dataChanged);
  EXPECT_EQ(storage.RoundCurrent(), 15);
  EXPECT_EQ(storage.OrlunSeed(), 77);
  EXPECT_EQ(storage.ScoreCurrentCache(), 12000);
  EXPECT_EQ(storage.ScoreMultiplier(), 4);
  EXPECT_TRUE(storage.HallOfFameTournament());
  // Values the document does not bring keep what the device had: the started round stays 2, and
  // the rank stays at its starting value.
  EXPECT_EQ(storage.RoundStarted(), 2) << "not a cloud key";
  EXPECT_EQ(storage.RankAllTimeHigh(), 2147483647);
}

// A run taken from a fetched document (the other progress kept at a switch) is what the device
// stores and plays next, whether the app quits at once or later; the running score of the
// replaced run is not left for its stopped round to commit.
TEST_F(PlayerStorageTest, AnAdoptedRunIsStoredAndNothingOfTheReplacedOneOverwritesIt) {
  Json kept = Json::object();
  kept["orlun_seed"] = 4711;
  kept["round"] = 2;
  kept["score"] = 800;
  kept["score_multiplier"] = 2;
  kept["shuffle_id"] = 9;
  struct Case {
    const char* name;
    bool quitsAtOnce;
  };
  for (const Case& c : {Case{"after the save's delay", false}, Case{"quit at once", true}}) {
    SCOPED_TRACE(c.name);
    // The planted document carries the current version, so its numbers are loaded unchanged and
    // the device starts with seed 123 and a committed score of 100.
    Store(R"({"orlun_seed": 123, "round": 1, "score": 100, "score_multiplier": 1, "orlun_storage_version": 1})");
    Restart();
    {
      Storage storage;
      ASSERT_EQ(storage.OrlunSeed(), 123);
      storage.SetScoreCurrentMemory(350);  // the replaced run's round is under way
      storage.FlushSave();
      const auto adopted = Document(kept);
      EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(nullptr, nullptr, adopted.get(), true));
      // The running score was 350 and must follow the adopted run to 800. If it stayed, the end of
      // the stopped round would commit 350 over it.
      EXPECT_EQ(storage.ScoreCurrentMemory(), 800) << "what a stopped round would commit";
      if (c.quitsAtOnce) {
        // No frame runs between adoption and quit, so the delayed save gets no chance and the quit
        // message itself has to trigger the write.
        EventBus::Instance().Publish(ApplicationChannel::ApplicationWillQuit());
      } else {
        Step(30);
      }
    }
    Restart();
    // Read after the restart and before a new store exists, so these are the saved values and not
    // something a store filled in on loading.
    EXPECT_EQ(Stored().at("orlun_seed"), 4711);
    EXPECT_EQ(Stored().at("round"), 2);
    Storage again;
    EXPECT_EQ(again.OrlunSeed(), 4711);
    EXPECT_EQ(again.RoundCurrent(), 2);
    EXPECT_EQ(again.ScoreCurrentCache(), 800);
    EXPECT_EQ(again.ScoreMultiplier(), 2);
    EXPECT_EQ(again.ShuffleID(), 9);
  }
}

// In a basement round the running score is the basement run's: a cloud document that replaces the
// Orlun run during it must leave that score for the round's end to commit to the basement.
TEST_F(PlayerStorageTest, AnAdoptedRunLeavesTheRunningScoreOfABasementRound) {
  // Reports a basement round as active without one having to be started, which is the condition
  // the store has to consult when it adopts a run.
  class ActiveBasement : public BasementPlayerStorage {
   public:
    bool IsActive() const override { return true; }
  };
  BasementQFModule basementModule;
  modules.Add(&basementModule);
  ActiveBasement basement;
  BasementPlayerStorage::SetInstance(&basement);
  Storage storage;
  storage.SetScoreCurrentMemory(3200);
  Json kept = Json::object();
  kept["orlun_seed"] = 4711;
  kept["round"] = 2;
  kept["score"] = 800;
  const auto adopted = Document(kept);
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(nullptr, nullptr, adopted.get(), false));
  // The two scores part here: the committed Orlun score follows the document to 800, while the
  // running 3200 stays.
  EXPECT_EQ(storage.ScoreCurrentCache(), 800);
  EXPECT_EQ(storage.ScoreCurrentMemory(), 3200);
}

TEST_F(PlayerStorageTest, OrlunRanksAndMultiplierRewardsReachTheRun) {
  Storage storage;
  storage.SetRankAllTimeHigh(15);
  using Rank = LeaderboardChannel::RankUpdate;
  IEventBus& bus = EventBus::Instance();
  struct Row {
    int rank;
    bool isUser;
  };
  struct Case {
    LeaderboardTypes::Types type;
    std::vector<Row> rows;
    int best;
  };
  // The best rank starts at 15. A user row at 20 is worse, GLOBAL_WEEKLY does not count despite
  // its rank 3, a daily table with the user's row alone leaves 15 even at rank 12, and a table
  // without a user row gives nothing to take. The last case, rank 12 on ORLUN_HOF behind another
  // player, improves it to 12.
  for (const Case& c : {Case{LeaderboardTypes::Types::ORLUN_DAILY, {{1, false}, {20, true}}, 15}, Case{LeaderboardTypes::Types::GLOBAL_WEEKLY, {{1, false}, {3, true}}, 15},
                        Case{LeaderboardTypes::Types::ORLUN_DAILY, {{12, true}}, 15}, Case{LeaderboardTypes::Types::ORLUN_DAILY, {{1, false}, {4, false}}, 15},
                        Case{LeaderboardTypes::Types::ORLUN_HOF, {{1, false}, {12, true}}, 12}}) {
    LeaderboardRows rows;
    for (const Row& r : c.rows) {
      rows.push_back(std::make_shared<LeaderboardRanksRow>("0", r.rank, 0, 10, 10, 0, "p", r.isUser,
                                                           static_cast<int>(rows.size()), ""));
    }
    bus.Publish(Rank(c.type, std::make_shared<LeaderboardRanksServerData>(c.type, rows, 60, 1)));
    EXPECT_EQ(storage.RankAllTimeHigh(), c.best);
  }

  storage.SetScoreMultiplier(4);
  Heard<OrlunChannel::MultiplierUpdated> multipliers;
  // A multiplier reward is added to the run's multiplier, 4 + 3 = 7, and announced once. The coins
  // reward that follows must change and announce nothing.
  bus.Publish(CurrenciesChannel::UpdateCurrencyByName(CurrencyName::Multiplier, 3, CurrencyUpdateSource::Reward));
  bus.Publish(CurrenciesChannel::UpdateCurrencyByName(CurrencyName::Coins, 3, CurrencyUpdateSource::Reward));
  EXPECT_EQ(storage.ScoreMultiplier(), 7);
  ASSERT_EQ(multipliers.messages.size(), 1u);
  EXPECT_EQ(multipliers.messages[0].oldMultiplier, 4);
  EXPECT_EQ(multipliers.messages[0].newMultiplier, 7);
  EXPECT_TRUE(multipliers.messages[0].forceUpdateAnimation);
}

// A sped-up run (each frame here is 1.6 s of the engine's clock, as at time scale 100) writes its
// changes to the settings by the disk's clock: the changes of one delay together, none left
// behind for longer, and a pause or a round's end at once.
TEST_F(PlayerStorageTest, TheRunReachesTheSettingsByTheDisksClockWhateverTheFramesSay) {
  HandMovedClock disk;
  // The replaced clock is shared by the whole process, and it refers to a local of this test. That
  // is why the last line puts the frame-driven clock back.
  platform::DiskClock::UseClockForTests(disk);
  Storage storage;
  // Clears any save still waiting from construction, such as the one for the new seed, so that the
  // delay measured below starts with the first change of the loop.
  storage.FlushSave();
  auto fastFrames = [&](int frames) {
    for (int i = 0; i < frames; ++i) engine().Tick(1.6f);
  };
  // Compares whole documents, so one unsaved value is enough to make it false.
  auto written = [&] { return Stored() == storage.localDocument(); };

  // Ten frames of 1.6 s make 16 s of engine time, far beyond the 0.2 s delay, and still nothing
  // may be written while the disk's clock stands.
  for (int move = 1; move <= 5; ++move) {
    storage.SetTotalUndoUsed(move);
    fastFrames(2);
  }
  EXPECT_FALSE(written()) << "the disk's clock has not moved";
  disk.now += Storage::kSaveDelaySeconds / 2;
  storage.SetTotalMagicUsed(3);
  fastFrames(1);
  EXPECT_FALSE(written()) << "a later change does not put the waiting write off, nor brings it on";
  // The two halves make one full delay since the first change. Had the later change restarted the
  // wait, only half of it would be over and nothing would be written yet.
  disk.now += Storage::kSaveDelaySeconds / 2;
  fastFrames(1);
  EXPECT_TRUE(written());
  EXPECT_EQ(Stored().at("total_undo_used").get<int>(), 5);

  storage.SetTotalUndoUsed(6);
  EventBus::Instance().Publish(ApplicationChannel::ApplicationPaused());
  EXPECT_TRUE(written()) << "a pause";
  storage.SetTotalUndoUsed(7);
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  EXPECT_TRUE(written()) << "a round's end";
  // A full delay passes after the immediate writes, to show that what may still have been waiting
  // does not leave the settings different from the store.
  fastFrames(2);
  disk.now += Storage::kSaveDelaySeconds;
  fastFrames(1);
  EXPECT_TRUE(written());
  platform::DiskClock::FollowFramesForTests();
}

}  // namespace
}  // namespace Quenfold::OrlunTest
