/*
 * Drives the local store through its listener interface and checks what reaches the game, and
 * when. A test scripts an outcome, starts a purchase and steps frames; the recording listener
 * collects the products and failures and answers each purchase with Complete or Pending. Pending
 * leaves the transaction open in the store's file, which is what the restart, damage and backup
 * tests build on. A restart keeps the same store object but replaces the listener's records, so
 * the counts after it cover the new start alone.
 */
#include "economy/store/local_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/system/application.h"
#include "support/engine_fixture.h"
#include "support/failing_writes.h"

namespace platform::store {
namespace {

using Kind = LocalStore::Outcome::Kind;

// Writes down what the store tells the game, and answers purchases as told.
struct RecordingListener : StoreListener {
  void OnInitializeFailed(InitializationFailureReason reason) override { initFailures.push_back(reason); }
  PurchaseProcessingResult ProcessPurchase(const Product& product) override {
    purchases.push_back(product);
    return answer;
  }
  void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
    failures.emplace_back(product.id, reason);
  }
  void OnInitialized() override { ++initialized; }

  // Complete closes a transaction on delivery; Pending leaves it open until it is confirmed, so it
  // is delivered again at the next start.
  PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
  int initialized = 0;
  std::vector<InitializationFailureReason> initFailures;
  std::vector<Product> purchases;
  std::vector<std::pair<std::string, PurchaseFailureReason>> failures;
};

class LocalStoreTest : public EngineTest {
 protected:
  // The last value is the fallback price, used when SetPrice has set none for the product.
  const std::vector<ProductDefinition> kProducts = {{"22_magic_10", ProductType::Consumable, 1.99},
                                                    {"50_magic_20", ProductType::Consumable, 0.0}};

  // Initialize only asks for the start; the answer comes in the frame that Step runs, together
  // with transactions still owed to the game.
  void Start() {
    store.Initialize(&listener, kProducts);
    Step();
  }
  // A new process: the store forgets all but its file, and the game starts it again.
  void Restart(PurchaseProcessingResult answer = PurchaseProcessingResult::Complete) {
    store.Restart();
    // Assigned in place, so the address the store was given stays valid. The answer is set before
    // Start because open transactions are delivered during it.
    listener = RecordingListener{};
    listener.answer = answer;
    Start();
  }

