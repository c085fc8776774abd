#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "navigation/core/node.h"
#include "navigation/flows/xpromo_interstitial_screen.h"

namespace Quenfold {

class RuntimeFeatureBundle;

// Decides whether the cross-promotion interstitial opens and puts the modal of its type on the
// template. One node serves the whole run, so its start-app and first-round chances are the run's.
class XPromoInterstitialNode : public Navigation::Node {
 public:
  static constexpr const char* kFeatureSlug = "XpromoModalsAndBanners";
  static constexpr const char* kModalResource = "XPromoInterstitialPrefab";

  XPromoInterstitialNode();
  // The modal's template under the feature.
  static void RegisterTemplate(RuntimeFeatureBundle& bundle);
  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  void CustomModalSetup(platform::SceneObject* content) override;
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }

  std::optional<XPromoArgs> xpromoArgs;
  const QFxPromo::Type* type = nullptr;
  bool isStartApp = true;
  bool isFirstRound = true;
};

}  // namespace Quenfold
