/*
 * Drives purchases from a PurchaseStart event on the event bus to the PurchaseEnd that answers it,
 * with a local store behind the store layer and a loopback server answering the receipt checks.
 * The fixture boots the layer, listens on the bus and records ends, granted magic and start-up
 * results, which the tests then compare. A test scripts the store's outcome and the server's
 * replies first, then buys, then runs frames until the end arrives. The store object outlives a
 * restart of the game, so a transaction left open in one run comes back in the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/support/fake_user_player.h"
#include "account/user_manager.h"
#include "core/base/model_animator.h"
#include "core/bus/event_bus.h"
#include "core/storage/key_value_settings.h"
#include "core/storage/qf_player_prefs.h"
#include "economy/currencies_channel.h"
#include "economy/iap_channel.h"
#include "economy/packages/catalogs.h"
#include "economy/packages/currency_assets.h"
#include "economy/store/iap_layer.h"
#include "economy/store/purchase_manager.h"
#include "economy/store/store_iap_initializer.h"
#include "economy/store/store_iap_purchase_event_data.h"
#include "platform/scene/scene_object.h"
#include "economy/store/local_store.h"
#include "platform/system/application.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/util/invariant_text.h"
#include "support/net/loopback_server.h"
#include "economy/support/test_magic_keeper.h"
#include "support/failing_writes.h"
#include "support/net/net_fixture.h"

namespace Quenfold::QFIAP {
namespace {

using platform::store::LocalStore;
using StoreIAP::ReceiptCheck;
using StoreIAP::StoreIAPInitializer;
using Kind = LocalStore::Outcome::Kind;
using qftest::LoopbackServer;
using Reply = LoopbackServer::Reply;

// The first number is the magic granted, the last the price: this package grants 10 and shows
// "$10.00".
constexpr const char* kSku = "10_magic_10";

// A copy of what a PurchaseEnd carried, kept after the event is gone. orderId is empty when the
// event had no response, which differs from a response whose order id is an empty string.
struct End {
  std::string sku;
  PurchaseResult result;
  std::optional<std::string> orderId;
};

// The store layer over the local store, its receipts checked by a loopback server.
class PurchaseFlowTest : public NetTest {
 protected:
  // The API base, the check's route and the store instance are all in place before Boot, because
  // the store layer starts there. A test that scripts nothing gets every check accepted.
  PurchaseFlowTest() {
    platform::Application::SetDebugBuildForTests(true);
    UseApiBase(server.BaseUrl());
    // Built from the configured project code, in lower case. Checks() compares request paths with
    // it exactly, so a wrong path would show as zero checks.
    path = "/" + InvariantText::ToLower(ConfigMain::ProjectCodeName(ConfigManager::ConfigMain().projectCode)) + "/v1/AndroidPurchase";
    Answer({Reply::Ok("{}")});
    platform::store::PurchaseService::SetInstance(&store);
    Boot();
  }
  // The layer is taken down while the store is still the service's instance.
  ~PurchaseFlowTest() override {
    Shutdown();
    platform::store::PurchaseService::SetInstance(nullptr);
  }

  // CurrencyAssets goes before DefaultMagicPackages because it holds a raw pointer to that
  // catalog. Bus listeners and settings stay as they are: a test that calls this and then Boot
  // must remove the listeners first, or each event is recorded twice.
  void Shutdown() {
    manager.reset();
    IAPLayer::ResetInstance();
    StoreIAPInitializer::ResetInstance();
    CurrencyAssets::ResetInstance();
    DefaultMagicPackages::ResetInstance();
  }

  // A start of the game: catalogs, the purchase manager and the store layer over the store.
  void Boot(int countdown = 5) {
    CurrencyAssets::SetInstance(std::make_unique<CurrencyAssets>(std::vector<IProductProvider*>{&DefaultMagicPackages::Instance()}));
    // The listeners are added before the manager and the layer exist, so that events published
    // during start-up, such as a purchase left open by the last run, are recorded too.
    EventBus::Instance().AddListener<IAPChannel::PurchaseEnd>(this, [this](IAPChannel::PurchaseEnd& e) {
      ends.push_back({e.package->sku, e.result, e.response ? std::optional(e.response->orderId) : std::nullopt});
    });
    // Quantities are summed, so a purchase of 10 paid twice shows as 20.
    EventBus::Instance().AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>>(
        this, [this](auto& e) { granted += e.quantity; });
    EventBus::Instance().AddListener<IAPChannel::PackagesReady>(this, [this](auto&) { ++packagesReady; });
    manager = std::make_unique<PurchaseManager>();
    IAPLayer::Instance().Init(manager.get(), countdown, [this](bool success) { started.push_back(success); });
    // One frame is enough for a store that answers at once: StoreStartUp finds the success
    // callback already called after Boot.
    Step();
  }
  // The game quits (its settings saved) and starts again.
  void Restart() {
    Quit();
    Boot();
  }
  // Saves while the layer still exists, then drops all that the game holds in memory, so the next
  // Boot knows only what reached the settings and the store. Recorded ends and grants are cleared
  // to make later checks count the new run alone; started and packagesReady are kept, and tests
  // that need them fresh clear them.
  void Quit() {
    QFPlayerPrefs::Save(true);
    Shutdown();
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    store.Restart();
    ResetStores();
    ends.clear();
    granted = 0;
  }
  void Buy(const char* sku = kSku) {
    EventBus::Instance().Publish(IAPChannel::PurchaseStart(CurrencyAssets::Instance().GetPackage(sku)));
    Step();
  }
  // The check's answers from now on, in turn; the last repeats.
  void Answer(std::vector<Reply> replies) {
    // The route's index also counts the checks made before this call, so they are subtracted. With
    // three earlier checks and two replies, index 3 gets the first reply, index 4 the second, and
    // index 9 is clamped to the second as well. The list must hold at least one reply.
    const int start = static_cast<int>(Checks().size());
    server.Route(path, [replies, start](const LoopbackServer::Request&, int index) {
      return replies[std::min<std::size_t>(static_cast<std::size_t>(std::max(0, index - start)), replies.size() - 1)];
    });
  }
  std::vector<LoopbackServer::Request> Checks() const {
    std::vector<LoopbackServer::Request> checks;
    for (const auto& request : server.Requests()) {
      if (request.path == path) checks.push_back(request);
    }
    return checks;
  }
  // Frames until the purchase ended, waiting for the server; the test clock goes on five seconds
  // a frame, so a server that never answers times out without waiting the time-outs out.
  bool UntilEnded(std::size_t count = 1, int frames = 400) {
    // Returns at once when enough ends are already recorded, so a test clears ends before waiting
    // for another purchase. A count of 0 runs no frame at all. The wait is bounded: 400 frames of
    // at most 20 ms each are about eight seconds of real waiting, while the test clock moves 2000
    // seconds.
    platform::HttpClient& client = platform::HttpClient::Instance();
    std::int64_t now = platform::Clock::UnixNow();
    for (int i = 0; i < frames; ++i) {
      if (ends.size() >= count) return true;
      // Read before the frame runs, so a request that completes during the frame is already news
      // to the wait below.
      const std::uint64_t seen = client.CompletedCount();
      SetUnixTime(now += 5);
      engine().Tick(1.0f);
      if (ends.size() >= count) return true;
      client.WaitForCompletion(seen, std::chrono::milliseconds(20));
    }
    return ends.size() >= count;
  }

  LoopbackServer server;
  std::string path;
  LocalStore store;
  std::unique_ptr<PurchaseManager> manager;
  std::vector<End> ends;
  // One value for each call of the start-up callback. A list, unlike a single bool, also shows a
  // second call.
  std::vector<bool> started;
  int granted = 0;
  int packagesReady = 0;
};

// The cases run in one game without a restart, so requests and confirmations pile up and are
// compared as differences.
TEST_F(PurchaseFlowTest, PurchaseSequences) {
  struct Case {
    const char* name;
    LocalStore::Outcome outcome;
    std::vector<Reply> replies;
    int granted;
    PurchaseResult result;
    bool hasOrderId;
    // Whether the store was told that the transaction is finished. An unconfirmed one stays open
    // and is offered again at the next start.
    bool confirmed;
    // Requests that reached the server, with retries: 500, 503, ok makes three.
    std::size_t sends;
  };
  const Reply ok = Reply::Ok("{}");
  // A single error reply repeats, so the check gives up after four sends whatever the status. The
  // status decides what follows: 403 is a final refusal and the transaction is confirmed, while
  // 500 and 429 leave it open for a later check. The purchase with an empty transaction id is
  // turned down without a send, yet still has an order id here, since its end carries a response.
  const std::vector<Case> cases = {
      {"fake receipt, check skipped", {Kind::Succeed, "fake"}, {Reply::Status(400)}, 10, PurchaseResult::success, true, true, 0},
      {"accepted", {Kind::Succeed, "googleplay"}, {ok}, 10, PurchaseResult::success, true, true, 1},
      {"accepted after two failures", {Kind::Succeed, "googleplay"}, {Reply::Status(500), Reply::Status(503), ok}, 10,
       PurchaseResult::success, true, true, 3},
      {"refused", {Kind::Succeed, "appleappstore"}, {Reply::Status(403)}, 0, PurchaseResult::notValid, true, true, 4},
      {"server error", {Kind::Succeed, "googleplay"}, {Reply::Status(500)}, 0, PurchaseResult::notValid, true, false, 4},
      {"too many requests", {Kind::Succeed, "googleplay"}, {Reply::Status(429)}, 0, PurchaseResult::notValid, true, false, 4},
      {"empty transaction id", {Kind::Succeed, "googleplay", {}, true}, {ok}, 0, PurchaseResult::notValid, true, true, 0},
      {"cancelled", {Kind::Cancel}, {ok}, 0, PurchaseResult::canceled, false, false, 0},
      {"failed", {Kind::Fail}, {ok}, 0, PurchaseResult::failed, false, false, 0},
      {"completed twice", {Kind::CompleteTwice, "googleplay"}, {ok}, 10, PurchaseResult::success, true, true, 1},
  };
  for (const Case& c : cases) {
    ends.clear();
    granted = 0;
    const std::size_t sendsBefore = Checks().size();
    Answer(c.replies);
    const std::size_t confirmedBefore = store.Confirmed().size();
    store.ScriptNextPurchase(c.outcome);
    Buy();
    ASSERT_TRUE(UntilEnded()) << c.name;
    // A few more frames give a second grant or end the time to show, as in "completed twice".
    Step(3);
    EXPECT_EQ(granted, c.granted) << c.name;
    ASSERT_EQ(ends.size(), 1u) << c.name;
    EXPECT_EQ(ends[0].result, c.result) << c.name;
    EXPECT_EQ(ends[0].orderId.has_value(), c.hasOrderId) << c.name;
    EXPECT_EQ(store.Confirmed().size() - confirmedBefore, c.confirmed ? 1u : 0u) << c.name;
    EXPECT_EQ(Checks().size() - sendsBefore, c.sends) << c.name;
    // The request must be released after every kind of end, because a purchase started while
    // another is waiting fails.
    EXPECT_FALSE(IAPLayer::Instance().IsPurchaseWaiting()) << c.name;
  }
  EXPECT_TRUE(server.Problems().empty());
}

// No answer is not a refusal: after four sends that time out the player is told notValid, but the
// transaction stays open. The next start checks it again and grants it.
TEST_F(PurchaseFlowTest, AnUncheckedPurchaseIsCheckedAgainAndGrantedAtTheNextStart) {
  Answer({Reply::Of(Reply::Kind::Hang)});
  store.SetReceiptStore("googleplay");
  Buy();
  ASSERT_TRUE(UntilEnded());
  EXPECT_EQ(Checks().size(), 4u);
  EXPECT_EQ(ends[0].result, PurchaseResult::notValid);
  // Copied because Restart clears ends. The same id after the restart shows that the old
  // transaction was granted and not a new one made.
  const std::optional<std::string> orderId = ends[0].orderId;
  EXPECT_EQ(granted, 0);
  server.Release();
  Answer({Reply::Ok("{}")});
  Restart();
  ASSERT_TRUE(UntilEnded());
  EXPECT_EQ(granted, 10);
  EXPECT_EQ(ends[0].result, PurchaseResult::success);
  EXPECT_EQ(ends[0].orderId, orderId);
  EXPECT_TRUE(store.OpenTransactions().empty());
  // Once granted and closed, the transaction must not come back at a further start.
  Restart();
  Step(3);
  EXPECT_EQ(granted, 0);
  EXPECT_TRUE(ends.empty());
}

// A deferred payment gives no end, only a waiting request. The request's sku is kept in the player
// prefs, so it is there after the restart only because Quit saves them.
TEST_F(PurchaseFlowTest, APurchaseWaitingForPaymentIsGrantedWhenPaidAfterARestart) {
  store.ScriptNextPurchase({Kind::Defer, "googleplay"});
  Buy();
  EXPECT_TRUE(ends.empty());
  EXPECT_TRUE(IAPLayer::Instance().IsPurchaseWaiting());
  Restart();
  ASSERT_TRUE(IAPLayer::Instance().Request().has_value());
  EXPECT_EQ(IAPLayer::Instance().Request()->sku, kSku);
  store.ReleaseDeferred();
  ASSERT_TRUE(UntilEnded());
  EXPECT_EQ(granted, 10);
  EXPECT_EQ(ends[0].result, PurchaseResult::success);
}

TEST_F(PurchaseFlowTest, EveryPurchaseStartGetsOneEnd) {
  Answer({Reply::Of(Reply::Kind::Hang)});
  store.SetReceiptStore("googleplay");
  Buy();
  EXPECT_TRUE(ends.empty());
  // The first purchase is still waiting for its check, so the second is refused within the frame.
  // The one end recorded belongs to the second; the first goes on waiting.
  Buy("4_magic_5");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].sku, "4_magic_5");
  EXPECT_EQ(ends[0].result, PurchaseResult::failed);
  server.Release();
}

// The disk fills between the store's record of a purchase and its grant: the purchase stays open
// and is granted once, whether the disk frees before the game ends or only after.
TEST_F(PurchaseFlowTest, APurchaseWhoseGrantCannotBeStoredStaysOpenAndIsGrantedOnceAfterARestart) {
  // grantedAfterRestart is what the second run publishes, not the balance, which is 10 in both
  // cases.
  struct Case {
    const char* name;
    bool fullUntilTheEnd;
    int grantedAfterRestart;
  };
  // With the disk full to the end, the first grant of 10 is lost with the process and the second
  // run pays it again. When the disk frees early, the save in Quit stores the grant, so the second
  // run only closes the transaction and publishes 0.
  for (const Case& c : {Case{"the disk stays full until the game ends", true, 10},
                        Case{"the disk frees before the game ends", false, 0}}) {
    SCOPED_TRACE(c.name);
    Restart();
    // The zero balance is flushed before writes begin to fail, so the disk holds a known state.
    // The keeper object outlives the restarts; a balance of 10 after two published grants shows
    // that it follows the settings and not a sum in memory.
    TestMagicKeeper keeper(0);
    QFPlayerPrefs::Save(true);
    KeyValueSettings::Flush();
    // Holding the answer leaves room to start the purchase on a working disk and fill the disk
    // before the grant.
    store.HoldAnswers(true);
    Buy();
    {
      // An optional, so that the second case can end the failure early. Otherwise it lasts through
      // Quit, whose save then fails too, and ends before Boot.
      std::optional<FailingWrites> full(std::in_place);
      store.ReleaseAnswers();
      Step(3);
      ASSERT_EQ(ends.size(), 1u);
      EXPECT_EQ(ends[0].result, PurchaseResult::success);
      EXPECT_EQ(granted, 10);
      // The player has the magic, but confirming now would lose the purchase if the grant never
      // reached the disk.
      EXPECT_TRUE(store.Confirmed().empty());
      EXPECT_EQ(store.OpenTransactions().size(), 1u);
      if (!c.fullUntilTheEnd) full.reset();
      Quit();
    }
    Boot();
    // Where no grant is expected this waits for zero ends and returns at once; the frames after it
    // would show a wrong one.
    ASSERT_TRUE(UntilEnded(c.grantedAfterRestart > 0 ? 1 : 0));
    Step(3);
    EXPECT_EQ(granted, c.grantedAfterRestart);
    EXPECT_EQ(keeper.Balance(), 10);
    EXPECT_TRUE(store.OpenTransactions().empty());
    Restart();
    EXPECT_EQ(keeper.Balance(), 10);
    EXPECT_TRUE(store.OpenTransactions().empty());
    EXPECT_EQ(granted, 0);
  }
}

// A save asked for in the middle of a grant (the balance keeper saves at each change) stores the
// grant and its transaction id together or neither: a kill right then must not pay twice.
TEST_F(PurchaseFlowTest, AKillInTheMiddleOfAGrantFindsTheGrantAndItsIdTogether) {
  TestMagicKeeper keeper(0);
  QFPlayerPrefs::Save(true);
  KeyValueSettings::Flush();
  const std::filesystem::path settings = DataDir() / KeyValueSettings::kFileName;
  const std::filesystem::path atKill = DataDir() / "settings-at-kill";
  using MagicUpdated = CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>;
  // Takes the settings file as it is on disk at the moment the balance changes, which is inside
  // the grant. Should the event come more than once, the last copy stays.
  EventBus::Instance().AddListener<MagicUpdated>(this, [&](MagicUpdated&) {
    QFPlayerPrefs::Save(true);
    KeyValueSettings::Flush();
    std::filesystem::copy_file(settings, atKill, std::filesystem::copy_options::overwrite_existing);
  });
  Buy();
  ASSERT_TRUE(UntilEnded());
  ASSERT_TRUE(std::filesystem::exists(atKill));
  // The process dies with the disk as it was then.
  Shutdown();
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
  ResetStores();
  // Put in place after the stores have dropped their state, so that the next read takes this file.
  std::filesystem::rename(atKill, settings);
  const bool idStored = !StoreIAPInitializer::GrantedTransactions().empty();
  // Either outcome passes if both halves agree: 10 with an id, or no grant and no id. The grant
  // alone would be paid again at the next start, and the id alone would leave the player unpaid.
  EXPECT_EQ(keeper.Balance() == 10, idStored);
}

TEST_F(PurchaseFlowTest, APurchaseBeforeTheStoreIsReadyFailsAtOnce) {
  Shutdown();
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
  store.Restart();
  store.HoldAnswers(true);
  Boot();
  // Published directly, since Buy would also run a frame and hide whether the end came within the
  // call.
  EventBus::Instance().Publish(IAPChannel::PurchaseStart(CurrencyAssets::Instance().GetPackage(kSku)));
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].result, PurchaseResult::failed);
}

TEST_F(PurchaseFlowTest, AFreePackageEndsOneFrameLater) {
  const CurrencyPackage::Tags noTags;
  auto package = CurrencyPackage::Create<CurrencyPackage>("daily_free_magic", CurrencyPackage::Targets{}, OfferType::none, true, noTags);
  // The event carries a raw pointer, so package has to live until the frame that ends the
  // purchase. The package is in no catalog, and its end has no response.
  EventBus::Instance().Publish(IAPChannel::PurchaseStart(package.get()));
  EXPECT_TRUE(ends.empty());
  Step();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].result, PurchaseResult::skippedFlow);
  EXPECT_FALSE(ends[0].orderId.has_value());
}

TEST_F(PurchaseFlowTest, StoreStartUp) {
  EXPECT_EQ(started, std::vector{true});
  EXPECT_EQ(packagesReady, 1);
  CurrencyPackage* package = CurrencyAssets::Instance().GetPackage(kSku);
  EXPECT_EQ(package->displayPrice, "$10.00");
  EXPECT_EQ(package->currencyCode, "USD");

  // Slower than the countdown: the start-up goes on, the packages still arrive.
  Shutdown();
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
  store.Restart();
  store.HoldAnswers(true);
  // Cleared by hand because this path calls Shutdown and not Quit.
  started.clear();
  packagesReady = 0;
  Boot(5);
  // Five seconds at 60 frames each, and five frames to spare: 305.
  Step(60 * 5 + 5);
  EXPECT_EQ(started, std::vector{false});
  store.ReleaseAnswers();
  // The callback has already reported the countdown's failure and must not be called again when
  // the store comes in late. PackagesReady is still published, so shops can fill in.
  EXPECT_EQ(started, std::vector{false});
  EXPECT_EQ(packagesReady, 1);

  // A store that fails to start.
  Shutdown();
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
  store.Restart();
  store.ScriptInitFailure(platform::store::InitializationFailureReason::PurchasingUnavailable);
  started.clear();
  Boot(5);
  Step(60 * 6);
  EXPECT_EQ(started, std::vector{false});
  // The failure reaches the callback as one false, and the layer stays in the initializing state.
  EXPECT_EQ(IAPLayer::Instance().GetState(), IAPLayer::IAPState::initializing);
}

TEST_F(PurchaseFlowTest, PackagesStatusTwiceFromOneSenderCallsTheSecondOnce) {
  Shutdown();
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
  store.Restart();
  store.HoldAnswers(true);
  Boot();
  int first = 0, second = 0;
  int sender = 0;
  // Callbacks wait under their sender until the packages are ready. The second call from the same
  // sender replaces the first, so only the second runs on release.
  EventBus::Instance().Publish(IAPChannel::PackagesStatus(&sender, [&] { ++first; }));
  EventBus::Instance().Publish(IAPChannel::PackagesStatus(&sender, [&] { ++second; }));
  store.ReleaseAnswers();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // With the packages ready, the callback runs within Publish.
  EventBus::Instance().Publish(IAPChannel::PackagesStatus(&sender, [&] { ++first; }));
  EXPECT_EQ(first, 1);
}

TEST_F(PurchaseFlowTest, TheCheckAsTheServerSeesIt) {
  // Set before a restart because the store's prices are read at start-up. The display text has a
  // decimal comma, so the "1.99" expected below can only come from the number.
  store.SetPrice(kSku, 1.99, "1,99 €", "EUR");
  Restart();
  store.SetReceiptStore("googleplay");
  Buy();
  ASSERT_TRUE(UntilEnded());
  const std::vector<LoopbackServer::Request> checks = Checks();
  ASSERT_EQ(checks.size(), 1u);
  const LoopbackServer::Request& check = checks[0];
  EXPECT_EQ(check.method, "POST");
  EXPECT_TRUE(check.problems.empty());
  std::vector<std::string> names;
  for (const auto& [key, value] : check.Parameters()) names.push_back(key);
  // The store's fields first, then the player's; no magic keeper is announced here.
  const std::vector<std::string> ours = {"data", "signature", "currency", "price", "deviceId"};
  ASSERT_GE(names.size(), ours.size());
  // Compares the leading fields and their order; others may follow.
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + ours.size()), ours);
  EXPECT_EQ(check.Parameter("magic"), nullptr);
  EXPECT_NE(check.Parameter("data")->find("\"orderId\""), std::string::npos);
  EXPECT_EQ(*check.Parameter("currency"), "EUR");
  EXPECT_EQ(*check.Parameter("price"), "1.99");
  // The receipt reaches no log line.
  for (const auto& line : logs.Lines()) EXPECT_EQ(line.text.find(*check.Parameter("signature")), std::string::npos);

  // Once the magic keeper is announced, its balance follows the device id.
  TestMagicKeeper keeper(7);
  ends.clear();
  Buy("4_magic_5");
  ASSERT_TRUE(UntilEnded());
  // A copy, because Checks() returns a temporary list and a reference into it would dangle.
  const LoopbackServer::Request second = Checks().back();
  names.clear();
  for (const auto& [key, value] : second.Parameters()) names.push_back(key);
  ASSERT_GE(names.size(), 6u);
  EXPECT_EQ(names[4], "deviceId");
  EXPECT_EQ(names[5], "magic");
  // The balance as it was when the check was sent, before this purchase's own grant.
  EXPECT_EQ(*second.Parameter("magic"), "7");

  // With the user's player known: its level without the round's modifier, and a social id only
  // when it has one.
  struct Users {
    // Installs the factory before the manager that makes its player through it. The destructor
    // undoes both, even when a failed ASSERT leaves the test early.
    Users() {
      UserManager::SetPlayerFactory([]() -> std::shared_ptr<IUserPlayer> { return std::make_shared<qftest::FakeUserPlayer>(); });
      UserManager::SetInstance(&manager);
    }
    ~Users() {
      UserManager::SetInstance(nullptr);
      UserManager::SetPlayerFactory(nullptr);
    }
    UserManager manager;
  } users;
  // The cast holds only because the factory above makes a FakeUserPlayer.
  auto& player = static_cast<qftest::FakeUserPlayer&>(*users.manager.userPlayer());
  player.level = 4;
  // An empty id and "0" both count as no social id. The comparison below treats a missing field
  // and an empty one alike.
  for (const char* id : {"", "0", "fb-42"}) {
    SCOPED_TRACE(id);
    player.facebookId = id;
    ends.clear();
    Buy("4_magic_5");
    ASSERT_TRUE(UntilEnded());
    const LoopbackServer::Request check = Checks().back();
    ASSERT_NE(check.Parameter("level"), nullptr);
    EXPECT_EQ(*check.Parameter("level"), "4");
    const std::string* fbid = check.Parameter("fbid");
    EXPECT_EQ(fbid ? *fbid : "", std::string(id) == "fb-42" ? "fb-42" : "");
  }
}

TEST_F(PurchaseFlowTest, ARestoredSkuNoCatalogKnowsIsForgotten) {
  QFPlayerPrefs::SetPref(IAPLayer::lastPurchaseRequestSKU, "3_magic_99");
  // A new instance reads the saved sku when it is made. No catalog can resolve it, so the key is
  // deleted too, or each later start would meet it again.
  IAPLayer::ResetInstance();
  EXPECT_FALSE(IAPLayer::Instance().Request().has_value());
  EXPECT_FALSE(QFPlayerPrefs::HasKey(IAPLayer::lastPurchaseRequestSKU));
}

}  // namespace
}  // namespace Quenfold::QFIAP
