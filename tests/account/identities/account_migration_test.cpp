#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/identities/dxl_manager_multiple_identities.h"
#include "account/identities/identity_fixture.h"

using namespace Quenfold;

namespace {

using Manager = DXLManagerMultipleIdentitiesSimplified;

class AccountMigrationTest : public IdentityTest {
 protected:
  static bool Migrated() { return QFPlayerPrefs::GetPref(Manager::kMigrateAccountToNewDXLKey, false); }
  static bool Marked(const ojson& entry) {
    if (!entry.contains("custom_data")) return false;
    const ojson flag = entry["custom_data"].value("migration_to_v2", ojson());
    return flag == ojson(true) || flag == ojson("true");
  }
};

TEST_F(AccountMigrationTest, AFreshInstallMarksVersionOneAndFetchesVersionTwo) {
  Manager& dxl = Start(false);
  ASSERT_TRUE(LiveAndSettled());
  EXPECT_TRUE(Migrated());
  EXPECT_TRUE(Marked(Guest(1)));
  EXPECT_TRUE(dxl.canSendData);
  ASSERT_NE(dxl.currentDocument, nullptr);
  EXPECT_TRUE(service.GuestDocument(Device(), 2).has_value());
  EXPECT_EQ(loaded, std::vector<bool>{true});
}

TEST_F(AccountMigrationTest, AnAccountMigratedBeforeCopiesNothing) {
  service.Seed(1, Device(), false,
               WithEntry(GameV1(), {{"ai_level", "9"}, {"custom_data", {{"round", 4}, {"migration_to_v2", "true"}}}}));
  Start(false);
  ASSERT_TRUE(LiveAndSettled());
  EXPECT_TRUE(Migrated());
  EXPECT_FALSE(Guest(2).contains("ai_level"));
  EXPECT_EQ(Round(Guest(2)), 0);
}

TEST_F(AccountMigrationTest, ProgressInVersionOneMovesToVersionTwoUnderTheSocialIdentity) {
  // "migration_to_v2" false counts as absent.
  for (const ojson& flag : {ojson(), ojson(false)}) {
    const std::string token = flag.is_null() ? "fb-m1" : "fb-m2";
    ojson custom = {{"round", 5}};
    if (!flag.is_null()) custom["migration_to_v2"] = flag;
    service.Seed(1, token, true, WithEntry(GameV1(), {{"ai_level", "4"}, {"custom_data", custom}, {"is_payer", "1"}}));
    social.token = token;
    Manager& dxl = Start(false);
    ASSERT_TRUE(LiveAndSettled());
    EXPECT_EQ(Btoken(), token);
    const ojson moved = Social(token, 2);
    EXPECT_EQ(moved.value("ai_level", ""), "4") << token;
    EXPECT_EQ(Round(moved), 5) << token;
    EXPECT_EQ(moved.value("is_payer", ""), "1") << token;
    EXPECT_TRUE(Marked(Social(token, 1))) << token;
    EXPECT_TRUE(Migrated());
    EXPECT_TRUE(dxl.canSendData);
    EXPECT_EQ(dxl.currentDocument->GetFacebookBusinessToken(), token);
    Stop();
    QFPlayerPrefs::ClearAll();
  }
}

TEST_F(AccountMigrationTest, AFailedMarkRunsTheWholeMigrationAgainAndOnlyThenStoresTheFlag) {
  service.Seed(1, Device(), false, WithEntry(GameV1(), {{"ai_level", "4"}, {"custom_data", {{"round", 5}}}}));
  service.Fault(Reply::Status(500), 2);  // reading version 1 and writing version 2 go through
  Manager& dxl = Start(false);
  ASSERT_TRUE(PumpUntil([&] { return !retries.empty(); }));
  EXPECT_FALSE(Migrated());
  EXPECT_FALSE(Marked(Guest(1)));
  EXPECT_FALSE(dxl.isActive);
  EXPECT_EQ(Round(Guest(2)), 5) << "version 2 was written";

  const std::size_t before = service.DocumentRequests();
  retries.front()();
  ASSERT_TRUE(LiveAndSettled());
  EXPECT_EQ(service.DocumentRequests() - before, 3u) << "read, copy and mark again";
  EXPECT_TRUE(Marked(Guest(1)));
  EXPECT_TRUE(Migrated());
  EXPECT_EQ(Round(Guest(2)), 5);
}

TEST_F(AccountMigrationTest, AFailedFirstReadOffersTheRetryAndStaysInactive) {
  service.Fault(Reply::Status(503));
  Manager& dxl = Start(false);
  ASSERT_TRUE(PumpUntil([&] { return !retries.empty(); }));
  EXPECT_EQ(service.DocumentRequests(), 1u) << "no retry of its own";
  EXPECT_FALSE(dxl.isActive);
  retries.front()();
  ASSERT_TRUE(LiveAndSettled());
  EXPECT_TRUE(Migrated());
}

}  // namespace
