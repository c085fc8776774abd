#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold {

namespace RAVazuruzud {
class IShopManager;
}
namespace QFIAP {
class ShopType;
}

// The magic shop's screen: opens the shop variant the shop manager (or the caller's ShopType)
// names, in the "ShopModals" feature.
class MagicShopNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "MagicShopScreen";
  static constexpr const char* kFeatureSlug = "ShopModals";
  static constexpr const char* kNoManagerError = "MagicShopNode - ShopManager NOT received";

  MagicShopNode();
  ~MagicShopNode() override;

  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }

  // The template of a shop type under "ShopModals"; raises "Missing prefab for …" for a type
  // without one.
  static std::string ResourceFor(const QFIAP::ShopType& shopType);

  RAVazuruzud::IShopManager* shopManager = nullptr;
};

}  // namespace Quenfold
