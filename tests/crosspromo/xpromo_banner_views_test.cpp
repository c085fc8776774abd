/*
 * Tests how banners become objects on screen. BannerViewHelper picks a view for a banner type; the
 * view fills a slot with pooled parts, sized by the banner's picture and zones, and hangs click
 * handlers on them. Interstitials are also handed to a host component at the place the slot goes
 * into, here a recording one. Releasing the attacher or publishing the close of its banner gives
 * the parts back to the pool. Callbacks turn clicks, views, closes and failures into tracking
 * events, which the fixtures collect as strings in the order they are published.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "crosspromo/views/banner_native_helper.h"
#include "core/util/exceptions.h"
#include "crosspromo/ads/ad_network_views.h"
#include "crosspromo/views/banner_attachers.h"
#include "crosspromo/manager/banner_view_helper.h"
#include "crosspromo/views/xpromo_click_handler.h"
#include "crosspromo/views/xpromo_interstitial_host.h"
#include "crosspromo/views/xpromo_modal_pooled_resource.h"
#include "crosspromo/views/xpromo_templates.h"
#include "navigation/core/insertable.h"
#include "navigation/navigation_fixture.h"
#include "navigation/screens/ribbon_view_model.h"
#include "platform/render/png.h"
#include "platform/scene/object_pool.h"
#include "platform/system/package_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/text.h"

namespace Quenfold {
namespace {

using platform::LogLevel;
using platform::SceneObject;
using ZoneType = QFBannerVersionZone::Type;
using Parts = BaseBannerAttacher;

std::shared_ptr<QFBannerVersionZone> MakeZone(const ZoneType& type, float left, float top, float width, float height) {
  auto zone = std::make_shared<QFBannerVersionZone>();
  zone->type = &type;
  // Percent of the picture; bounds takes top before left, the reverse of the parameters. A zone
  // made with 10, 20, 50, 40 begins 10 percent from the left and 20 from the top.
  zone->bounds = {top, left, width, height};
  zone->clickable = true;
  zone->downloaded_normal = zone->downloaded_pressed = true;
  zone->name = std::string(type.Name()) + "_zone";
  return zone;
}

// What a view hands to the modal around it.
class RecordingHost : public platform::Component, public IXPromoInterstitialHost {
 public:
  void ReceiveBanners(std::vector<std::shared_ptr<Banner>> given, std::vector<std::shared_ptr<QFBannerVersion>> givenVersions,
                      std::shared_ptr<QFxPromoCallback> givenCallbacks) override {
    banners = std::move(given);
    versions = std::move(givenVersions);
    callbacks = std::move(givenCallbacks);
  }
  void ReceiveAdBanners(std::vector<std::shared_ptr<Banner>> given, std::shared_ptr<QFxPromoCallback> givenCallbacks) override {
    // versions is left as it was; a modal that received an ad entry therefore still has an empty
    // list there.
    banners = std::move(given);
    callbacks = std::move(givenCallbacks);
  }
  void CloseFromBanner() override { ++closes; }

  std::vector<std::shared_ptr<Banner>> banners;
  std::vector<std::shared_ptr<QFBannerVersion>> versions;
  std::shared_ptr<QFxPromoCallback> callbacks;
  int closes = 0;
};

class RecordingSaleHost : public RecordingHost, public ISaleInterstitialHost {
 public:
  void BuyPackage() override { ++buys; }
  int buys = 0;
};

// A slot in the screen layer of the navigation scene, filled by the view factory.
class BannerViewsTest : public Testing::NavigationTest {
 protected:
  BannerViewsTest() {
    // The views build their parts from these templates, so they are registered before a scene or a
    // view asks for one.
    XPromoTemplates::Register(*bundle);
    bundle->AddTemplate(Parts::kRibbonFeature, "default", Parts::kRibbon,
                        [](SceneObject* parent) { return RibbonViewModel::Build(parent, 400)->GetSceneObject(); });
    BuildNavigationScene();
    // The list of installed apps is global; it is emptied here and in the destructor so that an
    // app set by one test does not change the button texts in the next.
    platform::PackageManager::ResetForTests();
    SceneObject* screens = root->Find("CanvasScaledHolder/CanvasScreen");
    place = platform::CreateUiObject("Place", screens);
    place->AddComponent<Slot>()->labels = std::vector<std::string>{kSlot};
    bus().AddListener<XPromoChannel::LogEvent>(this, [this](XPromoChannel::LogEvent& e) {
      // An event reads as its type, then banner/version/zone; the view of a whole banner gives
      // "view promo/promo_v/" with nothing after the last slash.
      events.push_back(e.eventType->Name() + " " + e.banner + "/" + e.version + "/" + e.zone);
    });
  }
  ~BannerViewsTest() override { platform::PackageManager::ResetForTests(); }

  std::string Picture(int width, int height) {
    // The counter gives each picture a file of its own. Views take the size and pixels from disk,
    // so a real PNG has to be there.
    const std::string path = (DataDir() / ("picture_" + std::to_string(pictures++) + ".png")).string();
    EXPECT_TRUE(platform::SavePng(path, platform::PixelBuffer(width, height, platform::Color::FromBytes(90, 140, 200))));
    return path;
  }

  std::shared_ptr<QFBanner> MakeBanner(const QFxPromo::Type& type, const std::string& slug, int width, int height,
                                       std::vector<std::shared_ptr<QFBannerVersionZone>> zones = {}) {
    auto banner = std::make_shared<QFBanner>();
    banner->type = &type;
    banner->slug = slug;
    banner->bundle_id = "com.maker." + slug;
    auto version = std::make_shared<QFBannerVersion>();
    version->slug = slug + "_v";
    version->image = Picture(width, height);
    version->downloaded = true;
    version->zones = std::move(zones);
    // One version per banner, so there is no choice between versions and a test can predict the
    // slug, such as promo_v.
    banner->AddVersion(version);
    return banner;
  }

  std::unique_ptr<IBannerAttacher> Show(const QFxPromo::Type& type, std::vector<std::shared_ptr<Banner>> banners) {
    auto attacher = BannerViewHelper::Show(place, type, std::move(banners), kSlot,
                                           &QFxPromo::PlacementZone::BANNER_MAIN_MENU);
    Step();
    return attacher;
  }

  // The slot object the view put into the slot, if any.
  SceneObject* SlotObject() const { return place->ChildCount() == 0 ? nullptr : place->Child(0); }

  static std::vector<std::string> Names(const SceneObject* parent) {
    std::vector<std::string> names;
    for (const auto& child : parent->Children()) names.push_back(child->Name());
    return names;
  }

  static constexpr const char* kSlot = "slot_banner";
  SceneObject* place = nullptr;
  std::vector<std::string> events;
  int pictures = 0;
};

TEST_F(BannerViewsTest, ABannerLaysOutItsZonesInPercentOfItsPicture) {
  // Of 800 by 200 pixels, 50 by 40 percent is 400 by 80, and the corner at 10 and 20 percent lies
  // at 80, -40, as y grows upwards.
  auto button = MakeZone(ZoneType::BUTTON, 10, 20, 50, 40);
  button->text = "Play";
  button->other_text = "Get it";
  // The font size is a percentage too: 10 percent of the picture's height of 200 gives the 20
  // checked below.
  button->fontSize = 10;
  button->color = "#FF0000";
  // Left 95 and top 5 become the anchor 0.95, 0.95, because anchors count from the bottom: 1 -
  // 0.05.
  auto close = MakeZone(ZoneType::CLOSE_BUTTON, 95, 5, 10, 10);
  auto ribbon = MakeZone(ZoneType::RIBBON, 0, 0, 100, 20);
  ribbon->text = "New";
  auto still = MakeZone(ZoneType::NORMAL, 0, 50, 10, 10);
  still->clickable = false;
  still->image_normal.clear();
  auto banner = MakeBanner(QFxPromo::Type::BANNER, "promo", 800, 200, {button, close, ribbon, still});
  // Without an app id on the banner, the button's own id decides whether the app counts as
  // installed.
  banner->bundle_id.clear();
  button->bundle_id = "com.maker.installed";
  platform::PackageManager::SetInstalled({"com.maker.installed"});
  banner->bannerVersions.front()->backgroundColor = "navy";
  banner->bannerVersions.front()->backgroundGradientStart = "#000";
  // An unreadable end color must not cost the gradient; its part still has to carry a sprite.
  banner->bannerVersions.front()->backgroundGradientEnd = "nonsense";

  auto attacher = Show(QFxPromo::Type::BANNER, {banner});

  SceneObject* slot = SlotObject();
  ASSERT_NE(slot, nullptr);
  // The plain color comes first, then the gradient and the group with the picture. The close
  // button hangs on the slot itself rather than inside the picture.
  EXPECT_EQ(Names(slot), (std::vector<std::string>{Parts::kColor, Parts::kColor, Parts::kGroup, Parts::kCloseButton}));
  EXPECT_EQ(slot->Child(0)->GetComponent<platform::Image>()->GetColor(), platform::Color::FromBytes(0, 0, 128));
  EXPECT_NE(slot->Child(1)->GetComponent<platform::Image>()->GetSprite(), nullptr);
  SceneObject* background = slot->Child(2)->Child(0);
  EXPECT_EQ(background->Name(), Parts::kBannerBackground);
  // The canvas is 1080 wide, more than the picture: the picture's pixels are the reference.
  EXPECT_EQ(platform::RectTransform::Of(background)->SizeDelta(), (platform::Vector2{800, 200}));
  auto* whole = background->GetComponent<XPromoClickHandler>();
  ASSERT_NE(whole, nullptr);
  // A handler without a zone stands for a tap on the picture as a whole.
  EXPECT_EQ(whole->zone, nullptr);
  EXPECT_EQ(whole->zoneTextPressed, &ZoneTextPressed::NONE);

  // The close zone keeps its index 1 here even though its button was put on the slot, so the
  // ribbon stays at 2.
  ASSERT_EQ(background->ChildCount(), 4u);
  SceneObject* buttonZone = background->Child(0);
  EXPECT_EQ(platform::RectTransform::Of(buttonZone)->SizeDelta(), (platform::Vector2{400, 80}));
  EXPECT_EQ(platform::RectTransform::Of(buttonZone)->AnchoredPosition(), (platform::Vector2{80, -40}));
  SceneObject* buttonObject = buttonZone->Find(Parts::kButton);
  ASSERT_NE(buttonObject, nullptr);
  auto* label = buttonObject->Find(Parts::kText)->GetComponent<platform::Text>();
  EXPECT_EQ(label->GetText(), "Play");
  EXPECT_EQ(label->GetColor(), platform::Color::FromBytes(255, 0, 0));
  EXPECT_EQ(label->FontSize(), 20);
  // Minimum and maximum equal the size itself, so best fit has no room to shrink or grow the text.
  EXPECT_EQ(label->BestFitMinSize(), 20);
  EXPECT_EQ(label->BestFitMaxSize(), 20);
  auto* pressed = buttonObject->GetComponent<XPromoClickHandler>();
  ASSERT_NE(pressed, nullptr);
  EXPECT_TRUE(pressed->hasAppInstalled);
  // An installed app shows text and reports FIRST_TEXT; other_text is for an app that does not
  // count as installed, as in the sale test.
  EXPECT_EQ(pressed->zoneTextPressed, &ZoneTextPressed::FIRST_TEXT);

  SceneObject* closeButton = slot->Find(Parts::kCloseButton);
  const platform::Vector2 anchor = platform::RectTransform::Of(closeButton)->AnchorMin();
  EXPECT_FLOAT_EQ(anchor.x, 0.95f);
  EXPECT_FLOAT_EQ(anchor.y, 0.95f);
  EXPECT_NE(dynamic_cast<XPromoCloseButtonClickHandler*>(closeButton->GetComponent<XPromoClickHandler>()), nullptr);

  SceneObject* ribbonZone = background->Child(2);
  EXPECT_NE(ribbonZone->GetComponentInChildren<RibbonViewModel>(), nullptr);
  // MakeZone marks the ribbon clickable as well, yet a ribbon gets no handler.
  EXPECT_EQ(ribbonZone->GetComponentInChildren<XPromoClickHandler>(), nullptr);
  EXPECT_EQ(background->Child(3)->GetComponent<XPromoClickHandler>(), nullptr);
  // One view for the whole banner, not one per zone, hence the empty field at the end.
  EXPECT_EQ(events, (std::vector<std::string>{"view promo/promo_v/"}));
}

TEST_F(BannerViewsTest, ATrippleInterstitialHandsItsThreeBannersToTheModal) {
  // The host has to be on place before Show, since the view looks for it while it is being set up.
  auto* modal = place->AddComponent<RecordingHost>();
  std::vector<std::shared_ptr<Banner>> banners;
  for (const char* slug : {"one", "two", "three"}) {
    banners.push_back(MakeBanner(QFxPromo::Type::TRIPPLE_INTERSTITIAL, slug, 300, 500,
                                 {MakeZone(ZoneType::BUTTON, 10, 80, 80, 10)}));
  }

  auto attacher = Show(QFxPromo::Type::TRIPPLE_INTERSTITIAL, banners);

  ASSERT_NE(SlotObject(), nullptr);
  SceneObject* group = SlotObject()->Find(Parts::kGroup);
  ASSERT_EQ(group->ChildCount(), 3u);
  for (const auto& background : group->Children()) {
    EXPECT_EQ(background->Name(), Parts::kFloatingBackground);
    EXPECT_EQ(background->GetComponentsInChildren<XPromoClickHandler>().size(), 2u);
  }
  EXPECT_EQ(modal->banners, banners);
  ASSERT_EQ(modal->versions.size(), 3u);
  EXPECT_EQ(modal->versions[2]->slug, "three_v");
  EXPECT_NE(modal->callbacks, nullptr);
  // The modal reports views once it shows.
  EXPECT_TRUE(events.empty());
}

TEST_F(BannerViewsTest, AShrunkInterstitialScalesItsPictureAndImageZones) {
  place->AddComponent<RecordingHost>();
  auto image = MakeZone(ZoneType::NORMAL, 0, 0, 20, 20);
  image->image_normal = Picture(40, 40);
  // The picture is 1000 by 500 and comes out 800 by 400, a factor of 0.8; a fifth of that gives
  // the zone its 160 by 80.
  auto banner = MakeBanner(QFxPromo::Type::INTERSTITIAL, "wide", 1000, 500, {image});

  auto attacher = Show(QFxPromo::Type::INTERSTITIAL, {banner});

  SceneObject* container = SlotObject()->Find(std::string(Parts::kGroup) + "/" + Parts::kInterstitialContainer);
  ASSERT_NE(container, nullptr);
  auto* layout = container->GetComponent<platform::LayoutElement>();
  EXPECT_FLOAT_EQ(layout->PreferredWidth(), 800);
  EXPECT_FLOAT_EQ(layout->PreferredHeight(), 400);
  SceneObject* background = container->Find(Parts::kInterstitialBackground);
  // The background and the zone's button are shrunk by their scale, while the container and the
  // zone's rectangle are given the reduced size outright.
  EXPECT_FLOAT_EQ(background->GetTransform().LocalScale().x, 0.8f);
  SceneObject* zoneButton = container->Find(std::string(Parts::kZone) + "/" + Parts::kButton);
  ASSERT_NE(zoneButton, nullptr);
  EXPECT_FLOAT_EQ(zoneButton->GetTransform().LocalScale().x, 0.8f);
  EXPECT_EQ(platform::RectTransform::Of(zoneButton->Parent())->SizeDelta(), (platform::Vector2{160, 80}));
}

TEST_F(BannerViewsTest, EveryPartOfASaleBuysAndNoAppCountsAsInstalled) {
  place->AddComponent<RecordingSaleHost>();
  auto buy = MakeZone(ZoneType::BUTTON, 10, 70, 80, 20);
  buy->text = "Buy";
  buy->other_text = "Buy now";
  // The app is installed, but a sale buys a package and does not open an app, so the id is to be
  // ignored and other_text is shown.
  buy->bundle_id = "com.maker.installed";
  platform::PackageManager::SetInstalled({"com.maker.installed"});
  auto banner = MakeBanner(QFxPromo::Type::MOBILE_SALE, "sale", 600, 800, {buy, MakeZone(ZoneType::CLOSE_BUTTON, 90, 0, 10, 10)});

  auto attacher = Show(QFxPromo::Type::MOBILE_SALE, {banner});

  const auto handlers = SlotObject()->GetComponentsInChildren<XPromoClickHandler>();
  ASSERT_EQ(handlers.size(), 3u);
  for (auto* handler : handlers) {
    // typeid asks for the exact class, where a dynamic_cast would also accept a derived one. The
    // three are the whole picture, the buy button and the close button, so in a sale even closing
    // uses the sale's handler.
    EXPECT_EQ(typeid(*handler), typeid(SaleClickHandler));
    EXPECT_FALSE(handler->hasAppInstalled);
  }
  // Handlers come parents first, so index 1 is the buy button, after the whole picture.
  EXPECT_EQ(handlers[1]->zoneTextPressed, &ZoneTextPressed::SECOND_TEXT);
}

TEST_F(BannerViewsTest, ReleasedPartsGoBackToThePoolLookingAsBefore) {
  auto button = MakeZone(ZoneType::NORMAL, 0, 0, 50, 50);
  button->image_normal = Picture(30, 30);
  button->image_pressed = Picture(30, 30);
  auto banner = MakeBanner(QFxPromo::Type::BANNER, "promo", 400, 100, {button});
  auto attacher = Show(QFxPromo::Type::BANNER, {banner});
  SceneObject* buttonObject = SlotObject()->GetComponentInChildren<platform::Button>()->GetSceneObject();
  // Makes sure there is a pressed sprite to lose; otherwise the check after the release would pass
  // for nothing.
  ASSERT_NE(buttonObject->GetComponent<platform::Button>()->GetSpriteState().pressedSprite, nullptr);

  attacher->Hide();
  attacher->Release();
  // The release passes over parts under a hidden slot and leaves them in use. The order is
  // therefore Show, then Release, as below.
  EXPECT_FALSE(platform::ObjectPool::Instance().IsIdle(buttonObject)) << "parts under a hidden slot are not found";

  attacher->Show();
  attacher->Release();
  auto& pool = platform::ObjectPool::Instance();
  EXPECT_TRUE(pool.IsIdle(buttonObject));
  EXPECT_EQ(buttonObject->GetComponent<platform::Image>()->GetSprite(), nullptr);
  // Whatever the last banner set has to be undone by now, since the next view gets this very
  // object.
  EXPECT_EQ(buttonObject->GetComponent<platform::Image>()->GetColor(), platform::Color::Clear());
  EXPECT_EQ(buttonObject->GetComponent<platform::Button>()->GetSpriteState().pressedSprite, nullptr);
  EXPECT_EQ(buttonObject->GetTransform().LocalScale().x, 1.0f);
  auto* retired = buttonObject->GetComponent<XPromoClickHandler>();
  ASSERT_NE(retired, nullptr);
  EXPECT_FALSE(retired->Enabled());
  EXPECT_EQ(retired->banner, nullptr);

  // The next banner takes the same part and its retired handler again.
  auto again = Show(QFxPromo::Type::BANNER, {MakeBanner(QFxPromo::Type::BANNER, "next", 400, 100, {button})});
  // A second handler beside the first would answer one tap twice.
  EXPECT_EQ(buttonObject->GetComponents<XPromoClickHandler>().size(), 1u);
  EXPECT_TRUE(buttonObject->GetComponent<XPromoClickHandler>()->Enabled());
  EXPECT_EQ(buttonObject->GetComponent<XPromoClickHandler>()->banner->slug, "next");
}

TEST_F(BannerViewsTest, ClosingTheBannersInterstitialReturnsOnlyItsParts) {
  auto mine = MakeBanner(QFxPromo::Type::BANNER, "mine", 400, 100);
  auto attacher = Show(QFxPromo::Type::BANNER, {mine});
  SceneObject* background = SlotObject()->Find(std::string(Parts::kGroup) + "/" + Parts::kBannerBackground);
  ASSERT_NE(background, nullptr);

  // Same type but another banner: the close is matched to the banner, and the parts of mine stay
  // in use.
  bus().Publish(XPromoChannel::XPromoClosed(MakeBanner(QFxPromo::Type::BANNER, "other", 4, 4), nullptr));
  EXPECT_FALSE(platform::ObjectPool::Instance().IsIdle(background));
  bus().Publish(XPromoChannel::XPromoClosed(mine, nullptr));
  EXPECT_TRUE(platform::ObjectPool::Instance().IsIdle(background));
}

TEST_F(BannerViewsTest, APartGoingAwayBeforeItsBannerClosesIsNotTouched) {
  auto mine = MakeBanner(QFxPromo::Type::BANNER, "mine", 400, 100);
  auto attacher = Show(QFxPromo::Type::BANNER, {mine});
  SceneObject* background = SlotObject()->Find(std::string(Parts::kGroup) + "/" + Parts::kBannerBackground);
  auto* image = background->GetComponent<platform::Image>();
  // Destroy marks the object and the removal follows in a later step, so background and image can
  // still be read until the Step at the end.
  SceneObject::Destroy(background);

  bus().Publish(XPromoChannel::XPromoClosed(mine, nullptr));

  EXPECT_TRUE(logs.Contains(LogLevel::Error, XpromoModalPooledResource::kObjectDestroyed));
  // Giving back a part clears its sprite, so a sprite that is still set shows that the destroyed
  // part was left alone.
  EXPECT_NE(image->GetSprite(), nullptr);
  EXPECT_FALSE(platform::ObjectPool::Instance().IsIdle(background));
  Step();
}

TEST_F(BannerViewsTest, AFaultInTheLayoutLeavesTheSlotEmpty) {
  struct Case {
    const char* name;
    const QFxPromo::Type* bannerType;
    bool picture;
  };
  for (const Case& c : {Case{"type without artwork", &QFxPromo::Type::DIRECT_BUTTON, true},
                        Case{"picture missing", &QFxPromo::Type::BANNER, false}}) {
    SCOPED_TRACE(c.name);
    logs.Clear();
    events.clear();
    auto banner = MakeBanner(*c.bannerType, "broken", 400, 100);
    if (!c.picture) banner->bannerVersions.front()->image = (DataDir() / "missing.png").string();
    TypeBannerView view;
    // Called without the factory, so that both cases meet the same view; the factory would send
    // DIRECT_BUTTON to another one.
    view.Setup(place, BannerViewHelper::CreateGameObject(kSlot), kSlot, {banner}, &QFxPromo::PlacementZone::BANNER_MAIN_MENU,
               BannerViewHelper::CreateCallbacks(&QFxPromo::PlacementZone::BANNER_MAIN_MENU));
    EXPECT_EQ(SlotObject(), nullptr);
    EXPECT_TRUE(events.empty());
    // The fault is caught and logged with the view's own prefix; the caller gets no exception.
    EXPECT_TRUE(logs.Contains(LogLevel::Exception, "BBA: ")) << c.name;
  }
}

TEST_F(BannerViewsTest, TheFactoryPicksTheViewOfTheType) {
  struct Case {
    const QFxPromo::Type* type;
    // A type_info cannot be copied, so the case refers to it; it lives until the program ends.
    const std::type_info& view;
  };
  using T = QFxPromo::Type;
  for (const Case& c : {Case{&T::BANNER, typeid(TypeBannerView)}, Case{&T::FLOATING_BANNER, typeid(TypeFloatingBannerView)},
                        Case{&T::INTERSTITIAL, typeid(TypeInterstitialView)},
                        Case{&T::TRIPPLE_INTERSTITIAL, typeid(TypeInterstitialView)},
                        Case{&T::MOBILE_SALE, typeid(TypeInterstitialView)},
                        Case{&T::DIRECT_BUTTON, typeid(TypeDirectButtonView)},
                        Case{&T::APPLOVIN_INTERSTITIAL, typeid(TypeInterstitialAdView)},
                        Case{&T::ADMOB_INTERSTITIAL, typeid(TypeInterstitialAdView)},
                        Case{&T::FAN_INTERSTITIAL, typeid(TypeInterstitialAdView)},
                        Case{&T::ADMOB_REWARDED, typeid(TypeInterstitialAdView)},
                        Case{&T::ADMOB_BANNER, typeid(TypeAdMobBannerView)}, Case{&T::FAN_BANNER, typeid(TypeAdFANBannerView)},
                        Case{&T::FAN_NATIVE_BUTTON, typeid(AdFANNativeButton)}}) {
    SCOPED_TRACE(c.type->Name());
    // No banners are given: the type alone decides the view, and an empty list is accepted.
    auto attacher = BannerViewHelper::Show(place, *c.type, {}, kSlot, &QFxPromo::PlacementZone::BANNER_MAIN_MENU);
    ASSERT_NE(attacher, nullptr);
    EXPECT_EQ(typeid(*attacher), c.view);
  }
  try {
    BannerViewHelper::Show(place, T::EMPTY_SLOT, {}, kSlot, &QFxPromo::PlacementZone::BANNER_MAIN_MENU);
    ADD_FAILURE() << "an empty slot has no view";
  } catch (const Exception& error) {
    EXPECT_STREQ(error.what(), "Unknown xpromo type - Show MOBILE_EMPTY_SLOT");
  }
  // A missing parent is logged and answered with null, in contrast to the unknown type, which
  // throws.
  EXPECT_EQ(BannerViewHelper::Show(nullptr, T::BANNER, {}, kSlot, &QFxPromo::PlacementZone::BANNER_MAIN_MENU), nullptr);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, BannerViewHelper::kNoParent));
}

TEST_F(BannerViewsTest, AnAdInterstitialHandsItsEntryToTheModalOrComplains) {
  auto ad = std::make_shared<AdMobRewarded>();
  ad->type = &QFxPromo::Type::ADMOB_REWARDED;
  auto attacher = BannerViewHelper::Show(place, QFxPromo::Type::ADMOB_REWARDED, {ad}, kSlot,
                                         &QFxPromo::PlacementZone::REWARDED_IN_SHOP);
  // Without a modal the view logs an error and does not throw.
  EXPECT_TRUE(logs.Contains(LogLevel::Error, TypeInterstitialAdView::kNoModal));

  auto* modal = place->AddComponent<RecordingHost>();
  attacher = BannerViewHelper::Show(place, QFxPromo::Type::ADMOB_REWARDED, {ad}, kSlot,
                                    &QFxPromo::PlacementZone::REWARDED_IN_SHOP);
  EXPECT_EQ(modal->banners, (std::vector<std::shared_ptr<Banner>>{ad}));
  EXPECT_TRUE(modal->versions.empty());
  ASSERT_NE(modal->callbacks, nullptr);
  EXPECT_TRUE(modal->callbacks->onAdView);
  // Ad entries go through the onAd callbacks; the campaign ones stay unset, so a caller has to
  // test before calling.
  EXPECT_FALSE(modal->callbacks->onView);
}

TEST_F(BannerViewsTest, ATapOnAWholeBannerSendsItsReferralWithEmptyVersionAndZone) {
  auto* handler = place->AddComponent<XPromoClickHandler>();
  auto banner = std::make_shared<QFBanner>();
  banner->slug = "promo";
  handler->banner = banner;
  handler->placementZone = &QFxPromo::PlacementZone::INTERSTITIAL_AFTER_ROUND;
  const std::string source = ConfigManager::ConfigMain().Bundle_identifier();
  // The fields are joined first and then escaped as one string, so that it passes as a single
  // value: = becomes %3D and & becomes %26. The handler has no version or zone, so v and z remain
  // but are empty.
  EXPECT_EQ(handler->getReferral("com.maker.t"),
            BannerNativeHelper::EscapeDataString("b=promo&v=&p=MOBILE_INTERSTITIAL_AFTER_ROUND&z=&s_app=" + source +
                                                 "&t_app=com.maker.t"));
  EXPECT_EQ(handler->getReferral("com.maker.t").find_first_of("&="), std::string::npos);
  handler->placementZone = nullptr;
  // Without a placement the field reads p=unknown, here in its escaped form.
  EXPECT_NE(handler->getReferral("x").find("p%3Dunknown"), std::string::npos);
}

// What each callback publishes, as the tracking event's fields.
class BannerCallbacksTest : public Testing::NavigationTest {
 protected:
  BannerCallbacksTest() {
    bus().AddListener<XPromoChannel::LogEvent>(this, [this](XPromoChannel::LogEvent& e) {
      heard.push_back(Describe(e));
    });
    bus().AddListener<XPromoChannel::AdsView>(this, [this](XPromoChannel::AdsView& e) {
      heard.push_back("AdsView " + e.placementZone->Name());
    });
    bus().AddListener<XPromoChannel::AdsFailed>(this, [this](XPromoChannel::AdsFailed& e) {
      heard.push_back("AdsFailed " + e.placementZone->Name());
    });
    sale.type = &QFxPromo::Type::MOBILE_SALE;
    sale.slug = "sale";
    sale.url = "https://sale";
    version.slug = "v1";
    // Set on the version, so an event without a version reports missout=0.
    version.isMissOut = true;
    zone.name = "buy";
    zone.bundle_id = "com.maker.zone";
  }

  static std::string Describe(const XPromoChannel::LogEvent& e) {
    // A missing zoneTextPressed is written as -, to tell it from ZoneTextPressed::NONE, whose name
    // is none.
    return e.placementZone->Name() + " " + e.eventType->Name() + " target=" + e.target + " banner=" + e.banner +
           " version=" + e.version + " zone=" + e.zone + " sale=" + (e.isSale ? "1" : "0") +
           " missout=" + (e.isMissOut ? "1" : "0") + " pressed=" + (e.zoneTextPressed ? e.zoneTextPressed->Name() : "-");
  }

  std::vector<std::string> heard;
  QFBanner sale;
  QFBannerVersion version;
  QFBannerVersionZone zone;
};

TEST_F(BannerCallbacksTest, CampaignCallbacksReportTheBannerVersionAndZone) {
  const auto* zoneOf = &QFxPromo::PlacementZone::INTERSTITIAL_AFTER_ROUND;
  auto callbacks = BannerViewHelper::CreateCallbacks(zoneOf);
  // The zone's app id is the target where a zone is given; without a zone it is the banner's url,
  // as in the view and close below.
  callbacks->onClick(&sale, &version, &zone, &ZoneTextPressed::SECOND_TEXT);
  callbacks->onView(&sale, nullptr, nullptr);
  callbacks->onClose(&sale, &version, nullptr);
  callbacks->onFail(&sale, &version, &zone);
  EXPECT_FALSE(callbacks->onAdView);
  const std::string z = "MOBILE_INTERSTITIAL_AFTER_ROUND ";
  EXPECT_EQ(heard, (std::vector<std::string>{
                       z + "click target=com.maker.zone banner=sale version=v1 zone=buy sale=1 missout=1 pressed=second_text",
                       z + "view target=https://sale banner=sale version= zone= sale=1 missout=0 pressed=-",
                       z + "close target=https://sale banner=sale version=v1 zone= sale=1 missout=1 pressed=-",
                       z + "fail target=com.maker.zone banner=sale version=v1 zone=buy sale=1 missout=1 pressed=-"}));

  heard.clear();
  auto buttons = BannerViewHelper::CreateButtonCallbacks(&QFxPromo::PlacementZone::DIRECT_BUTTON_MAIN_MENU);
  EXPECT_FALSE(buttons->onClose);
  buttons->onView(&sale, nullptr, nullptr);
  ASSERT_EQ(heard.size(), 1u);
  // rfind from position 0 finds the text only at the very start, so this is a prefix check.
  EXPECT_EQ(heard[0].rfind("MOBILE_DIRECT_BUTTON_MAIN_MENU view", 0), 0u);
}

TEST_F(BannerCallbacksTest, AdCallbacksReportOnlyTheEntryAndNoticeViewsAndFailuresAfterwards) {
  auto callbacks = BannerViewHelper::CreateAdCallbacks(&QFxPromo::PlacementZone::REWARDED_IN_SHOP);
  EXPECT_FALSE(callbacks->onView);
  callbacks->onAdClick(&sale);
  callbacks->onAdView(&sale);
  callbacks->onAdClose(&sale);
  callbacks->onAdFail(&sale);
  const std::string z = "MOBILE_REWARDED_IN_SHOP";
  // The banner is a sale with a url, yet an ad event reports sale=0 and no target; just the slug
  // is taken over.
  const std::string fields = " target= banner=sale version= zone= sale=0 missout=0 pressed=";
  // A click carries NONE, the others no pressed text at all. View and fail publish a second
  // message, after the tracking event.
  EXPECT_EQ(heard, (std::vector<std::string>{z + " click" + fields + "none", z + " view" + fields + "-", "AdsView " + z,
                                             z + " close" + fields + "-", z + " fail" + fields + "-", "AdsFailed " + z}));
}

}  // namespace
}  // namespace Quenfold
