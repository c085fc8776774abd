/*
 * These tests cover two stores for the piggy bank's balance and purchase count: one on the player
 * preferences alone, and one that keeps a local JSON copy in step with a document's custom data.
 * The fixture listens on the event bus and records balance announcements and server-data messages,
 * so a test can check what was sent as well as what was kept. A document reaches a store through
 * the fixture's manager, announced as a sticky provider message before the store is built.
 * Identity changes and document updates then go over the same bus.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/player_properties_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "economy/currencies_channel.h"
#include "economy/piggy_bank/piggy_bank_player_prefs.h"
#include "economy/piggy_bank/piggy_bank_qf_module.h"
#include "economy/piggy_bank/piggy_bank_storage_and_dxl.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

// A document reply whose custom data is `custom` (none when null).
std::unique_ptr<DXLDocument> Document(const Json& custom) {
  Json game = Json::object();
  game["game_id"] = "quenfold";
  // A null leaves the key out altogether instead of writing a JSON null, which gives the tests a
  // document that has no custom data yet.
  if (!custom.is_null()) game["custom_data"] = custom;
  Json data = Json::object();
  data["globals"] = Json::object({{"device_id", "device"}});
  data["games"] = Json::array({game});
  data["now"] = 1;
  data["new_user"] = false;
  data["dxlId"] = "id";
  return std::make_unique<DXLDocument>(Json::object({{"data", data}}), "quenfold");
}

Json PiggyData(int quantity, int purchases) {
  return Json::object({{"piggy_bank_data", Json::object({{"pb_quantity", quantity}, {"pb_purchase_number", purchases}})}});
}

class PiggyBankStorageTest : public StorageTest {
 protected:
  PiggyBankStorageTest() {
    // Both listeners are registered under the fixture's address, the key the destructor uses to
    // remove them. The bus is a singleton and outlives the fixture, so a listener left behind
    // would write into destroyed vectors.
    EventBus::Instance().AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::PiggyBank>>(
        this, [this](auto& e) {
          announced.push_back(std::to_string(e.oldValue) + ">" + std::to_string(e.newValue) + " " + ToString(e.source));
        });
    EventBus::Instance().AddListener<PlayerPropertiesChannel::PiggyBankServerDataUpdated>(
        this, [this](auto& e) { sent.push_back(e); });
  }
  ~PiggyBankStorageTest() override {
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    // The sticky message holds a pointer to the manager member, so it must go before that member
    // does, or a later test could be handed a dangling pointer.
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<DXLManager>>();
  }
  // The document is set before publishing, so a receiver that looks at the manager at once finds
  // it. The pointer is not owned here: the test's unique_ptr must outlive its use.
  void AnnounceDocument(DXLDocument* document) {
    manager.currentDocument = document;
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<DXLManager>>(&manager));
  }

  PiggyBankQFModule module;
  DXLManager manager;
  std::vector<std::string> announced;
  std::vector<PlayerPropertiesChannel::PiggyBankServerDataUpdated> sent;
};

TEST_F(PiggyBankStorageTest, SettingsStoreStartsAtTheModulesAmountAndNeverGoesBelow) {
  PiggyBankPlayerPrefs storage(&module);
  EXPECT_EQ(storage.PiggyBankQuantity(), 0);
  // The second read must not announce the starting amount again, hence the single entry expected
  // below.
  EXPECT_EQ(storage.PiggyBankQuantity(), 0);
  EXPECT_EQ(announced, std::vector<std::string>{"0>0 StartingAmount"});
  EXPECT_EQ(QFPlayerPrefs::GetPref(PiggyBankPlayerPrefs::piggyBankQuantityKey, -1), 0);
  // A negative amount is raised to the starting amount: -7 is stored as 0.
  storage.SetPiggyBankQuantity(-7);
  EXPECT_EQ(QFPlayerPrefs::GetPref(PiggyBankPlayerPrefs::piggyBankQuantityKey, -1), 0);

  EXPECT_EQ(storage.PiggyBankPurchaseNumber(), 0);
  storage.SetPiggyBankPurchaseNumber(3);
  // The purchase number can only grow: after 3, writing 1 is ignored, while 4 is taken.
  storage.SetPiggyBankPurchaseNumber(1);
  EXPECT_EQ(storage.PiggyBankPurchaseNumber(), 3);
  storage.SetPiggyBankPurchaseNumber(4);
  EXPECT_EQ(storage.PiggyBankPurchaseNumber(), 4);

  EXPECT_EQ(module.GerRewardForRoundVictory(2), 2);
  // Rewards exist for rounds 1 to 3, so round 4 yields 0 rather than an error.
  EXPECT_EQ(module.GerRewardForRoundVictory(4), 0);
}

TEST_F(PiggyBankStorageTest, OnlyAnEnabledModuleMakesAnAnnouncedStore) {
  int announcements = 0;
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<PiggyBankStorageBase>>(
      this, [&announcements](auto&) { ++announcements; });
  module.enabled.OverwriteValue("FALSE");
  module.AtStartApp();
  EXPECT_EQ(announcements, 0);
  module.enabled.OverwriteValue("TRUE");
  module.AtStartApp();
  EXPECT_EQ(announcements, 1);
}

TEST_F(PiggyBankStorageTest, DocumentMergeKeepsTheLargerNumbers) {
  auto document = Document(PiggyData(9, 1));
  AnnounceDocument(document.get());
  PiggyBankStorageAndDXL storage;
  // This write meets a document holding quantity 9 and purchase number 1. The purchase number goes
  // from 1 to 2, and the next write lifts the quantity from 9 to 12, so each write sends one
  // message.
  storage.SetPiggyBankPurchaseNumber(2);
  storage.SetPiggyBankQuantity(12);
  EXPECT_EQ(storage.LocalDocument(), Json::object({{"pb_purchase_number", 2}, {"pb_quantity", 12}}));
  const Json* cloud = document->projectCustomDataFields();
  ASSERT_NE(cloud, nullptr);
  EXPECT_EQ((*cloud)["piggy_bank_data"], PiggyData(12, 2)["piggy_bank_data"]);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].documentKey, "custom_data");
  EXPECT_TRUE(sent[0].newPiggyBankPurchaseNumber);  // 1 to 2; the quantity 9 is taken locally
  EXPECT_TRUE(sent[1].newPiggyBankBankQunatity);
  EXPECT_FALSE(sent[1].newPiggyBankPurchaseNumber);
  // The message carries the whole custom data object, not just the piggy bank part.
  EXPECT_EQ(sent[1].data, *cloud);
  // The local text copy survives a restart.
  PiggyBankStorageAndDXL restarted;
  EXPECT_EQ(restarted.PiggyBankQuantity(), 12);
}

TEST_F(PiggyBankStorageTest, AMissingCloudCopyIsMadeAndANewIdentityTakesItsOwn) {
  auto bare = Document(Json());
  AnnounceDocument(bare.get());
  PiggyBankStorageAndDXL storage;
  storage.SetPiggyBankPurchaseNumber(2);
  const Json* cloud = bare->projectCustomDataFields();
  ASSERT_NE(cloud, nullptr);
  EXPECT_EQ((*cloud)["piggy_bank_data"]["pb_purchase_number"], 2);
  EXPECT_EQ(storage.PiggyBankPurchaseNumber(), 2);

  auto other = Document(PiggyData(4, 0));
  // Merging keeps the larger number, so values of the previous identity, such as purchase number
  // 2, would win over the new document's 0 if they were not cleared first.
  EventBus::Instance().Publish(DxlEventChannel::NewIdentity(other.get()));
  EXPECT_EQ(storage.PiggyBankQuantity(), 0);  // emptied
  manager.currentDocument = other.get();
  EventBus::Instance().Publish(DxlEventChannel::DocumentUpdate(&manager, other.get()));
  EXPECT_EQ(storage.PiggyBankQuantity(), 4);

  manager.currentDocument = nullptr;
  // With no current document the write still lands in the local copy, and a warning records that
  // nothing went to the document.
  storage.SetPiggyBankQuantity(6);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "PiggyBankStorage NO DXL TO SAVE"));
  EXPECT_EQ(storage.PiggyBankQuantity(), 6);
}

TEST_F(PiggyBankStorageTest, ACorruptLocalCopyStartsEmpty) {
  QFPlayerPrefs::SetPref(PiggyBankStorageAndDXL::localStoreKey, "{not json");
  PiggyBankStorageAndDXL storage;
  EXPECT_EQ(storage.PiggyBankQuantity(), 0);
  // The unreadable text is logged as one exception and does not escape to the caller.
  EXPECT_EQ(logs.Count(platform::LogLevel::Exception), 1u);
}

}  // namespace
}  // namespace Quenfold
