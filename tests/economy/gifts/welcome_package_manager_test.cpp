/*
 * Covers the welcome package offer: a pure check over settings and facts, and the manager that
 * collects the facts and records what the player did. The manager takes the cloud manager and the
 * tutorial storage from sticky announcements and asks for the magic balance over the bus. What it
 * records it sends as custom data; the fixture plays the cloud and writes that data into a new
 * document, so the manager's next question reads its own earlier update. A claim is also
 * remembered in the manager itself, which closes the offer before the document catches up.
 */
#include "economy/gifts/welcome_package_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/json.h"
#include "economy/currencies_channel.h"
#include "economy/shop_channel.h"
#include "support/fake_ftue_storage.h"

namespace Quenfold {
namespace {

// A valid baseline one hour below the age limit; each case in the table changes one thing.
WelcomePackageFacts NewNonPayerOutOfMagic() {
  WelcomePackageFacts facts;
  facts.ready = true;
  facts.hasDocument = true;
  facts.hoursSinceRegister = 71;
  facts.magicBalance = 0;
  facts.payingStatus = PayingStatus::nonPayer;
  facts.welcomeGiftFinished = true;
  return facts;
}

TEST(WelcomePackageValidity, TableOfCases) {
  struct Case {
    const char* name;
    void (*change)(WelcomePackageSettings&, WelcomePackageFacts&);
    // Waives the age limit and nothing else: the badge asks with false, an opened offer with true.
    // At 73 hours the first is refused and the second allowed.
    bool ignoreRegisterDate;
    bool valid;
  };
  using S = WelcomePackageSettings;
  using F = WelcomePackageFacts;
  // The age limit includes 72 hours. Most refusals run with the age waived, so the fact they
  // change must be what refuses them. A claim in the document and a claim in the session each
  // refuse alone.
  const Case cases[] = {
      {"0 magic, 71 hours, gift finished", [](S&, F&) {}, false, true},
      {"1 magic", [](S&, F& f) { f.magicBalance = 1; }, false, false},
      {"1 magic, opened", [](S&, F& f) { f.magicBalance = 1; }, true, false},
      {"72 hours exactly", [](S&, F& f) { f.hoursSinceRegister = 72; }, false, true},
      {"73 hours: no badge", [](S&, F& f) { f.hoursSinceRegister = 73; }, false, false},
      {"73 hours: opened", [](S&, F& f) { f.hoursSinceRegister = 73; }, true, true},
      {"gift flow not finished", [](S&, F& f) { f.welcomeGiftFinished = false; }, true, false},
      {"module off", [](S& s, F&) { s.enabled = false; }, true, false},
      {"not ready", [](S&, F& f) { f.ready = false; }, true, false},
      {"no document", [](S&, F& f) { f.hasDocument = false; }, true, false},
      {"claimed in the document", [](S&, F& f) { f.claimedInDocument = true; }, true, false},
      {"claimed since this start", [](S&, F& f) { f.claimedInSession = true; }, true, false},
      {"regular payer", [](S&, F& f) { f.payingStatus = PayingStatus::regular; }, true, false},
      {"dolphin", [](S&, F& f) { f.payingStatus = PayingStatus::dolphin; }, true, false},
  };
  for (const Case& c : cases) {
    WelcomePackageSettings settings;
    WelcomePackageFacts facts = NewNonPayerOutOfMagic();
    c.change(settings, facts);
    EXPECT_EQ(IsWelcomePackageValid(settings, facts, c.ignoreRegisterDate), c.valid) << c.name;
  }
}

// Reports the flag for "welcome_gift" only, so a manager asking about another flow would see it as
// unfinished.
class GiftFinished : public FakeFtueStorage {
 public:
  bool HasFinished(std::string_view key) const override { return key == "welcome_gift" && finished; }
  bool finished = true;
};

// Lets a test change the paying status between two questions to the same manager.
class Cloud : public DXLManager {
 public:
  PayingStatus GetPayingStatus(bool) const override { return status; }
  PayingStatus status = PayingStatus::nonPayer;
};

// A document registered an hour before its reply, with this game's custom data.
std::unique_ptr<DXLDocument> Document(const Json& custom) {
  // The dates are 3600 seconds apart, so the document gives one hour since registration, far below
  // the limit of 72.
  Json game = Json::object({{"game_id", "quenfold"}, {"register_date", 1'700'000'000 - 3600}, {"custom_data", custom}});
  Json data = Json::object({{"globals", Json::object({{"device_id", "device-1"}})},
                            {"games", Json::array({game})},
                            {"now", 1'700'000'000},
                            {"new_user", false},
                            {"dxlId", "dxl-1"}});
  return std::make_unique<DXLDocument>(Json::object({{"data", data}}), "quenfold");
}

class WelcomePackageManagerTest : public ::testing::Test {
 protected:
  using DxlProvider = StickyChannel::ProviderRequestAsync<DXLManager>;
  using FtueProvider = StickyChannel::ProviderRequestAsync<IFtueStorage>;
  using PackageProvider = StickyChannel::ProviderRequestAsync<WelcomePackageManager>;

  void SetUp() override {
    // Done before a manager or listener exists, so no provider left on the shared bus can reach
    // this test.
    ClearStickies();
    SetDocument(Json::object());
    cloud.isActive = true;
    bus.AddListener<CurrenciesChannel::GetAvailableCurrency<Currency::Magic>>(
        this, [this](CurrenciesChannel::GetAvailableCurrency<Currency::Magic>& e) { e.callback(magic, 0); });
    bus.AddListener<ShopChannel::WelcomePackageAvailable>(this, [this](auto&) { ++available; });
    // The cloud keeps what the manager sends, as the document manager does.
    bus.AddListener<DxlEventChannel::CustomDataUpdated>(this, [this](DxlEventChannel::CustomDataUpdated& e) {
      // A failed ASSERT leaves just this handler, and the test itself goes on.
      ASSERT_EQ(e.key, "welcomePackage");
      EXPECT_TRUE(e.triggerSendUpdate);
      sent.push_back(e.data);
      // The new document holds this one key and no other custom data. With `keepsUpdates` off, the
      // update is noted in `sent` but the document stays as it was.
      if (keepsUpdates) SetDocument(Json::object({{e.key, e.data}}));
    });
    bus.AddListener<PackageProvider>(this, [this](PackageProvider& e) { announced = e.Instance(); });
  }
  void TearDown() override {
    bus.RemoveAllListeners(this);
    ClearStickies();
  }
  void ClearStickies() {
    bus.RemoveStickyEvents<DxlProvider>();
    bus.RemoveStickyEvents<FtueProvider>();
    bus.RemoveStickyEvents<PackageProvider>();
  }
  void SetDocument(const Json& custom) {
    // The assignment frees the old document, so `cloud` must be pointed at the new one straight
    // away.
    document = Document(custom);
    cloud.currentDocument = document.get();
  }
  // Gives the manager both things it waits for; with an active cloud it is ready when this
  // returns.
  void Announce() {
    bus.Publish(std::make_shared<FtueProvider>(&ftue));
    bus.Publish(std::make_shared<DxlProvider>(&cloud));
  }

  IEventBus& bus = EventBus::Instance();
  GiftFinished ftue;
  Cloud cloud;
  std::unique_ptr<DXLDocument> document;
  std::vector<Json> sent;
  WelcomePackageManager* announced = nullptr;
  int magic = 0;
  int available = 0;
  bool keepsUpdates = true;
};

TEST_F(WelcomePackageManagerTest, BecomesReadyOnceWithAnActiveDocumentAndTheTutorialStorage) {
  // Both providers arrive but the cloud is inactive, so the manager has to keep waiting.
  cloud.isActive = false;
  WelcomePackageManager manager{WelcomePackageSettings{}};
  Announce();
  EXPECT_FALSE(manager.IsReady());
  EXPECT_FALSE(manager.IsValid(true));
  cloud.isActive = true;
  // No provider is announced again: the document event is what makes the waiting manager look once
  // more.
  bus.Publish(DxlEventChannel::DocumentUpdate{});
  EXPECT_TRUE(manager.IsReady());
  EXPECT_EQ(announced, &manager);
  EXPECT_TRUE(manager.IsValid(false));
  // Balance and paying status are changed after the manager became ready and still count, so they
  // are read at each question.
  magic = 1;
  EXPECT_FALSE(manager.IsValid(true));
  magic = 0;
  cloud.status = PayingStatus::regular;
  EXPECT_FALSE(manager.IsValid(true));
}

TEST_F(WelcomePackageManagerTest, TheBadgeAnnouncesTheOfferOncePerDocument) {
  WelcomePackageManager manager{WelcomePackageSettings{}};
  Announce();
  manager.AlertIconShown();
  // The first call stored its flag through the fixture's listener; this one finds it in the
  // document and neither sends nor announces.
  manager.AlertIconShown();
  EXPECT_EQ(available, 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Json::object({{"v", true}}));
  EXPECT_TRUE(manager.IsValid(true));  // shown is not bought

  SetDocument(Json::object());  // a new document lacks the flag: unseen again
  manager.AlertIconShown();
  EXPECT_EQ(available, 2);
}

TEST_F(WelcomePackageManagerTest, AClaimEndsTheOfferAtOnceAndADebugResetOnlyClearsTheDocument) {
  // Since the document never shows the claim, the refusal after Claim must come from the manager's
  // own memory.
  keepsUpdates = false;  // the document is not sent yet
  WelcomePackageManager manager{WelcomePackageSettings{}};
  Announce();
  ASSERT_TRUE(manager.IsValid(true));
  manager.Claim();
  EXPECT_FALSE(manager.IsValid(true));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Json::object({{"v", true}, {"c", true}}));

  // The reset sends both flags as false instead of removing them, and leaves the session's claim
  // in place.
  manager.Reset();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], Json::object({{"v", false}, {"c", false}}));
  EXPECT_FALSE(manager.IsValid(true));  // still claimed since this start
}

TEST_F(WelcomePackageManagerTest, ADocumentThatSaysBoughtOrAMissingDocumentRefusesTheOffer) {
  WelcomePackageManager manager{WelcomePackageSettings{}};
  Announce();
  SetDocument(Json::object({{"welcomePackage", Json::object({{"c", true}})}}));
  EXPECT_FALSE(manager.IsValid(true));
  // A value of the wrong type counts as no record at all, so the offer stands.
  SetDocument(Json::object({{"welcomePackage", "not an object"}}));
  EXPECT_TRUE(manager.IsValid(true));
  cloud.currentDocument = nullptr;
  EXPECT_FALSE(manager.IsValid(true));
  // Without a document both calls must return quietly: nothing sent, nothing announced, although
  // the manager is ready.
  manager.AlertIconShown();
  manager.Claim();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(available, 0);
}

TEST_F(WelcomePackageManagerTest, OnlyAFinishedWelcomeGiftLetsTheOfferThrough) {
  // Everything else is valid and the age limit is waived, so the unfinished gift is the one reason
  // left to refuse.
  ftue.finished = false;
  WelcomePackageManager manager{WelcomePackageSettings{}};
  Announce();
  EXPECT_FALSE(manager.IsValid(true));
}

}  // namespace
}  // namespace Quenfold
