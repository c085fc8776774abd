#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "crosspromo/xpromo/banner.h"
#include "crosspromo/xpromo/image_manager.h"

namespace Quenfold {

// Reads the campaign document into banner records grouped by placement zone, and fetches their
// pictures into the cache. Main thread only.
class BannerManager {
 public:
  // The zone's group; groups are kept by zone identity.
  using Groups = std::map<const QFxPromo::PlacementZone*, std::shared_ptr<BannerGroup>>;

  // True when the text was a campaign document. A bad banner is logged and left out; the rest are
  // read. `fromRequest`: the document came from the server, so cached pictures it does not name go.
  bool LoadContent(const std::string& jsonContent, bool fromRequest);

  // The tree under "OR" (looked for first) or "AND"; none when there is neither or it fails.
  static std::unique_ptr<Condition> conditionsToModel(const nlohmann::json& node);
  static std::unique_ptr<Condition> processCondition(const nlohmann::json& node, const Condition::Operation& operation);
  // Every \' becomes '.
  static std::string UnEscapeString(const std::string& text);

  Groups tmpBanners;
  std::vector<std::shared_ptr<Banner>> bannerList;
  // The picture cache of the last reading.
  std::shared_ptr<ImageManager> imageManager;

 private:
  std::shared_ptr<Banner> ReadBanner(const nlohmann::json& node, const std::string& baseUrl);
  std::shared_ptr<QFBannerVersion> ReadVersion(const nlohmann::json& node, const Banner& banner,
                                               const std::string& baseUrl);
  std::shared_ptr<QFBannerVersionZone> ReadZone(const nlohmann::json& node, const Banner& banner,
                                                const std::string& baseUrl);
};

}  // namespace Quenfold
