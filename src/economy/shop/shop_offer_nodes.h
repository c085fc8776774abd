#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "navigation/core/node.h"

namespace Quenfold {

class ReshuffleManager;
class ReshuffleQFModule;
namespace QFIAP {
class ShopModel;
class UpsaleShopManager;
}  // namespace QFIAP

// The shop offered when the player asks for a new deal in a running round: always opens.
class NewGameShopNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "NewGameShopScreen";
  static constexpr const char* kFeatureSlug = "NewGameShop";
  static constexpr const char* kResourceSlug = "NewGameShopModal";

  bool IsValid(const std::any& /*args*/) override { return true; }
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }
};

// The offer after a purchase in the default shop, when the upsale manager has one.
class UpsaleShopNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "UpsaleShopScreen";
  static constexpr const char* kFeatureSlug = "UpsaleShop";
  static constexpr const char* kResourceSlug = "UpsaleShopModal";

  UpsaleShopNode();
  ~UpsaleShopNode() override;

  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }

  QFIAP::UpsaleShopManager* upsaleShopManager = nullptr;
};

// The offer to buy back a lost tournament multiplier: opens when its shop has packages.
class KeepMultiplierShopNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "KeepMultiplierShopScreen";
  static constexpr const char* kFeatureSlug = "ShopModals";

  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  // Hands the modal the shop the validity test built.
  void CustomModalSetup(platform::SceneObject* content) override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }

  std::shared_ptr<QFIAP::ShopModel> shopmodel;
};

// The offer to turn left-over reshuffles into magic, at a round's start.
class ReshuffleConversionNode : public Navigation::Node {
 public:
  static constexpr const char* kScreenName = "ReshuffleConversionScreen";
  static constexpr const char* kFeatureSlug = "ReshuffleConversionModal";
  static constexpr const char* kResourceSlug = "ReshuffleConversionModal";

  ReshuffleConversionNode();

  bool IsValid(const std::any& args) override;
  void Attach(const std::shared_ptr<QFScreen>& screen, const std::any& args) override;
  void Deattach(const std::shared_ptr<QFScreen>& /*screen*/, const std::any& /*args*/) override {}
  std::optional<NodeResources> GetResourcePaths() override;
  std::string GetFeatureSlug() override { return kFeatureSlug; }

  ReshuffleQFModule* module = nullptr;
  ReshuffleManager* manager = nullptr;
};

}  // namespace Quenfold