  LocalStore store;
  RecordingListener listener;
};

TEST_F(LocalStoreTest, StartsOnALaterFrameWithPricesOfItsOwnOrTheFallback) {
  store.SetPrice("50_magic_20", 4.49, "4,49 €", "EUR");
  store.Initialize(&listener, kProducts);
  // No callback may come from inside Initialize, and the product list stays empty until the start
  // is answered.
  EXPECT_EQ(listener.initialized, 0);
  EXPECT_TRUE(store.Products().empty());
  Step();
  ASSERT_EQ(listener.initialized, 1);
  const std::vector<Product> products = store.Products();
  ASSERT_EQ(products.size(), 2u);
  EXPECT_EQ(products[0].id, "22_magic_10");
  EXPECT_EQ(products[0].metadata.localizedPriceString, "$1.99");
  EXPECT_DOUBLE_EQ(products[0].metadata.localizedPrice, 1.99);
  EXPECT_EQ(products[0].metadata.isoCurrencyCode, "USD");
  EXPECT_EQ(products[1].metadata.localizedPriceString, "4,49 €");
  EXPECT_EQ(products[1].metadata.isoCurrencyCode, "EUR");
  EXPECT_FALSE(products[0].HasReceipt());
}

TEST_F(LocalStoreTest, AStartThatFailsTellsWhyAndTheNextOneWorks) {
  store.ScriptInitFailure(InitializationFailureReason::AppNotKnown);
  Start();
  EXPECT_EQ(listener.initFailures, std::vector{InitializationFailureReason::AppNotKnown});
  EXPECT_FALSE(store.IsInitialized());
  // A purchase on a store that did not start is still answered, as a failure on a later frame, and
  // not silently dropped.
  store.InitiatePurchase("22_magic_10");
  Step();
  ASSERT_EQ(listener.failures.size(), 1u);
  EXPECT_EQ(listener.failures[0].second, PurchaseFailureReason::PurchasingUnavailable);
  // The scripted failure is used up by one start, so this one succeeds without any reset.
  Start();
  EXPECT_EQ(listener.initialized, 1);
}

TEST_F(LocalStoreTest, AHeldStartAnswersOnlyWhenReleased) {
  store.HoldAnswers(true);
  Start();
  // Six hundred frames pass without an answer: time alone does not release a held start.
  Step(60 * 10);
  EXPECT_EQ(listener.initialized, 0);
  EXPECT_EQ(store.HeldAnswers(), 1u);
  // The held answer is delivered inside this call; no Step is needed afterwards.
  store.ReleaseAnswers();
  EXPECT_EQ(listener.initialized, 1);
}

struct ReceiptCase {
  const char* store;
  const char* transactionPrefix;
  bool payloadIsGoogleForm;
};

class LocalStoreReceiptTest : public LocalStoreTest, public ::testing::WithParamInterface<ReceiptCase> {};

// Traces one purchase per receipt store. The receipt is JSON whose Payload is a string. In the
// Google form that string is JSON again, and its "json" entry is a string holding a third JSON
// text with the order id, so three parses are needed to reach it. The transaction id must be the
// same in the product, the receipt and the innermost text.
TEST_P(LocalStoreReceiptTest, APurchaseArrivesWithItsStoresReceipt) {
  const ReceiptCase& c = GetParam();
  Start();
  store.SetReceiptStore(c.store);
  store.InitiatePurchase("22_magic_10");
  EXPECT_TRUE(listener.purchases.empty());
  Step();
  ASSERT_EQ(listener.purchases.size(), 1u);
  const Product& product = listener.purchases[0];
  EXPECT_EQ(product.id, "22_magic_10");
  EXPECT_EQ(product.metadata.isoCurrencyCode, "USD");
  EXPECT_TRUE(product.transactionID.starts_with(c.transactionPrefix)) << product.transactionID;
  const nlohmann::json receipt = nlohmann::json::parse(product.receipt);
  EXPECT_EQ(receipt["Store"], c.store);
  EXPECT_EQ(receipt["TransactionID"], product.transactionID);
  ASSERT_TRUE(receipt["Payload"].is_string());
  if (c.payloadIsGoogleForm) {
    const nlohmann::json payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
    const nlohmann::json purchase = nlohmann::json::parse(payload["json"].get<std::string>());
    EXPECT_EQ(purchase["orderId"], product.transactionID);
    EXPECT_EQ(purchase["productId"], "22_magic_10");
    EXPECT_FALSE(payload["signature"].get<std::string>().empty());
  } else {
    EXPECT_FALSE(receipt["Payload"].get<std::string>().empty());
  }
  // Answered Complete: nothing stays open.
  EXPECT_TRUE(store.OpenTransactions().empty());
}

// The store name becomes part of the test name, where gtest accepts only letters, digits and
// underscores; a new store with another character in its name needs converting here.
INSTANTIATE_TEST_SUITE_P(Stores, LocalStoreReceiptTest,
                         ::testing::Values(ReceiptCase{"fake", "", false}, ReceiptCase{"googleplay", "GPA.", true},
                                           ReceiptCase{"appleappstore", "1000000", false},
                                           ReceiptCase{"amazonstore", "GPA.", true}),
                         [](const auto& info) { return std::string(info.param.store); });

TEST_F(LocalStoreTest, APlainRunGivesFakeReceipts) {
  Start();
  store.InitiatePurchase("50_magic_20");
  Step();
  ASSERT_EQ(listener.purchases.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(listener.purchases[0].receipt)["Store"], "fake");
  // The prefix check for "fake" is empty and matches anything, so the form of its ids is pinned
  // here by their length.
  EXPECT_EQ(listener.purchases[0].transactionID.size(), 32u);
}

// The running binary's receipts come from the store the environment names, in development builds only.
TEST_F(LocalStoreTest, TheEnvironmentNamesTheReceiptsStoreInDevelopmentBuildsOnly) {
  // The build flag and the environment variable belong to the whole process, so both are put back
  // at the end, or later tests would run with them.
  const bool wasDevelopment = Application::IsDebugBuild();
  ::setenv(LocalStore::kReceiptStoreVariable, "googleplay", 1);
  for (const bool development : {true, false}) {
    SCOPED_TRACE(development ? "development" : "release");
    Application::SetDebugBuildForTests(development);
    // The flag is switched first, so that each round goes through a complete start under it.
    Restart();
    store.InitiatePurchase("50_magic_20");
    Step();
    // Not a fatal check: that would leave the test at once and skip the restoring below. The guard
    // on the next line keeps the access to the first purchase valid instead.
    EXPECT_EQ(listener.purchases.size(), 1u);
    if (listener.purchases.empty()) continue;
    EXPECT_EQ(nlohmann::json::parse(listener.purchases[0].receipt)["Store"], development ? "googleplay" : "fake");
  }
  ::unsetenv(LocalStore::kReceiptStoreVariable);
  Application::SetDebugBuildForTests(wasDevelopment);
}

TEST_F(LocalStoreTest, PurchasesThatDoNotComplete) {
  struct Case {
    const char* name;
    LocalStore::Outcome outcome;
    std::string productId;
    PurchaseFailureReason expected;
  };
  // The unknown product is scripted to succeed and still fails, so the check of the product id
  // wins over the script.
  const std::vector<Case> cases = {
      {"cancelled", {Kind::Cancel}, "22_magic_10", PurchaseFailureReason::UserCancelled},
      {"failed", {Kind::Fail, "fake", PurchaseFailureReason::PaymentDeclined}, "22_magic_10",
       PurchaseFailureReason::PaymentDeclined},
      {"unknown product", {Kind::Succeed}, "99_magic_99", PurchaseFailureReason::ProductUnavailable},
  };
  Start();
  for (const Case& c : cases) {
    // Purchases are not cleared, so the check at the end of the loop covers the earlier cases as
    // well.
    listener.failures.clear();
    store.ScriptNextPurchase(c.outcome);
    store.InitiatePurchase(c.productId);
    Step();
    ASSERT_EQ(listener.failures.size(), 1u) << c.name;
    EXPECT_EQ(listener.failures[0].first, c.productId) << c.name;
    EXPECT_EQ(listener.failures[0].second, c.expected) << c.name;
    EXPECT_TRUE(listener.purchases.empty()) << c.name;
  }
}

TEST_F(LocalStoreTest, ASecondPurchaseWhileOneIsUnansweredFails) {
  Start();
  store.InitiatePurchase("22_magic_10");
  // Started before any frame has run, so the first purchase is still unanswered. The one Step then
  // answers both: the first is delivered, the second refused.
  store.InitiatePurchase("50_magic_20");
  Step();
  ASSERT_EQ(listener.purchases.size(), 1u);
  EXPECT_EQ(listener.purchases[0].id, "22_magic_10");
  ASSERT_EQ(listener.failures.size(), 1u);
  EXPECT_EQ(listener.failures[0].second, PurchaseFailureReason::ExistingPurchasePending);
}

TEST_F(LocalStoreTest, APurchaseCompletedTwiceArrivesTwiceWithOneTransaction) {
  Start();
  store.ScriptNextPurchase({Kind::CompleteTwice});
  store.InitiatePurchase("22_magic_10");
  Step();
  // Both deliveries come in the same frame, although the listener answered the first with
  // Complete. Only the shared transaction id tells the game that it was paid once.
  ASSERT_EQ(listener.purchases.size(), 2u);
  EXPECT_EQ(listener.purchases[0].transactionID, listener.purchases[1].transactionID);
  EXPECT_EQ(listener.purchases[0].receipt, listener.purchases[1].receipt);
}

TEST_F(LocalStoreTest, AnEmptyTransactionIdCanBeScripted) {
  Start();
  // The fields are the kind, the receipt store, the failure reason, which plays no part in a
  // success, and the flag that empties the transaction id.
  store.ScriptNextPurchase({Kind::Succeed, "googleplay", PurchaseFailureReason::Unknown, true});
  store.InitiatePurchase("22_magic_10");
  Step();
  ASSERT_EQ(listener.purchases.size(), 1u);
  EXPECT_TRUE(listener.purchases[0].transactionID.empty());
  EXPECT_EQ(nlohmann::json::parse(listener.purchases[0].receipt)["TransactionID"], "");
}

TEST_F(LocalStoreTest, APurchaseWaitingForPaymentArrivesWhenPaidEvenAfterARestart) {
  Start();
  store.ScriptNextPurchase({Kind::Defer});
  store.InitiatePurchase("22_magic_10");
  Step(5);
  // Waiting for payment is neither a purchase nor a failure; the game hears nothing until the
  // payment is released.
  EXPECT_TRUE(listener.purchases.empty());
  EXPECT_TRUE(listener.failures.empty());
  Restart();
  EXPECT_TRUE(listener.purchases.empty());
  ASSERT_EQ(store.DeferredCount(), 1u);
  // Releasing does not deliver by itself here; the purchase arrives with the frame that follows.
  store.ReleaseDeferred();
  Step();
  ASSERT_EQ(listener.purchases.size(), 1u);
  EXPECT_EQ(listener.purchases[0].id, "22_magic_10");
  EXPECT_EQ(store.DeferredCount(), 0u);
}

TEST_F(LocalStoreTest, APaymentMadeWhileTheGameWasClosedArrivesAtTheNextStart) {
  Start();
  store.ScriptNextPurchase({Kind::Defer});
  store.InitiatePurchase("22_magic_10");
  // No frame has run since the purchase was started, so the store must have kept the deferred
  // purchase without waiting for one. The payment is then released while the store is not started,
  // and Start delivers it.
  store.Restart();
  store.ReleaseDeferred();
  listener = RecordingListener{};
  Start();
  ASSERT_EQ(listener.purchases.size(), 1u);
}

TEST_F(LocalStoreTest, AnUnconfirmedTransactionComesAgainAtTheNextStartUntilConfirmed) {
  Start();
  listener.answer = PurchaseProcessingResult::Pending;
  store.InitiatePurchase("22_magic_10");
  Step();
  ASSERT_EQ(listener.purchases.size(), 1u);
  const std::string transaction = listener.purchases[0].transactionID;
  ASSERT_EQ(store.OpenTransactions().size(), 1u);

  // Pending again, because the default Complete would close the transaction during the start and
  // leave nothing to confirm below.
  Restart(PurchaseProcessingResult::Pending);
  ASSERT_EQ(listener.purchases.size(), 1u);
  EXPECT_EQ(listener.purchases[0].transactionID, transaction);
  // The redelivered product carries its price data as well, not just its id and receipt.
  EXPECT_EQ(listener.purchases[0].metadata.localizedPriceString, "$1.99");

  store.ConfirmPendingPurchase(listener.purchases[0]);
  EXPECT_EQ(store.Confirmed(), std::vector{transaction});
  Restart();
  EXPECT_TRUE(listener.purchases.empty());
}

TEST_F(LocalStoreTest, RestoreDeliversOpenTransactions) {
  Start();
  listener.answer = PurchaseProcessingResult::Pending;
  store.InitiatePurchase("22_magic_10");
  Step();
  bool restored = false;
  // The callback writes to a local variable, so the Step below must run before the test returns.
  store.RestoreTransactions([&](bool success) { restored = success; });
  Step();
  EXPECT_TRUE(restored);
  // One delivery from the purchase itself and one from the restore.
  EXPECT_EQ(listener.purchases.size(), 2u);
}

// The file as older builds wrote it (without checksum) still loads; a damaged or oversized one is
// kept aside and the backup read; with both damaged the store starts empty.
TEST_F(LocalStoreTest, ADamagedFileIsKeptAsideAndTheBackupRead) {
  // Answering Pending keeps the transaction open, so the file saved here has an entry whose id
  // each case can look for.
  Restart(PurchaseProcessingResult::Pending);
  store.InitiatePurchase("22_magic_10");
  Step();
  ASSERT_EQ(listener.purchases.size(), 1u);
  const std::string transaction = listener.purchases[0].transactionID;
  const std::filesystem::path main = DataDir() / LocalStore::kFileName;
  const std::filesystem::path backup = DataDir() / LocalStore::kBackupFileName;
  std::ifstream in(main, std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(good.starts_with("#crc32 "));
  // The first line holds the checksum; what follows it is the bare content, which is also the
  // whole of the older form.
  const std::string content = good.substr(good.find('\n') + 1);
  std::string flipped = good;
  // Changes one bit and leaves the length alone, so the size cannot give the damage away.
  flipped[flipped.size() / 2] ^= 1;

  enum class Main { Text, Oversized, Link };
  struct Case {
    const char* name;
    Main kind;
    std::string text;
    bool damaged;
    bool backupGood;
  };
  // In the first case the backup is bad, so the transaction can only have come from the main file.
  // In the last case neither file can be used, and the store must still start, with nothing to
  // deliver.
  const std::vector<Case> cases = {
      {"the old form without checksum", Main::Text, content, false, false},
      {"not JSON", Main::Text, "not json", true, true},
      {"an entry of the wrong shape", Main::Text, R"({"open": [{"id": 1}], "deferred": []})", true, true},
      {"a list missing", Main::Text, R"({"open": []})", true, true},
      {"content that does not match its checksum", Main::Text, flipped, true, true},
      {"a file past the limit", Main::Oversized, "", true, true},
      {"a link", Main::Link, "", true, true},
      {"the backup damaged too", Main::Text, "not json", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    // Clears the main file and the copies set aside by the previous case, which share its name as
    // a prefix; a leftover copy would satisfy the check at the end of the loop.
    for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
      if (entry.path().filename().string().starts_with(LocalStore::kFileName)) std::filesystem::remove(entry.path());
    }
    std::filesystem::remove(backup, ignored);
    std::ofstream(backup, std::ios::binary) << (c.backupGood ? good : std::string("{}"));
    switch (c.kind) {
      case Main::Text: std::ofstream(main, std::ios::binary) << c.text; break;
      case Main::Oversized:
        std::ofstream(main, std::ios::binary) << good;
        // Starts from good content and grows it to one byte past the limit.
        std::filesystem::resize_file(main, LocalStore::kMaxFileBytes + 1);
        break;
      // The link leads to the good backup, so following it would find valid content; the store
      // must count the link itself as damage.
      case Main::Link: std::filesystem::create_symlink(backup, main); break;
    }
    logs.Clear();
    Restart(PurchaseProcessingResult::Pending);
    EXPECT_EQ(listener.initialized, 1);
    const bool delivered = !c.damaged || c.backupGood;
    ASSERT_EQ(listener.purchases.size(), delivered ? 1u : 0u);
    if (delivered) {
      EXPECT_EQ(listener.purchases[0].transactionID, transaction);
    }
    EXPECT_EQ(logs.Contains("unreadable"), c.damaged);
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
      keptAside = keptAside || entry.path().filename().string().starts_with(std::string(LocalStore::kFileName) + ".damaged-");
    }
    EXPECT_EQ(keptAside, c.damaged);
  }
}

// Each save keeps the file it replaces as the backup, so a damaged file loses one step at most.
TEST_F(LocalStoreTest, TheFileReplacedByASaveBecomesTheBackup) {
  Restart(PurchaseProcessingResult::Pending);
  store.InitiatePurchase("22_magic_10");
  Step();
  // The first purchase is answered but unconfirmed, and that does not block a second one; only an
  // unanswered purchase does.
  store.InitiatePurchase("50_magic_20");
  Step();
  ASSERT_EQ(listener.purchases.size(), 2u);
  std::ofstream(DataDir() / LocalStore::kFileName) << "damaged";
  // The main file held both purchases and the backup only the first, so the second is the step
  // that is lost.
  Restart(PurchaseProcessingResult::Pending);
  ASSERT_EQ(listener.purchases.size(), 1u);
  EXPECT_EQ(listener.purchases[0].id, "22_magic_10");
}

// A purchase the store cannot keep in its file is not made: nothing is delivered, nothing stays open.
TEST_F(LocalStoreTest, APurchaseThatCannotBeStoredFails) {
  Restart();
  for (Kind kind : {Kind::Succeed, Kind::Defer}) {
    SCOPED_TRACE(kind == Kind::Succeed ? "paid at once" : "waiting for payment");
    listener.failures.clear();
    {
      // Lives only in this block, so that the restart after the loop runs with writing possible
      // again.
      FailingWrites full;
      store.ScriptNextPurchase({kind});
      store.InitiatePurchase("22_magic_10");
      Step();
    }
    ASSERT_EQ(listener.failures.size(), 1u);
    EXPECT_EQ(listener.failures[0].second, PurchaseFailureReason::PurchasingUnavailable);
    EXPECT_TRUE(listener.purchases.empty());
    EXPECT_TRUE(store.OpenTransactions().empty());
    EXPECT_EQ(store.DeferredCount(), 0u);
  }
  // Starts from the file once more: a purchase that had reached the disk despite its failure would
  // be delivered now.
  Restart();
  EXPECT_TRUE(listener.purchases.empty());
}

}  // namespace
}  // namespace platform::store
