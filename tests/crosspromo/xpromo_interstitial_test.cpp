/*
 * Opens cross-promotion interstitials in a test scene and checks whether they open, what they show
 * and which events they send. A request goes out on the event bus as NavigationChannel::Open with
 * XPromoArgs; the XPromoInterstitialNode registered in the flow accepts or declines it, and an
 * accepted one ends in a modal with the campaigns placed for the zone. Listeners in the fixture
 * write what they hear into "heard" in order of arrival, so tests compare whole sequences and
 * clear the list before the step they judge. The sale tests add a catalog with one package and
 * take the store's part on the bus, so each test decides when and how a purchase ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/rect_transform.h"
#include "navigation/screens/ribbon_view_model.h"
#include "core/app/launch.h"
#include "core/bus/application_channel.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/config/config_store.h"
#include "economy/currency_package.h"
#include "economy/iap_channel.h"
#include "economy/packages/catalogs.h"
#include "economy/packages/currency_assets.h"
#include "economy/packages/packages.h"
#include "economy/paying_status.h"
#include "economy/shop_type.h"
#include "platform/ui/text.h"
#include "crosspromo/ads/admob_rewarded_manager.h"
#include "crosspromo/interstitial/xpromo_interstitial_modal.h"
#include "crosspromo/interstitial/xpromo_interstitial_node.h"
#include "crosspromo/manager/qf_cross_promo_manager.h"
#include "crosspromo/rewarded_ad_channel.h"
#include "crosspromo/views/banner_attachers.h"
#include "crosspromo/views/banner_native_helper.h"
#include "crosspromo/views/xpromo_click_handler.h"
#include "crosspromo/xpromo_scene.h"
#include "navigation/core/manager.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/flow_queue.h"
#include "navigation/flows/xpromo_interstitial_screen.h"
#include "navigation/nodes/xpromo_interstitial_stand_in.h"
#include "platform/input/event_handlers.h"
#include "platform/ads/local_ad_network.h"
#include "platform/scene/object_pool.h"
#include "support/test_module_manager.h"

namespace Quenfold::Testing {
namespace {

using PZ = QFxPromo::PlacementZone;
using T = QFxPromo::Type;
using ZoneType = QFBannerVersionZone::Type;
using platform::LogLevel;

// The zone travels by name, not by address. A null type leaves the node to find one among the
// campaigns of the zone.
XPromoArgs Args(const PZ& zone, bool fromFlow, const T* type = nullptr) {
  XPromoArgs args;
  args.placementZone = zone.Name();
  args.fromFlow = fromFlow;
  args.type = type;
  return args;
}

class XPromoInterstitialTest : public XPromoSceneTest {
 protected:
  XPromoInterstitialTest() {
    XPromoInterstitialNode::RegisterTemplate(*bundle);
    BuildNavigationScene();
    ReadyClient();
    crossPromo = std::make_unique<QFCrossPromoManager>();
    flow = std::make_shared<TestFlow>();
    // The node has to be in the flow before the navigation manager is built over it and set up.
    flow->registrations.emplace_back(Navigation::ScreenName<XPromoInterstitialScreen>(), &node);
    manager = std::make_unique<Navigation::Manager>(flow);
    manager->Setup();
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<XPromoChannel::XPromoOpened>(this, [this](auto&) { heard.push_back("opened"); });
    bus.AddListener<XPromoChannel::XPromoClosed>(this, [this](XPromoChannel::XPromoClosed& e) {
      // Reads as "closed banner/version", with "-" for a null one: "closed promo/promo_v" for a
      // campaign, "closed video/-" for an ad, which has no version.
      heard.push_back("closed " + (e.banner ? e.banner->slug : "-") + "/" + (e.version ? e.version->slug : "-"));
    });
    bus.AddListener<XPromoChannel::LogEvent>(this, [this](XPromoChannel::LogEvent& e) {
      // An event that concerns no zone has an empty zone name, which leaves a blank at the end, as
      // in "view promo ".
      heard.push_back(e.eventType->Name() + " " + e.banner + " " + e.zone);
    });
    bus.AddListener<RewardedAdChannel::RewardedAdFinished>(this, [this](RewardedAdChannel::RewardedAdFinished& e) {
      heard.push_back(std::string("rewarded ") + (e.result ? "true" : "false"));
    });
  }
  ~XPromoInterstitialTest() override {
    // The navigation goes first, while the cross-promotion manager, the node and the scene are all
    // still there.
    manager.reset();
    crossPromo.reset();
  }

  // The answer is written to a local variable by reference, so it has to come within the 40 frames
  // run here, which also give the opening time to finish. Without an answer the result stays
  // false.
  bool Open(const PZ& zone, const T* type = nullptr, bool fromFlow = false) {
    bool opened = false;
    EventBus::Instance().Publish(NavigationChannel::Open(
        std::make_shared<XPromoInterstitialScreen>(Navigation::ScreenType::Modal), Args(zone, fromFlow, type),
        [&opened](bool result) { opened = result; }));
    Step(40);
    return opened;
  }

  // Passes over modals that sit in the scene without being attached, such as one that has closed.
  // Null when no interstitial is open.
  XPromoInterstitialModal* Modal() const {
    for (auto* modal : root->GetComponentsInChildren<XPromoInterstitialModal>()) {
      if (modal->isAttached) return modal;
    }
    return nullptr;
  }

  // Calls the click handler directly, without a hit test, so a covered or tiny zone can be tapped
  // too. The target must carry the handler itself, not a child of it.
  static void Tap(platform::SceneObject* target) {
    platform::PointerEventData data;
    target->GetComponent<XPromoClickHandler>()->OnPointerClick(data);
  }

  // The flow keeps a bare pointer to this node. Declared before the flow and the navigation
  // manager, it is destroyed after them.
  XPromoInterstitialNode node;
  std::unique_ptr<QFCrossPromoManager> crossPromo;
  std::shared_ptr<TestFlow> flow;
  std::unique_ptr<Navigation::Manager> manager;
  std::vector<std::string> heard;
};

// Each case runs its requests in order on a fresh node; campaigns are there or not.
struct ValidityCase {
  const char* name;
  bool campaigns;
  std::vector<std::pair<const PZ*, bool>> requests;  // zone, from a flow
  // One answer for each request, in the same order. Earlier requests count, because the node
  // remembers them.
  std::vector<bool> expected;
};

TEST_F(XPromoInterstitialTest, TheNodeDecidesWhetherTheInterstitialOpens) {
  const std::vector<ValidityCase> cases = {
      {"start app opens once", true, {{&PZ::INTERSTITIAL_START_APP, true}, {&PZ::INTERSTITIAL_START_APP, true}}, {true, false}},
      {"start app and before nagging share one chance", true,
       {{&PZ::INTERSTITIAL_START_APP, true}, {&PZ::INTERSTITIAL_BEFORE_NAGGING, true}}, {true, false}},
      {"before nagging first takes the chance", true,
       {{&PZ::INTERSTITIAL_BEFORE_NAGGING, true}, {&PZ::INTERSTITIAL_START_APP, true}}, {true, false}},
      {"a start app without campaigns spends the chance", false, {{&PZ::INTERSTITIAL_START_APP, true}}, {false}},
      {"before a round refuses its first", true,
       {{&PZ::INTERSTITIAL_BEFORE_ROUND_SP, true}, {&PZ::INTERSTITIAL_BEFORE_ROUND_SP, true}}, {false, true}},
      {"after a round needs campaigns from a flow", false, {{&PZ::INTERSTITIAL_AFTER_ROUND, true}}, {false}},
      {"after a round with campaigns", true, {{&PZ::INTERSTITIAL_AFTER_ROUND, true}}, {true}},
  };
  for (const ValidityCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The client is a shared instance, so the campaigns of the case before would still be there
    // for a case that must have none.
    XPromoClient::GetInstance().bannerManager.banners.clear();
    if (c.campaigns) {
      // All four zones get a campaign, so a refusal comes from the node's own rules and not from
      // an empty zone.
      for (const PZ* zone : {&PZ::INTERSTITIAL_START_APP, &PZ::INTERSTITIAL_BEFORE_NAGGING,
                               &PZ::INTERSTITIAL_BEFORE_ROUND_SP, &PZ::INTERSTITIAL_AFTER_ROUND}) {
        Place(*zone, {Showable(T::INTERSTITIAL, "promo", 10, 10)});
      }
    }
    // The chances already spent are kept in the node. With one node for all cases, the first case
    // would use up the start chance and the second would fail.
    XPromoInterstitialNode fresh;
    std::vector<bool> got;
    for (const auto& [zone, fromFlow] : c.requests) got.push_back(fresh.IsValid(Args(*zone, fromFlow)));
    EXPECT_EQ(got, c.expected);
  }
}

// The variants whose flows leave the interstitial to the client register it at launch; the
// navigation keeps a screen's first node, so a declining one there shut every interstitial out.
TEST_F(XPromoInterstitialTest, TheLaunchRegistersTheInterstitialsOwnNode) {
  Launch launch(LaunchOptions{}, nullptr);
  Navigation::Node* registered = nullptr;
  // The address of the local variable serves as the listener's owner, which lets the call below
  // remove exactly this listener.
  EventBus::Instance().AddListener<StickyChannel::RegisterNode>(&registered, [&registered](StickyChannel::RegisterNode& e) {
    if (e.screenName == Navigation::ScreenName<XPromoInterstitialScreen>()) registered = e.node;
  });
  registered = nullptr;  // the flow's own registration, heard as the listener came
  Navigation::RegisterXPromoInterstitial(launch);
  // The listener writes to a local variable by reference, so it has to be gone before the test
  // returns.
  EventBus::Instance().RemoveAllListeners(&registered);
  ASSERT_NE(registered, nullptr);
  auto* own = dynamic_cast<XPromoInterstitialNode*>(registered);
  ASSERT_NE(own, nullptr) << "a node that declines every interstitial";
  // A zone other than the start and round ones, asked for from code and without a type: the node
  // has to find the type from the campaign placed here.
  Place(PZ::REWARDED_IN_SHOP, {Showable(T::INTERSTITIAL, "promo", 10, 10)});
  EXPECT_TRUE(own->IsValid(Args(PZ::REWARDED_IN_SHOP, false)));
  // A sticky event is handed to listeners that come later, so this registration would reach the
  // tests that follow.
  EventBus::Instance().RemoveStickyEvents<StickyChannel::RegisterNode>();
}

TEST_F(XPromoInterstitialTest, ARequestFromCodeNeedsOnlyCrossPromotionAndAType) {
  XPromoInterstitialNode fresh;
  // No campaign is placed at this point: with a type given, a request from code is accepted all
  // the same, and the node keeps the type for the modal.
  EXPECT_TRUE(fresh.IsValid(Args(PZ::INTERSTITIAL_MAIN_MENU, false, &T::INTERSTITIAL)));
  EXPECT_EQ(fresh.type, &T::INTERSTITIAL);
  EXPECT_FALSE(fresh.IsValid(Args(PZ::INTERSTITIAL_MAIN_MENU, false, &T::EMPTY_SLOT)));
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "Trying to open an empty Interstitial slot when not coming from flow!"));
  // Without a type the pick finds none: nothing could name the modal's slot.
  EXPECT_FALSE(fresh.IsValid(Args(PZ::INTERSTITIAL_MAIN_MENU, false)));
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "XPromoInterstitialNode found no interstitial type for MOBILE_INTERSTITIAL_MAIN_MENU"));
  // Arguments of another kind are declined with a log line; they must not end in an exception from
  // the cast.
  EXPECT_FALSE(fresh.IsValid(std::string("not the arguments")));
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "XPromoInterstitialNode needs XPromoArgs"));
  Place(PZ::INTERSTITIAL_MAIN_MENU, {std::make_shared<QFEmptyBanner>()});
  XPromoClient::GetInstance().bannerManager.banners[&PZ::INTERSTITIAL_MAIN_MENU]->banners.front()->type = &T::EMPTY_SLOT;
  // With a chance above zero the empty slot can be drawn. Drawn from a flow it means "show
  // nothing", so the node declines here as well.
  XPromoClient::GetInstance().bannerManager.banners[&PZ::INTERSTITIAL_MAIN_MENU]->banners.front()->chance = 5;
  EXPECT_FALSE(fresh.IsValid(Args(PZ::INTERSTITIAL_MAIN_MENU, true)));
  // Comes last because the switch is shared and turns down every request after it. The request
  // below is the one that was accepted at the top of this test.
  QFCrossPromo::enabled = false;
  EXPECT_FALSE(fresh.IsValid(Args(PZ::INTERSTITIAL_MAIN_MENU, false, &T::INTERSTITIAL)));
}

TEST_F(XPromoInterstitialTest, ACampaignShowsReportsItsViewAndClosesThroughItsClosingZone) {
  auto play = Zone(ZoneType::BUTTON, 10, 80, 80, 10);
  play->text = "Play";
  auto closing = Zone(ZoneType::NORMAL, 30, 92, 40, 6);
  closing->name = "no_thanks";
  closing->closeModal = true;
  // The zone has no picture of its own; it lies over a part of the campaign's image and still has
  // to take taps.
  closing->image_normal.clear();
  auto promo = Showable(T::INTERSTITIAL, "promo", 600, 900, {play, closing});
  Place(PZ::INTERSTITIAL_AFTER_ROUND, {promo});

  ASSERT_TRUE(Open(PZ::INTERSTITIAL_AFTER_ROUND, nullptr, true));
  XPromoInterstitialModal* modal = Modal();
  ASSERT_NE(modal, nullptr);
  EXPECT_EQ(modal->banners.front(), promo);
  // With a closing zone of its own the campaign's version is marked isMissOut and the modal's
  // close button is off, which leaves that zone as the way out.
  EXPECT_TRUE(promo->bannerVersions.front()->isMissOut);
  EXPECT_FALSE(modal->myModalView->myCloseButton->ActiveSelf());
  EXPECT_EQ(heard, (std::vector<std::string>{"opened", "view promo "}));
  heard.clear();

  platform::SceneObject* closeButton = nullptr;
  // Compared by pointer: the handler refers to the very zone record placed above, so no name or
  // position is needed to find it.
  for (auto* handler : modal->GetSceneObject()->GetComponentsInChildren<XPromoClickHandler>()) {
    if (handler->zone == closing) closeButton = handler->GetSceneObject();
  }
  ASSERT_NE(closeButton, nullptr);
  Tap(closeButton);
  Step(40);
  // The order matters to listeners: the click is reported first, then the modal closes, and the
  // "close" log event comes after that.
  EXPECT_EQ(heard, (std::vector<std::string>{"click promo no_thanks", "closed promo/promo_v", "close promo "}));
  EXPECT_EQ(Modal(), nullptr);
  // A closing zone just closes: although the campaign has an address, no page is opened and no app
  // started.
  EXPECT_TRUE(platform::UrlOpener::Opened().empty());
  EXPECT_TRUE(platform::PackageManager::Started().empty());
  // The button went back to the object pool and was not destroyed, which is why its pointer may
  // still be used here.
  EXPECT_TRUE(platform::ObjectPool::Instance().IsIdle(closeButton));
}

TEST_F(XPromoInterstitialTest, ATapOpensTheStorePageWithAReferralOrStartsTheInstalledApp) {
  auto play = Zone(ZoneType::BUTTON, 10, 80, 80, 10);
  play->text = "Play";
  play->bundle_id = "com.maker.target";
  auto promo = Showable(T::INTERSTITIAL, "promo", 600, 900, {play});
  Place(PZ::INTERSTITIAL_MAIN_MENU, {promo});
  ASSERT_TRUE(Open(PZ::INTERSTITIAL_MAIN_MENU, &T::INTERSTITIAL));
  auto* button = Modal()->GetSceneObject()->GetComponentInChildren<platform::Button>()->GetSceneObject();

  Tap(button);
  // Percent-encoded, %3D for = and %26 for &, so the store's address carries it as one parameter.
  // Decoded it reads b=promo&v=promo_v&p=MOBILE_INTERSTITIAL_MAIN_MENU&z=button_zone, followed by
  // s_app with the game's own bundle and t_app with the target's.
  const std::string referral = "b%3Dpromo%26v%3Dpromo_v%26p%3DMOBILE_INTERSTITIAL_MAIN_MENU%26z%3Dbutton_zone%26s_app%3D" +
                               ConfigManager::ConfigMain().Bundle_identifier() + "%26t_app%3Dcom.maker.target";
  EXPECT_EQ(platform::UrlOpener::Opened(),
            (std::vector<std::string>{ConfigManager::ConfigStore().Store_url_base() + "com.maker.target&referrer=" + referral}));

  platform::PackageManager::SetInstalled({"com.maker.target"});
  // The handler goes by its own flag, which is set by hand because the modal was already open when
  // the app became installed.
  button->GetComponent<XPromoClickHandler>()->hasAppInstalled = true;
  Tap(button);
  EXPECT_EQ(platform::PackageManager::Started(), (std::vector<std::string>{"com.maker.target"}));
  // Still the one page from the first tap: an installed app is started instead of having its store
  // page opened.
  EXPECT_EQ(platform::UrlOpener::Opened().size(), 1u);
}

TEST_F(XPromoInterstitialTest, CampaignValuesChooseNothingUnchecked) {
  // An empty "opened" means that the values are refused and nothing happens at all.
  struct Case {
    const char* bundle;
    const char* url;
    std::vector<std::string> opened;
  };
  // Plain http and javascript addresses are refused and https passes. A bundle with a semicolon is
  // refused as well, since it would become part of an address or a start command.
  for (const Case& c : {Case{"", "http://plain.example", {}}, Case{"", "javascript:alert(1)", {}},
                        Case{"", "https://safe.example/x", {"https://safe.example/x"}},
                        Case{"com.x;reboot", "", {}}, Case{"", "", {}}}) {
    SCOPED_TRACE(std::string(c.bundle) + c.url);
    // The list of opened addresses is shared and keeps growing, so without a reset the https case
    // would spoil the ones after it.
    platform::UrlOpener::ResetForTests();
    BannerNativeHelper::OpenApplicationStorePage(c.bundle, "", c.url, "r");
    BannerNativeHelper::OpenApplicationOnDevice(c.bundle);
    EXPECT_EQ(platform::UrlOpener::Opened(), c.opened);
    // No case has a bundle that may be started, so this list must stay empty throughout, the https
    // case included.
    EXPECT_TRUE(platform::PackageManager::Started().empty());
  }
}

TEST_F(XPromoInterstitialTest, TheTrippleInterstitialShowsThreeCampaignsSideBySide) {
  std::vector<std::shared_ptr<Banner>> three;
  for (const char* slug : {"one", "two", "three"}) three.push_back(Showable(T::TRIPPLE_INTERSTITIAL, slug, 300, 600));
  Place(PZ::INTERSTITIAL_MAIN_MENU, three);
  ASSERT_TRUE(Open(PZ::INTERSTITIAL_MAIN_MENU, &T::TRIPPLE_INTERSTITIAL));
  ASSERT_NE(Modal(), nullptr);
  EXPECT_EQ(Modal()->banners.size(), 3u);
  // One modal, so one "opened", but a view for each campaign in the order in which they were
  // placed.
  EXPECT_EQ(heard, (std::vector<std::string>{"opened", "view one ", "view two ", "view three "}));
}

TEST_F(XPromoInterstitialTest, ComingBackToTheGameClosesCampaignsButNotAds) {
  Place(PZ::INTERSTITIAL_MAIN_MENU, {Showable(T::INTERSTITIAL, "promo", 600, 900)});
  ASSERT_TRUE(Open(PZ::INTERSTITIAL_MAIN_MENU, &T::INTERSTITIAL));
  EventBus::Instance().Publish(ApplicationChannel::ApplicationResumed(30));
  Step(40);
  EXPECT_EQ(Modal(), nullptr);

  auto interstitial = std::make_shared<AdMobInterstitial>();
  interstitial->type = &T::ADMOB_INTERSTITIAL;
  // The ad modal is built by hand and shown by a direct call, without the navigation, because its
  // reaction to the resume event is all that counts.
  platform::SceneObject* holder = platform::CreateUiObject("AdHolder");
  auto* adModal = holder->AddComponent<XPromoInterstitialModal>();
  adModal->banners = {interstitial};
  Events::ModalChannel::AtModalShow show;
  adModal->AtModalShow(show);
  // Cleared after the showing, so that the "opened" of the modal itself does not count against the
  // empty list below.
  heard.clear();
  EventBus::Instance().Publish(ApplicationChannel::ApplicationResumed(30));
  // A full-screen ad may itself send the game to the background. If the return closed the modal,
  // the ad would be cut off from its own end.
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(logs.Contains(LogLevel::Error, XPromoInterstitialModal::kNoInterstitialCallbacks));
}

TEST_F(XPromoInterstitialTest, ARewardedVideoThatCannotStartFinishesUnrewardedAndNeverCloses) {
  platform::SceneObject* holder = platform::CreateUiObject("AdHolder");
  auto* adModal = holder->AddComponent<XPromoInterstitialModal>();
  auto rewarded = std::make_shared<AdMobRewarded>();
  rewarded->type = &T::ADMOB_REWARDED;
  adModal->ReceiveAdBanners({rewarded}, nullptr);
  Events::ModalChannel::AtModalShow show;
  adModal->AtModalShow(show);
  // No frame has run: the refusal comes within AtModalShow, so whoever waits for the reward gets
  // an answer at once. There is no "closed" entry, since nothing was shown that could close.
  EXPECT_EQ(heard, (std::vector<std::string>{"opened", "rewarded false"}));
  EXPECT_TRUE(logs.Contains(LogLevel::Error, XPromoInterstitialModal::kNoRewardedCallbacks));
}


// A rewarded slot plays the network's video: its result reaches the provider before the close,
// whatever order the video's close and reward came in.
TEST_F(XPromoInterstitialTest, ARewardedVideoSlotTellsItsResultThenCloses) {
  using platform::ads::ShowScript;
  struct Case {
    const char* name;
    ShowScript showing;
    const char* result;
  };
  // The second case is the delicate one. The reward arrives after the close, so a modal that
  // settled the result at the close would report "rewarded false" for a video watched to its end.
  const Case cases[] = {
      {"the reward, then the close", {ShowScript::End::RewardedThenClosed, 1.0f}, "rewarded true"},
      {"the close, the reward just after", {ShowScript::End::ClosedThenRewarded, 1.0f, 0.05f}, "rewarded true"},
      {"closed early", {ShowScript::End::Closed, 1.0f}, "rewarded false"},
  };
  platform::ads::LocalAdNetwork& network = platform::ads::LocalAdNetwork::Instance();
  // The network is a shared instance; it is reset here and at the end so that no script or loaded
  // video passes from one test to another.
  network.ResetForTests();
  AdMobRewardedQFModule videos;
  TestModuleManager modules;
  modules.Add(&videos);
  AdMobRewardedManager video;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each showing uses up a video, so every case waits for the next one to load: at most 120
    // frames, or 2 s, and no longer than needed.
    for (int frame = 0; frame < 120 && !video.HasRewardedVideo(); ++frame) Step();
    ASSERT_TRUE(video.HasRewardedVideo());
    platform::SceneObject* holder = platform::CreateUiObject("AdHolder");
    auto* adModal = holder->AddComponent<XPromoInterstitialModal>();
    auto rewarded = std::make_shared<AdMobRewarded>();
    rewarded->type = &T::ADMOB_REWARDED;
    rewarded->slug = "video";
    adModal->ReceiveAdBanners({rewarded}, nullptr);
    // The script applies to the next showing, so it has to be set before AtModalShow starts the
    // video.
    network.ScriptNextShowing(c.showing);
    heard.clear();
    Events::ModalChannel::AtModalShow show;
    adModal->AtModalShow(show);
    Step(90);
    // An ASSERT, because the three reads by index below would run past the end of a shorter list.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard[0], "opened");
    EXPECT_EQ(heard[1], c.result);
    EXPECT_EQ(heard[2], "closed video/-");
    // The reward and the close both arrive as callbacks, and each could report a result. A
    // provider that heard "true" twice might pay the reward twice.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), c.result), 1) << "one result a showing";
    platform::SceneObject::Destroy(holder);
    Step(80);
  }
  network.ResetForTests();
}

// A sale shop of one magic package whose price the store knows at once.
class ListSaleCatalog : public DefaultCurrencyPackagesBase {
 public:
  // Null means there is no better offer, so the sale stays with the one package of the catalog.
  CurrencyPackage* GetUpsalePackage(CurrencyPackage*, const QFIAP::ShopType&, PayingStatus) override { return nullptr; }
};

class SaleInterstitialTest : public XPromoInterstitialTest {
 protected:
  SaleInterstitialTest() {
    // The package is open to every paying status, so the test does not depend on the status the
    // player happens to have.
    const std::vector<PayingStatus> all = {PayingStatusHelper::any.begin(), PayingStatusHelper::any.end()};
    auto package = CurrencyPackage::Create<MagicPackage>(std::string("40_magic_1"), all, OfferType::sale,
                                                         std::vector<QFIAP::ShopType>{QFIAP::ShopType::sale()}, false,
                                                         std::nullopt);
    package->displayPrice = "$4.99";
    // Taken before the move, after which the unique pointer is empty. The catalog owns the package
    // from then on, and the pointer is good for as long as the catalog is.
    sold = package.get();
    catalog.AddPackage(std::move(package));
    CurrencyAssets::SetInstance(std::make_unique<CurrencyAssets>(std::vector<IProductProvider*>{&catalog}));
    IEventBus& bus = EventBus::Instance();
    // Answers the question for the store's prices within the publishing call, so the modal has its
    // package and price without a loading phase.
    bus.AddListener<IAPChannel::PackagesStatus>(this, [](IAPChannel::PackagesStatus& e) { e.callback(); });
    // The purchase is written down and left running; a test ends it by publishing PurchaseEnd with
    // the result it wants.
    bus.AddListener<IAPChannel::PurchaseStart>(this, [this](IAPChannel::PurchaseStart& e) {
      heard.push_back("buy " + e.package->sku);
    });
    bus.AddListener<XPromoChannel::XPromoSaleOpened>(this, [this](auto&) { heard.push_back("sale opened"); });
  }
  // CurrencyAssets holds a bare pointer to the catalog member, so the instance has to go before
  // the members are destroyed.
  ~SaleInterstitialTest() override { CurrencyAssets::ResetInstance(); }

  // The main sale and, for the missed-out zone, a sale whose image brings its own closing zone.
  void PlaceSales() {
    auto buy = Zone(ZoneType::BUTTON, 10, 70, 80, 15);
    buy->text = "##package_quantity## magic for ##package_price##";
    buy->fontSize = 4;
    auto ribbon = Zone(ZoneType::RIBBON, 10, 5, 80, 10);
    ribbon->text = "##package_quantity## magic, a sale of sales!";
    Place(PZ::INTERSTITIAL_MAIN_MENU, {Showable(T::MOBILE_SALE, "sale", 600, 900, {buy, ribbon})});
    auto closing = Zone(ZoneType::NORMAL, 80, 0, 20, 10);
    closing->closeModal = true;
    closing->image_normal.clear();
    Place(PZ::INTERSTITIAL_AFTER_MAIN_SALE_CLOSED, {Showable(T::MOBILE_SALE, "missout", 600, 900, {Zone(ZoneType::BUTTON, 10, 70, 80, 15), closing})});
  }
  // Null when no modal is open and also when the open one is not a sale.
  SaleInterstitialModal* Sale() const { return dynamic_cast<SaleInterstitialModal*>(Modal()); }
  // Needs an open sale. It goes by the type of the zone, so the ribbon and a closing zone are
  // passed over.
  platform::SceneObject* BuyZone() const {
    for (auto* handler : Sale()->GetSceneObject()->GetComponentsInChildren<SaleClickHandler>()) {
      if (handler->zone && handler->zone->type == &ZoneType::BUTTON) return handler->GetSceneObject();
    }
    return nullptr;
  }
  // Hands the close event to the modal directly, which works even where its own close button is
  // hidden. Needs an open sale.
  void CloseWithItsButton() {
    Events::ModalChannel::AtModalTouchClose close(false);
    Sale()->AtModalClickClose(close);
    Step(40);
  }

  ListSaleCatalog catalog;
  CurrencyPackage* sold = nullptr;
};

TEST_F(SaleInterstitialTest, TheSaleShowsItsPackageAndBuysItOnceASecond) {
  PlaceSales();
  ASSERT_TRUE(Open(PZ::INTERSTITIAL_MAIN_MENU, &T::MOBILE_SALE));
  ASSERT_NE(Sale(), nullptr);
  EXPECT_EQ(Sale()->salePackage, sold);
  EXPECT_FALSE(Sale()->stillLoading);
  auto* label = BuyZone()->GetComponentInChildren<platform::Text>();
  // The placeholders are filled from the package: 40 from 40_magic_1 and the price from
  // displayPrice.
  EXPECT_EQ(label->GetText(), "40 magic for $4.99");
  // The ribbon fits its filled title, not the one with the placeholders.
  auto* ribbon = Sale()->GetSceneObject()->GetComponentInChildren<RibbonViewModel>();
  ASSERT_NE(ribbon, nullptr);
  // A second ribbon, built at the same width and given the filled title, supplies the expected
  // size. Had the modal fitted its ribbon before filling the text, the long ##package_quantity##
  // would have made it wider than this one.
  RibbonViewModel* fitted = RibbonViewModel::Build(platform::CreateUiObject("Fitted"), 400);
  fitted->Init("40 magic, a sale of sales!", RibbonViewModel::Backgrounds::CrossPromo);
  fitted->FitWidthToTitle(RibbonViewModel::Backgrounds::CrossPromo);
  EXPECT_EQ(platform::RectTransform::Of(ribbon->GetSceneObject())->SizeDelta().x,
            platform::RectTransform::Of(fitted->GetSceneObject())->SizeDelta().x);
  platform::SceneObject::DestroyImmediate(fitted->GetSceneObject()->Parent());
  EXPECT_EQ(heard, (std::vector<std::string>{"opened", "sale opened", "view sale "}));
  heard.clear();

  Tap(BuyZone());
  Tap(BuyZone());
  // Two taps with no frame between them: both are reported as clicks, but just the first starts a
  // purchase.
  EXPECT_EQ(heard, (std::vector<std::string>{"click sale button_zone", "buy 40_magic_1", "click sale button_zone"}));
  heard.clear();
  // A failed purchase lets the player try again, after the throttle's second.
  EventBus::Instance().Publish(IAPChannel::PurchaseEnd(sold, PurchaseResult::failed));
  // No time has passed since the first taps, so this one is still throttled and counts as a click
  // alone. After 70 frames, about 1.17 s, the next tap buys again.
  Tap(BuyZone());
  Step(70);
  Tap(BuyZone());
  EXPECT_EQ(heard, (std::vector<std::string>{"click sale button_zone", "click sale button_zone", "buy 40_magic_1"}));
  heard.clear();
  EventBus::Instance().Publish(IAPChannel::PurchaseEnd(sold, PurchaseResult::success));
  Step(40);
  EXPECT_EQ(Sale(), nullptr) << "a bought sale closes";
  // Buying the sale also closes it, but a player who has bought must not be offered the missed-out
  // sale.
  EXPECT_EQ(QFCrossPromo::GetInstance().shownInterstitialZones, std::vector<std::string>{}) << "and offers nothing";
}

TEST_F(SaleInterstitialTest, ClosingTheMainSaleUnboughtOffersTheMissedOutSaleOnce) {
  PlaceSales();
  // "buying" taps the button before the close, and "failed" ends that purchase as canceled. The
  // offer is held back just while a purchase is still open, since it may yet succeed: (true,
  // false) gives none, (true, true) and (false, false) give one.
  struct Case {
    const char* name;
    bool buying;
    bool failed;
    bool offered;
  };
  for (const Case& c : {Case{"while a purchase runs", true, false, false}, Case{"after a failed purchase", true, true, true},
                        Case{"without buying", false, false, true}}) {
    SCOPED_TRACE(c.name);
    // The list is shared between cases; an entry left by the case before would be taken for this
    // one's offer.
    QFCrossPromo::GetInstance().shownInterstitialZones.clear();
    ASSERT_TRUE(Open(PZ::INTERSTITIAL_MAIN_MENU, &T::MOBILE_SALE));
    if (c.buying) {
      // More than the throttle's second, so the tap is certain to start a purchase and not merely
      // to count as a click.
      Step(70);
      Tap(BuyZone());
    }
    if (c.failed) EventBus::Instance().Publish(IAPChannel::PurchaseEnd(sold, PurchaseResult::canceled));
    CloseWithItsButton();
    // Read after the 40 frames of the close, because the offer is made while the sale goes away.
    const bool offered = !QFCrossPromo::GetInstance().shownInterstitialZones.empty();
    EXPECT_EQ(offered, c.offered);
    Step(40);
  }
  // Offered sales may still be open, and the loop closes them until no modal is left, so that the
  // next one found is the one opened here.
  QFCrossPromo::GetInstance().shownInterstitialZones.clear();
  while (Modal() != nullptr) CloseWithItsButton();
  ASSERT_TRUE(Open(PZ::INTERSTITIAL_AFTER_MAIN_SALE_CLOSED, &T::MOBILE_SALE));
  ASSERT_NE(Sale(), nullptr);
  EXPECT_EQ(Sale()->banners.front()->slug, "missout");
  EXPECT_TRUE(Sale()->versions.front()->isMissOut);
  CloseWithItsButton();
  // The list was emptied before this sale was opened, so an entry could come from its close alone.
  // If this sale offered itself again, the player would not get out of the chain.
  EXPECT_TRUE(QFCrossPromo::GetInstance().shownInterstitialZones.empty()) << "a missed-out sale chains nothing";
}

}  // namespace
}  // namespace Quenfold::Testing
