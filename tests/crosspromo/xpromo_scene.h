/*
 * Gives navigation tests a campaign client that counts as loaded, and builders for the campaigns
 * it can pick. A test calls ReadyClient, makes campaigns with Showable and puts them in a zone
 * with Place. The client, its facade and the validator values are shared by the whole process, so
 * they are reset both before and after a test. Showable's condition compares magic with 1, which
 * holds because the constructor stores that value.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "crosspromo/qf_cross_promo.h"
#include "crosspromo/views/xpromo_templates.h"
#include "crosspromo/xpromo/banner_manager.h"
#include "crosspromo/xpromo/validator_data.h"
#include "crosspromo/xpromo/xpromo_client.h"
#include "navigation/core/insertable.h"
#include "navigation/navigation_fixture.h"
#include "navigation/screens/ribbon_view_model.h"
#include "platform/render/png.h"
#include "platform/system/package_manager.h"
#include "platform/system/url_opener.h"

namespace Quenfold::Testing {

// The navigation scene with the cross-promotion templates, a campaign client that is loaded
// without asking any server, and showable campaigns made by the test.
class XPromoSceneTest : public NavigationTest {
 protected:
  XPromoSceneTest() {
    XPromoTemplates::Register(*bundle);
    bundle->AddTemplate("TopRibbon", "default", "Ribbon",
                        [](SceneObject* parent) { return RibbonViewModel::Build(parent, 400)->GetSceneObject(); });
    ResetCrossPromo();
    // Has to follow ResetCrossPromo, which empties the validator data; without the value no
    // campaign from Showable would pass its condition.
    ValidatorData::GetInstance().Set(QFxPromo::Param::magic, std::int32_t{1});
  }
  ~XPromoSceneTest() override { ResetCrossPromo(); }

  static void ResetCrossPromo() {
    XPromoClient::ResetForTests();
    QFCrossPromo::GetInstance() = QFCrossPromo();
    QFCrossPromo::enabled = false;
    QFCrossPromo::APP_TYPE.clear();
    QFCrossPromo::SESSION_ID.clear();
    ValidatorData::GetInstance().ResetForTests();
    platform::PackageManager::ResetForTests();
    platform::UrlOpener::ResetForTests();
  }

  // The client, loaded with no campaigns yet; Place adds them.
  XPromoClient& ReadyClient() {
    // The client is fetched with the switch off, and its loading flags are then set by hand
    // instead of by a load.
    QFCrossPromo::enabled = false;
    XPromoClient& client = XPromoClient::GetInstance();
    QFCrossPromo::enabled = true;
    // Orientation ANY and a draw that returns its lower bound make the picks repeatable.
    client.bannerManager.orientationForTests = QFBannerVersion::Orientation::ANY;
    client.bannerManager.drawForTests = [](std::int32_t low, std::int32_t) { return low; };
    client.bannerManager.finishedLoading = true;
    client.bannerManager.initialized = true;
    QFCrossPromo& face = QFCrossPromo::GetInstance();
    face.campaigns = &client;
    face.bannerManager.initialized = true;
    return client;
  }

  // Replaces whatever group the zone had, so one call must carry the full list. The zone's address
  // is the key, so pass one of the shared zone values and not a copy.
  void Place(const QFxPromo::PlacementZone& zone, std::vector<std::shared_ptr<Banner>> list) {
    auto group = std::make_shared<BannerGroup>(&zone);
    group->banners = std::move(list);
    XPromoClient::GetInstance().bannerManager.banners[&zone] = group;
  }

  // Returns the path of a new picture file. The counter keeps names apart within a test; a failed
  // save is recorded as a test failure, but the path is still returned.
  std::string Picture(int width, int height, platform::Color color = platform::Color::FromBytes(90, 140, 200)) {
    const std::string path = (DataDir() / ("picture_" + std::to_string(pictures++) + ".png")).string();
    EXPECT_TRUE(platform::SavePng(path, platform::PixelBuffer(width, height, color)));
    return path;
  }

  static std::shared_ptr<QFBannerVersionZone> Zone(const QFBannerVersionZone::Type& type, float left, float top,
                                                   float width, float height) {
    auto zone = std::make_shared<QFBannerVersionZone>();
    zone->type = &type;
    // The rectangle stores top before left, the reverse of the parameter order.
    zone->bounds = {top, left, width, height};
    zone->clickable = true;
    // Both pictures of a zone must be cached, or the version holding it may not show.
    zone->downloaded_normal = zone->downloaded_pressed = true;
    zone->name = std::string(type.Name()) + "_zone";
    return zone;
  }

  // A campaign that may show: its picture is cached and its condition holds.
  std::shared_ptr<QFBanner> Showable(const QFxPromo::Type& type, const std::string& slug, int width, int height,
                                     std::vector<std::shared_ptr<QFBannerVersionZone>> zones = {}) {
    auto banner = std::make_shared<QFBanner>();
    banner->type = &type;
    banner->slug = slug;
    banner->chance = 1;
    banner->bundle_id = "com.maker." + slug;
    banner->condition->op = &Condition::Operation::AND;
    banner->condition->type = Condition::Type::PARAM;
    // The expected value is text although magic is stored as an integer. A test that sets magic to
    // something else turns these campaigns off.
    banner->condition->conditionParams.push_back(
        std::make_unique<ConditionParam>(&QFxPromo::Param::magic, &ConditionParam::Operation::eq, "1"));
    auto version = std::make_shared<QFBannerVersion>();
    version->slug = slug + "_v";
    version->image = Picture(width, height);
    version->downloaded = true;
    version->zones = std::move(zones);
    banner->AddVersion(version);
    return banner;
  }

  int pictures = 0;
};

}  // namespace Quenfold::Testing
