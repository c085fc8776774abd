/*
 * Checks the storage that keeps one basement run: its defaults, the limits of its setters, the
 * values it derives from the event bundle, and its copies in the settings and the cloud. Start()
 * sets up the storage over whatever the settings hold, so a second Start() in a test plays a
 * restart of the app. The tests drive the storage through the fixture's clock, events, scores and
 * cloud, and read what it announced from recorded lists such as power, scraps, bestFloors and
 * copies. SaveAndSync writes the settings and, once the cloud has a document, the cloud copy.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "basement/basement_fixture.h"
#include "core/storage/qf_player_prefs.h"

namespace {

using namespace BasementTesting;
using Storage = BasementPlayerStorage;

using BasementStorageTest = BasementTest;

TEST_F(BasementStorageTest, AFreshInstallReadsTheDefaultsAndMakesOneSeed) {
  Storage& run = Start();
  EXPECT_EQ(run.GetRound(), 1);
  EXPECT_EQ(run.GetMultiplier(), 1);
  EXPECT_EQ(run.GetScore(), 0);
  EXPECT_EQ(run.GetHealthPoints(), -1);
  // INT_MIN means that no best floor is stored yet. Reading the default floor 1 above did not
  // raise it.
  EXPECT_EQ(run.GetBestRound(), INT_MIN);
  // Defaults that are not stamped leave the time alone; the seed and the deal's keys stamp it.
  EXPECT_EQ(run.GetTimestamp(), 0);
  // The read itself stamps the time: it goes from 0 to the fixture clock's 1000.
  EXPECT_EQ(run.GetShuffleId(), -1);
  EXPECT_EQ(run.GetTimestamp(), 1000);
  // The clock moves before the first seed read, so a stamp of 4321 proves that this read made the
  // seed.
  clock.now = 4321;
  const int seed = run.GetOrlunSeed();
  EXPECT_GE(seed, 1);
  EXPECT_LT(seed, 500000);
  // The seed is kept in the document under "seed", so a second read returns it and draws no new
  // number.
  EXPECT_EQ(run.GetOrlunSeed(), seed);
  EXPECT_EQ(run.Document().at("seed"), seed);
  EXPECT_EQ(run.GetTimestamp(), 4321);
  // The debug tools' seed wins over a random one.
  scores.seed = 77;
  EXPECT_EQ(run.GetNewOrlunSeed(), 77);
}

TEST_F(BasementStorageTest, SettersKeepTheirLimitsAndTellWhatChanged) {
  Storage& run = Start();
  // Health is cut to the current maximum, which is 100 here, and never goes below 0 once set.
  run.SetHealthPoints(500);
  EXPECT_EQ(run.GetHealthPoints(), 100);
  // Setting the value already held announces nothing: three calls with effect would give three
  // pairs, but only -1 to 100 and 100 to 0 are recorded.
  run.SetHealthPoints(100);
  run.SetHealthPoints(-20);
  EXPECT_EQ(power, (std::vector<std::pair<int, int>>{{-1, 100}, {100, 0}}));

  // The limit is applied before the comparison: -3 becomes 0, which equals the stored value, so no
  // change is announced.
  run.SetScraps(-3);
  EXPECT_EQ(run.GetScraps(), 0);
  EXPECT_TRUE(scraps.empty());
  run.SetScraps(12);
  EXPECT_EQ(scraps, (std::vector<std::pair<int, int>>{{0, 12}}));

  // Generator parts stay within 0 to 5.
  run.SetGeneratorParts(9);
  EXPECT_EQ(run.GetGeneratorParts(), 5);
  run.SetGeneratorParts(-1);
  EXPECT_EQ(run.GetGeneratorParts(), 0);

  // The total of rounds can only rise, so 4 after 6 leaves 6.
  run.SetTotalRounds(6);
  run.SetTotalRounds(4);
  EXPECT_EQ(run.GetTotalRounds(), 6);
  run.SetRoundStarted(-2);
  EXPECT_EQ(run.GetRoundStarted(), 0);

  // A floor beyond the best raises the best, once, to the floor as stored; a lower floor only stamps.
  run.round = 0;
  // Assigning to round goes through the limits as well: 0 is stored as floor 1, and that 1 is the
  // first best floor.
  EXPECT_EQ(run.GetRound(), 1);
  run.round = 3;
  // The time moves between the two floors, so the stamp of 2000 must come from the lower one.
  clock.now = 2000;
  run.round = 2;
  EXPECT_EQ(run.GetBestRound(), 3);
  EXPECT_EQ(run.GetTimestamp(), 2000);
  EXPECT_EQ(bestFloors, (std::vector<int>{1, 3}));

  // The slug is no change of the run's time.
  clock.now = 3000;
  run.SetEventSlug("other");
  EXPECT_EQ(run.GetTimestamp(), 2000);
}

TEST_F(BasementStorageTest, TheTrickOrTreatSkinReachesNoBestFloorAndNoAchievements) {
  // The event runs before the storage starts, so the skin is found from this bundle when the floor
  // is set.
  events.Run("trick_or_treat_quick");
  Storage& run = Start();
  run.round = 5;
  // The best floor is still stored for this skin; it is the announcement that is held back.
  EXPECT_EQ(run.GetBestRound(), 5);
  EXPECT_TRUE(bestFloors.empty());
  EXPECT_FALSE(run.ShouldSendAchievements());
}

TEST_F(BasementStorageTest, TypeSkinAndStyleComeFromTheBundleAndRaiseOutsideARun) {
  struct Case {
    const char* bundle;
    Storage::EventType type;
    Storage::EventSkin skin;
    Storage::UpgradeStyle style;
  };
  using T = Storage::EventType;
  using S = Storage::EventSkin;
  using U = Storage::UpgradeStyle;
  const Case cases[] = {
      {"basement_1_flash", T::Flash, S::Basement, U::GeneratorParts},
      {"basement_1_quick", T::Quick, S::Basement, U::GeneratorParts},
      {"basement_1_regular", T::Regular, S::Basement, U::GeneratorParts},
      {"basement_1_slow", T::Slow, S::Basement, U::GeneratorParts},
      {"basement_2_flash", T::Flash, S::Basement, U::Scraps},
      {"basement_2_quick", T::Quick, S::Basement, U::Scraps},
      {"basement_2_regular", T::Regular, S::Basement, U::Scraps},
      {"basement_2_slow", T::Slow, S::Basement, U::Scraps},
      {"trick_or_treat_flash", T::Flash, S::TrickOrTreat, U::Scraps},
      {"trick_or_treat_quick", T::Quick, S::TrickOrTreat, U::Scraps},
      {"trick_or_treat_regular", T::Regular, S::TrickOrTreat, U::Scraps},
      {"trick_or_treat_slow", T::Slow, S::TrickOrTreat, U::Scraps},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bundle);
    events.Run(c.bundle);
    // The type, skin and style are kept with the run. Without stored settings, a value from an
    // earlier bundle cannot stand in for the one expected here.
    QFPlayerPrefs::DeletePref(Storage::kSettingsKey);
    Storage& run = Start();
    EXPECT_EQ(run.GetEventType(), c.type);
    EXPECT_EQ(run.GetEventSkin(), c.skin);
    EXPECT_EQ(run.GetEventUpgradeStyle(), c.style);
    // Derived once, then kept with the run.
    EXPECT_EQ(run.Document().at("event_type"), static_cast<int>(c.type));
  }
  // The inner catch checks the text and throws again, because EXPECT_THROW needs the exception to
  // leave the block.
  EXPECT_THROW(
      {
        try {
          Storage::GetEventType("the_elevator");
        } catch (const NotImplementedException& e) {
          EXPECT_STREQ(e.what(), "the_elevator is not a Basement event!");
          throw;
        }
      },
      NotImplementedException);
  EXPECT_THROW(Storage::GetEventSkin("the_elevator"), Exception);
  EXPECT_THROW(Storage::GetUpgradeStyle("the_elevator"), Exception);

  // With the transition not complete there is no active run, and each of the three getters raises
  // its own message.
  transition.complete = false;
  Storage& outside = Start();
  // Returns the text of the exception raised by the call, or an empty string when the call raises
  // none. The last check of this test relies on the empty string.
  auto message = [](auto call) {
    try {
      call();
    } catch (const Exception& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(message([&] { outside.GetEventType(); }), "Always check if basement is active before checking type!");
  EXPECT_EQ(message([&] { outside.GetEventUpgradeStyle(); }),
            "Always check if basement is active before checking upgrade style!");
  EXPECT_EQ(message([&] { outside.GetEventSkin(); }), "Always check if basement is active before checking skin!");
  // The skin is still read while the basement event is in its post period.
  events.status = DashboardEvent::Status::PostEvent;
  // The transition is still not complete here, so the post period alone makes this true.
  EXPECT_TRUE(outside.IsActiveOrInPost());
  EXPECT_EQ(message([&] { outside.GetEventSkin(); }), "");
}

TEST_F(BasementStorageTest, TheDocumentSurvivesARestartOnlyThroughTheSettings) {
  Storage& run = Start();
  run.round = 7;
  run.score = 1234;
  // Setters alone write nothing to the settings.
  EXPECT_FALSE(QFPlayerPrefs::HasKey(Storage::kSettingsKey));
  run.SaveAndSync();
  // From here on the values are read through the new reference, since Start set the storage up
  // anew.
  Storage& again = Start();
  EXPECT_EQ(again.GetRound(), 7);
  EXPECT_EQ(again.GetScore(), 1234);

  // Settings that do not parse count as no settings: the run begins at floor 1 and nothing is
  // raised.
  QFPlayerPrefs::SetPref(Storage::kSettingsKey, "{not json");
  EXPECT_EQ(Start().GetRound(), 1);
}

TEST_F(BasementStorageTest, TheCloudCopyHoldsEveryKeyButTheStartedFloor) {
  Storage& run = Start();
  // The started floor is given a value first, so its absence from the copy is not just that of a
  // key never set.
  run.SetRoundStarted(4);
  run.SaveAndSync();
  EXPECT_TRUE(copies.empty());  // the cloud has no document yet
  auto document = CloudDocument(std::nullopt);
  // The cloud gets a plain pointer, so the document must stay alive while the run syncs.
  cloud.currentDocument = document.get();
  run.SaveAndSync();
  ASSERT_EQ(copies.size(), 1u);
  std::vector<std::string> keys;
  for (const auto& [key, value] : copies[0].items()) keys.push_back(key);
  // The keys are compared in order, so one that is added, dropped or moved fails the test.
  EXPECT_EQ(keys, (std::vector<std::string>{"timestamp", "events_slug", "seed", "shuffle_id", "shuffle_scenario",
                                            "shuffle_type", "floor", "score", "multiplier", "best_floor",
                                            "transition_complete", "hp", "max_hp", "hp_regen", "hp_from_item",
                                            "upgrade_token", "gen_parts", "checkpoint", "charger_unlocked",
                                            "last_power_package_value", "total_floors", "scraps", "scraps_payed_out",
                                            "event_type", "event_skin", "upgrade_style"}));
  EXPECT_TRUE(copies[0].at("score").is_number_integer());
  EXPECT_TRUE(copies[0].at("transition_complete").is_boolean());
}

TEST_F(BasementStorageTest, ClearKeepsTheBestFloorAndTheSkinAndStopsTheCloudCopy) {
  Storage& run = Start();
  run.round = 9;
  run.SetEventSkin(Storage::EventSkin::Basement);
  auto document = CloudDocument(Json::object({{"floor", 9}}));
  cloud.currentDocument = document.get();
  run.Clear();
  // The whole document is compared, so a key that outlives Clear by mistake shows up here. The
  // best floor and the skin stay, and 1000 is the clock's time.
  EXPECT_EQ(run.Document(), Json::parse(R"({"best_floor": 9, "event_skin": 0, "timestamp": 1000})"));
  // One removal is recorded under the settings key.
  EXPECT_EQ(removals, (std::vector<std::string>{Storage::kSettingsKey}));
  // A cloud document is still set, so the missing copy comes from the clear and not from a lack of
  // a place to write.
  run.SaveAndSync();
  EXPECT_TRUE(copies.empty());
  // The settings hold the cleared document for the next start.
  EXPECT_EQ(Start().GetBestRound(), 9);
  EXPECT_EQ(storage->GetRound(), 1);
}

TEST_F(BasementStorageTest, ShouldResetLocalStatsComparesTheRunsOfBothDocuments) {
  const Json run = Json::parse(R"({"seed": 5, "floor": 3, "score": 900, "multiplier": 3, "shuffle_id": 12,
                                   "shuffle_scenario": "a", "transition_complete": true})");
  // Copies the run and replaces one key, so each case differs from the local run in a single
  // value.
  auto changed = [&](const char* key, const Json& value) {
    Json copy = run;
    copy[key] = value;
    return copy;
  };
  // A server run without one of the keys cannot be compared, and that does not count as a
  // difference.
  Json withoutFlag = run;
  withoutFlag.erase("transition_complete");
  struct Case {
    const char* name;
    std::optional<Json> local;
    std::optional<Json> server;
    bool reset;
  };
  // No value stands for a document that holds no run. A run on one side only asks for a reset,
  // whichever side has it.
  const Case cases[] = {
      {"neither has a run", std::nullopt, std::nullopt, false},
      {"the server dropped the run", run, std::nullopt, true},
      {"the server lacks a compared key", run, withoutFlag, false},
      {"the same run", run, run, false},
      {"only the server has a run", std::nullopt, run, true},
      {"another floor", run, changed("floor", 4), true},
      {"another score", run, changed("score", 901), true},
      {"another scenario", run, changed("shuffle_scenario", "b"), true},
      {"the transition undone", run, changed("transition_complete", false), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto local = CloudDocument(c.local);
    auto server = CloudDocument(c.server);
    EXPECT_EQ(Storage::ShouldResetLocalStats(local.get(), server.get()), c.reset);
  }
  // A null document is treated like one without a run: two of them ask for nothing, while null
  // against a server run asks for a reset.
  EXPECT_FALSE(Storage::ShouldResetLocalStats(nullptr, nullptr));
  auto server = CloudDocument(run);
  EXPECT_TRUE(Storage::ShouldResetLocalStats(nullptr, server.get()));
}

TEST_F(BasementStorageTest, TheCloudMergeTakesTheNewerCopyWithinTheLimits) {
  struct Case {
    const char* name;
    std::int64_t cloudStamp;
    bool identitySwitch;
    bool taken;
  };
  // The local stamp is 200. A cloud copy wins from 200 upwards, so a tie goes to the cloud, and a
  // switch of identity takes even the copy stamped 100.
  const Case cases[] = {
      {"an older cloud copy", 100, false, false},
      {"an older copy of another identity", 100, true, true},
      {"the same time", 200, false, true},
      {"a newer cloud copy", 300, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFPlayerPrefs::DeletePref(Storage::kSettingsKey);
    // The clock is set before the floor, because setting the floor stamps the run with the time
    // compared below.
    clock.now = 200;
    Storage& run = Start();
    run.round = 4;
    run.SetRoundStarted(4);
    auto document = CloudDocument(Json::object({{"timestamp", c.cloudStamp}, {"floor", 11}}));
    run.UpdateLocalDataFromDxlDocument(document.get(), c.identitySwitch);
    EXPECT_EQ(run.GetRound(), c.taken ? 11 : 4);
    // The cloud never carries the started floor, so a merge must leave the local one as it is.
    EXPECT_EQ(run.GetRoundStarted(), 4);
    if (c.taken) {
      // The merged run keeps the cloud's stamp and not the clock's; with another identity it even
      // goes back from 200 to 100.
      EXPECT_EQ(run.GetTimestamp(), c.cloudStamp);
    }
  }

  // Missing keys take their defaults; values out of range are brought within the setters' limits.
  Storage& run = Start();
  // Merges as a switch of identity, because these copies carry no timestamp and must be taken all
  // the same.
  auto merged = [&](const Json& copy) {
    auto document = CloudDocument(copy);
    run.UpdateLocalDataFromDxlDocument(document.get(), true);
    return run.Document();
  };
  // -1 is no usable seed, so the merge makes a new one, just as it does for an empty document
  // below.
  Json taken = merged(Json::object({{"seed", -1}}));
  EXPECT_GE(taken.at("seed").get<int>(), 1);
  // The loop's last merge left floor 11 in the settings this run started from. A copy without a
  // floor still brings the best floor to 1, so missing keys replace local values.
  EXPECT_EQ(taken.at("best_floor"), 1);
  EXPECT_EQ(taken.at("hp"), -1);
  EXPECT_FALSE(taken.contains("events_slug"));
  EXPECT_EQ(taken.at("event_type"), 0);
  EXPECT_GE(merged(Json::object()).at("seed").get<int>(), 1);

  taken = merged(Json::parse(R"({"seed": 42, "floor": -3, "multiplier": 0, "score": -5, "hp": 900, "max_hp": 1,
                                 "gen_parts": 12, "scraps": -1, "hp_regen": -2, "event_type": 0, "event_skin": 9,
                                 "upgrade_style": -1, "events_slug": "s"})"));
  EXPECT_EQ(taken.at("seed"), 42);
  EXPECT_EQ(taken.at("floor"), 1);
  EXPECT_EQ(taken.at("multiplier"), 1);
  EXPECT_EQ(taken.at("score"), 0);
  EXPECT_EQ(taken.at("hp"), 225);  // a Flash lamp at tier 1: 100 + 125
  EXPECT_EQ(taken.at("gen_parts"), 5);
  EXPECT_EQ(taken.at("scraps"), 0);
  EXPECT_EQ(taken.at("hp_regen"), 0);
  EXPECT_EQ(taken.at("events_slug"), "s");
  // Numbers out of range are cut to a limit, but a skin or style that no enum value matches is
  // dropped.
  EXPECT_FALSE(taken.contains("event_skin"));
  EXPECT_FALSE(taken.contains("upgrade_style"));
  // A dropped skin is derived from the event again.
  EXPECT_EQ(run.GetEventSkin(), Storage::EventSkin::Basement);
  // A negative health becomes 0, while a missing one becomes -1, the unset value.
  EXPECT_EQ(merged(Json::object({{"hp", -7}})).at("hp"), 0);

  // The merge itself writes the settings.
  EXPECT_EQ(Start().GetHealthPoints(), 0);
}

TEST_F(BasementStorageTest, ResetAppliesALostRound) {
  struct Case {
    int floor;
    bool checkpoint;
    int newFloor;
    std::int64_t score;
    int parts;
    int power;
    bool charger;
  };
  // With the checkpoint passed, the run falls ten floors but not below 1 (23 to 13, 8 to 1) and
  // keeps half of its 1000 points. Without it, the run goes back to floor 1 with no score. The
  // charger and 3 parts stay at floors 13 and 15 but not at 2, and health is unset at floor 1.
  const Case cases[] = {
      {23, true, 13, 500, 3, 100, true},  {23, false, 1, 0, 0, -1, false}, {8, true, 1, 500, 0, -1, false},
      {25, true, 15, 500, 3, 100, true},  {25, false, 1, 0, 0, -1, false}, {12, true, 2, 500, 0, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    SCOPED_TRACE(c.checkpoint);
    QFPlayerPrefs::DeletePref(Storage::kSettingsKey);
    Storage& run = Start();
    run.round = c.floor;
    run.score = 1000;
    run.SetGeneratorParts(5);
    run.SetPassedCheckpoint(c.checkpoint);
    run.SetUpgradeToken(true);
    run.SetChargerUnlocked(true);
    run.SetLastPurchasedPowerPackageValue(30);
    run.SetHealthPoints(40);
    const int seed = run.GetOrlunSeed();
    // The next seed is fixed to differ from the old one; a random seed could repeat it by chance.
    scores.seed = seed + 1;
    run.Reset();
    EXPECT_EQ(run.GetRound(), c.newFloor);
    // The multiplier follows the new floor.
    EXPECT_EQ(run.GetMultiplier(), c.newFloor);
    EXPECT_EQ(run.GetScore(), c.score);
    EXPECT_EQ(run.GetGeneratorParts(), c.parts);
    EXPECT_EQ(run.GetHealthPoints(), c.power);
    EXPECT_EQ(run.GetChargerUnlocked(), c.charger);
    EXPECT_EQ(run.GetOrlunSeed(), seed + 1);
    EXPECT_FALSE(run.GetUpgradeToken());
    EXPECT_EQ(run.GetLastPurchasedPowerPackageValue(), 0);
    // Reset saves: a restart reads the same floor.
    EXPECT_EQ(Start().GetRound(), c.newFloor);
  }
}

TEST_F(BasementStorageTest, TheScoreAfterALossIsHalfTheLargerOfBothScores) {
  Storage& run = Start();
  run.score = 1001;
  scores.running = 3000;
  // Without the checkpoint a loss leaves no score, however large the two scores are.
  EXPECT_EQ(run.GetScoreAfterLoss(), 0);
  run.SetPassedCheckpoint(true);
  // The larger score is 3000, and half of it is 1500. With the running score at 0, the stored 1001
  // counts and integer division gives 500.
  EXPECT_EQ(run.GetScoreAfterLoss(), 1500);
  scores.running = 0;
  EXPECT_EQ(run.GetScoreAfterLoss(), 500);
}

TEST_F(BasementStorageTest, PassingTheCheckpointCompletesOnlyItsOwnEvent) {
  Storage& run = Start();
  // The run's slug differs from that of the fixture's event, so passing the checkpoint must not
  // complete that event.
  run.SetEventSlug("another-slug");
  run.SetPassedCheckpoint(true);
  EXPECT_FALSE(events.event->IsEventCompletedByUser());
  run.SetEventSlug("basement-slug");
  // The flag is already set from the first call, and setting it again still completes the event
  // now that the slug matches.
  run.SetPassedCheckpoint(true);
  EXPECT_TRUE(events.event->IsEventCompletedByUser());
}

}  // namespace
