/*
 * Checks when the two rate prompts may open and where the flag that a prompt was shown is read and
 * written. The node tests set the module's settings, the shown flag and the tournament state, then
 * ask a fresh node whether it is valid. The flag tests give RateHelper up to three sources: the
 * device pref, a cloud document reached through a DXLManager on the bus, and an Orlun storage. The
 * managers are announced as sticky events that hold plain pointers, so each has to be taken off
 * the bus before the object it points to goes away.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/json.h"
#include "navigation/core/node_factory.h"
#include "orlun/storage/player_storage_orlun_cache_and_dxl.h"
#include "round/iend_game_result.h"
#include "round/result_type.h"
#include "services/rate_us/rate_us_stand_ins.h"
#include "services/services_fixture.h"
#include "support/test_module_manager.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/itournament.h"

namespace Quenfold {
namespace {

using Navigation::RateUsAfterWinNode;
using Navigation::RateUsNode;

// Only the result type matters here. The win and lose answers are derived from it, so a case
// cannot contradict itself, and scores and cards stay at zero.
class Result : public IEndGameResult {
 public:
  explicit Result(ResultType r) : result(r) {}
  ResultType GetResult() const override { return result; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 0; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  bool IsAnyWin() const override { return IsWin(result); }
  bool IsAnyLose() const override { return IsLose(result); }
  ResultType result;
};

class Round : public ITournament {
 public:
  ShuffleModel GetCurrentShuffle() const override { return {}; }
  int GetRoundNumber() const override { return number; }
  int number = 1;
};

class Tournaments : public BaseTournamentManager {
 public:
  std::shared_ptr<IEndGameResult> GetGameResult() override { return result; }
  // Null stands for a tournament that has no game result yet, which the nodes must cope with.
  std::shared_ptr<IEndGameResult> result;
};

class RateUsNodesTest : public ServicesTest {
 protected:
  RateUsNodesTest() {
    modules.Add(&rateUs);
    tournaments.tournamentModel = &round;
  }
  ~RateUsNodesTest() override {
    // The sticky event points at the tournaments member. This body runs before the members are
    // destroyed, so no later subscriber can receive a dangling pointer.
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
  }
  // Published as a sticky event, so a node built afterwards still receives the manager. Tests call
  // it themselves, because having no manager is a case of its own.
  void Announce() {
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&tournaments));
  }

  TestModuleManager modules;
  RateUsScreenQFModule rateUs;
  Round round;
  Tournaments tournaments;
};

TEST_F(RateUsNodesTest, ThePromptAskedForOpensWhileSwitchedOnAndNeverShownOnThisDevice) {
  struct Case {
    const char* name;
    bool inBuild;
    const char* enabled;
    bool shown;
    bool valid;
  };
  const std::vector<Case> cases{{"on, never shown", true, "true", false, true},
                                {"on, shown before", true, "true", true, false},
                                {"switched off", true, "false", false, false},
                                {"not in the build", false, "true", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The module list is rebuilt for each case: a module that is not in the build is missing from
    // the list, which is different from one whose setting says false.
    modules.Clear();
    if (c.inBuild) modules.Add(&rateUs);
    rateUs.enabled.OverwriteValue(c.enabled);
    // With false as second argument the flag is written on the device alone, without the copies in
    // the cloud document or the storage.
    RateHelper::SetRateModalShown(c.shown, false);
    RateUsNode node;
    // Without a preset answer the node applies its own rules. A preset true or false wins over all
    // of them, even where the module is not in the build.
    EXPECT_EQ(node.IsValid({}), c.valid);
    EXPECT_TRUE(node.IsValid(true));
    EXPECT_FALSE(node.IsValid(false));
  }
  // A flow takes it by its own name, since the Orlun flows' node holds the screen's.
  EXPECT_NE(dynamic_cast<RateUsNode*>(Navigation::NodeFactory::Create("RateUsNode").get()), nullptr);
}

TEST_F(RateUsNodesTest, AfterAWonRoundOnceTheRoundNumberPassesTheSetting) {
  struct Case {
    const char* name;
    bool announced;
    std::optional<ResultType> result;
    int roundNumber;
    const char* showAfterWins;
    bool shown;
    const char* enabled;
    bool valid;
  };
  // The round number must be greater than the setting: with "2", round 2 is refused and round 3
  // accepted; with "0", round 1 is enough and round 0 is not. A missing result does not block the
  // prompt, but a result that is no win does, as the draw in round 3 shows. With no tournament
  // manager neither rule applies, so even round 0 passes.
  const std::vector<Case> cases{
      {"won round 1, default setting", true, ResultType::Won, 1, "0", false, "true", true},
      {"won with four kings", true, ResultType::Won4K, 1, "0", false, "true", true},
      {"lost", true, ResultType::Lost, 1, "0", false, "true", false},
      {"draw", true, ResultType::Draw, 3, "0", false, "true", false},
      {"no result, round 1", true, std::nullopt, 1, "0", false, "true", true},
      {"no result, round 0", true, std::nullopt, 0, "0", false, "true", false},
      {"won, round not past the setting", true, ResultType::Won, 2, "2", false, "true", false},
      {"won, round past the setting", true, ResultType::Won, 3, "2", false, "true", true},
      {"won, shown before", true, ResultType::Won, 1, "0", true, "true", false},
      {"switched off", true, ResultType::Won, 1, "0", false, "false", false},
      {"no tournament manager", false, std::nullopt, 0, "0", false, "true", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sticky events stay on the bus from case to case; without this the case with no manager would
    // still find the previous one.
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
    if (c.announced) Announce();
    tournaments.result = c.result ? std::make_shared<Result>(*c.result) : nullptr;
    round.number = c.roundNumber;
    rateUs.show_after_round.OverwriteValue(c.showAfterWins);
    rateUs.enabled.OverwriteValue(c.enabled);
    RateHelper::SetRateModalShown(c.shown, true);
    // Built only after the bus and the settings are ready, so the node starts with this case's
    // manager or with none.
    RateUsAfterWinNode node;
    EXPECT_EQ(node.IsValid({}), c.valid);
    EXPECT_EQ(node.IsValid(true), true);
  }
}

TEST_F(RateUsNodesTest, TheAfterWinPromptKeepsItsTournamentManagerAndSubscribesOnce) {
  Announce();
  RateUsAfterWinNode node;
  // Taken after the node was built, so its own subscription is already counted and the ten checks
  // below must not add another.
  const int subscribers = EventBus::Instance().GetNumberOfListeners<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
  tournaments.result = std::make_shared<Result>(ResultType::Won);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(node.IsValid({}));
  EXPECT_EQ(EventBus::Instance().GetNumberOfListeners<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(),
            subscribers);
  // The result is read afresh at each test.
  tournaments.result = std::make_shared<Result>(ResultType::Lost);
  EXPECT_FALSE(node.IsValid({}));
}

TEST_F(RateUsNodesTest, WhetherThePromptWasShownReadsTheCopiesWhenAsked) {
  class Cloud : public DXLManager {
  } cloud;
  // Builds the smallest document the helper can read. The flag sits in the custom data of the game
  // whose id matches the second constructor argument, and an empty optional leaves the field out,
  // which is not the same as storing false.
  auto document = [](std::optional<bool> seen) {
    Json custom = Json::object();
    if (seen) custom[RateHelper::kCloudField] = *seen;
    Json game = Json::object({{"game_id", "quenfold"}, {"custom_data", custom}});
    Json data = Json::object({{"globals", Json::object({{"device_id", "device-1"}})},
                              {"games", Json::array({game})},
                              {"now", 1700000000},
                              {"new_user", false},
                              {"dxlId", "dxl-1"}});
    return std::make_unique<DXLDocument>(Json::object({{"data", data}}), "quenfold");
  };
  struct Case {
    const char* name;
    bool onDevice;
    std::optional<bool> inCloud;  // none: the document has no field
    bool withStorage;
    bool inStorage;
    bool withCopies;
    bool shown;
  };
  // With copies asked for, a storage decides before the cloud field, and the cloud field before
  // the device. A device flag that is set goes into the storage first, so the last case yields
  // true although the storage began with false. Without copies only the device counts: the second
  // case is false while cloud and storage both say true.
  const std::vector<Case> cases{
      {"device only", true, false, false, false, false, true},
      {"device only, not shown", false, true, true, true, false, false},
      {"cloud field decides without a storage", false, true, false, false, true, true},
      {"cloud field false", true, false, false, false, true, false},
      {"no cloud field: the device", true, std::nullopt, false, false, true, true},
      {"the storage decides", false, true, true, false, true, false},
      {"the storage's own flag", false, false, true, true, true, true},
      {"a shown device flag is copied into the storage", true, false, true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFPlayerPrefs::SetPref(RateHelper::alreadyShownRateModalPrefsKey, c.onDevice);
    std::unique_ptr<DXLDocument> doc = document(c.inCloud);
    cloud.currentDocument = doc.get();
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&cloud));
    std::unique_ptr<PlayerStorageOrlunCacheAndDXL> storage;
    if (c.withStorage) {
      // The storage is not handed to RateHelper; it is found simply because it exists, so its
      // lifetime decides which cases have one.
      storage = std::make_unique<PlayerStorageOrlunCacheAndDXL>();
      storage->SetRateUsSeenByClient(c.inStorage);
    }
    EXPECT_EQ(RateHelper::WasRateModalShown(c.withCopies), c.shown);
    // Reading has a side effect here: asking with copies while the device flag is set must leave
    // the storage set too.
    if (storage && c.onDevice && c.withCopies) {
      EXPECT_TRUE(storage->RateUsSeenByClient());
    }
    storage.reset();
    // The manager still points at this turn's document, which is destroyed at the end of the turn,
    // so the manager must not stay reachable on the bus.
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DXLManager>>();
  }
}


// The cloud document holds the flag as the texts "True" and "False"; other values count as absent.
TEST_F(RateUsNodesTest, TheCloudFlagIsReadFromItsTextsAndWrittenAsThem) {
  class Cloud : public DXLManager {
  } cloud;
  // Takes any JSON value, so a case can store a text or a number that is not a valid flag.
  auto document = [](const Json& seen) {
    Json custom = Json::object({{RateHelper::kCloudField, seen}});
    Json game = Json::object({{"game_id", "quenfold"}, {"custom_data", custom}});
    Json data = Json::object({{"globals", Json::object({{"device_id", "device-1"}})},
                              {"games", Json::array({game})},
                              {"now", 1700000000},
                              {"new_user", false},
                              {"dxlId", "dxl-1"}});
    return std::make_unique<DXLDocument>(Json::object({{"data", data}}), "quenfold");
  };
  struct Case {
    const char* name;
    Json inCloud;
    bool onDevice;
    bool shown;
    bool warned;
  };
  // A valid text beats the device: "True" gives true over a device that says false, and "False"
  // the reverse. "yes" and the number 1 are both ignored with a warning and the device answers, so
  // 1 yields false here and is not taken as true.
  const std::vector<Case> cases{{"True", Json("True"), false, true, false},
                                {"False", Json("False"), true, false, false},
                                {"another text: the device", Json("yes"), true, true, true},
                                {"a number: the device", Json(1), false, false, true}};
  std::vector<std::pair<std::string, Json>> written;
  EventBus::Instance().AddListener<DxlEventChannel::CustomDataUpdated>(this, [&written](DxlEventChannel::CustomDataUpdated& e) {
    // A changed flag must also ask for the document to be sent, not just be altered locally.
    EXPECT_TRUE(e.triggerSendUpdate);
    written.emplace_back(e.key, e.data);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFPlayerPrefs::SetPref(RateHelper::alreadyShownRateModalPrefsKey, c.onDevice);
    std::unique_ptr<DXLDocument> doc = document(c.inCloud);
    cloud.currentDocument = doc.get();
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&cloud));
    EXPECT_EQ(RateHelper::WasRateModalShown(true), c.shown);
    EXPECT_EQ(logs.Contains(platform::LogLevel::Warning, "neither True nor False"), c.warned);
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DXLManager>>();
  }

  // Without an Orlun storage the document is written; without the copies only the device.
  std::unique_ptr<DXLDocument> kept = document(Json("False"));
  cloud.currentDocument = kept.get();
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&cloud));
  // The first call writes the device and the document, the second the device alone. That leaves
  // one write in the list, with True, and a device flag of false.
  RateHelper::SetRateModalShown(true, true);
  RateHelper::SetRateModalShown(false, false);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].first, "rate_us_seen");
  EXPECT_EQ(written[0].second, Json("True"));
  // The default is true, so this passes only if false was really stored; a missing pref would
  // fail.
  EXPECT_FALSE(QFPlayerPrefs::GetPref(RateHelper::alreadyShownRateModalPrefsKey, true));
  // With one, the storage takes it and the document is left to the storage.
  PlayerStorageOrlunCacheAndDXL storage;
  RateHelper::SetRateModalShown(true, true);
  EXPECT_TRUE(storage.RateUsSeenByClient());
  EXPECT_EQ(written.size(), 1u);
  // The listener captures a local vector by reference and must be gone before the test returns.
  EventBus::Instance().RemoveAllListeners(this);
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DXLManager>>();
}

}  // namespace
}  // namespace Quenfold
