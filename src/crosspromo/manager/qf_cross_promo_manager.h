#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_model.h"
#include "crosspromo/views/ibanner_attacher.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class MagicManager;
class DiamondsManager;
class StatsManager;
class XPromoSlot;

// Keeps the player parameters that campaign conditions test, creates the campaign client once
// every service that feeds them has announced itself, and fills every cross-promotion slot that
// the slot service attaches.
class QFCrossPromoManager : public QFModel {
 public:
  using BannerAttached = std::function<void(std::unique_ptr<IBannerAttacher>)>;

  static constexpr const char* kUserManager = "userManager";
  static constexpr const char* kMagicManager = "magicManager";
  static constexpr const char* kStatsManager = "statsManager";
  static constexpr const char* kDiamondManager = "diamondManager";

  QFCrossPromoManager();
  ~QFCrossPromoManager() override;

  // Fills the slot under the parent; the callback gets what was attached, or none. The slot's
  // guards stop without a callback.
  void FillXpromoSlot(platform::SceneObject* parentBannerGO, XPromoSlot* slot, BannerAttached callback);
  std::unique_ptr<IBannerAttacher> LoadBanners(platform::SceneObject* parentBannerGO, const QFxPromo::Type& type,
                                               const QFxPromo::PlacementZone& placementZone, XPromoSlot& slot);
  // Every required service has come: the player-property listeners are on.
  bool Complete() const { return complete; }

  MagicManager* magicManager = nullptr;
  StatsManager* statsManager = nullptr;
  DiamondsManager* diamondManager = nullptr;
  // Service name and service; none means not yet received.
  std::vector<std::pair<std::string, const void*>> requiredManagers;

 private:
  void Require(const std::string& name);
  void Received(const std::string& name, const void* service);
  void CheckCompleteness();
  void SetStatsParams();
  static void Publish(const QFxPromo::Param& param, std::any value);

  bool complete = false;
};

}  // namespace Quenfold
