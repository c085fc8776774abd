#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/base/qf_model.h"
#include "crosspromo/xpromo/banner.h"
#include "crosspromo/xpromo/image_manager.h"
#include "platform/frame/routine.h"

namespace Quenfold {

// Reads the campaign document into banner records grouped by placement zone, and fetches their
// pictures into the cache. Loading reads the device's copy first, so an offline start still has
// campaigns, then asks the server for a newer one. Main thread only.
class BannerManager : public QFModel {
 public:
  // The zone's group; groups are kept by zone identity.
  using Groups = std::map<const QFxPromo::PlacementZone*, std::shared_ptr<BannerGroup>>;
  // Called once: whether campaigns are available.
  using InitDone = std::function<void(bool isAvailable)>;

  // Starts a load for that app and session; a test scenario only makes the campaign map empty.
  void Init(const std::string& identifier, const std::string& sessionId, bool testScenario = false);
  // Reads a document; on success it becomes the campaigns in use. A failed reading keeps the
  // campaigns in use, if any.
  void LoadContentAndInit(const std::string& content, bool fromRequest);
  // Calls back once loading has finished, or with false after maxSecondsToWait × 10 + 1 polls a
  // tenth of a second apart.
  platform::RoutineId WaitForInit(InitDone initDone, int maxSecondsToWait);

  // Candidates of a zone with the running sums of their chances.
  struct BannerWeights {
    std::vector<std::shared_ptr<Banner>> banners;
    std::vector<std::int32_t> weights;
    std::int32_t weightsSum = 0;
  };
  // A uniform integer from `low` to `high`, both included.
  using Draw = std::function<std::int32_t(std::int32_t low, std::int32_t high)>;

  // The types of the weighted interstitial choice, of the banner choice, and those that count as
  // an interstitial to show.
  static const std::vector<const QFxPromo::Type*>& InterstitialTypes();
  static const std::vector<const QFxPromo::Type*>& BannerTypes();
  static const std::vector<const QFxPromo::Type*>& AnyInterstitialTypes();

  // The screen's orientation, read afresh by every query; ANY with a warning off mobile screens.
  QFBannerVersion::Orientation GetOrientation() const;
  bool HasBanner(const QFxPromo::Type& type) const;
  bool HasValidBanner(const QFxPromo::Type& type, const QFxPromo::PlacementZone& zone) const;
  bool HasAnyValidInterstitial(const QFxPromo::PlacementZone& zone) const;
  // Up to maxBanners weighted picks without replacement; empty when there is none.
  std::vector<std::shared_ptr<Banner>> GetRandomBanners(int maxBanners, const QFxPromo::Type& type,
                                                        const QFxPromo::PlacementZone& zone) const;
  // One weighted pick among the showable banners of the type; a draw from 0 to the sum inclusive.
  std::shared_ptr<Banner> GetRandomBanner(const std::vector<std::shared_ptr<Banner>>& list,
                                          const QFxPromo::Type& type) const;
  // Showable banners of the zone of those types; sales push out everything else.
  BannerWeights GetGroupWeights(const QFxPromo::PlacementZone& zone,
                                const std::vector<const QFxPromo::Type*>& validTypes) const;
  // A weighted type; none (with a warning) when the weights sum below 1.
  const QFxPromo::Type* GetRandomTypeByWeight(const BannerWeights& weights) const;
  const QFxPromo::Type* GetRandomInterstitialTypeForPlacement(const QFxPromo::PlacementZone& zone) const;
  const QFxPromo::Type* GetRandomBannerTypeForPlacement(const QFxPromo::PlacementZone& zone) const;

  // Called after every reading and every answer of the server.
  std::function<void()> onStateChanged;

  // Tests pin the screen's orientation and the draws.
  std::optional<QFBannerVersion::Orientation> orientationForTests;
  Draw drawForTests;

  // The campaigns in use.
  Groups banners;
  bool finishedLoading = false;
  bool initialized = false;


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
  void Load(const std::string& identifier, const std::string& sessionId);
  void AtAnswer(bool succeeded, const std::optional<std::string>& response, int status);
  // The cached copy read when the server has nothing newer; false when there is none.
  bool LoadFromCache();
  platform::Routine WaitForInitRoutine(InitDone initDone, int maxSecondsToWait);
  std::int32_t DrawInclusive(std::int32_t low, std::int32_t high) const;
  std::shared_ptr<Banner> ReadBanner(const nlohmann::json& node, const std::string& baseUrl);
  std::shared_ptr<QFBannerVersion> ReadVersion(const nlohmann::json& node, const Banner& banner,
                                               const std::string& baseUrl);
  std::shared_ptr<QFBannerVersionZone> ReadZone(const nlohmann::json& node, const Banner& banner,
                                                const std::string& baseUrl);
};

}  // namespace Quenfold
