/*
 * Checks how a player's label, budget status and advertising id pass between the cloud document
 * and the classes that use them. A LabelsCloud holds a document made from a case's custom data,
 * and Announce publishes it as a sticky provider that UserExtraInfo and AdvertisingIdManager find
 * when they are built. What they write back arrives as CustomDataUpdated events, which the fixture
 * collects in written. Each pass therefore announces first, constructs second, and removes the
 * sticky event before its cloud goes out of scope.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/user/user_manager_qf_module.h"
#include "analytics/common/advertising_id_manager.h"
#include "analytics/common/user_extra_info.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/bus/tracking_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/storage/device_facts.h"
#include "core/util/exceptions.h"
#include "economy/currencies_channel.h"
#include "round/iend_game_result.h"
#include "support/fake_end_game_result.h"
#include "support/storage_fixture.h"
#include "support/test_module_manager.h"
#include "tournaments/navigation_channel_tournament.h"

namespace Quenfold {
namespace {

class LabelsCloud : public DXLManager {
 public:
  // The game entry's game_id has to equal the name given to DXLDocument, since that selects the
  // entry whose custom_data is read. Calling this again frees the former document.
  void Use(Json customData, bool newUser) {
    Json game = Json::object({{"game_id", "quenfold"}, {"custom_data", std::move(customData)}});
    Json data = Json::object({{"globals", Json::object({{"device_id", "device-1"}})}, {"games", Json::array({game})}, {"now", 1700000000},
                              {"new_user", newUser}, {"dxlId", "dxl-1"}});
    document = std::make_unique<DXLDocument>(Json::object({{"data", data}}), "quenfold");
    // A plain pointer into the document owned below, valid only until the next Use or the cloud's
    // end.
    currentDocument = document.get();
  }
  std::unique_ptr<DXLDocument> document;
};

// Answers the advertising-id request as the test scripts it.
class ScriptedAdvertisingId : public DeviceFacts {
 public:
  // Counts the request before looking at supported, so an unsupported device also counts as asked.
  // Otherwise the answer runs inside this call, and a caller has its result by the time true is
  // returned.
  bool RequestAdvertisingIdentifier(AdvertisingIdAnswer answer) const override {
    ++*asked;
    if (!supported) return false;
    answer(id, tracking, error);
    return true;
  }
  std::string id = "ad-1";
  bool tracking = true;
  std::string error;
  bool supported = true;
  // Held through a pointer so that the const request method can still count.
  std::shared_ptr<int> asked = std::make_shared<int>(0);
};

class UserLabelsTest : public StorageTest {
 protected:
  UserLabelsTest() {
    // Copies the fields out, because the event is only lent to the listener for the call.
    EventBus::Instance().AddListener<DxlEventChannel::CustomDataUpdated>(
        this, [this](DxlEventChannel::CustomDataUpdated& e) { written.push_back({e.key, e.data, e.triggerSendUpdate}); });
  }
  ~UserLabelsTest() override {
    // The listener captures this fixture, so it has to leave the bus before the fixture is
    // destroyed.
    EventBus::Instance().RemoveAllListeners(this);
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DXLManager>>();
  }
  // Only the cloud's address is published. The cloud must stay alive until the sticky event is
  // removed, as later subscribers are handed the same address.
  void Announce(LabelsCloud& cloud) {
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&cloud));
  }
  static void RoundEnd(ResultType result) {
    EventBus::Instance().Publish(
        NavigationChannelTournament::TournamentRoundEnd(std::make_shared<FakeEndGameResult>(result), 1, nullptr));
  }
  // A falling quantity is spending: Magic(10, 8) spends 2.
  static void Magic(int from, int to) {
    EventBus::Instance().Publish(
        CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>(from, to, CurrencyUpdateSource::InGame));
  }
  struct Written {
    std::string key;
    Json data;
    bool send;
  };
  std::vector<Written> written;
};

// The round end at which a player is labelled a potential whale, if any.
TEST_F(UserLabelsTest, HeavyNewPlayersAreLabelledPotentialWhales) {
  struct Case {
    const char* name;
    int magic;
    bool newUser;
    int rounds;
    std::optional<int> labelledAt;
  };
  // Spending 2 magic brings the label at the 10th counted round and spending 1 at the 15th. The
  // cases play one or two rounds more, so a label that came late would show as a wrong number and
  // not as none.
  const std::vector<Case> cases = {
      {"10 rounds, 2 magic", 2, true, 12, 10},
      {"1 magic needs 15 rounds", 1, true, 16, 15},
      {"no magic", 0, true, 30, std::nullopt},
      {"a returning player", 5, false, 30, std::nullopt},
  };
  for (const Case& c : cases) {
    written.clear();
    LabelsCloud cloud;
    cloud.Use(Json::object(), c.newUser);
    Announce(cloud);
    // Built after Announce, and before the spending and the rounds, because it counts them from
    // the bus events.
    UserExtraInfo info;
    Magic(10, 10 - c.magic);
    Magic(0, 20);  // gains are not spending
    std::optional<int> labelledAt;
    for (int round = 1; round <= c.rounds; ++round) {
      // Alternates wins and losses, so both have to count for the label to come on time.
      RoundEnd(round % 2 == 0 ? ResultType::Won : ResultType::Lost);
      // If draws counted too, the first case would be labelled at pass 5 instead of 10.
      RoundEnd(ResultType::Draw);  // neither won nor lost
      if (!written.empty() && !labelledAt) labelledAt = round;
    }
    EXPECT_EQ(labelledAt, c.labelledAt) << c.name;
    if (!written.empty()) {
      EXPECT_EQ(written.front().key, "user_label") << c.name;
      EXPECT_EQ(written.front().data, Json("potential_whale")) << c.name;
      // The label is stored without asking for the document to be sent at once.
      EXPECT_FALSE(written.front().send) << c.name;
    }
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DXLManager>>();
  }
}

TEST_F(UserLabelsTest, UserExtrasNameTheLabelAndTheBudget) {
  struct Case {
    Json custom;
    std::vector<std::pair<std::string, std::string>> expected;
  };
  // The stored label's text is not passed on: "anything" comes out as "potential_whale". Without a
  // stored label there is no u_lbl entry at all, while bs is present in every case and falls back
  // to "zero".
  const std::vector<Case> cases = {
      {Json::object(), {{"bs", "zero"}}},
      {Json::object({{"budget_status", ""}}), {{"bs", "zero"}}},
      {Json::object({{"user_label", "anything"}, {"budget_status", "small"}}), {{"u_lbl", "potential_whale"}, {"bs", "small"}}},
  };
  for (const Case& c : cases) {
    LabelsCloud cloud;
    cloud.Use(c.custom, false);
    Announce(cloud);
    UserExtraInfo info;
    std::vector<std::pair<std::string, std::string>> extras;
    for (const auto& [key, value] : info.GetUserExtras()) extras.emplace_back(ToString(key), value.value_or(""));
    EXPECT_EQ(extras, c.expected) << c.custom.dump();
    // The second way out: adding to an event must give the same pairs in the same order as
    // GetUserExtras.
    TrackingChannel::LogEvent e;
    info.AddUserExtras(e);
    std::vector<std::pair<std::string, std::string>> added;
    for (const auto& [key, value] : e.extras->Entries()) added.emplace_back(ToString(key), value);
    EXPECT_EQ(added, c.expected) << "added to an event: " << c.custom.dump();
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DXLManager>>();
  }
  // The loop has removed its last provider, so this object has no document and must answer with
  // the defaults.
  UserExtraInfo alone;
  EXPECT_FALSE(alone.IsUserPotentialWhale());
  EXPECT_EQ(alone.GetBudgetStatus(), "zero");
}

// The running platform's entry is replaced, the other platform's kept.
TEST_F(UserLabelsTest, TheAdvertisingIdIsKeptPerPlatform) {
  TestModuleManager modules;
  UserManagerQFModule users;
  // The module has to be registered before a manager is built, because its save_ad_id setting
  // decides whether that manager is enabled.
  modules.Add(&users);
  ConfigManager::ConfigMain().projectRuntimePlatform = ConfigMain::kAndroid;
  auto scripted = std::make_unique<ScriptedAdvertisingId>();
  // Install takes ownership, so this plain pointer is the way to change the script afterwards; it
  // is valid only while the device stays installed.
  ScriptedAdvertisingId* device = scripted.get();
  DeviceFacts::Install(std::move(scripted));
  const Json stored = Json::array({Json::object({{"id", "a"}, {"e", true}, {"p", "ios"}}),
                                   Json::object({{"id", "b"}, {"e", false}, {"p", "android"}})});
  struct Case {
    const char* name;
    const char* saveAdId;
    bool supported;
    std::string error;
    std::optional<Json> expected;
  };
  // In the first case the android entry keeps its second place and its id goes from "b" to "ad-1",
  // while the ios entry stays as stored. Its "e" is false before and after, so only the id shows
  // the change. The other cases must write nothing, which leaves the stored list alone.
  const std::vector<Case> cases = {
      {"android", "True", true, "",
       Json::array({Json::object({{"id", "a"}, {"e", true}, {"p", "ios"}}),
                    Json::object({{"id", "ad-1"}, {"e", false}, {"p", "android"}})})},
      {"switched off", "False", true, "", std::nullopt},
      {"unsupported", "True", false, "", std::nullopt},
      {"platform error", "True", true, "no id", std::nullopt},
  };
  for (const Case& c : cases) {
    written.clear();
    *device->asked = 0;
    // One device serves all passes, so each pass sets its script anew before the manager is built.
    device->supported = c.supported;
    device->error = c.error;
    device->tracking = false;
    users.save_ad_id.OverwriteValue(c.saveAdId);
    LabelsCloud cloud;
    cloud.Use(Json::object({{"ad_id", stored}}), false);
    Announce(cloud);
    // The constructor does the whole job: it asks the device, gets the answer within that call and
    // publishes the new list, so the checks can follow without a step.
    AdvertisingIdManager manager;
    EXPECT_EQ(manager.enabled, std::string(c.saveAdId) == "True") << c.name;
    if (c.expected) {
      ASSERT_EQ(written.size(), 1u) << c.name;
      EXPECT_EQ(written[0].key, "ad_id");
      EXPECT_EQ(written[0].data, *c.expected) << c.name;
      EXPECT_FALSE(written[0].send);
    } else {
      EXPECT_TRUE(written.empty()) << c.name;
    }
    // The unsupported and failing cases also ask once; only the switched-off one never reaches the
    // device.
    EXPECT_EQ(*device->asked, std::string(c.saveAdId) == "True" ? 1 : 0) << c.name << ": asked only when kept";
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DXLManager>>();
  }
  // A platform value that GetPlatform does not know must throw, as a default would file the id
  // under another platform's entry.
  ConfigManager::ConfigMain().projectRuntimePlatform = 0;
  EXPECT_THROW(AdvertisingIdManager::GetPlatform(), NotImplementedException);
}

}  // namespace
}  // namespace Quenfold
