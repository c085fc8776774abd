/*
 * Checks how tutorial progress is kept by two storages, the default mobile one and the Orlun one
 * derived from it: clamping, finish flags, reset, the upgrade of an older key and the handling of
 * a cloud field. The storages write to the player prefs and announce changes on the global event
 * bus, where the fixture records them as strings, so a test can compare both the stored state and
 * the order of events. Play statistics arrive by a sticky provider message, so a test chooses
 * whether they come before or after the storage is made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/i_play_stats.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/storage/qf_session_id.h"
#include "platform/system/application.h"
#include "support/storage_fixture.h"
#include "ui/ftue_channel.h"
#include "ui/ftue_qf_module.h"
#include "ui/tutorial/ftue_storage_default_mobile.h"

using namespace Quenfold;

namespace {

// The counts are public so that a test can set them directly and read back what the storage wrote
// through the setters. The setters' second argument is ignored.
class FakeStats : public IPlayStats {
 public:
  int GetNumPlayedGames() const override { return played; }
  int GetTournamentsPlayed() const override { return tournaments; }
  int GetTournamentWins() const override { return wins; }
  void OverrideNumPlayedGames(int value) override { played = value; }
  void SetTournamentsPlayed(int value, bool) override { tournaments = value; }
  void SetTournamentWins(int value, bool) override { wins = value; }
  int played = 0;
  int tournaments = 0;
  int wins = 0;
};

class FtueStorageTest : public StorageTest {
 protected:
  FtueStorageTest() {
    // The debug flag is static, so a test that turns it on would leave it on for the next one
    // without this.
    platform::Application::SetDebugBuildForTests(false);
    // Both event kinds go into one list, so their relative order can be asserted. A step from 1 to
    // 2 reads "step main 1>2", with " cloud" added when it came from an overwrite.
    EventBus::Instance().AddListener<FtueChannel::FtueStepUpdated>(this, [this](FtueChannel::FtueStepUpdated& e) {
      heard.push_back("step " + e.progressKey + " " + std::to_string(e.oldValue) + ">" + std::to_string(e.newValue) +
                      (e.isFromOverwrite ? " cloud" : ""));
    });
    EventBus::Instance().AddListener<FtueChannel::FtueFinished>(
        this, [this](FtueChannel::FtueFinished& e) { heard.push_back("finished " + e.progressKey); });
  }
  // The listeners capture this and the bus is a singleton that outlives the fixture, so they must
  // be gone before the fixture's members are.
  ~FtueStorageTest() override { EventBus::Instance().RemoveAllListeners(this); }

  // Only a pointer to the fixture's stats goes out. The message is sticky, so a storage built
  // after the call still gets it, until the bus is reset.
  void AnnounceStats() {
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IPlayStats>>(&stats));
  }

  FakeStats stats;
  std::vector<std::string> heard;
};

using Strings = std::vector<std::string>;

TEST_F(FtueStorageTest, StepsAreClampedToTheFlowAndUnknownFlowsWriteNothing) {
  struct Case {
    bool orlun;
    const char* flow;
    int value;
    int stored;
  };
  // The last column is the clamped value. The default main flow runs from 1 to 2, so 5 becomes 2
  // and 0 becomes 1; the Orlun main flow runs from 0 to 1, so 0 stays and 7 becomes 1. A value
  // inside the range, as the 6 for "basement", is kept.
  const Case cases[] = {
      {false, "main", 5, 2},         {false, "main", 0, 1},     {false, "undo", -3, 1},
      {false, "welcome_gift", 0, 0}, {false, "welcome_gift", 9, 3}, {true, "main", 0, 0},
      {true, "main", 7, 1},          {true, "basement", 6, 6},  {true, "achievements", 9, 5},
  };
  for (const Case& c : cases) {
    // A blank store for each row keeps a value left by the row before from passing for this row's.
    ResetStores();
    std::unique_ptr<FtueStorageDefaultMobile> storage =
        c.orlun ? std::make_unique<FtueStorageOrlun>() : std::make_unique<FtueStorageDefaultMobile>();
    storage->SetStepFor(c.value, c.flow, false);
    EXPECT_EQ(storage->GetStepFor(c.flow), c.stored) << c.flow << " " << c.value;
    FtueStorageDefaultMobile reread;  // the same prefs seen afresh
    // The second storage is of the default class, whose flows and limits differ from the Orlun
    // ones, so only default rows can be read back through it.
    if (!c.orlun) {
      EXPECT_EQ(reread.GetStepFor(c.flow), c.stored) << c.flow << " " << c.value;
    }
  }
  // The accepted steps above were announced too. Dropping them lets the final check speak for the
  // unknown flow alone.
  heard.clear();
  for (bool orlun : {false, true}) {
    ResetStores();
    std::unique_ptr<FtueStorageDefaultMobile> storage =
        orlun ? std::make_unique<FtueStorageOrlun>() : std::make_unique<FtueStorageDefaultMobile>();
    storage->SetStepFor(2, "profile", false);
    storage->SetFinished(true, "profile");
    // Compared with the storage's own default, not a number, because the loop runs over two
    // classes with different defaults.
    EXPECT_EQ(storage->GetStepFor("profile"), storage->GetDefaultStep("profile"));
    EXPECT_FALSE(storage->HasFinished("profile"));
    // The getters fall back to a default for an unknown flow and could hide a stray write, so the
    // keys themselves are checked.
    EXPECT_FALSE(QFPlayerPrefs::HasKey("ftue_4_val_profile"));
    EXPECT_FALSE(QFPlayerPrefs::HasKey("ftue_4_fin_profile"));
  }
  EXPECT_TRUE(heard.empty());
}

TEST_F(FtueStorageTest, ReachingTheLastMainStepFinishesItBeforeTheStepGoesOut) {
  FtueStorageDefaultMobile storage;
  storage.SetStepFor(5, "main", false);
  // The step event carries the clamped 2, not the requested 5. The finish goes out first, so a
  // listener that follows both events knows main is done when its last step arrives.
  EXPECT_EQ(heard, (Strings{"finished main", "step main 1>2"}));
  EXPECT_TRUE(storage.HasFinished("main"));
  EXPECT_EQ(QFPlayerPrefs::GetPref("ftue_4_ver_main", 0), 4);
  EXPECT_EQ(storage.GetVersionInWhichFinished("main"), 4);
  // A flow that was never finished answers -1, which no real version number can be mistaken for.
  EXPECT_EQ(storage.GetVersionInWhichFinished("undo"), -1);
  heard.clear();
  // An equal step is dropped before anything is published, the finish included. SetFinished has no
  // such guard, as the next call shows.
  storage.SetStepFor(2, "main", false);
  EXPECT_TRUE(heard.empty()) << "a repeated step publishes nothing";
  storage.SetFinished(true, "main");
  EXPECT_EQ(heard, Strings{"finished main"}) << "marking again is announced again";

  ResetStores();
  FtueStorageOrlun orlun;
  heard.clear();
  // The Orlun main flow already ends at 1, so this single step finishes it. The last argument
  // marks the step as an overwrite, which the recorded text shows as " cloud".
  orlun.SetStepFor(1, "main", true);
  EXPECT_EQ(heard, (Strings{"finished main", "step main 0>1 cloud"}));
}

TEST_F(FtueStorageTest, ResetClearsTheStatisticsAndKeepsTheFlag) {
  // Announced before the storage exists; the sticky message reaches it all the same.
  AnnounceStats();
  stats.played = 3;
  stats.tournaments = 2;
  stats.wins = 1;
  FtueStorageDefaultMobile storage;
  storage.SetStepFor(2, "main", false);
  storage.Reset("main");
  EXPECT_EQ(storage.GetStepFor("main"), 1);
  // Outside a development build, Reset takes the step back to 1 but leaves the finish flag, so a
  // finished tutorial stays finished.
  EXPECT_TRUE(storage.HasFinished("main"));
  EXPECT_EQ(stats.played + stats.tournaments + stats.wins, 0);

  platform::Application::SetDebugBuildForTests(true);
  // The reset above left the step at 1, so main is brought to its last step again before the
  // second reset.
  storage.SetStepFor(2, "main", false);
  storage.Reset("main");
  EXPECT_FALSE(storage.HasFinished("main")) << "a development build clears it below the maximum";
}

TEST_F(FtueStorageTest, TheModuleMakesTheStorageItsIdNames) {
  struct Case {
    const char* id;
    bool enabled;
    const char* error;
    bool orlun;
  };
  // The third row shows that a disabled module still makes its storage; it only doesn't announce
  // it.
  const Case cases[] = {
      {"default", true, nullptr, false},
      {"orlun", true, nullptr, true},
      {"orlun", false, nullptr, true},
      {"instant", true, "instant FTUE storage no longer supported", false},
      {"cloud", true, "FTUEQFModule doesnot know about cloud", false},
  };
  for (const Case& c : cases) {
    // The bus would otherwise still hold the storage announced by the row before, whose module is
    // already destroyed, and hand it to this row's listener.
    EventBus::ResetForTests();
    IFtueStorage* announced = nullptr;
    FtueQFModule module;
    module.storageId.OverwriteValue(c.id);
    module.enabled.OverwriteValue(c.enabled ? "TRUE" : "FALSE");
    if (c.error != nullptr) {
      try {
        module.AtStartApp();
        // Reached only when AtStartApp returns without throwing, which for these ids is the
        // failure.
        ADD_FAILURE() << c.id;
      } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), c.error);
      }
    } else {
      module.AtStartApp();
      ASSERT_NE(module.storage, nullptr);
      // The Orlun storage derives from the default one, so only a cast to the derived class tells
      // them apart.
      EXPECT_EQ(dynamic_cast<FtueStorageOrlun*>(module.storage.get()) != nullptr, c.orlun) << c.id;
    }
    // The listener is added after the start on purpose: a sticky provider is replayed to it at
    // once, so announced is already set when AddListener returns.
    EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<IFtueStorage>>(
        this, [&](StickyChannel::ProviderRequestAsync<IFtueStorage>& e) { announced = e.Instance(); });
    EXPECT_EQ(announced != nullptr, c.error == nullptr && c.enabled) << c.id;
    // The listener writes to a variable of this loop pass by reference, so it has to go before the
    // pass ends.
    EventBus::Instance().RemoveAllListeners(this);
  }
}

TEST_F(FtueStorageTest, AnOlderReleasesStepIsUpgradedOnce) {
  struct Case {
    int old;
    int played;
    bool mainDone;
    int step;
    bool finished;
    bool keyKept;
  };
  // With no games played, 10 becomes step 1, and 20 and 30 become step 2 and finished. With a game
  // played and main not yet finished, main is marked finished, the step stays 1 and the old key is
  // kept. Once main is finished the step is taken over and the key removed: 30 gives 2, 10 gives
  // 1. The unknown values 7 and 99 end at step 1.
  const Case cases[] = {
      {10, 0, false, 1, false, false}, {20, 0, false, 2, true, false}, {30, 0, false, 2, true, false},
      {7, 0, false, 1, false, false},  {10, 1, false, 1, true, true},  {30, 1, false, 1, true, true},
      {10, 1, true, 1, true, false},   {30, 2, true, 2, true, false},  {99, 1, true, 1, true, false},
  };
  for (const Case& c : cases) {
    ResetStores();
    // Without this the sticky statistics of the row before would reach the new storage while it is
    // being built, not at AnnounceStats.
    EventBus::ResetForTests();
    // The key starts with the session id, so it is built after the stores are reset.
    const std::string key = QFSessionID::Get() + "_ftueStep";
    QFPlayerPrefs::SetPref(key, c.old);
    if (c.mainDone) QFPlayerPrefs::SetPref("ftue_4_fin_main", 1);
    stats.played = c.played;
    FtueStorageDefaultMobile storage;
    AnnounceStats();
    const std::string name = std::to_string(c.old) + " played " + std::to_string(c.played);
    EXPECT_EQ(storage.GetStepFor("main"), c.step) << name;
    EXPECT_EQ(storage.HasFinished("main"), c.finished) << name;
    EXPECT_EQ(QFPlayerPrefs::HasKey(key), c.keyKept) << name;
  }
  EXPECT_TRUE(logs.Contains("Malformed ftue step found in previous 1-3 ftue versions"));
  // The kept key is upgraded at the next start.
  ResetStores();
  EventBus::ResetForTests();
  QFPlayerPrefs::SetPref(QFSessionID::Get() + "_ftueStep", 10);
  stats.played = 1;
  {
    // This run finds main unfinished after one game, so it marks main finished and keeps the key.
    // The second storage then meets the case {10, 1, main done} of the table and drops it.
    FtueStorageDefaultMobile first;
    AnnounceStats();
  }
  // Only the bus is reset, not the stores: like a restart, the prefs survive and the listeners and
  // sticky messages don't.
  EventBus::ResetForTests();
  FtueStorageDefaultMobile second;
  AnnounceStats();
  EXPECT_FALSE(QFPlayerPrefs::HasKey(QFSessionID::Get() + "_ftueStep"));
  EXPECT_EQ(second.GetStepFor("main"), 1);
}

// Step and completed are taken as Json, so that an entry can hold a number, the same number as
// text, or text that is no number.
Json Entry(const char* key, Json step, Json completed) {
  return Json{{"ftue_progress_key", key}, {"current_ftue_step", step}, {"ftue_completed", completed}};
}

TEST_F(FtueStorageTest, TheCloudFieldReplacesTheDeviceOnlyAfterAFreshInstall) {
  FtueStorageDefaultMobile storage;
  Json field = Json::array({Entry("main", "2", "false"), Entry("undo", 2, true)});
  storage.OverrideFtueDataWithDXLdata(false, &field);
  EXPECT_EQ(storage.GetStepFor("main"), 1) << "not fresh: nothing";

  // A fresh install with a null pointer, an empty array or an object instead of an array has no
  // progress to restore, and each flow is taken as done at its maximum.
  for (const Json& missing : {Json(), Json::array(), Json::object()}) {
    ResetStores();
    FtueStorageDefaultMobile fresh;
    fresh.OverrideFtueDataWithDXLdata(true, missing.is_null() ? nullptr : &missing);
    for (const auto& [flow, max] : fresh.GetMaxSteps()) {
      EXPECT_EQ(fresh.GetStepFor(flow), max) << flow << " " << missing.dump();
      EXPECT_TRUE(fresh.HasFinished(flow)) << flow << " " << missing.dump();
    }
  }

  ResetStores();
  FtueStorageDefaultMobile fresh;
  fresh.SetFinished(true, "main");
  fresh.OverrideFtueDataWithDXLdata(true, &field);
  EXPECT_EQ(fresh.GetStepFor("main"), 2);
  // Main stands at 2, its last step, and is still unfinished: the cloud's completed value outranks
  // the finish that reaching the last step would give.
  EXPECT_FALSE(fresh.HasFinished("main")) << "completed false clears the local flag";
  EXPECT_EQ(fresh.GetStepFor("undo"), 2);
  EXPECT_TRUE(fresh.HasFinished("undo"));

  ResetStores();
  platform::Application::SetDebugBuildForTests(true);  // the logs are written
  Logger::ResetForTests();
  FtueStorageDefaultMobile malformed;
  // The second entry lacks its completed value. On meeting it the storage sets the flows to their
  // maximum and stops, so undo goes from the 1 just read to 2, and the 0 for welcome_gift is never
  // applied.
  Json broken = Json::array({Entry("undo", 1, false), Json{{"ftue_progress_key", "main"}, {"current_ftue_step", 1}},
                             Entry("welcome_gift", 0, false)});
  heard.clear();
  malformed.OverrideFtueDataWithDXLdata(true, &broken);
  EXPECT_EQ(malformed.GetStepFor("welcome_gift"), 3) << "the third entry is ignored";
  EXPECT_TRUE(malformed.HasFinished("welcome_gift"));
  EXPECT_EQ(malformed.GetStepFor("undo"), 2);
  EXPECT_TRUE(logs.Contains("FTUE setting from DXL, malformed setting to default main step = 2 completed = true"));

  ResetStores();
  FtueStorageDefaultMobile unreadable;
  // Text that is no number stops the reading without an exception leaving the call. Unlike with
  // the malformed entry above, there is no jump to the maximum: main keeps its default 1.
  Json bad = Json::array({Entry("undo", 2, true), Entry("main", "two", true)});
  unreadable.OverrideFtueDataWithDXLdata(true, &bad);
  EXPECT_EQ(unreadable.GetStepFor("undo"), 2) << "what came before the failure stays";
  EXPECT_EQ(unreadable.GetStepFor("main"), 1);
}

TEST_F(FtueStorageTest, TheOrlunStorageMergesTheCloudWithoutLoweringAnything) {
  struct Case {
    const char* name;
    int local;
    bool localDone;
    int cloud;
    bool cloudDone;
    bool fresh;
    int step;
    bool finished;
  };
  // A merge takes the higher step and keeps a finish from either side: local 3 with cloud 2
  // finished gives 3 finished. A fresh install replaces instead, so 5 finished becomes 2
  // unfinished.
  const Case cases[] = {
      {"further locally, cloud finished", 3, false, 2, true, false, 3, true},
      {"cloud behind and unfinished", 2, true, 1, false, false, 2, true},
      {"cloud further", 1, false, 4, false, false, 4, false},
      {"fresh install takes the cloud", 5, true, 2, false, true, 2, false},
  };
  platform::Application::SetDebugBuildForTests(true);  // the logs are written
  Logger::ResetForTests();
  for (const Case& c : cases) {
    ResetStores();
    FtueStorageOrlun storage;
    storage.SetStepFor(c.local, "basement", false);
    storage.SetFinished(c.localDone, "basement");
    // Setting up the local state was announced as well; only what the merge publishes should count
    // below.
    heard.clear();
    logs.Clear();
    Json field = Json::array({Entry("basement", c.cloud, c.cloudDone)});
    storage.OverrideFtueDataWithDXLdata(c.fresh, &field);
    EXPECT_EQ(storage.GetStepFor("basement"), c.step) << c.name;
    EXPECT_EQ(storage.HasFinished("basement"), c.finished) << c.name;
    // This holds for the second row alone, where the cloud has nothing to add. Such a merge must
    // be silent, with no event and no log line.
    if (c.step == c.local && c.finished == c.localDone && !c.fresh) {
      EXPECT_TRUE(heard.empty()) << c.name;
      EXPECT_FALSE(logs.Contains("FTUE merging")) << c.name;
    }
  }
  ResetStores();
  FtueStorageOrlun storage;
  storage.OverrideFtueDataWithDXLdata(false, nullptr);
  EXPECT_EQ(storage.GetStepFor("main"), 0) << "no field, nothing";
  // An entry without its keys sends all flows to their maximum even though this is no fresh
  // install, so achievements ends at 5 and not at the 2 read before it.
  Json broken = Json::array({Entry("achievements", 2, false), Json::object()});
  storage.OverrideFtueDataWithDXLdata(false, &broken);
  for (const auto& [flow, max] : storage.GetMaxSteps()) {
    EXPECT_EQ(storage.GetStepFor(flow), max) << flow;
    EXPECT_TRUE(storage.HasFinished(flow)) << flow;
  }
}

// A fetched document of this game whose tutorial field is `ftue`.
std::unique_ptr<DXLDocument> Document(Json ftue) {
  Json game = {{"game_id", "DEV_ORL1"}, {"register_date", 1'699'000'000}, {"ftue", std::move(ftue)}};
  Json reply = {{"data",
                 {{"dxlId", "abc"},
                  {"globals", {{"device_id", "dev-1"}}},
                  {"games", Json::array({game})},
                  {"now", 1'700'000'000},
                  {"new_user", false}}}};
  return std::make_unique<DXLDocument>(reply, "DEV_ORL1");
}

TEST_F(FtueStorageTest, AnAdoptedDocumentBringsItsTutorialField) {
  FtueStorageDefaultMobile storage;
  FtueStorageOrlun orlun;  // the two share the device's keys only for "main" and "welcome_gift"
  auto document = Document(Json::array({Entry("undo", 2, true), Entry("basement", 4, false)}));
  // A document that didn't parse changes nothing, so the check for step 1 below would pass for the
  // wrong reason without this.
  ASSERT_TRUE(document->success);
  // The last argument tells an identity switch from a plain refresh. The same document is sent
  // with both values, so any difference comes from that flag.
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(nullptr, nullptr, document.get(), false));
  EXPECT_EQ(storage.GetStepFor("undo"), 1) << "a plain refresh leaves the device's steps";
  EXPECT_EQ(orlun.GetStepFor("basement"), 4) << "the Orlun storage merges";
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(nullptr, nullptr, document.get(), true));
  EXPECT_EQ(storage.GetStepFor("undo"), 2) << "an identity switch replaces them";
  EXPECT_TRUE(storage.HasFinished("undo"));
  // Taken as a document without the field, these two would count as a fresh install and raise
  // welcome_gift to 3 and the Orlun main to 1.
  DXLDocument broken(std::nullopt, "DEV_ORL1");
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(nullptr, nullptr, &broken, true));
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(nullptr, nullptr, nullptr, true));
  EXPECT_EQ(orlun.GetStepFor("main"), 0) << "an unparsed or missing document changes nothing";
  EXPECT_EQ(storage.GetStepFor("welcome_gift"), 0) << "not even as a document without the field would";
}

}  // namespace
