/*
 * Feeds campaign documents as JSON text to BannerManager and checks the records, log lines, stored
 * hash and cached pictures that come out. Typically a test takes the banner from GoodBanner,
 * changes it for the point at hand and wraps it with Document, whose base address is the local
 * picture host, so that picture requests end there. LoadContent says whether the text could be
 * read, puts the records into bannerList and groups them by placement zone in tmpBanners.
 * ValidatorData and the two package catalogs are shared instances that outlive a manager, so they
 * are reset around the tests that fill them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/storage/qf_player_prefs.h"
#include "crosspromo/xpromo/banner_manager.h"
#include "economy/packages/catalogs.h"
#include "economy/store/iap_qf_module.h"
#include "crosspromo/xpromo/validator_data.h"
#include "crosspromo/xpromo/xpromo_utils.h"
#include "support/net/net_fixture.h"
#include "support/net/picture_host.h"
#include "support/test_module_manager.h"

namespace Quenfold {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using qftest::PictureHost;
using Zone = QFxPromo::PlacementZone;

// A banner that reads without fault, as the server writes them.
json GoodBanner(const std::string& slug = "good") {
  // The values mix the forms a reader has to accept: numbers as numbers, as "25.5" and with a
  // decimal comma as "1,5", and a path with blanks around it. In this raw string the JSON text
  // holds two backslashes before the quote, so the parsed text is Don\'t miss, and the reader
  // still has one backslash to take out.
  json banner = json::parse(R"({"type": "MOBILE_INTERSTITIAL", "chance": 10, "url": "https://store/app",
    "placeholders": ["MOBILE_INTERSTITIAL_MAIN_MENU"],
    "conditions": {"AND": [{"param": "lifetime", "op": ">=", "val": "0"}]},
    "versions": [{"image": {"short": "/user.png", "size": {"width": 300, "height": 200}}, "slug": "v1",
      "zones": [{"name": "z", "position": {"top": "1,5", "left": 2}, "size": {"width": 50, "height": "25.5"},
                 "type": "normal", "image_normal": " /user.png ", "text": "Don\\'t miss"}]}]})");
  banner["slug"] = slug;
  return banner;
}

class XPromoDocumentTest : public NetTest {
 protected:
  // Conditions are judged against this shared instance, so a parameter set by one test would
  // decide the conditions of the next if it were not reset on both sides.
  XPromoDocumentTest() { ValidatorData::GetInstance().ResetForTests(); }
  ~XPromoDocumentTest() override { ValidatorData::GetInstance().ResetForTests(); }

  // The base address has no scheme; the reader puts https in front, as the picture name in
  // FieldsReadAsTheServerWritesThem shows. A null hash leaves the key out altogether, which is not
  // the same document as one with an empty hash.
  std::string Document(const json& banners, const char* hash = "h1") const {
    json document = {{"data", {{"banners", banners}, {"baseUrls", {"//127.0.0.1:" + std::to_string(host.server.Port())}}}}};
    if (hash) document["hash"] = hash;
    return document.dump();
  }
  // Null for no record and for two or more, so one check catches a lost banner as well as a
  // doubled one. The record still belongs to the manager.
  static const Banner* Only(const BannerManager& manager) {
    return manager.bannerList.size() == 1 ? manager.bannerList.front().get() : nullptr;
  }
  // The host's count runs on for the whole test, so pass a total and not the number of new
  // requests. The count alone is met as soon as a request arrives; the in-flight check waits for
  // its answer too. A failed ASSERT leaves just this helper, and the test body goes on.
  void PumpPictures(std::size_t requests) {
    auto& client = platform::HttpClient::Instance();
    ASSERT_TRUE(PumpUntil([&] { return host.server.RequestCount() >= requests && client.InFlightCount() == 0; }));
    Step(2);
  }

  PictureHost host;
};

TEST_F(XPromoDocumentTest, DocumentRootsAndTheStoredHash) {
  BannerManager manager;
  EXPECT_TRUE(manager.LoadContent(Document(json::array(), "X"), false));
  EXPECT_TRUE(manager.tmpBanners.empty());
  EXPECT_EQ(QFPlayerPrefs::GetPref("qfxp_req_hash", std::string()), "X");
  EXPECT_TRUE(manager.LoadContent(Document(json::array(), nullptr), false));
  // The fallback "unset" tells an empty stored value from an absent one: a document without a hash
  // must overwrite the "X" from before with an empty string.
  EXPECT_EQ(QFPlayerPrefs::GetPref("qfxp_req_hash", std::string("unset")), "");

  ASSERT_TRUE(manager.LoadContent(Document(json::array({GoodBanner()})), false));
  // Broken text, a root that is no object, no data, no banners, banners that are no array, and
  // text cut off halfway. The log is cleared for each, so an error line from the case before
  // cannot stand in for its own.
  for (const char* bad : {"not json", "[]", "{}", R"({"data": {}})", R"({"data": {"banners": {}}})", "{\"data\""}) {
    SCOPED_TRACE(bad);
    logs.Clear();
    EXPECT_FALSE(manager.LoadContent(bad, false));
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "QFXP: Error!"));
  }
  // Loaded afresh, so that the count of 1 below speaks for the empty text alone, whatever the
  // faulty documents did to the list.
  ASSERT_TRUE(manager.LoadContent(Document(json::array({GoodBanner()})), false));
  EXPECT_FALSE(manager.LoadContent("", false));  // changes nothing
  EXPECT_EQ(manager.bannerList.size(), 1u);
}

// Each fault drops its banner with the banner's index; the banner after it is still read.
TEST_F(XPromoDocumentTest, AFaultyBannerIsDroppedAndTheNextIsRead) {
  // The patches go through merge_patch, where null deletes a key, an object is merged and an array
  // replaces the old one whole. So nullptr makes the chance missing, the date patches add a key
  // GoodBanner does not have, and the versions patches throw away its version with slug and zones.
  struct Case {
    const char* name;
    json patch;
  } cases[] = {
      {"chance not an integer", {{"chance", 1.5}}},
      {"chance a word", {{"chance", "ten"}}},
      {"chance missing", {{"chance", nullptr}}},
      {"date with start only", {{"date", {{"start", 100}}}}},
      {"date end a word", {{"date", {{"start", 100}, {"end", "soon"}}}}},
      {"size a word", {{"versions", {{{"image", {{"short", "/a"}, {"size", {{"width", "wide"}, {"height", 1}}}}}}}}}},
      {"zone without position",
       {{"versions", {{{"image", {{"size", {{"width", 1}, {"height", 1}}}}}, {"zones", {{{"name", "z"}}}}}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json bad = GoodBanner("bad");
    bad.merge_patch(c.patch);
    BannerManager manager;
    logs.Clear();
    ASSERT_TRUE(manager.LoadContent(Document(json::array({bad, GoodBanner()})), false));
    EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, "QFXP: Error at banner 0"));
    ASSERT_NE(Only(manager), nullptr);
    EXPECT_EQ(Only(manager)->slug, "good");
    // The map is keyed by the address of the zone constant. Both banners name this zone, so a list
    // of 1 shows that the dropped banner left nothing behind in the grouping either.
    ASSERT_EQ(manager.tmpBanners.count(&Zone::INTERSTITIAL_MAIN_MENU), 1u);
    EXPECT_EQ(manager.tmpBanners.at(&Zone::INTERSTITIAL_MAIN_MENU)->banners.size(), 1u);
  }
}

// The sale's packages go into a catalog the variant's store lists: the magic catalog, or the
// Orlun one for the Orlun and Cravel stores.
TEST_F(XPromoDocumentTest, ASaleReadTwiceKeepsItsPackageAndItsBanner) {
  json sale = GoodBanner("sale");
  sale["type"] = "MOBILE_SALE";
  // Two kinds of payer share one SKU, so even a single reading meets 120_magic_4 twice, and the
  // second reading meets it twice more. None of these may be reported as an already existing SKU.
  sale["versions"][0]["packages"] = {{"nonpayer", "120_magic_4"}, {"regular", "120_magic_4"}};
  const std::string document = Document(json::array({sale}));
  // The empty name means that no store module is registered at all; the sale must then land in the
  // magic catalog, as it does for "magic".
  for (const char* store : {"", "magic", "magic_orlun"}) {
    SCOPED_TRACE(store);
    // Without a reset for each store, the package put in by the store before would satisfy the
    // lookups below.
    DefaultMagicPackages::ResetInstance();
    DefaultMagicOrlunPackages::ResetInstance();
    TestModuleManager modules;
    QFIAP::IAPQFModule iap;
    if (*store != '\0') {
      iap.shop_manager_type.OverwriteValue(store);
      modules.Add(&iap);
    }
    BannerManager manager;
    manager.LoadContentAndInit(document, false);
    ASSERT_NE(Only(manager), nullptr);
    // As at start: the device's copy, then the same copy again after the server had nothing newer.
    manager.LoadContentAndInit(document, false);
    ASSERT_NE(Only(manager), nullptr);
    EXPECT_EQ(Only(manager)->slug, "sale");
    const bool orlun = std::string(store) == "magic_orlun";
    EXPECT_EQ(DefaultMagicPackages::Instance().GetPackage("120_magic_4") != nullptr, !orlun);
    EXPECT_EQ(DefaultMagicOrlunPackages::Instance().GetPackage("120_magic_4") != nullptr, orlun);
    EXPECT_FALSE(logs.Contains(platform::LogLevel::Error, "already existing SKU"));
  }
  DefaultMagicPackages::ResetInstance();
  DefaultMagicOrlunPackages::ResetInstance();
}

TEST_F(XPromoDocumentTest, FieldsReadAsTheServerWritesThem) {
  json banner = GoodBanner();
  // Three names give two groups: the lower-case one is matched regardless of case, the unknown one
  // is logged as Info and skipped without costing the banner.
  banner["placeholders"] = {"mobile_interstitial_main_menu", "MOBILE_NOWHERE", "MOBILE_BANNER_MAIN_MENU"};
  // Unlike the word in image.size, which drops the banner in the test above, a word in mobile_size
  // is tolerated: the width is read as 320 and the height becomes -2.
  banner["versions"][0]["image"]["mobile_size"] = {{"width", 320}, {"height", "tall"}};
  banner["versions"][0]["orientation"] = 2;
  banner["versions"][0]["zones"].push_back(json::parse(R"({"position": {"top": 0, "left": 0},
    "size": {"width": 1, "height": 1}, "type": "BuTTon", "color": "#fff", "url": "   ", "clickable": 1,
    "close_modal": "1", "fontSize": "12,5", "bundle_id": " com.other "})"));
  BannerManager manager;
  ASSERT_TRUE(manager.LoadContent(Document(json::array({banner})), false));
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Info, "QFXP: Error! Unknown placementZone 'MOBILE_NOWHERE'"));
  EXPECT_EQ(manager.tmpBanners.size(), 2u);
  // A dynamic_cast of null is null, so the check below covers a wrong number of records and a
  // wrong class at once.
  const auto* read = dynamic_cast<const QFBanner*>(Only(manager));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->type, &QFxPromo::Type::INTERSTITIAL);
  EXPECT_EQ(read->chance, 10);
  EXPECT_FALSE(read->IsExpired());
  ASSERT_EQ(read->bannerVersions.size(), 1u);
  const QFBannerVersion& version = *read->bannerVersions[0];
  EXPECT_EQ(version.slug, "v1");
  EXPECT_EQ(version.size.width, 300);
  EXPECT_EQ(version.bannerSize.width, 320);
  EXPECT_EQ(version.bannerSize.height, -2);
  EXPECT_EQ(version.orientation, QFBannerVersion::Orientation::LANDSCAPE);
  // A cached picture is named by the MD5 of its full address: scheme, base address and path. Any
  // change in how the reader joins these gives another file name.
  const std::string address = "https://127.0.0.1:" + std::to_string(host.server.Port()) + "/user.png";
  EXPECT_EQ(version.image, ImageManager::expandImageHash(XPromoUtils::Md5(address)));
  ASSERT_EQ(version.zones.size(), 2u);
  const QFBannerVersionZone& first = *version.zones[0];
  EXPECT_FLOAT_EQ(first.bounds.top, 1.5f);
  EXPECT_FLOAT_EQ(first.bounds.height, 25.5f);
  EXPECT_EQ(first.type, &QFBannerVersionZone::Type::NORMAL);
  EXPECT_EQ(first.text, "Don't miss");
  EXPECT_EQ(first.image_normal, version.image);  // the same picture, trimmed
  EXPECT_TRUE(first.downloaded_pressed);         // no pressed picture: nothing to wait for
  EXPECT_EQ(first.url, "https://store/app");
  const QFBannerVersionZone& button = *version.zones[1];
  EXPECT_EQ(button.type, &QFBannerVersionZone::Type::BUTTON);
  // A colour of "#fff" is not kept and reads as empty, while the blank url of this zone falls back
  // to the address of the banner, just as an absent one does.
  EXPECT_EQ(button.color, "");
  EXPECT_EQ(button.url, "https://store/app");
  EXPECT_EQ(button.bundle_id, "com.other");
  EXPECT_TRUE(button.clickable);
  EXPECT_TRUE(button.closeModal);
  EXPECT_FLOAT_EQ(button.fontSize, 12.5f);
  // A zone without pictures has nothing to download, so both flags stand from the start; otherwise
  // it would hold up its banner for good.
  EXPECT_TRUE(button.downloaded_normal && button.downloaded_pressed);
  EXPECT_EQ(BannerManager::UnEscapeString("a\\'b\\\\'c\\"), "a'b\\'c\\");
}

TEST_F(XPromoDocumentTest, EachTypeReadsIntoItsRecordClass) {
  struct Case {
    const char* type;
    const std::type_info& record;
  } cases[] = {
      {"MOBILE_APPLOVIN_INTERSTITIAL", typeid(AppLovinBanner)}, {"mobile_direct_button", typeid(QFDirectButton)},
      {"MOBILE_ADMOB_BANNER", typeid(AdMobBanner)},             {"MOBILE_ADMOB_INTERSTITIAL", typeid(AdMobInterstitial)},
      {"MOBILE_ADMOB_REWARDED", typeid(AdMobRewarded)},         {"MOBILE_FAN_BANNER", typeid(AdFANBanner)},
      {"MOBILE_FAN_INTERSTITIAL", typeid(AdFANInterstitial)},   {"MOBILE_FAN_NATIVE_BUTTON", typeid(AdFANNativeAd)},
      {"MOBILE_EMPTY_SLOT", typeid(QFEmptyBanner)},             {"MOBILE_SALE", typeid(QFBanner)},
      {"MOBILE_HOLOGRAM", typeid(QFBanner)},
  };
  for (const Case& c : cases) {
    json banner = GoodBanner();
    banner["type"] = c.type;
    BannerManager manager;
    ASSERT_TRUE(manager.LoadContent(Document(json::array({banner})), false));
    ASSERT_NE(Only(manager), nullptr) << c.type;
    // typeid of the dereferenced record compares the exact class, where dynamic_cast would also
    // accept a class derived from it.
    EXPECT_EQ(typeid(*Only(manager)), c.record) << c.type;
    // An unknown type does not drop the banner: MOBILE_HOLOGRAM becomes a plain QFBanner whose
    // type is null, so code that reads type has to allow for null.
    EXPECT_EQ(Only(manager)->type == nullptr, std::string(c.type) == "MOBILE_HOLOGRAM") << c.type;
  }
}

TEST_F(XPromoDocumentTest, ConditionTreesFromTheDocument) {
  ValidatorData::GetInstance().Set(QFxPromo::Param::magic, std::int32_t{5});
  // "tree" tells whether a model is made at all, "valid" what it answers with magic at 5; without
  // a tree, valid is not looked at. In the fourth case 5 = 1 fails, but the nested OR has 5 > 1
  // and decides alone. An empty AND does give a tree, yet one that is false, and the stray 7 makes
  // its AND false although 5 = 5 holds beside it.
  struct Case {
    const char* conditions;
    bool tree;
    bool valid;
  } cases[] = {
      {R"({"NOT": []})", false, false},
      {R"({"AND": [{"param": "MAGIC", "op": "=", "val": 5}]})", true, true},
      {R"({"OR": [{"param": "magic", "op": "=", "val": "1"}], "AND": []})", true, false},  // OR first
      {R"({"AND": [{"param": "magic", "op": "=", "val": "1"}, {"OR": [{"param": "magic", "op": ">", "val": "1"}]}]})",
       true, true},  // the last item is a node: only the nodes count
      {R"({"AND": [{"param": "magic", "op": "="}]})", true, false},  // no value: an error, false
      {R"({"AND": [7, {"param": "magic", "op": "=", "val": "5"}]})", true, false},
      {R"({"AND": []})", true, false},
      {R"({"AND": "magic"})", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.conditions);
    const auto tree = BannerManager::conditionsToModel(json::parse(c.conditions));
    EXPECT_EQ(tree != nullptr, c.tree);
    if (tree) {
      EXPECT_EQ(tree->IsValid(), c.valid);
    }
  }
  // Trees nested past any campaign's need are refused, not walked.
  std::string deep = R"({"param": "magic", "op": "=", "val": "5"})";
  // Each pass wraps one more OR around a condition that holds (5 = 5). Walked to the bottom, the
  // tree would be valid, so an invalid or absent one shows the refusal; a recursive walk this deep
  // could also exhaust the stack.
  for (int i = 0; i < 10'000; ++i) deep = R"({"OR": [)" + deep + "]}";
  const auto refused = BannerManager::conditionsToModel(json::parse(deep));
  EXPECT_TRUE(refused == nullptr || !refused->IsValid());
}

TEST_F(XPromoDocumentTest, PicturesSetTheFlagsOfTheirOwnReadingAndCleanupFollowsServerDocuments) {
  const std::string stale = ImageManager::expandImageHash(XPromoUtils::Md5("https://old/picture.png"));
  std::ofstream(stale) << "old";
  json missing = GoodBanner("missing");
  missing["versions"][0]["image"]["short"] = "/missing.png";
  // Both banners carry the condition lifetime >= 0 and get the same value for it, so the picture
  // is what sets them apart in the CanShow checks below.
  ValidatorData::GetInstance().Set(QFxPromo::Param::lifetime, std::int32_t{1});
  {
    BannerManager manager;
    ASSERT_TRUE(manager.LoadContent(Document(json::array({GoodBanner(), missing})), false));
    // A newer reading replaces the records while the first reading's pictures are on their way;
    // then the manager goes, too.
    ASSERT_TRUE(manager.LoadContent(Document(json::array({GoodBanner(), missing})), false));
    PumpPictures(1);
  }
  // At 60 frames a second this is 5 s, longer than the 2-4 s a retry may wait. Callbacks that
  // still pointed at the replaced records or at the destroyed manager would run in this time.
  Step(5 * 60);
  EXPECT_TRUE(fs::exists(stale));  // reading the cached copy never cleans up

  BannerManager manager;
  ASSERT_TRUE(manager.LoadContent(Document(json::array({GoodBanner(), missing})), true));
  // The count goes on from the block above, so the wait is for one request more than the host has
  // had by now.
  PumpPictures(host.server.RequestCount() + 1);
  Step(5 * 60);  // past the retry of the missing picture
  // The count is met at once here; the call waits for whatever the retry still has in flight.
  PumpPictures(host.server.RequestCount());
  // The list keeps the order of the document, so index 0 is the good banner and index 1 the one
  // whose picture is answered with an error.
  const auto& good = dynamic_cast<const QFBanner&>(*manager.bannerList[0]);
  const auto& bad = dynamic_cast<const QFBanner&>(*manager.bannerList[1]);
  EXPECT_TRUE(good.bannerVersions[0]->downloaded);
  EXPECT_TRUE(good.bannerVersions[0]->zones[0]->downloaded_normal);
  EXPECT_FALSE(bad.bannerVersions[0]->downloaded);
  EXPECT_TRUE(good.CanShow(QFBannerVersion::Orientation::PORTRAIT));
  EXPECT_FALSE(bad.CanShow(QFBannerVersion::Orientation::PORTRAIT));
  EXPECT_FALSE(fs::exists(stale));
}

}  // namespace
}  // namespace Quenfold
