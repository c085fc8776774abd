/*
 * Tests how an account's progress moves from version 1 of the service's document to version 2 when
 * the manager starts. The path has up to three requests: read version 1, write its progress to
 * version 2, then mark version 1 as migrated; a local flag is stored after the mark has succeeded.
 * The cases seed documents, inject faults or hold answers, then check both versions, the flag and
 * what the game is told. They also cover a service too slow for the start, where the game goes on
 * and the migration ends later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/identities/dxl_manager_multiple_identities.h"
#include "account/identities/identity_fixture.h"
#include "platform/frame/clock.h"

using namespace Quenfold;

namespace {

using Manager = DXLManagerMultipleIdentitiesSimplified;

class AccountMigrationTest : public IdentityTest {
 protected:
  static bool Migrated() { return QFPlayerPrefs::GetPref(Manager::kMigrateAccountToNewDXLKey, false); }
  // Accepts the mark as a boolean or as the text "true", the form that booleans take in a DXL
  // request. A missing or false mark counts as not migrated.
  static bool Marked(const ojson& entry) {
    if (!entry.contains("custom_data")) return false;
    const ojson flag = entry["custom_data"].value("migration_to_v2", ojson());
    return flag == ojson(true) || flag == ojson("true");
  }
};

// With nothing seeded there is no progress to copy, but version 1 is marked all the same, so a
// later start has nothing left to move.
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

// The mark already in version 1 stops the copy: level 9 and round 4 stay behind, and version 2
// starts at round 0. The local flag is still stored.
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
    // A token for each pass keeps the two accounts apart on the service, so the second pass can't
    // find the documents of the first.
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
    // The first pass stored the migrated flag; without clearing it, the second would not start as
    // an unmigrated install.
    QFPlayerPrefs::ClearAll();
  }
}

// Marking comes last, so a failure there leaves version 2 written but neither the mark nor the
// flag set. Repeating all three requests does no harm: the copy writes the same values again, and
// the round is still 5.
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

// The manager makes one request and then leaves the decision to the retry callback; calling that
// starts the migration over.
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

// A service that does not answer holds the start a second of the clock at most: the game goes on
// without the cloud document, and the migration ends when the service answers.
TEST_F(AccountMigrationTest, ASilentServiceHoldsTheStartASecondAndTheMigrationEndsWhenItAnswers) {
  service.HoldNext();
  Manager& dxl = Start(false);
  ASSERT_TRUE(service.Server().WaitForRequests(1));
  // Tests both sides of the limit: at 999 ms nothing is reported, and one more millisecond reports
  // the load as false. The steps let the manager notice the new time.
  platform::Clock::AdvanceMilliseconds(999);
  Step(10);
  EXPECT_TRUE(loaded.empty()) << "still within the wait";
  platform::Clock::AdvanceMilliseconds(1);
  Step(10);
  EXPECT_EQ(loaded, std::vector<bool>{false});
  EXPECT_FALSE(dxl.isActive);

  // The held first request is still open, so its late answer completes the migration without a
  // second attempt or a retry offer.
  service.ReleaseHeld();
  ASSERT_TRUE(LiveAndSettled());
  EXPECT_TRUE(Migrated());
  EXPECT_TRUE(dxl.canSendData);
  EXPECT_TRUE(retries.empty());
  EXPECT_EQ(loaded, std::vector<bool>{false}) << "the load is reported once";
}

// Once the game plays without the service, a failed migration offers no retry over it: the
// migration is tried again later, one request at a time, and ends when the service answers.
TEST_F(AccountMigrationTest, AMigrationFailingAfterTheStartWentOnIsTriedAgainLaterWithoutARetryOffer) {
  service.HoldNext();
  Manager& dxl = Start(false);
  ASSERT_TRUE(service.Server().WaitForRequests(1));
  platform::Clock::Advance(1);
  Step(10);
  ASSERT_EQ(loaded, std::vector<bool>{false});
  platform::Clock::Advance(31);  // past the request's own time-out
  ASSERT_TRUE(PumpUntil([&] { return completions.size() == 1; }));
  EXPECT_TRUE(retries.empty()) << "no retry offer over the game";
  // Counted from the failure, nothing is sent in the first 1740 steps, and one request is under
  // way by step 1860. The new attempt therefore falls within those last 120 steps.
  Step(29 * 60);
  EXPECT_EQ(platform::HttpClient::Instance().InFlightCount(), 0u) << "nothing tried again yet";

  Step(2 * 60);
  EXPECT_EQ(platform::HttpClient::Instance().InFlightCount(), 1u) << "one request again";
  ASSERT_TRUE(LiveAndSettled());
  EXPECT_TRUE(Migrated());
  EXPECT_TRUE(dxl.canSendData);
  EXPECT_TRUE(retries.empty());
  // The late success adds no second entry: the game was already told that the load had failed and
  // went on.
  EXPECT_EQ(loaded, std::vector<bool>{false});
}

}  // namespace
